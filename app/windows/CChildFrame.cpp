// The document window's frame.
#include "CChildFrame.h"

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;
