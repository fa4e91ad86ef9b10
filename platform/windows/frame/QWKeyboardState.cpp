// The platform's keyboard over the toolkit's modifier state.
#include "QWKeyboardState.h"

#include "KeyState.h"

QWKeyboardState::QWKeyboardState() { user::FollowKeyboard(); }

QWKeyboardState::~QWKeyboardState() = default;

bool QWKeyboardState::IsVirtualKeyDown(int virtualKey) const { return user::IsVirtualKeyDown(virtualKey); }
