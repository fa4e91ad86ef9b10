// The drop-feedback questions about fields and the dragged element.
#include "QSAVDropFeedback.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVScrapText.h"
#include "QSAVTextField.h"

#include <algorithm>
#include <vector>

bool NextFieldReachesFurtherRight(const QSAVField* field)
{
    const QSAVField* next = field ? field->GetNextField() : nullptr;
    return next && next->GetWindowBounds().GetRight() > field->GetWindowBounds().GetRight();
}

bool IsVideoDropOnShot(QSAVField* field, const std::string& element)
{
    return field && !IsVideoField(field) && element == kAVElementVideo && FindShotOrSceneStart(field) != nullptr;
}

bool PreviousFieldOfElementLiesLeft(const QSAVField* field, const std::string& element)
{
    const QSAVField* previous = field ? field->GetPreviousField() : nullptr;
    return previous && previous->GetElementId() == element &&
           previous->GetWindowBounds().left < field->GetWindowBounds().left;
}

std::int32_t FindDropWordStart(QSAVField& field, std::int32_t offset)
{
    auto* text = dynamic_cast<QSAVTextField*>(&field);
    while (text && offset > 0 && !text->IsAtWordBoundary(offset))
        --offset;
    return offset;
}

std::string FindColumnElementForDroppedText(const QSAVDocumentContainer& container, const QSAVScrapText& scrap,
                                            const QSPoint& point)
{
    // Text of another element dropped into the Video column goes beside the
    // shot, where its element is held; only Video text is taken in by the
    // column under the pointer.
    const std::string element = scrap.GetFirstElement();
    if (scrap.GetDataMgr().GetItemCount() != 1 || element != kAVElementVideo)
        return {};
    const std::vector<std::string> held = container.GetElementsInColumnAt(point);
    if (held.empty() || std::find(held.begin(), held.end(), element) != held.end())
        return {};
    return held.front();
}
