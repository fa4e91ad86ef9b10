// The property sheet: tabs made of pages created on first activation, and the sheet's buttons.
#include "PropertySheet.h"

#include "MfcConstants.h"
#include "PropertyPage.h"

#include <QDialog>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Cp1252.h"

namespace mfc {

// Runs a dialog whose pages sit under tabs and get their windows only when first shown.
// BuildWindow makes the empty tabs, OnInitDialog activates the starting page, and from then on the
// tab widget's signal drives each change through OnTabChanged. mActive is the index of the page
// last accepted as shown; it can differ from the tab widget's index while a change is being
// decided.
PropertySheet::PropertySheet(const std::string& caption) { SetWindowText(caption); }

// Done here because virtual calls still reach this class's overrides, such as OnDestroy; in the
// base destructor they no longer would.
PropertySheet::~PropertySheet() { DestroyWindow(); }

void PropertySheet::AddPage(PropertyPage* page)
{
    page->mSheet = this;
    mPages.push_back(page);
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? mPages[static_cast<std::size_t>(index)] : nullptr;
}

PropertyPage* PropertySheet::GetActivePage() const { return GetPage(mActive); }

void PropertySheet::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    mTabWidget = new QTabWidget(&window);
    mTabs.clear();
    for (PropertyPage* page : mPages) {
        // Each tab holds an empty frame until its page is first shown.
        auto* tab = new QWidget(mTabWidget);
        new QVBoxLayout(tab);
        tab->layout()->setContentsMargins(0, 0, 0, 0);
        mTabs.push_back(tab);
        mTabWidget->addTab(tab, cp1252::ToQString(page->GetCaption()));
    }
    layout->addWidget(mTabWidget);

    layout->addLayout(mHasHelp ? MakeButtonRow(window, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_HELP, "&Help"}})
                               : MakeButtonRow(window, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}));
    // Connected after the tabs are added: the first addTab already changes the current index and
    // would activate a page while the window is still being built.
    QObject::connect(mTabWidget, &QTabWidget::currentChanged, &window, [this](int index) { OnTabChanged(index); });
}

bool PropertySheet::OnInitDialog()
{
    Dialog::OnInitDialog();
    // The index may have been chosen before the window existed. With no pages it becomes 0, and
    // ActivatePage then finds nothing to show.
    if (mActive < 0 || mActive >= GetPageCount())
        mActive = 0;
    {
        // Without the blocker a start on page 2 would run OnTabChanged, and the call below would
        // activate the page a second time.
        const QSignalBlocker blocker(mTabWidget);
        mTabWidget->setCurrentIndex(mActive);
    }
    ActivatePage(mActive);
    return true;
}

bool PropertySheet::ActivatePage(int index)
{
    PropertyPage* page = GetPage(index);
    if (!page)
        return false;
    if (!page->HasWindow()) {
        QWidget* tab = mTabs[static_cast<std::size_t>(index)];
        page->CreateChild(tab);
        if (page->GetWindow())
            tab->layout()->addWidget(page->GetWindow());
    }
    return page->OnSetActive();
}

bool PropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (!HasWindow()) {
        mActive = index;
        return true;
    }
    // The signal runs OnTabChanged before this call returns, so mActive tells whether the old page
    // let go.
    mTabWidget->setCurrentIndex(index);
    return mActive == index;
}

void PropertySheet::OnTabChanged(int index)
{
    PropertyPage* old = GetActivePage();
    if (old && old->HasWindow() && !old->OnKillActive()) {
        // The tab widget has already switched when the signal arrives. Moving it back unblocked
        // would come in here again and ask the refusing page once more.
        const QSignalBlocker blocker(mTabWidget);
        mTabWidget->setCurrentIndex(mActive);
        return;
    }
    mActive = index;
    ActivatePage(index);
}

bool PropertySheet::OnCommand(int id, Notify notify)
{
    if (notify == Notify::Clicked && id == IDOK) {
        PropertyPage* active = GetActivePage();
        // Only the shown page is asked, since the others stored their controls when they were
        // left. On refusal the click still counts as handled and the sheet stays open.
        if (active && active->HasWindow() && !active->OnKillActive())
            return true;
        for (PropertyPage* page : mPages) {
            if (page->HasWindow())
                page->OnOK();
        }
        EndDialog(IDOK);
        return true;
    }
    if (notify == Notify::Clicked && id == IDCANCEL) {
        for (PropertyPage* page : mPages) {
            if (page->HasWindow())
                page->OnCancel();
        }
        EndDialog(IDCANCEL);
        return true;
    }
    if (notify == Notify::Clicked && id == ID_HELP) {
        OnHelpCommand();
        return true;
    }
    return Dialog::OnCommand(id, notify);
}

void PropertySheet::OnDestroy()
{
    // Pages go with the sheet's window; each gets its last look at its controls.
    for (PropertyPage* page : mPages)
        page->DestroyWindow();
    // The tab widgets belong to the window through their Qt parents; only the pointers are
    // dropped, and BuildWindow fills them anew.
    mTabs.clear();
    mTabWidget = nullptr;
}

void PropertySheet::OnHelpCommand() {}

} // namespace mfc
