// The body field of one script paragraph (video, character, parenthetical, dialogue): its element's prefix and suffix around the text, splitting, joining and inserting paragraphs.
#pragma once

#include "QSAVBodyTextFieldRules.h"
#include "QSAVPasteBlanks.h"
#include "QSAVTextField.h"

#include <cstdint>
#include <string>
#include <vector>

class QSAVSelectionContext;

// A tagged string the text operations keep with the field.
struct QSAVTaggedString {
    std::string text;
    std::int32_t tag = 0;
    std::uint8_t flags = 0;
};

// Offsets count in the decorated text: on the first piece of its paragraph
// the element's prefix stands in front (P characters), on the last piece the
// suffix behind (S characters). Neither is stored in the item, and neither
// the caret nor a selection ever enters them.
class QSAVSingleTextField : public QSAVTextField {
public:
    // The rules are copied: the field reads its decoration, font and
    // paragraph settings from its own copy, never from the format.
    QSAVSingleTextField(const QSAVDataItemHandle& handle, const QSAVBodyTextFieldRules& rules, QSAVField* previous,
                        QSAVDocumentContainer* container);
    // Leaves its selection context's ranges.
    ~QSAVSingleTextField() override;

    QSAVField* GetPreviousField() const override;
    QSAVField* FindPreviousFieldOfElement(const std::string& element, const QSAVField* start) const override;
    QSAVField* GetPreviousPiece() const override;
    QSAVField* GetNextField() const override;
    QSAVField* FindNextFieldOfElement(const std::string& element, const QSAVField* start) const override;
    QSAVField* GetNextPiece() const override;
    void RemoveIfEmpty() override;
    // Pastes every item of a text scrap at the field: as text at the caret, or
    // as whole paragraphs; a drop (selectPasted) leaves the material selected,
    // a paste leaves the caret after it.
    QSAVPasteOutcome PasteScrap(QSAVScrap& scrap, bool selectPasted) override;
    bool IsBodyField() const override { return true; }
    // Splits the paragraph at the field offset; the new field, the field itself when nothing was split off, or none.
    QSAVField* SplitAt(std::int32_t offset) override;
    QSAVField* FindPreviousSameElement() override;
    QSAVField* InsertItemTextAtCaret(const QSAVDataItemHandle& item, bool splitFirst, bool addBlanks) override;
    // The same, and where the item's own text landed, in item offsets, the blanks added around it left out.
    QSAVField* InsertItemTextAtCaret(const QSAVDataItemHandle& item, bool splitFirst, bool addBlanks,
                                     QSGenericRange<int>& words, QSAVBlankRule rule = QSAVBlankRule::Pasted);
    std::int32_t GetSpaceBefore() override;
    std::int32_t GetSpaceAfter() override;
    std::int32_t GetLeftIndent() override;
    std::int32_t GetRightIndent() override;
    QSAVPaginationController* GetPaginationController() override;
    QSAVFieldRules* GetRules() const override;
    bool CanJoinWithPreviousScene() override;
    bool AppendParagraph(QSAVField* field) override;
    void RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr) override;
    // A continuation piece is never removed for being empty.
    bool CanRemoveWhenEmpty() override { return !GetHandle().HasRange(); }
    std::int32_t ComputeTextHeight(std::int32_t width, std::int32_t limit) override;
    QSAVMeasuredText GetMeasuredTextStart(std::int32_t atMost) const override;

    QSAVSingleTextField* AsSingleTextField() override { return this; }
    // The piece's text with the prefix (first piece) and suffix (last piece) while decorated.
    std::string GetFieldText() override;
    // Its length, without copying the text where no decoration shows.
    std::int32_t GetTextLength() override;
    // A leading prefix (first piece) and trailing suffix (last piece) are dropped before storing.
    void SetFieldText(const std::string& text) override;

    bool IsCaretAtTextStart();
    bool IsCaretAtTextEnd();
    QSParagraphDesc GetParagraphDesc() const;

    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    void SetSelectedRange(const QSGenericRange<int>& range) override;
    QSAVSelectionContext* GetSelectionContext() override;
    // A misspelt whole word selected: its suggestions (at most nine), then
    // "Learn", as a menu of its own (0). Otherwise the body menu 196.
    std::int32_t GetContextMenu(std::vector<QSContextMenuItem>& items) override;
    QSGenericRange<int> GetRangeOf(std::int32_t kind) override;
    std::unique_ptr<QSAVFocusable> CreateFocus(QSAVFocusMgr& focusMgr) override;

    // The data item that leaves the field when its paragraph is split at the
    // field offset; the field keeps the text before it.
    QSAVDataItem SplitOffText(std::int32_t offset);
    // SplitAt at the end of the selection, for pasting whole paragraphs: a
    // Video paragraph's second half goes after the last field of its shot.
    QSAVField* SplitForPaste();
    // The field after which a pasted paragraph goes: the field split at its
    // selection first when asked; the field itself when empty; the one before
    // it (none at the start) when the caret stands right after the prefix.
    static QSAVField* PrepareParagraphInsertion(QSAVField* field, bool split);

    const QSAVBodyTextFieldRules& GetBodyRules() const { return mRules; }
    std::string GetPrefix() const { return mRules.GetPrefix(); }
    std::string GetSuffix() const { return mRules.GetSuffix(); }
    bool IsDecorated() const { return mDecorated; }
    // Whether a character typed over the range (offsets of the shown text
    // within the writer's text; a caret, or the selection the key replaces)
    // is the element's own one-character decoration that the field shows
    // there already: the prefix typed where the text starts, the suffix where
    // it ends, as a writer types a Parenthetical's brackets on paper. A
    // closing character that closes one the writer opened inside the text is
    // the writer's own, and so is an opening one before an unopened closing one.
    bool IsTypedDecoration(char typed, const QSGenericRange<int>& replaced);
    void SetDecorated(bool decorated) { mDecorated = decorated; }

protected:
    std::int32_t DecorationBefore() override;

private:
    bool ShowsParagraphStart() const;
    bool ShowsParagraphEnd() const;
    // Shown prefix and suffix lengths: only on the first (last) piece.
    std::int32_t ShownPrefixLength();
    std::int32_t ShownSuffixLength();
    std::string AddPrefix(const std::string& text);
    std::string AddSuffix(const std::string& text);
    QSGenericRange<int> ClampForSet(QSGenericRange<int> range);
    // As a field given no range holds it: a caret kept out of the prefix.
    QSGenericRange<int> HiddenSelection() override { return ClampForSet({0, 0}); }
    QSGenericRange<int> ClampResolved(QSGenericRange<int> range);
    // Inserts the item after the field (or after the one given) and puts the caret at the new field's start.
    QSAVField* InsertSplitOff(const QSAVDataItem& item, QSAVField* after);
    // Whether the spelling check flags a word of the range, with the corrections for the first one.
    // The range is in the piece's shown text, or in item offsets of the paragraph's whole text.
    bool FindSpellingProblemIn(const QSGenericRange<int>& range, std::vector<std::string>& suggestions,
                               bool inParagraph);

    mutable QSAVBodyTextFieldRules mRules;
    std::vector<QSAVTaggedString> mTaggedStrings;
    bool mDecorated = true;
};

// Shows a field without its prefix and suffix for as long as it lives (the
// spelling checker reads the words so); nothing without a field.
class QSAVAffixSuspender {
public:
    explicit QSAVAffixSuspender(QSAVSingleTextField* field);
    QSAVAffixSuspender(const QSAVAffixSuspender&) = delete;
    QSAVAffixSuspender& operator=(const QSAVAffixSuspender&) = delete;
    ~QSAVAffixSuspender();

private:
    QSAVSingleTextField* mField;
    bool mWasDecorated = false;
};
