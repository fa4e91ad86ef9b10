// Which family of the operating system the program runs on.
#pragma once

inline constexpr int kPlatformKindNT = 0;
inline constexpr int kPlatformKind9x = 1;

// The NT family: this platform has only one kind, so the check never throws
// QSUnrecognizedOSException here.
int GetPlatformKind();
