// Objects that get a turn on every idle pass of the message loop.
#include "QSIdleHandler.h"

#include <algorithm>
#include <list>
#include <vector>

namespace {

std::list<QSIdleHandler*>& IdleList() {
    static std::list<QSIdleHandler*> list;
    return list;
}

bool IsListed(const QSIdleHandler* handler) {
    const auto& list = IdleList();
    return std::find(list.begin(), list.end(), handler) != list.end();
}

} // namespace

// A handler is listed once, also when an object is made again at the address of one
// whose lifetime ended without its destructor.
QSIdleHandler::QSIdleHandler() {
    if (!IsListed(this))
        IdleList().push_back(this);
}

QSIdleHandler::~QSIdleHandler() { IdleList().remove(this); }

bool QSIdleHandler::WantsMoreIdleTime() { return false; }

void QSIdleHandler::RunAll() {
    // Walk a snapshot so the list may change under us, and ask the live list
    // before each call so a handler destroyed by an earlier one is skipped.
    const std::vector<QSIdleHandler*> snapshot(IdleList().begin(), IdleList().end());
    for (QSIdleHandler* handler : snapshot) {
        if (IsListed(handler))
            handler->OnIdle();
    }
}

bool QSIdleHandler::AnyWantsIdleTime() {
    const std::vector<QSIdleHandler*> snapshot(IdleList().begin(), IdleList().end());
    for (QSIdleHandler* handler : snapshot) {
        if (IsListed(handler) && handler->WantsMoreIdleTime())
            return true;
    }
    return false;
}
