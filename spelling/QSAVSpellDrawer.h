// The red zigzag line under words the idle spell checker marked as misspelt, drawn on screen and never on paper.
#pragma once

#include "QSNotificationCenter.h"
#include "QSTextDrawerList.h"

class QSColor;

// One drawer for the whole run of the program. It is in the text layer's
// drawer list from construction on, leaves it while a document is printed
// (so printed pages carry no marks) and goes back when printing ends.
class QSAVSpellDrawer : public QSTextObjectAdditionalDrawer, public QSObserver {
public:
    QSAVSpellDrawer();
    ~QSAVSpellDrawer() override;

    // Underlines the run when its font carries the misspelling mark (a valid adornment style of -1).
    void DrawRun(QSGraphics& graphics, const QSPoint& start, const QSPoint& end, std::int32_t count,
                 std::int32_t offset, const char* text, const QSFontDesc& font) override;
    void Notify(QSNotification& notification) override;

    static QSColor GetMarkColor();
};
