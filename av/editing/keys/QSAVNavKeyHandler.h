// Home, End, Page Up and Page Down: moving the caret over whole fields and pages, or scrolling, as the NavKeysMimicWord preference says.
#pragma once

class QSAVEditingWindowInterface;
class QSAVField;
class QSAVTextFieldSelectionContext;
class QSKeyEvent;

// Made on the stack for one key press.
class QSAVNavKeyHandler {
public:
    explicit QSAVNavKeyHandler(QSAVEditingWindowInterface& window) : mWindow(window) {}
    virtual ~QSAVNavKeyHandler() = default;

    // Whether the key was used.
    bool HandleKey(QSKeyEvent& event);

private:
    bool HomeOrEnd(QSKeyEvent& event, bool home);
    // False, and nothing done, unless the selection is in a paragraph broken over pages.
    bool HomeOrEndOfBrokenParagraph(QSAVTextFieldSelectionContext& context, bool home, bool shift);
    bool Page(QSKeyEvent& event, bool down);

    QSAVEditingWindowInterface& mWindow;
};
