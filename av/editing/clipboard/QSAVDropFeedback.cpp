// The drop-feedback questions about fields and the dragged element.
#include "QSAVDropFeedback.h"

#include "QSAVConstants.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVTextField.h"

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
