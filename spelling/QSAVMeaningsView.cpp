// The meanings-view interface.
#include "QSAVMeaningsView.h"

QSAVMeaningsView::~QSAVMeaningsView() = default;
