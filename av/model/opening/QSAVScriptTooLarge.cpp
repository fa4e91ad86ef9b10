// The refusal of a file whose script would be larger than the program can hold.
#include "QSAVScriptTooLarge.h"

QSAVScriptTooLarge::QSAVScriptTooLarge() : QSException("The file is too large to open as a script.", 0) {}

QSAVScriptTooLarge::~QSAVScriptTooLarge() = default;
