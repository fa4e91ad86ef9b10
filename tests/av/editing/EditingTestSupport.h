// Doubles of the editing tests: a document, a document container, rules, a field, its focus object and a selection context, each logging what it is asked.
#pragma once

#include "ModelTestSupport.h"
#include "QSAVDataMgr.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFieldRules.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVSelectionContext.h"
#include "QSAVUndoMessage.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace editingtest {

using Log = std::vector<std::string>;

// Records the change notices of the data list.
class NoticeRecorder : public QSObserver {
public:
    // The recorder collects notices only while it lives: the constructor hands the shared center a
    // bare pointer to this object, so the destructor has to take it back before the object is
    // gone.
    NoticeRecorder() { QSNotificationCenter::GetCenter().AddObserver(this, kAVUndoMessageName, nullptr); }
    ~NoticeRecorder() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& notification) override
    {
        // The cast is unchecked. It relies on the constructor registering for kAVUndoMessageName
        // alone; registering for a second notice would need a test of the notice's name first.
        codes.push_back(static_cast<QSAVUndoMessage*>(notification.message)->GetChangeCode());
    }
    // Codes in order of arrival, repeats included. Nothing here empties the list, so a test
    // interested in one edit clears it beforehand or counts from the old size.
    std::vector<std::int32_t> codes;
};

// Gives the form that range lines in the log use: start 2 and end 5 become "(2,5)". Expected
// strings in the tests depend on it to the character.
inline std::string Text(const QSGenericRange<int>& r)
{
    return "(" + std::to_string(r.start) + "," + std::to_string(r.end) + ")";
}

// The model tests' fixed metrics: lines 15 points high, 7 points a character.
struct FixedMetrics : modeltest::FixedMetrics {
    FixedMetrics() : modeltest::FixedMetrics(15, 7) {}
};

// A document that was never filled: no content, no dispatcher, no record manager.
struct BareDocument {
    // Must stay declared before the document, which takes it by reference: members are built in
    // this order and destroyed in reverse.
    FixedMetrics metrics;
    QSAVDocument document{metrics};
};

// Keeps the fields that registered; the first one to register becomes the head of the chain.
class ContainerDouble : public QSAVDocumentContainer {
public:
    // The base gets three null pointers, so the overrides below answer from the public members
    // instead.
    ContainerDouble() : QSAVDocumentContainer(nullptr, nullptr, nullptr) {}

    void AddField(QSAVField* field) override
    {
        // Order of registration, which differs from chain order as soon as a field is inserted
        // between two others.
        fields.push_back(field);
        if (!first)
            first = field;
    }
    // Drops every entry for the field and does nothing if there is none. The head is left alone;
    // it moves only through SetFirstField.
    void RemoveField(QSAVField* field) override { fields.erase(std::remove(fields.begin(), fields.end(), field), fields.end()); }
    QSAVField* GetFirstField() const override { return first; }
    void SetFirstField(QSAVField* field) override { first = field; }
    QSAVDocument* GetDocument() const override { return document; }

    // Borrowed pointers: the container never deletes a field.
    std::vector<QSAVField*> fields;
    QSAVField* first = nullptr;
    // Null until a test sets it, and GetDocument then answers null too.
    QSAVDocument* document = nullptr;
};

// The rules of one kind of field: its element, FieldID and column.
class RulesDouble : public QSAVFieldRules {
public:
    RulesDouble(const std::string& element, std::int32_t fieldID, std::int32_t column)
        : QSAVFieldRules(element, fieldID, kAVNoFieldID, false), mColumn(column)
    {
    }
    // The column given to the constructor serves as the container ID.
    std::int32_t GetContainerID() const override { return mColumn; }
    // Makes nothing, since the tests construct their fields themselves.
    QSAVField* CreateField(const QSAVDataItemHandle&, QSAVField*, QSAVFieldMakerInterface&) override { return nullptr; }
    void SetElementPriority(std::int32_t) override {}
    std::int32_t GetElementPriority() const override { return 0; }

private:
    std::int32_t mColumn;
};

// Resolves fixed ranges only.
class FixedRangeAccessor : public QSRangeSpecAccessor {
public:
    // This and the other lookups return default values, so a spec that asks for a word, line,
    // paragraph or selection gets no real bounds. Only a spec that carries its own offsets
    // resolves to something a test can check.
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t) override { return {}; }
    QSGenericRange<int> GetWordBoundsAt(std::int32_t) override { return {}; }
    QSGenericRange<int> GetLineBoundsAt(std::int32_t) override { return {}; }
    QSGenericRange<int> GetContainerRange(std::int32_t) override { return {}; }
    QSGenericRange<int> GetSelectionRange() override { return {}; }
    QSGenericRange<int> GetTextRange() override { return {}; }
    std::int32_t GetOffsetAtPoint(const QSPoint&) override { return 0; }
    QSGenericRange<int> GetVisibleRange() override { return {}; }
    char GetCharAt(std::int32_t) override { return 0; }
};

class FieldDouble;

// Logs its own creation and destruction as well as the calls it gets, so a test can check the
// order in which one focus is dropped and the next one made.
class FocusDouble : public QSAVFocusable {
public:
    FocusDouble(QSAVFocusMgr* owner, QSAVField* field, std::string name, Log* log)
        : QSAVFocusable(owner, field), mName(std::move(name)), mLog(log)
    {
        // Uses the member because the parameter has already been moved from.
        Write("make focus " + mName);
    }
    ~FocusDouble() override { Write("delete focus " + mName); }

    // Yields "gain field scrolling" when asked to scroll and "gain field" otherwise.
    void GainFocus(bool scroll) override { Write("gain " + mName + (scroll ? " scrolling" : "")); }
    void LoseFocus() override { Write("lose " + mName); }
    bool ContainsPoint(const QSMouseEvent&) override { return false; }
    void ClickAtOffset(QSMouseEvent&, std::int32_t) override {}
    void Idle() override { Write("idle " + mName); }
    void HandleKeyEvent(QSAVEditTarget&, QSKeyEvent&) override {}
    QSMouseListener* HandleMouseDown(QSMouseEvent& event) override
    {
        // The click count is part of the line, so a double click on "field" reads "mouse down
        // field clicks 2".
        Write("mouse down " + mName + " clicks " + std::to_string(event.GetClickCount()));
        return nullptr;
    }

private:
    // The log may be null: FieldDouble defaults to none and passes its pointer on to the focus it
    // makes.
    void Write(const std::string& line)
    {
        if (mLog)
            mLog->push_back(line);
    }
    std::string mName;
    Log* mLog;
};

// Writes to its log without a null check, unlike the field and focus doubles, so it needs a log
// that outlives it.
class ContextDouble : public QSAVSelectionContext {
public:
    ContextDouble(std::string name, Log* log) : mName(std::move(name)), mLog(log) {}

    // Defined after FieldDouble, because the dynamic_cast in its body needs the complete class.
    void SelectRangeInField(QSAVField* field, const QSRangeSpec& range) override;
    void ApplySelection() override { mLog->push_back("apply " + mName); }
    void ClearHighlight() override { mLog->push_back("clear " + mName); }
    bool HasSeveralRanges() const override { return severalRanges; }
    bool ContainsField(const QSAVField& field) const override
    {
        // Compares addresses, not names or items. The test fills the list; SelectRangeInField only
        // logs and adds nothing to it.
        return std::find(selected.begin(), selected.end(), &field) != selected.end();
    }

    bool severalRanges = false;
    std::vector<const QSAVField*> selected;

private:
    std::string mName;
    Log* mLog;
};

// A field whose answers are set by the test.
class FieldDouble : public QSAVField {
public:
    // The rules and the log are borrowed and must outlive the field. Without a log the field works
    // silently.
    FieldDouble(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container,
                QSAVFieldRules* rules, std::string name = "field", Log* log = nullptr)
        : QSAVField(handle, previous, container), mRules(rules), mName(std::move(name)), mLog(log)
    {
    }

    void Draw(QSGraphics&, const QSRect&) override {}
    void Print(QSGraphics&) override {}

    // Selection steps straight along the field chain, with nothing selectable between two fields.
    QSAVSelectable* GetNextSelectable() override { return GetNextField(); }
    QSAVSelectable* GetPreviousSelectable() override { return GetPreviousField(); }
    std::int32_t GetTextLength() override { return static_cast<std::int32_t>(GetText().size()); }
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override
    {
        // A throwaway accessor is enough because it holds no state; ranges that depend on the text
        // or the layout come back as defaults.
        FixedRangeAccessor accessor;
        return range.GetRange(accessor);
    }
    // Only logs the range; the field does not remember it.
    void SetSelectedRange(const QSGenericRange<int>& range) override { Write(mName + " shows " + Text(range)); }
    QSAVSelectionContext* GetSelectionContext() override { return context; }
    QSGenericRange<int> GetRangeOf(std::int32_t) override { return {}; }
    bool IsPointInSelection(const QSPoint&) override { return false; }
    // The caller owns the result. Clearing makesFocus gives null, which stands for a field that
    // cannot take the focus.
    std::unique_ptr<QSAVFocusable> CreateFocus(QSAVFocusMgr& focusMgr) override
    {
        if (!makesFocus)
            return nullptr;
        // Field and focus share one name and one log, so their lines appear interleaved in the
        // order of the calls.
        return std::make_unique<FocusDouble>(&focusMgr, this, mName, mLog);
    }

    QSAVDataItem CopyDataItem(const QSGenericRange<int>&) override { return QSAVDataItem(); }
    // Inserts nothing: it reports the scrap as taken whole, with the range {0, 0}, and the log
    // line is the only trace.
    QSAVPasteOutcome PasteScrap(QSAVScrap&, bool) override
    {
        Write("paste " + mName);
        return {QSAVTaken::Whole, "", {0, 0}};
    }
    QSRect AdjustTextRect(const QSRect& rect) override { return rect; }
    QSRect GetTextRect(const QSRect& rect) override { return rect; }
    std::int32_t GetSpaceBefore() override { return spaceBefore; }
    std::int32_t GetSpaceAfter() override { return 0; }
    std::int32_t GetLeftIndent() override { return 0; }
    std::int32_t GetRightIndent() override { return 0; }
    QSAVPaginationController* GetPaginationController() override { return controller; }
    QSAVFieldRules* GetRules() const override { return mRules; }
    bool IsEmpty() override { return GetText().empty(); }
    QSRect GetSelectionBounds() override { return QSRect(); }
    // This and DeleteText leave the item and its text as they are.
    void DeleteWithItem() override {}
    void DeleteText(const QSGenericRange<int>&) override {}
    bool CanJoinWithPreviousScene() override { return false; }
    bool AppendParagraph(QSAVField*) override { return false; }
    void RestoreAfterEdit(const QSAVEditTarget&, QSAVFocusMgr&) override { Write("restore " + mName); }
    bool CanRemoveWhenEmpty() override { return removableWhenEmpty; }
    std::int32_t ComputeTextHeight(std::int32_t width, std::int32_t) override
    {
        // The counter tells a test whether a height was computed again or reused.
        ++heightComputations;
        // Makes the height depend on the width, so a change of width shows: 200 gives 20 and 300
        // gives 30. Widths below 10 give 0.
        return width / 10;
    }

    // Both parts are handed over for good; the caller's pointers are empty afterwards.
    void GiveSceneParts(std::unique_ptr<QSAVContainable> separator, std::unique_ptr<QSAVContainable> marker)
    {
        AdoptSceneSeparator(std::move(separator));
        AdoptSceneMarker(std::move(marker));
    }
    const std::string& Name() const { return mName; }

    // The answers a test may change at any moment; the overrides read them at each call. Context
    // and controller are borrowed and start as null.
    QSAVSelectionContext* context = nullptr;
    QSAVPaginationController* controller = nullptr;
    bool makesFocus = true;
    bool removableWhenEmpty = true;
    std::int32_t spaceBefore = 0;
    int heightComputations = 0;

private:
    void Write(const std::string& line)
    {
        if (mLog)
            mLog->push_back(line);
    }

    QSAVFieldRules* mRules;
    std::string mName;
    Log* mLog;
};

inline void ContextDouble::SelectRangeInField(QSAVField* field, const QSRangeSpec& range)
{
    // A null field, or one of another class, makes the cast yield null and is logged as "?".
    const auto* named = dynamic_cast<const FieldDouble*>(field);
    // Selecting a fixed 2 to 5 in field "a" through context "main" logs "select a (2,5) in main".
    // A null field has nothing to resolve the range, so a default range is printed.
    mLog->push_back("select " + (named ? named->Name() : std::string("?")) + " " +
                    Text(field ? field->ResolveRange(range) : QSGenericRange<int>()) + " in " + mName);
}

// The rules of the built-in kinds: Video in column 0, the audio elements in column 1.
struct Kinds {
    // Fields keep bare pointers to these members, so a Kinds object must stay in place and outlive
    // the fields made with it.
    RulesDouble video{"V", kAVFieldVideo, 0};
    RulesDouble character{"C", kAVFieldCharacter, 1};
    RulesDouble dialogue{"D", kAVFieldDialogue, 1};
    RulesDouble header{"QSHDR", kAVFieldHeader, kAVNoContainerID};

    // Matches the whole element name, case included.
    RulesDouble* For(const std::string& element)
    {
        if (element == "V")
            return &video;
        if (element == "C")
            return &character;
        if (element == "D")
            return &dialogue;
        // Every other element gets the header rules, a misspelled one too, so For never returns
        // null.
        return &header;
    }
};

inline QSAVDataItem Item(const std::string& type, const std::string& text, bool sceneStart = false)
{
    return QSAVDataItem(type, text, sceneStart);
}

} // namespace editingtest
