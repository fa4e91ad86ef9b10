// The keyboard's lock keys as the windowing system holds them: Caps Lock, Num Lock and Scroll Lock.
#pragma once

namespace user {

enum class LockKey { Caps, Num, Scroll };

// Whether the windowing system lets the program read the lock keys: X11 with
// its keyboard extension does; the offscreen platform, and platforms this
// layer has no reader for, do not.
bool CanReadLockKeys();
// Whether the lock is on now; false wherever it cannot be read.
bool IsLockKeyOn(LockKey key);

} // namespace user
