// The focus object a field makes when it gets the keyboard focus: it takes the keys, clicks and idle time for the field.
#include "QSAVFocusable.h"

QSAVFocusable::QSAVFocusable(QSAVFocusMgr* owner, QSAVField* field) : mOwner(owner), mField(field) {}

QSAVFocusable::~QSAVFocusable() = default;
