// The page header and page footer fields, their pagination, and the height they take from their text.
#include "QSAVHeaderFooterField.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDrawPrepMgr.h"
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
#include "QSUserLiason.h"

#include <algorithm>

QSAVHeaderFooterField::QSAVHeaderFooterField(const QSAVDataItemHandle& handle, QSAVHeaderFooterTextFieldRules& rules,
                                             QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVPageAreaTextField(handle, rules, previous, container)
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

QSAVSelectionContext* QSAVHeaderFooterField::GetSelectionContext()
{
    QSAVEditingWindowInterface* window = GetEditingWindow();
    return window ? &window->GetHeaderFooterSelectionContext() : nullptr;
}

std::unique_ptr<QSAVFocusable> QSAVHeaderFooterField::CreateFocus(QSAVFocusMgr& focusMgr)
{
    if (!GetEditingWindow())
        return nullptr;
    const bool oneParagraph = GetRules()->GetElementMapping() == kAVElementFooter;
    return std::make_unique<QSAVHeaderTextFocus>(this, NewFocusPaintSurface(*this), &focusMgr, oneParagraph);
}

// A footer wraps as the header does: on one line a longer text ran on beyond
// the page unseen, pushing the footer's own text out of view, while its
// height, and so its limit, stayed that of one line.
bool QSAVHeaderFooterField::WrapsText() const { return true; }

void QSAVHeaderFooterField::RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr)
{
    if (!target.GetRelayout())
        return;
    // The focus stores each key's text into the item as it is typed: the text from before the
    // key is the focus's.
    const auto* focus = dynamic_cast<const QSAVHeaderTextFocus*>(focusMgr.GetFocusObject());
    const std::string before = focus && focus->GetField() == this ? focus->GetTextBeforeKey() : GetText();
    focusMgr.ClearFocus();
    FitHeightToText(before);
    if (QSAVField* field = target.GetField())
        field->TakeFocus(focusMgr, false);
}

QSAVPasteOutcome QSAVHeaderFooterField::PasteScrap(QSAVScrap& scrap, bool selectPasted)
{
    const PastedText pasted = PasteTextWithin(scrap, kAVMaxHeaderFooterHeight, false);
    if (pasted.outcome.taken == QSAVTaken::Nothing)
        return pasted.outcome;
    QSRect frame = GetFrame();
    // A text stored taller than the limit keeps its lines, its area stops at the limit.
    const std::int32_t height = std::min(MeasureTextHeight(), kAVMaxHeaderFooterHeight);
    if (height > frame.height) {
        frame.height = height;
        SetFrameAndInvalidate(frame);
        if (QSAVDocumentContainer* container = GetDocumentContainer())
            container->RequestIdleRepagination();
    }
    SelectAfterPaste(pasted, selectPasted);
    InvalidateAll(0);
    return pasted.outcome;
}

bool QSAVHeaderFooterField::WouldTakeWhole(QSAVScrap& scrap, std::int32_t offset)
{
    return TakesWholeWithin(scrap, offset, kAVMaxHeaderFooterHeight, false);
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

namespace {

QSAVTextMeasurer* MeasurerOf(const QSAVField& field)
{
    const QSAVDocumentContainer* container = field.GetDocumentContainer();
    return container ? container->GetTextMeasurer() : nullptr;
}

// A text stored taller than the limit keeps its lines, but its area stops at
// the limit: the body below it must keep its room on the page.
std::int32_t AreaHeightFor(std::int32_t textHeight) { return std::min(textHeight, kAVMaxHeaderFooterHeight); }

} // namespace

std::int32_t QSAVHeaderFooterField::MeasureTextHeight() const
{
    QSAVTextMeasurer* measurer = MeasurerOf(*this);
    if (!measurer)
        return GetFrame().height;
    const QSRect frame = GetFrame();
    return measurer->GetTextHeight(GetMeasuredText(), frame.width);
}

// An edit that would take the text past the limit goes back with a beep:
// cutting the text to the limit would silently drop lines the writer did not
// touch when the edit was above them. A text stored taller than the limit
// keeps its height, and edits that do not make it taller are kept.
void QSAVHeaderFooterField::FitHeightToText(const std::string& before)
{
    QSAVTextMeasurer* measurer = MeasurerOf(*this);
    if (!measurer)
        return;
    QSRect frame = GetFrame();
    std::int32_t height = measurer->GetTextHeight(GetMeasuredText(), frame.width);
    if (height > kAVMaxHeaderFooterHeight && before != GetText()) {
        QSAVMeasuredText previous = GetMeasuredText();
        previous.text = before;
        const std::int32_t beforeHeight = measurer->GetTextHeight(previous, frame.width);
        if (height > beforeHeight) {
            SetText(before);
            height = beforeHeight;
            if (QSUserLiason* liaison = QSUserLiason::GetUserLiason())
                liaison->Beep();
        }
    }
    if (AreaHeightFor(height) == frame.height)
        return;
    frame.height = AreaHeightFor(height);
    SetFrameAndInvalidate(frame);
}

QSAVHeaderFooterFieldPaginationController& QSAVHeaderFooterFieldPaginationController::Get()
{
    static QSAVHeaderFooterFieldPaginationController controller;
    return controller;
}

QSAVPaginatedField* QSAVHeaderFooterFieldPaginationController::Paginate(QSAVPaginatedField* field,
                                                                      QSAVPaginatedScriptInterface*)
{
    auto* area = dynamic_cast<QSAVHeaderFooterField*>(field);
    if (!area || !area->GetPage())
        return nullptr;
    QSRect frame = area->GetFrame();
    const std::int32_t height = AreaHeightFor(area->MeasureTextHeight());
    if (height != frame.height) {
        frame.height = height;
        area->SetFrameAndInvalidate(frame);
    }
    return nullptr;
}
