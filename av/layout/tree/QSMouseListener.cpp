// The mouse interface of layout nodes, fields, focus objects and selection contexts.
#include "QSMouseListener.h"

QSMouseListener::~QSMouseListener() = default;

QSMouseListener* QSMouseListener::HandleMouseDown(QSMouseEvent&) { return nullptr; }

void QSMouseListener::HandleMouseUp(QSMouseEvent&) {}

void QSMouseListener::HandleContextMenu(QSMouseEvent&, const QSPoint&, QSContextMenuItem&) {}

void QSMouseListener::BeginTracking(QSMouseEvent&) {}

void QSMouseListener::TrackMouse(QSMouseEvent&) {}

void QSMouseListener::EndTracking(QSMouseEvent&) {}
