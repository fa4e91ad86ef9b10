// Objects deleted at exit while the services they store through still exist.
#pragma once

#include <functional>

// An object that writes stored preferences when it goes (the spelling engine's
// options, for one) registers its deletion here; the platform services run the
// deletions first thing when they shut down, before the preferences store and the
// files go. Deletions run newest first.
class QSAtExit {
public:
    // The object must have been made with new, unless its owner deletes it before the
    // deletions run (its destructor withdraws it).
    static void Register(const void* object, std::function<void()> deleteObject);
    // Called from the object's destructor when it goes before the exit.
    static void Withdraw(const void* object);
    // Deletes every registered object, the newest first, including any registered
    // while the deletions run.
    static void RunDeletions();
};
