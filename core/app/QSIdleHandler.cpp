// Objects that get a turn on every idle pass of the message loop.
#include "QSIdleHandler.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <utility>

namespace {

// Each registration gets the next number, so the list stays in registration
// order by number, and a walk can tell the handlers that were there when it
// began from those made since, even one made at the address a handler
// destroyed during the walk had: the allocator reuses freed blocks at once.
struct Entry {
    QSIdleHandler* handler;
    std::uint64_t number;
};

std::list<Entry>& IdleList() {
    static std::list<Entry> list;
    return list;
}

QSIdleHandler::PassRequester& Requester() {
    static QSIdleHandler::PassRequester requester;
    return requester;
}

std::uint64_t& NextNumber() {
    static std::uint64_t next = 0;
    return next;
}

bool IsListed(const QSIdleHandler* handler) {
    const auto& list = IdleList();
    return std::any_of(list.begin(), list.end(), [handler](const Entry& e) { return e.handler == handler; });
}

// The first handler still listed whose number is above `after` and at most `last`.
QSIdleHandler* NextOf(std::uint64_t after, std::uint64_t last, std::uint64_t& number) {
    for (const Entry& e : IdleList()) {
        if (e.number > after && e.number <= last) {
            number = e.number;
            return e.handler;
        }
    }
    return nullptr;
}

// Visits the handlers listed when the walk began and listed still, in order,
// until visit answers true. Only the live list is read: a handler destroyed
// meanwhile is never touched, not even by its old address.
bool Walk(const std::function<bool(QSIdleHandler&)>& visit) {
    const std::uint64_t last = NextNumber();
    std::uint64_t number = 0;  // numbers start at 1
    while (QSIdleHandler* handler = NextOf(number, last, number)) {
        if (visit(*handler))
            return true;
    }
    return false;
}

} // namespace

// A handler is listed once, also when an object is made again at the address of one
// whose lifetime ended without its destructor.
QSIdleHandler::QSIdleHandler() {
    if (!IsListed(this))
        IdleList().push_back({this, ++NextNumber()});
}

QSIdleHandler::~QSIdleHandler() {
    IdleList().remove_if([this](const Entry& e) { return e.handler == this; });
}

bool QSIdleHandler::WantsMoreIdleTime() { return false; }

void QSIdleHandler::RunAll() {
    Walk([](QSIdleHandler& handler) {
        handler.OnIdle();
        return false;
    });
}

bool QSIdleHandler::AnyWantsIdleTime() {
    return Walk([](QSIdleHandler& handler) { return handler.WantsMoreIdleTime(); });
}

void QSIdleHandler::RequestPassIn(std::int64_t milliseconds) {
    if (Requester())
        Requester()(milliseconds);
}

void QSIdleHandler::SetPassRequester(PassRequester requester) { Requester() = std::move(requester); }
