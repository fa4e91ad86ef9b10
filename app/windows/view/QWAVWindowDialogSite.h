// The modeless dialogs' view of one editing window and its host widget.
#pragma once

#include "QWAVDialogWindowSite.h"

class QSAVWindow;
class QWAVWindow;

// Looks the editing window up on every call: the host makes a new one when
// the document's content is replaced, and this adapter outlives that.
class QWAVWindowDialogSite : public QWAVDialogWindowSite {
public:
    explicit QWAVWindowDialogSite(QWAVWindow& host) : mHost(host) {}

    // False while the host has no editing window; no other call is made then.
    bool HasWindow() const;

    QSRect GetClientRectOnScreen() override;
    QSRect GetWindowRectOnScreen() override;
    void SetScrollIntoViewMargins(const QSRect& area) override;
    void ResetScrollIntoViewMargins() override;
    void ClearFocus() override;
    QSAVFindReplaceSite& GetBodyFindReplaceSite() override;
    void FocusFirstSelectedField() override;
    bool GetParagraphNeighbours(bool& hasPrevious, bool& hasNext) override;
    std::string GetSelectionElementName() override;
    bool IsFocusedSceneStart() override;
    QSAVFieldRulesMgr& GetFieldRulesMgr() override;
    std::int32_t GetFocusedSelectionRangeCount() override;
    void SelectParagraph() override;
    void SelectPreviousParagraph() override;
    void SelectNextParagraph() override;
    void ReformatSelection(const std::string& elementID, bool selectNext, bool sceneStart) override;
    void Clear() override;
    QSAVSelectionList GetSelection() override;
    void PutBackSelection(const QSAVSelectionList& selection) override;

private:
    QSAVWindow& Window() const;

    QWAVWindow& mHost;
};
