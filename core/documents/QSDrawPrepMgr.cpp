// What a text calls around its drawing and editing so its owner can bring the text's geometry up to date first.
#include "QSDrawPrepMgr.h"

QSDrawPrepMgr::~QSDrawPrepMgr() = default;
