// The view of a document window: hosts the editing window and routes every editing command and update to it.
#pragma once

#include "View.h"
#include "QWAVFormatUndo.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QSAVDocument;
class QSAVWindow;
class QWAVDialogWindowSite;
class QWAVDocument;
class QWAVWindow;
class QWAVSpellSessionWindow;
class QWAVWindowDialogSite;

// Update hints the document sends its views.
enum QWAVUpdateHint : std::intptr_t {
    kHintDropFocus = 1,      // the content is about to be replaced: no field may keep the focus
    kHintRebuildWindow = 2,  // the content was replaced: the editing window is made anew
};

class CTavrinAVView : public QWidget, public mfc::View {
public:
    static constexpr int kPagePane = 34869;
    static constexpr int kElementPane = 34870;
    static constexpr int kChangeCase = 34824;
    static constexpr int kLayout = 34784;
    static constexpr int kPrint = 57607;
    static constexpr int kPrintDirect = 57608;
    static constexpr int kPrintPreview = 57609;
    static constexpr int kElementBox = 1035;

    explicit CTavrinAVView(QWAVDocument& document);
    ~CTavrinAVView() override;

    QWidget* GetWidget() override { return this; }
    void OnInitialUpdate() override;
    void OnUpdate(mfc::View* sender, std::intptr_t hint) override;
    void OnActivateView(bool active) override;

    QWAVWindow* GetHost() const { return mHost; }
    // The editing window, none before the host exists.
    QSAVWindow* GetAVWindow() const;
    QSAVDocument* GetAVDocument() const;
    // The modeless dialogs' view of the editing window; none without one.
    QWAVDialogWindowSite* GetDialogSite() const;
    // The spell-check session's view of the editing window; none without one.
    QWAVSpellSessionWindow* GetSpellSessionWindow() const;
    // Around a format change: every window of this view's document lets go of
    // its fields before, and builds them anew after. The windows are looked up
    // when it runs.
    QWAVFormatRefresh FormatRefresh() const;

    // The status panes: "page/pages" and the element of the selection.
    std::string GetPageStatusText() const;
    // The message pane: with Control held the elements Ctrl+1 to Ctrl+4 (with
    // Shift, Ctrl+Shift+1 to 3) can insert, else what Tab and Enter would do.
    void UpdateStatusMessage();
    // Prints every page of the script on the printer, set up by the caller;
    // false when there is nothing to print or the printer failed.
    bool PrintScript(QPrinter& printer);
    // The pages (from 1) the print dialog chose on the printer, within the
    // script's pages: every page unless a range was chosen.
    static std::vector<std::int32_t> ChosenPages(const QPrinter& printer, std::int32_t pageCount);

    static std::string InsertHintText(const std::vector<bool>& insertable, bool shift);
    static std::string TabEnterHintText(const std::string& tab, const std::string& enter);

private:
    // Shows the document window as the document's first stored window record
    // says (its place, inside the work area, and normal, minimised or
    // maximised); maximised as well when the active document window is, or
    // when the document opens so. The one place that decides whether a
    // document window opens maximised.
    void PlaceFrame();
    // The editing window is built before its frame has its size, and then
    // scrolls the caret into a window of a few pixels; placed, the frame shows
    // the page from its top, the caret in view.
    void ShowPageTop();
    void MakeHost();
    void DeleteHost();
    void MapEditingCommands();
    void OnChangeCase();
    void OnLayout();
    // A choice accepted in the element box reformats the selection to it.
    void OnElementChosen();
    void UpdateElementBox(mfc::CmdUI& ui);
    // The whole script laid out anew; its page count (0 without an editing window).
    std::int32_t OnPreparePrinting();
    // One document of the pages on the printer, each page in points from the
    // paper corner, between "Printing started" and "Printing finished". A page
    // that fails abandons the document; false then.
    bool PrintPages(QPrinter& printer, const std::vector<std::int32_t>& pages, bool preview);
    // The run's printer, named after the document, every page chosen, and the
    // page count of the script laid out anew; none without a printer or pages.
    // A printer that prints to a file prints to this script's (PrintFile).
    QPrinter* PreparePrinter(std::int32_t& pageCount);
    // The file this script printed to last in the run; before that, its PDF
    // (beside it, or named after it in the documents folder).
    std::string PrintFile() const;
    // The file the printer printed this script to, kept for its next print.
    void KeepPrintFile(const QPrinter& printer);
    // With the print dialog first, which offers the pages 1 to the page count, unless direct.
    void OnFilePrint(bool direct);
    // The pages placed as printing places them, on the printer's paper.
    void OnFilePrintPreview();

    QWAVDocument& mDocument;
    QWAVWindow* mHost = nullptr;
    std::unique_ptr<QWAVWindowDialogSite> mDialogSite;
    std::unique_ptr<QWAVSpellSessionWindow> mSpellWindow;
    // The printer is the run's, shared by every script: the file it printed
    // to belongs to the script printed then, and is kept here for this one.
    std::string mPrintFile;
};
