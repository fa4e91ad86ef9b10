// Objects deleted at exit while the services they store through still exist.
#include "QSAtExit.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Deletion {
    const void* object;
    std::function<void()> deleteObject;
};

// Never destroyed: an object that outlives the run's deletions (one the singletons'
// own clean-up deletes as static objects go) still withdraws from it.
std::vector<Deletion>& Deletions()
{
    static auto* deletions = new std::vector<Deletion>;
    return *deletions;
}

} // namespace

void QSAtExit::Register(const void* object, std::function<void()> deleteObject)
{
    Withdraw(object);
    Deletions().push_back({object, std::move(deleteObject)});
}

void QSAtExit::Withdraw(const void* object)
{
    auto& all = Deletions();
    all.erase(std::remove_if(all.begin(), all.end(), [object](const Deletion& d) { return d.object == object; }),
              all.end());
}

void QSAtExit::RunDeletions()
{
    auto& all = Deletions();
    while (!all.empty()) {
        // Taken off the list first: the object's destructor withdraws it again.
        const Deletion next = std::move(all.back());
        all.pop_back();
        next.deleteObject();
    }
}
