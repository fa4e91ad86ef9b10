// The keyboard's lock keys as the windowing system holds them: Caps Lock, Num Lock and Scroll Lock.
#pragma once

namespace user {

enum class LockKey { Caps, Num, Scroll };

// Whether the windowing system lets the program read the lock keys: X11 with
// its keyboard extension does; the offscreen platform, and platforms this
// layer has no reader for, do not.
bool CanReadLockKeys();
// Whether the lock is on; false wherever it cannot be read. The state is kept and read again once
// the windowing system says a keyboard light changed.
bool IsLockKeyOn(LockKey key);

} // namespace user
