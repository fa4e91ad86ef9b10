// The page header and page footer fields, their pagination, and the height they take from their text.
#include "QSAVHeaderFooterField.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVEditTarget.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterSelectionContext.h"
#include "QSAVHeaderFooterTextFieldRules.h"
#include "QSAVHeaderTextFocus.h"
#include "QSAVPage.h"
#include "QSAVTextMeasurer.h"
#include "QSPaintSurface.h"
#include "QSUserLiason.h"

#include <algorithm>

QSAVHeaderFooterField::QSAVHeaderFooterField(const QSAVDataItemHandle& handle, QSAVHeaderFooterTextFieldRules& rules,
                                             QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVTextField(handle, previous, container), mRules(rules)
{
}

QSAVHeaderFooterField::~QSAVHeaderFooterField()
{
    // While the frame can still be read, so the area is redrawn where it was.
    LeaveParent();
}

QSRect QSAVHeaderFooterField::GetFrame() const
{
    const QSAVPage* page = GetPage();
    return page && mSpec ? mSpec->GetLocation(page->GetPageNumber()) : QSRect();
}

void QSAVHeaderFooterField::SetFrame(const QSRect& frame)
{
    if (mSpec)
        mSpec->SetLocation(frame);
}

void QSAVHeaderFooterField::FrameChanged()
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    if (QSAVField* first = container ? container->GetFirstField() : nullptr)
        first->RepaginateFrom(kAVRepaginateAfterEdit);
}

QSAVPaginationController* QSAVHeaderFooterField::GetPaginationController()
{
    return &QSAVHeaderFooterFieldPaginationController::Get();
}

QSAVFieldRules* QSAVHeaderFooterField::GetRules() const { return &mRules; }

QSAVSelectionContext* QSAVHeaderFooterField::GetSelectionContext()
{
    QSAVEditingWindowInterface* window = GetEditingWindow();
    return window ? &window->GetHeaderFooterSelectionContext() : nullptr;
}

// As for the body, the focus edits on a surface without a window and the
// field's own drawing shows the text.
std::unique_ptr<QSAVFocusable> QSAVHeaderFooterField::CreateFocus(QSAVFocusMgr& focusMgr)
{
    if (!GetEditingWindow())
        return nullptr;
    return std::make_unique<QSAVHeaderTextFocus>(this, QSPaintSurface(), &focusMgr, WrapsText());
}

bool QSAVHeaderFooterField::WrapsText() const { return mRules.GetElementMapping() != kAVElementFooter; }

void QSAVHeaderFooterField::RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr)
{
    if (!target.GetRelayout())
        return;
    // The item still holds the text from before the edit until the focus hands the edited text back.
    const std::string before = GetText();
    focusMgr.ClearFocus();
    FitHeightToText(before);
    if (QSAVField* field = target.GetField())
        field->TakeFocus(focusMgr, false);
}

std::string QSAVHeaderFooterField::GetStatusBarLabel() const
{
    const std::string element = GetElementId();
    if (element == kAVElementHeader)
        return "Header";
    if (element == kAVElementFooter)
        return "Footer";
    return "";
}

QSAVMeasuredText QSAVHeaderFooterField::GetMeasuredText() const
{
    QSAVMeasuredText measured = QSAVTextField::GetMeasuredText();
    measured.font = mRules.GetFontSpec();
    measured.wrap = WrapsText();
    return measured;
}

namespace {

QSAVTextMeasurer* MeasurerOf(const QSAVField& field)
{
    const QSAVDocumentContainer* container = field.GetDocumentContainer();
    return container ? container->GetTextMeasurer() : nullptr;
}

} // namespace

std::int32_t QSAVHeaderFooterField::MeasureTextHeight() const
{
    QSAVTextMeasurer* measurer = MeasurerOf(*this);
    if (!measurer)
        return GetFrame().height;
    const QSRect frame = GetFrame();
    return measurer->GetTextHeight(GetMeasuredText(), frame.width);
}

void QSAVHeaderFooterField::FitHeightToText(const std::string& before)
{
    QSAVTextMeasurer* measurer = MeasurerOf(*this);
    if (!measurer)
        return;
    QSRect frame = GetFrame();
    QSAVMeasuredText text = GetMeasuredText();
    std::int32_t height = measurer->GetTextHeight(text, frame.width);
    if (height > kAVMaxHeaderFooterHeight) {
        RefuseTooTallText(*measurer, text, before);
        height = std::min(measurer->GetTextHeight(GetMeasuredText(), frame.width), kAVMaxHeaderFooterHeight);
    }
    if (height == frame.height)
        return;
    frame.height = height;
    SetFrameAndInvalidate(frame);
}

// The edit goes back, so no text the writer did not type is lost; only
// without a text to go back to is the text cut to the lines within the limit.
void QSAVHeaderFooterField::RefuseTooTallText(QSAVTextMeasurer& measurer, const QSAVMeasuredText& text,
                                              const std::string& before)
{
    if (before != text.text) {
        SetText(before);
    } else {
        const std::int32_t kept = measurer.GetBreakOffset(text, GetFrame().width, kAVMaxHeaderFooterHeight);
        const auto length = static_cast<std::int32_t>(text.text.size());
        SetText(text.text.substr(0, static_cast<std::size_t>(std::clamp<std::int32_t>(kept, 0, length))));
    }
    if (QSUserLiason* liaison = QSUserLiason::GetUserLiason())
        liaison->Beep();
}

QSAVHeaderFooterFieldPaginationController& QSAVHeaderFooterFieldPaginationController::Get()
{
    static QSAVHeaderFooterFieldPaginationController controller;
    return controller;
}

// A header stored taller than the fields allow is shown at the height they allow.
QSAVField* QSAVHeaderFooterFieldPaginationController::Paginate(QSAVField* field, QSAVDocumentContainer*)
{
    auto* area = dynamic_cast<QSAVHeaderFooterField*>(field);
    if (!area || !area->GetPage())
        return nullptr;
    QSRect frame = area->GetFrame();
    const std::int32_t height = std::min(area->MeasureTextHeight(), kAVMaxHeaderFooterHeight);
    if (height != frame.height) {
        frame.height = height;
        area->SetFrameAndInvalidate(frame);
    }
    return nullptr;
}
