// Inserts new script paragraphs into the document and the window at once: the data item, its field in the chain, pagination and the caret.
#include "QSAVInserter.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVDocumentContainer.h"
#include "QSAVConstants.h"
#include "QSAVField.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVSelectionContext.h"
#include "QSException.h"
#include "QSRangeSpec.h"

// Builds a data item, stores it next to an existing paragraph, gives it a field in the chain, lays
// the chain out from there and leaves the caret at the end of the new text. The element form only
// assembles the item and hands it on; the item form calls back into it when a new scene needs a
// Video paragraph in front.
QSAVField* QSAVInserter::InsertParagraph(const std::string& element, QSAVField* after, std::int32_t newScene,
                                         const std::string& text)
{
    const bool sceneStart = element == kAVElementVideo && newScene == 1;
    return InsertDataItem(QSAVDataItem(element, text, sceneStart, {}, 0, QSParagraphDesc()), newScene, after);
}

QSAVField* QSAVInserter::InsertDataItem(const QSAVDataItem& item, std::int32_t newScene, QSAVField* after)
{
    QSAVFieldRulesMgr* rulesMgr = mContainer.GetFieldRulesMgr();
    auto* rules = rulesMgr ? dynamic_cast<QSAVBodyTextFieldRules*>(rulesMgr->FindRulesForElement(item.GetType()))
                           : nullptr;
    // Checked before the document is touched, so an element without body rules throws with nothing
    // inserted.
    if (!rules)
        throw QSException("The format has no body rules for the element \"" + item.GetType() + "\".", 0);
    // The call ends after one level, as the paragraph it adds is itself Video. The item then
    // follows that paragraph even when no place was given.
    if (newScene == 1 && item.GetType() != kAVElementVideo) {
        if (QSAVField* scene = InsertParagraph(kAVElementVideo, after, 1, std::string()))
            after = scene;
    }
    QSAVField* place = after ? after : mContainer.GetFirstField();
    if (!place)
        return nullptr;
    // A new paragraph follows the whole paragraph, not the piece.
    if (after)
        place = place->GetLastPiece();
    QSAVDataItemHandle handle = place->GetHandle();
    handle.ClearRange();
    QSAVDataItemHandle inserted = after ? handle.InsertAfter(item) : handle.InsertBefore(item);
    QSAVField* field = rules->CreateField(inserted, after ? place : nullptr, mContainer);
    // The field was created without a previous one, so it is linked by hand and becomes the
    // container's first before pagination walks the chain.
    if (!after) {
        field->LinkInFrontOf(place);
        mContainer.SetFirstField(field);
    }
    field->RepaginateFrom(kAVRepaginateAfterEdit);
    const QSRangeSpec caret(field->GetRangeOf(kAVRangeTextEnd));
    if (QSAVSelectionContext* context = field->GetSelectionContext())
        context->SelectRangeInField(field, caret);
    else
        field->SetSelectedRange(field->GetRangeOf(kAVRangeTextEnd));
    return field;
}
