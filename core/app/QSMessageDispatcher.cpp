// Document messages: handlers registered by message name with a dispatcher.
#include "QSMessageDispatcher.h"

#include "QSMessage.h"

#include <utility>

QSMessageHandler::QSMessageHandler() : mLifeToken(std::make_shared<char>(0)) {}

QSMessageHandler::~QSMessageHandler() {
    if (mDispatcher)
        mDispatcher->Unregister(this);
}

std::vector<std::string> QSMessageHandler::GetHandledMessageNames() const { return mHandledNames; }

void QSMessageHandler::SetDispatcher(QSMessageDispatcher* dispatcher) {
    if (dispatcher == mDispatcher)
        return;
    if (mDispatcher)
        mDispatcher->Unregister(this);
    mDispatcher = dispatcher;
    // Register reads the handler's names once, so they must be added before this call; setting the
    // same dispatcher again returns early and picks up no later ones.
    mDispatcher->Register(this);
}

void QSMessageHandler::DetachFrom(const QSMessageDispatcher* dispatcher) {
    if (mDispatcher == dispatcher)
        mDispatcher = nullptr;
}

QSMessageDispatcher::~QSMessageDispatcher() {
    // DetachFrom only clears the handler's pointer; Unregister here would erase from the set being
    // walked.
    for (QSMessageHandler* handler : mRegistered)
        handler->DetachFrom(this);
}

void QSMessageDispatcher::Register(QSMessageHandler* handler) {
    mRegistered.insert(handler);
    for (const std::string& name : handler->GetHandledMessageNames())
        mHandlers[name].insert(handler);
}

void QSMessageDispatcher::Unregister(QSMessageHandler* handler) {
    mRegistered.erase(handler);
    // Sweeps every name instead of asking the handler, whose list may have changed since Register
    // and whose override is out of reach once ~QSMessageHandler runs.
    for (auto& entry : mHandlers)
        entry.second.erase(handler);
}

void QSMessageDispatcher::Dispatch(const QSMessage& message) {
    const auto found = mHandlers.find(message.GetName());
    if (found == mHandlers.end())
        return;
    // Works on a copy because a handler may register or unregister others, which could invalidate
    // an iterator into the set.
    std::vector<std::pair<QSMessageHandler*, std::weak_ptr<char>>> recipients;
    for (QSMessageHandler* handler : found->second)
        recipients.emplace_back(handler, handler->mLifeToken);
    for (const auto& [handler, life] : recipients) {
        // Tested right before each call, since an earlier recipient may have destroyed this one.
        if (!life.expired())
            handler->HandleMessage(message);
    }
}

bool QSMessageDispatcher::IsRegistered(const QSMessageHandler* handler, const std::string& name) const {
    const auto found = mHandlers.find(name);
    return found != mHandlers.end() && found->second.count(const_cast<QSMessageHandler*>(handler)) != 0;
}
