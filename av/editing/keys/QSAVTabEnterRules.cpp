// What Tab and Enter do in a script paragraph: the element they move to or create, decided from plain facts about the field, and the status-bar hint for it.
#include "QSAVTabEnterRules.h"

#include "QSAVConstants.h"
#include "QSAVFieldRules.h"

namespace {

// The element cycle that Tab walks at the end of the script.
struct CycleStep {
    std::int32_t from;
    std::int32_t to;
    const char* element;
};

// No row leads to Parenthetical, so Tab can start from one but does not create one. The other
// three rows form a closed ring, which is why the walk in NextCycleElement needs a limit. StepFrom
// takes the first row that matches, so keep one row for a given from.
constexpr CycleStep kCycle[] = {
    {kAVFieldVideo, kAVFieldCharacter, kAVElementCharacter},
    {kAVFieldCharacter, kAVFieldDialogue, kAVElementDialogue},
    {kAVFieldParenthetical, kAVFieldVideo, kAVElementVideo},
    {kAVFieldDialogue, kAVFieldVideo, kAVElementVideo},
};

// Null for a field with no row, such as a header label; NextCycleElement then answers with no
// element.
const CycleStep* StepFrom(std::int32_t fieldID)
{
    for (const CycleStep& step : kCycle) {
        if (step.from == fieldID)
            return &step;
    }
    return nullptr;
}

QSAVTabEnterChoice Create(const QSAVElement& element) { return {element, true}; }
QSAVTabEnterChoice Move(const QSAVElement& element) { return {element, false}; }

// Enter names Video by its scene flag alone, not by the document's definition.
QSAVElement Video(bool sceneStart) { return QSAVElement(kAVElementVideo, sceneStart); }

// The new paragraph starts a scene when Control was held or when the current one starts a scene:
// Enter in a scene-starting Video gives another such Video, in a plain one a plain Video.
QSAVTabEnterChoice EnterInVideo(const QSAVTabEnterSituation& s, bool control)
{
    return Create(Video(control || s.sceneStart));
}

QSAVTabEnterChoice EnterInDialogue(const QSAVTabEnterSituation& s, const QSAVElementList& elements, bool control)
{
    // Control is tested before the caret's place, so it asks for a new scene even in the middle of
    // the text; HandleEnter then splits the paragraph and puts the Video between the halves. With
    // Video hidden, Control changes nothing here.
    if (s.IsShown(kAVFieldVideo) && control)
        return Create(Video(true));
    if (!s.IsShown(kAVFieldCharacter) || s.caretInsideText)
        return Create(elements.FindElement(kAVElementDialogue));
    return Create(elements.FindElement(kAVElementCharacter));
}

QSAVTabEnterChoice EnterInCharacter(const QSAVTabEnterSituation& s, const QSAVElementList& elements)
{
    // The two moves rest on the paragraph that already follows, shown or not. With a Video next
    // and Dialogue shown, a new Dialogue is created instead.
    if (s.nextFieldID == kAVFieldParenthetical)
        return Move(elements.FindElement(kAVElementParenthetical));
    if (s.nextFieldID == kAVFieldDialogue)
        return Move(elements.FindElement(kAVElementDialogue));
    return Create(elements.FindElement(s.IsShown(kAVFieldDialogue) ? kAVElementDialogue : kAVElementCharacter));
}

// Unlike EnterInCharacter this ignores what follows and always creates, falling back on another
// Parenthetical when both Dialogue and Character are hidden.
QSAVTabEnterChoice EnterInParenthetical(const QSAVTabEnterSituation& s, const QSAVElementList& elements)
{
    if (s.IsShown(kAVFieldDialogue))
        return Create(elements.FindElement(kAVElementDialogue));
    if (s.IsShown(kAVFieldCharacter))
        return Create(elements.FindElement(kAVElementCharacter));
    return Create(elements.FindElement(kAVElementParenthetical));
}

} // namespace

QSAVTabEnterChoice ChooseEnterElement(const QSAVTabEnterSituation& situation, const QSAVElementList& elements,
                                      bool controlFlag, bool controlNow)
{
    switch (situation.fieldID) {
    case kAVFieldVideo:
        return EnterInVideo(situation, controlFlag);
    case kAVFieldDialogue:
        return EnterInDialogue(situation, elements, controlFlag || controlNow);
    case kAVFieldCharacter:
        return EnterInCharacter(situation, elements);
    case kAVFieldParenthetical:
        return EnterInParenthetical(situation, elements);
    // Both cells of a header row give the label. HandleEnter takes this element as the sign to add
    // a whole row.
    case kAVFieldHeaderLabel:
    case kAVFieldHeaderEntry:
        return Create(QSAVElement(kAVElementHeaderLabel, false));
    default:
        return {};
    }
}

QSAVTabEnterChoice ChooseTabElement(const QSAVTabEnterSituation& situation, const QSAVElementList& elements,
                                    bool shift)
{
    if (shift)
        return situation.previousElement.empty() ? QSAVTabEnterChoice() : Move(elements.FindElement(situation.previousElement));
    // Tab creates something only in the last paragraph; with one after it, it just moves there.
    if (!situation.nextElement.empty())
        return Move(elements.FindElement(situation.nextElement));
    return NextCycleElement(situation.fieldID, situation, elements);
}

QSAVTabEnterChoice NextCycleElement(std::int32_t fieldID, const QSAVTabEnterSituation& situation,
                                    const QSAVElementList& elements)
{
    // Each step visits another element; the cycle has as many steps as
    // elements, so this many steps have looked at every one of them.
    std::int32_t at = fieldID;
    // From Parenthetical with only Dialogue shown, the steps look at Video, Character and
    // Dialogue, and the third creates. With only Parenthetical shown, the limit ends the walk with
    // no element.
    for (std::size_t visited = 0; visited < std::size(kCycle); ++visited) {
        const CycleStep* step = StepFrom(at);
        if (!step)
            return {};
        if (situation.IsShown(step->to))
            return Create(elements.FindElement(step->element));
        at = step->to;
    }
    return {};
}

std::string DescribeTabEnterChoice(const QSAVTabEnterChoice& choice, const std::string& movePrefix)
{
    if (choice.IsNone())
        return std::string();
    return (choice.create ? std::string() : movePrefix) + choice.element.GetDisplayName();
}
