// Document messages: handlers registered by message name with a dispatcher.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QSMessage;
class QSMessageDispatcher;

// Registered with at most one dispatcher at a time; unregisters when destroyed.
class QSMessageHandler {
public:
    QSMessageHandler();
    QSMessageHandler(const QSMessageHandler&) = delete;
    QSMessageHandler& operator=(const QSMessageHandler&) = delete;
    virtual ~QSMessageHandler();

    virtual std::vector<std::string> GetHandledMessageNames() const;
    virtual void HandleMessage(const QSMessage& message) = 0;

    // Moves the handler to the dispatcher (never null); the current one is kept.
    void SetDispatcher(QSMessageDispatcher* dispatcher);
    QSMessageDispatcher* GetDispatcher() const { return mDispatcher; }
    // Forgets the dispatcher when it is that one; called by the dispatcher's destructor.
    void DetachFrom(const QSMessageDispatcher* dispatcher);

protected:
    void AddHandledMessageName(const std::string& name) { mHandledNames.push_back(name); }

private:
    friend class QSMessageDispatcher;

    std::vector<std::string> mHandledNames;
    QSMessageDispatcher* mDispatcher = nullptr;
    // Expires with the handler, so a dispatch in progress can tell that a
    // handler on its copy has been destroyed meanwhile.
    std::shared_ptr<char> mLifeToken;
};

// Owned by its document. Handlers are not owned.
class QSMessageDispatcher {
public:
    QSMessageDispatcher() = default;
    QSMessageDispatcher(const QSMessageDispatcher&) = delete;
    QSMessageDispatcher& operator=(const QSMessageDispatcher&) = delete;
    // Every registered handler forgets this dispatcher.
    virtual ~QSMessageDispatcher();

    // Adds the handler under each name it handles at this moment.
    void Register(QSMessageHandler* handler);
    // Removes the handler from every name; names stay in the map.
    void Unregister(QSMessageHandler* handler);
    // Calls the handlers of the message's name as registered when the
    // dispatch began, in ascending address order. A handler registered
    // meanwhile is not called; one unregistered meanwhile still is, unless it
    // has been destroyed. An exception from a handler ends the dispatch.
    void Dispatch(const QSMessage& message);

    bool IsRegistered(const QSMessageHandler* handler, const std::string& name) const;

private:
    std::map<std::string, std::set<QSMessageHandler*>> mHandlers;
    // Every handler registered, also one that listed no names: each must forget this
    // dispatcher when it goes.
    std::set<QSMessageHandler*> mRegistered;
};
