// Another program's data on X11 (the clipboard's, a drop's), taken on a thread of its own over a connection of its own and refused by its size.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace user {

struct X11Transfer {
    enum class Outcome {
        Taken,     // the bytes are all the owner sent, of the type named
        TooLarge,  // the owner announced, or had sent, more than the limit
        Refused,   // there is no owner, or it converts to none of the targets asked
        NoAnswer,  // the owner did not answer, or stopped sending, within the wait
    };
    Outcome outcome = Outcome::NoAnswer;
    std::string target;               // the type the owner gave the bytes (its target), when taken
    std::string bytes;                // when taken
    std::vector<std::string> offered; // when TARGETS was asked: the targets the owner offers
};

// What is asked of a selection's owner.
struct X11TransferRequest {
    std::string selection;            // "CLIPBOARD", "XdndSelection"
    // Asked one after the other, the next only when the owner refuses the one before.
    // "TARGETS" answers the targets the owner offers.
    std::vector<std::string> targets;
    std::size_t maxBytes = 0;
    // The server time the request is made for: 0 for the current time. A drop's source answers a
    // request for its drop's data only with the drop's time.
    unsigned long time = 0;
    // Whether a transfer in pieces whose announced size is over the limit is still read to its end
    // (its pieces dropped): a clipboard owner left half-way (xclip) waits for the next piece and
    // serves nobody else. A drop's source gives up on a transfer nobody asks on for once its drop
    // is over; its data is then not read at all.
    bool readRefusedToEnd = true;
};

// One conversion of a selection, read whole or in pieces (INCR) on a thread of its own, over a
// connection of its own to the program's X server, so that the program's windows stay alive
// however slow the owner is; data over the limit is refused by the size its owner announces or
// by the bytes received so far. Each answer of the owner is waited for at most five seconds (as
// long as Qt waits), a transfer in pieces a minute in all. Never ask for a selection this program
// owns: it would have to answer itself.
class X11SelectionTransfer {
public:
    // Starts the transfer. whenKnown, if any, is called on the transfer's thread once the outcome
    // is known, unless the transfer was abandoned by then. None where the program does not run
    // on X11 or its X server cannot be reached.
    static std::unique_ptr<X11SelectionTransfer> Start(X11TransferRequest request,
                                                       std::function<void()> whenKnown = {});
    X11SelectionTransfer(const X11SelectionTransfer&) = delete;
    X11SelectionTransfer& operator=(const X11SelectionTransfer&) = delete;
    // Abandons a transfer still under way; nothing waits for it. One in pieces is still read to
    // its end (its pieces dropped), as is one known too large: an owner left half-way waits for
    // the next piece to be asked for and serves nobody else.
    ~X11SelectionTransfer();

    // Waits at most the time; true once the outcome is known.
    bool WaitFor(std::chrono::milliseconds time);
    // The outcome, once known.
    X11Transfer TakeResult();

    struct Shared;

private:
    explicit X11SelectionTransfer(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> mShared;
};

} // namespace user
