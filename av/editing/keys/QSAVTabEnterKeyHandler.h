// Tab and Enter in the editing window: moving the caret to the next or previous paragraph, or making a new paragraph of the element the rules name, and the status-bar hints for both keys.
#pragma once

#include "QSAVTabEnterRules.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QSAVDocumentContainer;
class QSAVEditingWindowInterface;
class QSAVField;

// Made on the stack for one key press or one hint query. The window has
// opened the typing undo group around the key, so all the handler changes
// is undone in one step.
class QSAVTabEnterKeyHandler {
public:
    // Asked with 4 for Control and 9 for Shift; the live keyboard unless a test gives its own.
    using ModifierTest = std::function<bool(int)>;

    explicit QSAVTabEnterKeyHandler(QSAVEditingWindowInterface& window, ModifierTest isModifierDown = {});
    virtual ~QSAVTabEnterKeyHandler();

    // Whether the key was used; one that is not goes on to the field as typing.
    bool HandleKey(std::int32_t key, bool shift);
    std::string GetTabHint();
    std::string GetEnterHint();

    // What the rules are told about the field.
    QSAVTabEnterSituation DescribeField(QSAVField& field);

private:
    // The focused field, or the last field of a selection over several.
    QSAVField* GetTargetField() const;
    QSAVDocumentContainer& Container() const;
    QSAVElementList Elements() const;
    bool HandleEnter(QSAVField& field);
    bool HandleTab(QSAVField& field, bool shift);
    bool IsElementShown(std::int32_t fieldID) const;
    bool IsCaretInsideText(QSAVField& field) const;
    bool SplitAtCaret(QSAVField& field);
    void InsertSameElementBefore(QSAVField& field);
    QSAVField* InsertEmptyParagraph(const QSAVElement& element, QSAVField* after);
    bool AddDetailedHeaderRow(QSAVField& field);
    // Puts the caret where the key left it and gives the focus back.
    void Refocus(std::int32_t selectable, bool consumed);

    QSAVEditingWindowInterface& mWindow;
    ModifierTest mIsModifierDown;
    // The paragraph the key leaves the caret in, kept by its item: splitting
    // or inserting lays the pages out again, and that replaces the fields.
    void SetResult(QSAVField* field);
    QSAVField* Result() const;
    std::optional<std::int32_t> mResultItem;
    bool mControl = false;
};

bool IsBodyElement(const QSAVElement& element);
bool IsDetailedHeaderElement(const QSAVElement& element);
