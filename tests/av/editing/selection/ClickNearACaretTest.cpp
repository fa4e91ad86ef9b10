// A click on a field's text, through the editing window connected to its document: the caret goes to the boundary drawn nearest to the click.
#include "QSAVDocumentMessenger.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The window shows the fields' text at three quarters of the engine's units,
// so a window point lies between two of them. Across the first letters of a
// scene's bold heading, a cue and a speech, in each layout, a click at every
// point lands at the caret drawn nearest to it: at the field's left edge and
// in the first half of the heading's narrow "I" before it. In the Linear
// layout a click a point into the "I" went after it.
TEST(ClickNearACaret, TheCaretGoesToTheBoundaryDrawnNearestToTheClick)
{
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", "Reply one two"}};
    const struct {
        const char* name;
        std::function<void(QSAVWindow&)> layout;
    } rows[] = {
        {"Two-Column AV", [](QSAVWindow&) {}},
        {"Radio", [](QSAVWindow& window) { window.SetRadioLayout(); }},
        {"Linear", [](QSAVWindow& window) { window.SetLinearLayout(); }},
    };
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    for (const auto& r : rows) {
        // The Radio layout shows no Video: its first paragraph shown is the cue.
        const std::size_t shown = std::string(r.name) == "Radio" ? 2 : 3;
        for (std::size_t paragraph = 0; paragraph < shown; ++paragraph) {
            SCOPED_TRACE(std::string(r.name) + ", paragraph " + std::to_string(paragraph));
            WiredWindow w(script);
            r.layout(*w.window);
            w.window->MakeCurrent();
            auto* field = dynamic_cast<QSAVTextField*>(w.Paragraph(paragraph));
            ASSERT_NE(field, nullptr);
            std::vector<std::int32_t> drawn;
            QSRect first;
            for (std::int32_t offset = 0; offset <= 3; ++offset) {
                const QSRect caret = w.window->RectToWindow(w.window->RectFromWindow(field->GetCaretRect(offset)));
                drawn.push_back(caret.left);
                first = offset == 0 ? caret : first;
            }
            const std::string name = "p" + std::to_string(paragraph);
            for (std::int32_t x = drawn.front(); x < drawn.back(); ++x) {
                std::vector<std::int32_t> nearest;
                std::int32_t by = INT32_MAX;
                for (std::int32_t offset = 0; offset <= 3; ++offset) {
                    const std::int32_t distance = std::abs(drawn[static_cast<std::size_t>(offset)] - x);
                    if (distance < by)
                        nearest.clear();
                    if (distance <= by)
                        nearest.push_back(offset);
                    by = std::min(by, distance);
                }
                // Half way between two carets either will do.
                if (nearest.size() > 1)
                    continue;
                Click(w, QSPoint(x, first.top + first.height / 2));
                const std::string at = std::to_string(field->ToItemOffset(nearest.front()));
                EXPECT_EQ(SelectionInText(w), name + " from " + at + " | " + name + " " + at + "-" + at)
                    << "a click " << x - drawn.front() << " points right of the field's first caret";
            }
        }
    }
}

} // namespace
