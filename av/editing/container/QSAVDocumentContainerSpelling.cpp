// The document container's side of idle spell checking: its speller and what the speller asks of the window.
#include "QSAVDocumentContainer.h"

#include "QSAVContainerWindowInterface.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVPage.h"
#include "QSAVPageBody.h"
#include "QSAVTextFocus.h"
#include "QSAVWindow.h"
#include "QSRangeSpec.h"

#include <algorithm>
#include <utility>

void QSAVDocumentContainer::MakeSpeller()
{
    // Only a window shows marks; a container without one is laid out for printing or tests.
    if (mWindow)
        mSpeller = std::make_unique<QSAVDocumentSpeller>(*this);
}

bool QSAVDocumentContainer::IsTrackingMouse()
{
    const auto* window = dynamic_cast<const QSAVWindow*>(mWindow);
    return window && window->IsTrackingMouse();
}

QSAVField* QSAVDocumentContainer::GetFocusedBodyField()
{
    auto* editing = dynamic_cast<QSAVEditingWindowInterface*>(mWindow);
    QSAVFocusMgr* focusMgr = mWindow ? mWindow->GetFocusMgr() : nullptr;
    QSAVField* field = focusMgr ? focusMgr->GetFocusedField() : nullptr;
    if (!editing || !field)
        return nullptr;
    QSAVSelectionContext* body = editing->GetBodySelectionContext();
    return body && field->GetSelectionContext() == body ? field : nullptr;
}

// The focused text object holds the live selection; the field's copy is only
// brought up to date when the focus lets go.
QSGenericRange<int> QSAVDocumentContainer::GetFocusedSelection()
{
    QSAVField* field = GetFocusedBodyField();
    if (!field)
        return {};
    if (auto* focus = dynamic_cast<QSAVTextFocus*>(mWindow->GetFocusMgr()->GetFocusObject()))
        return focus->GetTextObject().ResolveRange(QSSelectionRangeSpec());
    return field->ResolveRange(QSSelectionRangeSpec());
}

QSRect QSAVDocumentContainer::GetVisibleContentRect()
{
    return mWindow ? mWindow->GetVisibleContentRect() : QSRect();
}

QSAVField* QSAVDocumentContainer::GetFirstField()
{
    return std::as_const(*this).GetFirstField();
}

// Pages stand one below the other: the first in view is found without a walk of the fields above it.
QSAVField* QSAVDocumentContainer::GetFirstVisibleField()
{
    const QSRect visible = GetVisibleContentRect();
    auto page = std::partition_point(mPages.begin(), mPages.end(),
                                     [&visible](const QSAVPage* p) { return p->GetFrame().GetBottom() < visible.top; });
    for (; page != mPages.end() && (*page)->GetFrame().top <= visible.GetBottom(); ++page) {
        const QSAVPageBody* body = (*page)->GetPageBody();
        if (auto* field = body ? dynamic_cast<QSAVField*>(body->FindFirstField()) : nullptr)
            return field;
    }
    return GetFirstField();
}

QSSpellCheckDocData* QSAVDocumentContainer::GetSpellingData()
{
    return &mSpellCheckDocData;
}
