// The page header and page footer fields, their pagination, and the height they take from their text.
#pragma once

#include "QSAVPaginationController.h"
#include "QSAVPlainTextField.h"

class QSAVHeaderFooterContainerSpec;
class QSAVHeaderFooterTextFieldRules;

// Every page shows the same item; its frame is the specification's location
// on the field's page, so setting the frame moves the area, and the mediator
// moves the body and the detailed header with it.
//
// No header or footer is made taller than 100 points: pagination caps the
// height, and text typed past it is cut back with a beep, never silently.
class QSAVHeaderFooterField : public QSAVPlainTextField {
public:
    QSAVHeaderFooterField(const QSAVDataItemHandle& handle, QSAVHeaderFooterTextFieldRules& rules,
                          QSAVField* previous, QSAVDocumentContainer* container);
    ~QSAVHeaderFooterField() override;

    // The text is drawn by the editing layer's text field.
    void Draw(QSGraphics&, const QSRect&) override {}
    QSRect GetFrame() const override;
    // Both locations of the specification.
    void SetFrame(const QSRect& frame) override;
    // The body moved: the script is laid out again from its first field.
    void FrameChanged() override;
    QSAVPaginationController* GetPaginationController() override;
    bool IsBodyField() const override { return false; }
    bool CanRemoveWhenEmpty() override { return false; }
    // With the relayout flag: the focus goes while the height follows the text.
    void RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr) override;
    // "Header", "Footer", or nothing.
    std::string GetStatusBarLabel() const override;
    // A footer's text breaks only at its line breaks.
    QSAVMeasuredText GetMeasuredText() const override;

    void SetSpec(QSAVHeaderFooterContainerSpec* spec) { mSpec = spec; }
    QSAVHeaderFooterContainerSpec* GetSpec() const { return mSpec; }
    // The text's laid-out height, at most 100 points; none without a measurer.
    std::int32_t MeasureTextHeight() const;
    // The frame takes the text's height. A text taller than 100 points is
    // cut back to the lines within them, with a beep.
    void FitHeightToText();

private:
    QSAVHeaderFooterContainerSpec* mSpec = nullptr;
};

// Places a header or footer field: its height follows its text, up to 100 points.
class QSAVHeaderFooterFieldPaginationController : public QSAVPaginationController {
public:
    static QSAVHeaderFooterFieldPaginationController& Get();

    // Answers none: nothing follows a header or footer.
    QSAVField* Paginate(QSAVField* field, QSAVDocumentContainer* container) override;
};
