// Shows the context menu of a right click in the editing window and carries out the choices that belong to the fields.
#include "QSAVContextualMenuHandler.h"

#include "QSAVContainable.h"
#include "QSAVContextMenuWindowInterface.h"
#include "QSAVDocument.h"
#include "QSAVSelectionContext.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVUserDictionaryInterface.h"
#include "QSClockTicks.h"
#include "QSEvent.h"
#include "QSMouseListener.h"
#include "QSStringUtils.h"

namespace {

// Marks the event as a right click's, apart from the window's own mouse events.
constexpr std::int32_t kContextMenuExtraValue = 5;

} // namespace

QSAVContextualMenuHandler::QSAVContextualMenuHandler(QSAVContextMenuWindowInterface& window,
                                                     QSAVUserDictionaryInterface* dictionary)
    : mWindow(window), mDictionary(dictionary)
{
}

bool QSAVContextualMenuHandler::BuildMenuAt(const QSPoint& windowPoint, const QSPoint& screenPoint,
                                            QSContextMenuItem& choice)
{
    choice = QSContextMenuItem();
    QSAVSelectionContext* context = mWindow.GetFocusedSelectionContext();
    // The selection's menu is for several paragraphs; a range of one
    // paragraph over a page break has the menu it has within one page.
    auto* text = dynamic_cast<QSAVTextFieldSelectionContext*>(context);
    const bool oneParagraph = text && text->GetParagraphRange().has_value();
    if (mWindow.IsPointInSelection(windowPoint) && context && context->HasSeveralRanges() && !oneParagraph) {
        choice = QSContextMenu().TrackMenu(kAVSelectionMenuID, {}, screenPoint);
        choice.text = RemoveAmpersands(choice.text);
        return Dispatch(choice);
    }
    return ShowContainableMenu(windowPoint, screenPoint, choice);
}

bool QSAVContextualMenuHandler::ShowContainableMenu(const QSPoint& windowPoint, const QSPoint& screenPoint,
                                                    QSContextMenuItem& choice)
{
    auto* listener = dynamic_cast<QSMouseListener*>(mWindow.GetContainableAt(windowPoint));
    if (!listener)
        return false;
    QSMouseEvent event(false, false, false, GetClockTicks(), 1, mWindow.WindowToDocument(windowPoint),
                       kContextMenuExtraValue);
    listener->HandleContextMenu(event, screenPoint, choice);
    choice.text = RemoveAmpersands(choice.text);
    return Dispatch(choice);
}

bool QSAVContextualMenuHandler::Dispatch(const QSContextMenuItem& choice)
{
    const std::int32_t command = choice.commandID;
    if (command >= kAVFirstReformatCommand && command <= kAVLastReformatCommand) {
        Reformat(choice.text);
        return true;
    }
    if (command == kAVLearnCommand) {
        Learn();
        return true;
    }
    if (command >= kAVFirstSuggestionCommand && command <= kAVLastSuggestionCommand) {
        mWindow.ReplaceWordAtCaret(choice.text);
        return true;
    }
    return false;
}

// The Reformat items name elements by their display names, so a document
// whose elements are named otherwise is matched by what the writer sees.
void QSAVContextualMenuHandler::Reformat(const std::string& displayName)
{
    const QSAVDocument* document = mWindow.GetDocument();
    if (!document)
        return;
    const QSAVElementList elements = document->GetElementList();
    for (const QSAVElement& element : elements.GetElements()) {
        if (element.GetDisplayName() == displayName) {
            mWindow.ReformatSelection(element.GetElementID(), false, false);
            return;
        }
    }
}

void QSAVContextualMenuHandler::Learn()
{
    if (!mDictionary || !mDictionary->IsSpellingAvailable())
        return;
    mDictionary->AddWord(mWindow.GetFocusedFieldText());
    // The word is no longer misspelt: its mark goes at once, not at the next
    // idle check. Learning changes the dictionary, not the script.
    mWindow.UnmarkFocusedSelection();
}
