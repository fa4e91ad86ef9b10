// The page header and page footer fields, their pagination, and the height they take from their text.
#pragma once

#include "QSAVPaginationController.h"
#include "QSAVPageAreaTextField.h"

#include <string>

class QSAVHeaderFooterContainerSpec;
class QSAVHeaderFooterTextFieldRules;

// Every page shows the same item; its frame is the stored page layout's location
// on the field's page, so setting the frame moves the area, and the mediator
// moves the body and the detailed header with it.
//
// The field is as tall as its text, up to 100 points. Typing never takes the
// text past 100 points (such an edit is refused with a beep, never cut
// silently); a paste keeps what fits in 100 points, and its command says so. A text stored
// taller keeps its lines; its area stops at 100 points.
class QSAVHeaderFooterField : public QSAVPageAreaTextField {
public:
    QSAVHeaderFooterField(const QSAVDataItemHandle& handle, QSAVHeaderFooterTextFieldRules& rules,
                          QSAVField* previous, QSAVDocumentContainer* container);
    ~QSAVHeaderFooterField() override;

    QSRect GetFrame() const override;
    // Both locations of the stored page layout (first page and other pages).
    void SetFrame(const QSRect& frame) override;
    // The body moved: the script is laid out again from its first field.
    void FrameChanged() override;
    QSAVPaginationController* GetPaginationController() override;
    bool CanRemoveWhenEmpty() override { return false; }
    // The first pasted item as text, cut to 100 points; the field grows to
    // the text it keeps and the script is laid out again.
    QSAVPasteOutcome PasteScrap(QSAVScrap& scrap, bool selectPasted) override;
    bool WouldTakeWhole(QSAVScrap& scrap, std::int32_t offset) override;
    // The window's header and footer selection; none without a window.
    QSAVSelectionContext* GetSelectionContext() override;
    // A header text focus; none without a window.
    std::unique_ptr<QSAVFocusable> CreateFocus(QSAVFocusMgr& focusMgr) override;
    // The text wraps at the field's width, a footer's too.
    bool WrapsText() const override;
    // With the relayout flag: the focus goes while the height follows the text.
    void RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr) override;
    // "Header", "Footer", or nothing.
    std::string GetStatusBarLabel() const override;

    void SetSpec(QSAVHeaderFooterContainerSpec* spec) { mSpec = spec; }
    QSAVHeaderFooterContainerSpec* GetSpec() const { return mSpec; }
    // The text's laid-out height; the frame's without a measurer.
    std::int32_t MeasureTextHeight() const;
    // The frame takes the text's height, up to 100 points. An edit that
    // makes a text taller than 100 points taller still is refused with a
    // beep: the text goes back to before.
    void FitHeightToText(const std::string& before);

private:
    QSAVHeaderFooterContainerSpec* mSpec = nullptr;
};

// Places a header or footer field: its height follows its text, up to 100 points.
class QSAVHeaderFooterFieldPaginationController : public QSAVPaginationController {
public:
    static QSAVHeaderFooterFieldPaginationController& Get();

    // Answers none: nothing follows a header or footer.
    QSAVPaginatedField* Paginate(QSAVPaginatedField* field, QSAVPaginatedScriptInterface* script) override;
};
