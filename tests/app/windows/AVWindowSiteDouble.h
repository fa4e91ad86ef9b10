// An editing window for the modeless AV dialogs' tests: logs what the dialogs ask of it.
#pragma once

#include "QSAVFindReplaceSite.h"
#include "QWAVDialogWindowSite.h"

#include <string>
#include <vector>

namespace avdialogtest {

// Plays both the editing window and its body's find and replace site, so a dialog that asks the
// window for the site gets this same object back. Questions are answered from the public fields,
// which a test sets before it drives the dialog. Most requests are added to the log as short texts
// in call order, so a test can check what was asked and in what sequence. The scroll margins also
// set a flag that the search entry point reads.
class WindowSiteDouble : public QWAVDialogWindowSite, public QSAVFindReplaceSite {
public:
    QSRect GetClientRectOnScreen() override { return client; }
    QSRect GetWindowRectOnScreen() override { return client; }
    void SetScrollIntoViewMargins(const QSRect& area) override
    {
        log.push_back("clear area");
        clearArea = area;
        clearAreaSet = true;
    }
    void ResetScrollIntoViewMargins() override
    {
        log.push_back("reset area");
        // Only the flag drops; clearArea keeps the last rectangle given, so a test can still read
        // it after the reset.
        clearAreaSet = false;
    }
    void ClearFocus() override { log.push_back("clear focus"); }
    QSAVFindReplaceSite& GetBodyFindReplaceSite() override { return *this; }
    void FocusFirstSelectedField() override { log.push_back("focus first"); }

    bool GetParagraphNeighbours(bool& hasPrevious, bool& hasNext) override
    {
        // Both flags are filled in even when the answer is false.
        hasPrevious = previous;
        hasNext = next;
        return selected;
    }
    std::string GetSelectionElementName() override { return elementName; }
    bool IsFocusedSceneStart() override { return sceneStart; }
    // The pointer starts null and is not owned: a test must set it before a dialog asks for the
    // rules.
    QSAVFieldRulesMgr& GetFieldRulesMgr() override { return *rules; }
    std::int32_t GetFocusedSelectionRangeCount() override { return ranges; }
    void SelectParagraph() override { log.push_back("select paragraph"); }
    void SelectPreviousParagraph() override { log.push_back("previous paragraph"); }
    void SelectNextParagraph() override { log.push_back("next paragraph"); }
    void ReformatSelection(const std::string& elementID, bool selectNext, bool scene) override
    {
        // For element "C" with selectNext true and scene false the entry reads "reformat C next".
        log.push_back("reformat " + elementID + (selectNext ? " next" : "") + (scene ? " scene" : ""));
    }
    void Clear() override { log.push_back("clear"); }
    QSAVSelectionList GetSelection() override { return selection; }
    void PutBackSelection(const QSAVSelectionList& kept) override
    {
        // Later GetSelection calls return what was put back.
        selection = kept;
        log.push_back("put back selection");
    }

    // The body has no fields: searches find nothing.
    QSAVField* GetFirstSelectedField() override
    {
        ++searches;
        // Sticky: one search made while no area is set keeps this true, whatever later searches
        // do.
        searchedOutsideArea = searchedOutsideArea || !clearAreaSet;
        return nullptr;
    }
    QSAVField* GetLastSelectedField() override { return nullptr; }
    QSGenericRange<int> GetSelectedRangeInParagraph(QSAVField&) override { return {}; }
    void SelectInParagraph(QSAVField&, const QSGenericRange<int>&) override {}
    void CollapseSelectionToItsEnd() override {}
    QSAVField* GetFirstFieldOfContext() override { return nullptr; }
    void BeginUndoGroup(std::int32_t) override {}
    void EndUndoGroup() override {}
    void ShowMessage(const std::string& message) override { log.push_back("message " + message); }

    std::vector<std::string> log;
    QSRect client{100, 50, 600, 400};
    QSRect clearArea;
    bool clearAreaSet = false;
    int searches = 0;
    bool searchedOutsideArea = false;
    bool selected = true;
    bool previous = false;
    bool next = false;
    std::string elementName;
    bool sceneStart = false;
    QSAVFieldRulesMgr* rules = nullptr;
    std::int32_t ranges = 1;
    QSAVSelectionList selection;
};

} // namespace avdialogtest
