// The program's caret.
#include "Caret.h"

#include "WindowHost.h"

namespace gdi {
namespace {

struct CaretState {
    WindowHost* owner = nullptr;
    int width = 0;
    int height = 0;
    Point position;
    int hideLevel = 1;
};

CaretState& Caret()
{
    static CaretState state;
    return state;
}

void Notify(WindowHost* window)
{
    if (window)
        window->CaretChanged();
}

} // namespace

bool CreateCaret(WindowHost* window, int width, int height)
{
    if (!window)
        return false;
    WindowHost* previous = Caret().owner;
    Caret() = CaretState{window, width > 0 ? width : 1, height > 0 ? height : 1, {}, 1};
    if (previous && previous != window)
        Notify(previous);
    Notify(window);
    return true;
}

bool DestroyCaret()
{
    WindowHost* previous = Caret().owner;
    if (!previous)
        return false;
    Caret() = CaretState{};
    Notify(previous);
    return true;
}

bool SetCaretPos(int x, int y)
{
    if (!Caret().owner)
        return false;
    if (Caret().position == Point{x, y})
        return true;
    Caret().position = {x, y};
    Notify(Caret().owner);
    return true;
}

Point GetCaretPos()
{
    return Caret().position;
}

bool ShowCaret(WindowHost* window)
{
    if (!window || Caret().owner != window)
        return false;
    if (Caret().hideLevel > 0 && --Caret().hideLevel == 0)
        Notify(window);
    return true;
}

bool HideCaret(WindowHost* window)
{
    if (!window || Caret().owner != window)
        return false;
    if (Caret().hideLevel++ == 0)
        Notify(window);
    return true;
}

CaretView CaretOf(const WindowHost* window)
{
    const CaretState& c = Caret();
    if (!window || c.owner != window || c.hideLevel > 0)
        return {};
    return {true, {c.position.x, c.position.y, c.position.x + c.width, c.position.y + c.height}};
}

void ForgetCaretWindow(const WindowHost* window)
{
    if (window && Caret().owner == window)
        Caret() = CaretState{};
}

} // namespace gdi
