// The notice a data-item handle posts before it changes an item of the script data (after it, for an insertion).
#include "QSAVUndoMessage.h"

QSAVUndoMessage::~QSAVUndoMessage() = default;
