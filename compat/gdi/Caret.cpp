// The caret of each window.
#include "Caret.h"

#include "WindowHost.h"

#include <map>

namespace gdi {
namespace {

// Keeps one caret per window in a shared map and tells the window when what it shows may have
// changed. A caret starts hidden, and CaretOf yields a rectangle only once ShowCaret has brought
// the hide level down to 0. Calls for a window without a caret change nothing.
struct CaretState {
    int width = 0;
    int height = 0;
    Point position;
    int hideLevel = 1;
};

std::map<const WindowHost*, CaretState>& Carets()
{
    static std::map<const WindowHost*, CaretState> carets;
    return carets;
}

CaretState* Find(const WindowHost* window)
{
    const auto found = Carets().find(window);
    return found == Carets().end() ? nullptr : &found->second;
}

} // namespace

bool CreateCaret(WindowHost* window, int width, int height)
{
    if (!window)
        return false;
    // Replaces any caret the window had, so position and hide level start over; sizes below 1
    // become 1.
    Carets()[window] = CaretState{width > 0 ? width : 1, height > 0 ? height : 1, {}, 1};
    window->CaretChanged();
    return true;
}

bool DestroyCaret(WindowHost* window)
{
    if (!Find(window))
        return false;
    // Erased before the notice, so a window asking CaretOf from CaretChanged finds none.
    Carets().erase(window);
    window->CaretChanged();
    return true;
}

bool SetCaretPos(WindowHost* window, int x, int y)
{
    CaretState* caret = Find(window);
    if (!caret)
        return false;
    if (caret->position == Point{x, y})
        return true;
    caret->position = {x, y};
    window->CaretChanged();
    return true;
}

Point GetCaretPos(const WindowHost* window)
{
    const CaretState* caret = Find(window);
    return caret ? caret->position : Point{};
}

bool ShowCaret(WindowHost* window)
{
    CaretState* caret = Find(window);
    if (!caret)
        return false;
    // Hides nest: from level 2 the first show leaves 1, still hidden, and the second reaches 0 and
    // notifies. Extra shows at 0 are not saved up.
    if (caret->hideLevel > 0 && --caret->hideLevel == 0)
        window->CaretChanged();
    return true;
}

bool HideCaret(WindowHost* window)
{
    CaretState* caret = Find(window);
    if (!caret)
        return false;
    if (caret->hideLevel++ == 0)
        window->CaretChanged();
    return true;
}

CaretView CaretOf(const WindowHost* window)
{
    const CaretState* caret = Find(window);
    if (!caret || caret->hideLevel > 0)
        return {};
    const Point p = caret->position;
    return {true, {p.x, p.y, p.x + caret->width, p.y + caret->height}};
}

void ForgetCaretWindow(const WindowHost* window) { Carets().erase(window); }

} // namespace gdi
