// Short feedback to the user: beep, status text and tips.
#include "QSUserLiason.h"

namespace {
QSUserLiason* gUserLiason = nullptr;
}

QSUserLiason::QSUserLiason() {
    if (!gUserLiason)
        gUserLiason = this;
}

QSUserLiason::~QSUserLiason() {
    if (gUserLiason == this)
        gUserLiason = nullptr;
}

QSUserLiason* QSUserLiason::GetUserLiason() { return gUserLiason; }

void QSUserLiason::Beep() {}
