// The small interfaces through which input and change notices reach a text and leave it: keys, mouse and text events.
#include "QSTextListeners.h"

QSKeyListener::~QSKeyListener() = default;
QSTextMouseListener::~QSTextMouseListener() = default;
QSTextEventListener::~QSTextEventListener() = default;
