// Another program of the desktop for the drag-and-drop and clipboard tests: it drags a file or a text out of its window, takes the text dropped on it, drops a text by the X protocol itself, or holds the clipboard.
//
//   desktop_drag_peer file <path>   a press in the window drags the file (as a file manager does)
//   desktop_drag_peer url <url>     the same with the file's URL as given, its name's bytes percent-encoded
//                                   as file managers write them (also bytes that are not UTF-8)
//   desktop_drag_peer text <text>   a press in the window drags the text (as a text editor does)
//   desktop_drag_peer text-move <text> the same, offering only to move it (as some programs do)
//   desktop_drag_peer text-of <path> the same with the file's contents, for texts too long for a command line
//   desktop_drag_peer text-move-of <path> the same, offering only to move it
//   desktop_drag_peer target        prints each text dropped on the window, one line each
//   desktop_drag_peer xdnd <x> <y> <stamped|unstamped> <serve|withhold|announce BYTES> <copy|move> <text>
//                                   drops the text at the screen point without a pointer, speaking the X drop
//                                   protocol itself: its drop message carries a server time, or none (time 0,
//                                   as some sources send); it then hands the text over, hands nothing over, or
//                                   announces BYTES in pieces (INCR) and sends pieces of x while they are asked
//                                   for. Prints "status: accepted|refused" for its last position, each request
//                                   ("served: TARGET", "withheld: TARGET", "announced: BYTES"), the action the
//                                   target took it for ("answered: copy|move"), the bytes sent
//                                   in pieces once they end ("sent in pieces: N") and "drop finished:
//                                   copy|move|refused" when the target says it is done (announcing, with
//                                   "pieces sent by then: N"); then serves on until it is ended.
//                                   A text of "@path" is the file's contents, for texts too long for a command
//                                   line.
//   desktop_drag_peer clipboard <milliseconds> <text>
//                                   takes the clipboard with the text (UTF8_STRING) and answers the question of
//                                   what it holds (TARGETS) only after the given time, as a busy program does;
//                                   prints "owner" once it holds the clipboard and "served: TARGET" for each
//                                   answer.
//   desktop_drag_peer clipboard-until <path> <text>
//                                   the same, answering only once the file exists: as long as the test wants.
//
// The window is 200 by 200 pixels with its top left corner at (1000, 100),
// beside the program's window, and named "Drag peer". A press prints "dragging" as the drag begins, "welcomed:
// copy|move" when a target welcomes it, and the drag the action the target chose ("drag ended:
// copy", "move" or "none") when it ends, and "served" each time the target reads the dragged data: the drag
// ends before the target has read it, and a peer that quits then takes its data away with it.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

// Xlib's macros clash with Qt's names: its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Dragged data that says when it is read.
class LoggedMimeData : public QMimeData {
protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override
    {
        std::printf("served: %s\n", type.toUtf8().constData());
        std::fflush(stdout);
        return QMimeData::retrieveData(type, preferred);
    }
};

class Peer : public QWidget {
public:
    Peer(QString mode, QString value) : mMode(std::move(mode)), mValue(std::move(value))
    {
        setWindowTitle(QStringLiteral("Drag peer"));
        setAcceptDrops(mMode == QLatin1String("target"));
        setGeometry(1000, 100, 200, 200);
    }
    void OfferOnlyToMove() { mMoveOnly = true; }

protected:
    // Said once the window is drawn: from then on it handles the press that starts a drag. Found
    // by its name alone, it could still be on its way, and a press and moves sent then were lost.
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (mShown)
            return;
        mShown = true;
        std::printf("ready\n");
        std::fflush(stdout);
    }

    void mousePressEvent(QMouseEvent*) override
    {
        if (mMode == QLatin1String("target"))
            return;
        auto* data = new LoggedMimeData;
        if (mMode == QLatin1String("file"))
            data->setUrls({QUrl::fromLocalFile(mValue)});
        else if (mMode == QLatin1String("url"))
            data->setUrls({QUrl::fromEncoded(mValue.toLatin1())});
        else
            data->setText(mValue);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // The drag goes where the pointer moves once the drag's own loop runs, the pointer held: a
        // test moves it only once this is said.
        QTimer::singleShot(0, drag, [] {
            std::printf("dragging\n");
            std::fflush(stdout);
        });
        // A target's welcome, as the pointer shows it to a writer, who lets go once it shows.
        QObject::connect(drag, &QDrag::actionChanged, drag, [](Qt::DropAction welcome) {
            if (welcome != Qt::CopyAction && welcome != Qt::MoveAction)
                return;
            std::printf("welcomed: %s\n", welcome == Qt::CopyAction ? "copy" : "move");
            std::fflush(stdout);
        });
        const Qt::DropAction action = mMoveOnly ? drag->exec(Qt::MoveAction, Qt::MoveAction)
                                                : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char* name = action == Qt::CopyAction ? "copy" : action == Qt::MoveAction ? "move" : "none";
        std::printf("drag ended: %s\n", name);
        std::fflush(stdout);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override
    {
        QString text = event->mimeData()->text();
        text.replace(QLatin1String("\r\n"), QLatin1String("|"));
        std::printf("dropped: %s\n", text.toUtf8().constData());
        std::printf("formats: %s\n", event->mimeData()->formats().join(QLatin1Char(' ')).toUtf8().constData());
        std::fflush(stdout);
        event->acceptProposedAction();
    }

private:
    QString mMode;
    QString mValue;
    bool mMoveOnly = false;
    bool mShown = false;
};

} // namespace

// The X side of the peer: plain Xlib, one loop, no toolkit between it and the protocol.
namespace x11 {

using Clock = std::chrono::steady_clock;

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

bool ReadFile(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    text.clear();
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}

std::string NameOf(Display* d, Atom atom)
{
    char* name = atom ? XGetAtomName(d, atom) : nullptr;
    std::string text = name ? name : "None";
    if (name)
        XFree(name);
    return text;
}

// A server time, from a property change on the window (its event carries the server's clock).
Time ServerTime(Display* d, Window window)
{
    const Atom stamp = Intern(d, "DESKTOP_DRAG_PEER_TIME");
    XSelectInput(d, window, PropertyChangeMask);
    XChangeProperty(d, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    do {
        XWindowEvent(d, window, PropertyChangeMask, &event);
    } while (event.xproperty.atom != stamp);
    return event.xproperty.time;
}

// The window at the screen point that takes drops (it holds XdndAware): the top-level window under
// the point, under a window manager's frame too.
Window DropTargetAt(Display* d, int x, int y)
{
    const Atom aware = Intern(d, "XdndAware");
    Window window = DefaultRootWindow(d);
    for (int depth = 0; depth < 16 && window; ++depth) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(d, window, aware, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                               &value) == Success &&
            value) {
            XFree(value);
            if (type != 0)
                return window;
        }
        int childX = 0;
        int childY = 0;
        Window child = 0;
        XTranslateCoordinates(d, DefaultRootWindow(d), window, x, y, &childX, &childY, &child);
        window = child;
    }
    return 0;
}

void SendDndMessage(Display* d, Window target, Atom type, const long (&data)[5])
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(d, target, False, NoEventMask, &event);
    XFlush(d);
}

// Waits for an event of the connection at most the time; false when none came.
bool NextEvent(Display* d, XEvent& event, std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + within;
    while (XPending(d) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(d), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    XNextEvent(d, &event);
    return true;
}

// What the owner of a selection does with each request.
struct Owner {
    enum class Hands { Whole, Nothing, InPieces };
    Hands hands = Hands::Whole;
    std::string text;
    std::size_t announced = 0;         // in pieces: the size told in the INCR property
    std::size_t sentInPieces = 0;
    Window requestor = 0;              // in pieces: the transfer under way
    Atom property = 0;
    bool ended = false;

    // The targets answered for text; a request for TARGETS lists them.
    static std::vector<Atom> TextTargets(Display* d)
    {
        return {Intern(d, "UTF8_STRING"), Intern(d, "text/plain;charset=utf-8"), Intern(d, "text/plain")};
    }

    void Answer(Display* d, const XSelectionRequestEvent& request)
    {
        XSelectionEvent notify{};
        notify.type = SelectionNotify;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        notify.time = request.time;
        const std::vector<Atom> texts = TextTargets(d);
        const std::string target = NameOf(d, request.target);
        if (request.target == Intern(d, "TARGETS")) {
            std::vector<Atom> offered = texts;
            offered.push_back(request.target);
            XChangeProperty(d, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
            Say("served: " + target);
        } else if (std::find(texts.begin(), texts.end(), request.target) == texts.end()) {
            notify.property = 0;
        } else if (hands == Hands::Nothing) {
            Say("withheld: " + target);
            return;
        } else if (hands == Hands::Whole) {
            XChangeProperty(d, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            Say("served: " + target);
        } else {
            // The pieces follow each deletion of the property, the first that of the INCR property.
            XSelectInput(d, request.requestor, PropertyChangeMask);
            const long size = static_cast<long>(announced);
            XChangeProperty(d, request.requestor, request.property, Intern(d, "INCR"), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
            requestor = request.requestor;
            property = request.property;
            ended = false;
            Say("announced: " + std::to_string(announced));
        }
        XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notify));
        XFlush(d);
    }

    // The requestor deleted the property: the next piece, or the end (a piece of no bytes).
    void NextPiece(Display* d, const XPropertyEvent& event)
    {
        if (event.state != PropertyDelete || event.window != requestor || event.atom != property || !requestor)
            return;
        if (ended) {
            XSelectInput(d, requestor, NoEventMask);
            requestor = 0;
            Say("sent in pieces: " + std::to_string(sentInPieces));
            return;
        }
        constexpr std::size_t kPiece = 256 * 1024;
        const std::size_t count = std::min(kPiece, announced - sentInPieces);
        const std::string piece(count, 'x');
        XChangeProperty(d, requestor, property, Intern(d, "UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(count));
        sentInPieces += count;
        ended = count == 0;
        XFlush(d);
    }

    void Handle(Display* d, const XEvent& event)
    {
        if (event.type == SelectionRequest)
            Answer(d, event.xselectionrequest);
        else if (event.type == PropertyNotify)
            NextPiece(d, event.xproperty);
    }
};

int Drop(int argc, char** argv)
{
    if (argc < 8)
        return 2;
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const bool stamped = std::strcmp(argv[4], "stamped") == 0;
    Owner owner;
    int next = 5;
    if (std::strcmp(argv[next], "withhold") == 0) {
        owner.hands = Owner::Hands::Nothing;
    } else if (std::strcmp(argv[next], "announce") == 0) {
        owner.hands = Owner::Hands::InPieces;
        owner.announced = std::strtoul(argv[++next], nullptr, 10);
    }
    if (argc < next + 3)
        return 2;
    const bool move = std::strcmp(argv[next + 1], "move") == 0;
    owner.text = argv[next + 2];
    if (!owner.text.empty() && owner.text[0] == '@' && !ReadFile(owner.text.substr(1), owner.text))
        return 2;

    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 2;
    const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Window target = DropTargetAt(d, x, y);
    if (!target) {
        Say("no drop target at the point");
        return 1;
    }
    const Time time = ServerTime(d, source);
    XSetSelectionOwner(d, Intern(d, "XdndSelection"), source, time);
    const std::vector<Atom> types = Owner::TextTargets(d);
    constexpr long kVersion = 5;
    SendDndMessage(d, target, Intern(d, "XdndEnter"),
                   {static_cast<long>(source), kVersion << 24, static_cast<long>(types[0]),
                    static_cast<long>(types[1]), static_cast<long>(types[2])});
    const Atom action = Intern(d, move ? "XdndActionMove" : "XdndActionCopy");
    // Two positions, as a moving pointer gives: the target answers each with its status.
    bool accepted = false;
    Atom taken = 0;
    for (int step = 0; step < 2; ++step) {
        const long at = (static_cast<long>(x + step) << 16) | static_cast<long>(y);
        SendDndMessage(d, target, Intern(d, "XdndPosition"),
                       {static_cast<long>(source), 0, at, static_cast<long>(time), static_cast<long>(action)});
        XEvent event;
        bool answered = false;
        while (!answered && NextEvent(d, event, std::chrono::seconds(30))) {
            if (event.type == ClientMessage && event.xclient.message_type == Intern(d, "XdndStatus")) {
                answered = true;
                accepted = (event.xclient.data.l[1] & 1) != 0;
                taken = static_cast<Atom>(event.xclient.data.l[4]);
            } else {
                owner.Handle(d, event);
            }
        }
        if (!answered) {
            Say("no status");
            return 1;
        }
    }
    Say(std::string("status: ") + (accepted ? "accepted" : "refused"));
    if (accepted)
        Say(std::string("answered: ") + (taken == Intern(d, "XdndActionMove") ? "move" : "copy"));
    if (!accepted) {
        SendDndMessage(d, target, Intern(d, "XdndLeave"), {static_cast<long>(source), 0, 0, 0, 0});
        return 0;
    }
    SendDndMessage(d, target, Intern(d, "XdndDrop"),
                   {static_cast<long>(source), 0, stamped ? static_cast<long>(time) : 0L, 0, 0});
    // Serves (or withholds) until ended; the target tells when it is done with the drop.
    for (;;) {
        XEvent event;
        if (!NextEvent(d, event, std::chrono::seconds(600)))
            break;
        if (event.type == ClientMessage && event.xclient.message_type == Intern(d, "XdndFinished")) {
            const bool taken = (event.xclient.data.l[1] & 1) != 0;
            const Atom done = static_cast<Atom>(event.xclient.data.l[2]);
            Say(std::string("drop finished: ") +
                (!taken ? "refused" : done == Intern(d, "XdndActionMove") ? "move" : "copy"));
            if (owner.hands == Owner::Hands::InPieces)
                Say("pieces sent by then: " + std::to_string(owner.sentInPieces));
        } else {
            owner.Handle(d, event);
        }
    }
    XCloseDisplay(d);
    return 0;
}

int HoldClipboard(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    // Answers after the time, or once the file exists.
    const bool untilFile = std::strcmp(argv[1], "clipboard-until") == 0;
    const std::string answerFile = argv[2];
    const auto delay = std::chrono::milliseconds(untilFile ? 0 : std::atoi(argv[2]));
    const auto due = [&](Clock::time_point asked) {
        return untilFile ? access(answerFile.c_str(), F_OK) == 0 : asked + delay <= Clock::now();
    };
    Owner owner;
    owner.text = argv[3];
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 2;
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = Intern(d, "CLIPBOARD");
    XSetSelectionOwner(d, clipboard, window, ServerTime(d, window));
    if (XGetSelectionOwner(d, clipboard) != window)
        return 1;
    Say("owner");
    // Questions of what it holds wait their time; everything else is answered at once.
    std::vector<std::pair<Clock::time_point, XSelectionRequestEvent>> waiting;
    for (;;) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (due(it->first)) {
                owner.Answer(d, it->second);
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        XEvent event;
        if (!NextEvent(d, event, std::chrono::milliseconds(10)))
            continue;
        if (event.type == SelectionClear)
            break;
        if (event.type == SelectionRequest && event.xselectionrequest.target == Intern(d, "TARGETS"))
            waiting.emplace_back(Clock::now(), event.xselectionrequest);
        else
            owner.Handle(d, event);
    }
    XCloseDisplay(d);
    return 0;
}

} // namespace x11

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (std::strcmp(argv[1], "xdnd") == 0)
        return x11::Drop(argc, argv);
    if (std::strcmp(argv[1], "clipboard") == 0 || std::strcmp(argv[1], "clipboard-until") == 0)
        return x11::HoldClipboard(argc, argv);
    QApplication app(argc, argv);
    QString mode = QString::fromLocal8Bit(argv[1]);
    QString value = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool moveOnly = mode == QLatin1String("text-move") || mode == QLatin1String("text-move-of");
    if (mode == QLatin1String("text-of") || mode == QLatin1String("text-move-of")) {
        QFile file(value);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        mode = QStringLiteral("text");
        value = QString::fromUtf8(file.readAll());
    }
    if (moveOnly)
        mode = QStringLiteral("text");
    Peer peer(mode, value);
    if (moveOnly)
        peer.OfferOnlyToMove();
    peer.show();
    return app.exec();
}
