// The view: the editing window's host inside the document window, the document's update hints, and the view's commands and panes.
#include "CTavrinAVView.h"

#include "CmdUI.h"
#include "QSAVDocument.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFileHeader.h"
#include "QSAVFocusMgr.h"
#include "QSAVTextFocus.h"
#include "QSAVWindow.h"
#include "QSDialogFactory.h"
#include "QWAVDocument.h"
#include "QWCoreMainFrame.h"
#include "QWAVSpellSessionWindow.h"
#include "QWAVWindow.h"
#include "QWAVWindowDialogSite.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

CTavrinAVView::CTavrinAVView(QWAVDocument& document) : mDocument(document)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MakeHost();
    MapEditingCommands();
}

CTavrinAVView::~CTavrinAVView() = default;

QSAVDocument* CTavrinAVView::GetAVDocument() const { return mDocument.GetAVDocument(); }

QSAVWindow* CTavrinAVView::GetAVWindow() const { return mHost ? mHost->GetAVWindow() : nullptr; }

QWAVDialogWindowSite* CTavrinAVView::GetDialogSite() const
{
    return mDialogSite && mDialogSite->HasWindow() ? mDialogSite.get() : nullptr;
}

QWAVSpellSessionWindow* CTavrinAVView::GetSpellSessionWindow() const
{
    return mSpellWindow && mSpellWindow->HasWindow() ? mSpellWindow.get() : nullptr;
}

QWAVFormatRefresh CTavrinAVView::FormatRefresh() const
{
    QWAVDocument* document = &mDocument;
    const auto forEachWindow = [document](const std::function<void(QSAVWindow&)>& act) {
        for (QSAVWindow* window : document->GetAVWindows())
            act(*window);
    };
    return {[forEachWindow] { forEachWindow([](QSAVWindow& window) { window.ReleaseFields(); }); },
            [forEachWindow] {
                forEachWindow([](QSAVWindow& window) {
                    window.GetFocusManager().ClearFocus();
                    window.RebuildFields();
                });
            }};
}

void CTavrinAVView::DeleteHost()
{
    if (!mHost)
        return;
    mDialogSite.reset();
    mSpellWindow.reset();
    layout()->removeWidget(mHost);
    delete mHost;
    mHost = nullptr;
}

void CTavrinAVView::MakeHost()
{
    DeleteHost();
    mHost = new QWAVWindow(GetAVDocument(), this);
    mDialogSite = std::make_unique<QWAVWindowDialogSite>(*mHost);
    mSpellWindow = std::make_unique<QWAVSpellSessionWindow>(*mHost);
    layout()->addWidget(mHost);
    mHost->resize(size());
    // A widget added to a shown view stays hidden until the event loop shows
    // it, and a hidden widget cannot become the frame's focus widget. Made
    // while another window is active (an import under the file dialog), the
    // frame would then give the keys, and with them the active document
    // window, back to the script that had them before.
    mHost->show();
    if (QSAVWindow* window = mHost->GetAVWindow()) {
        window->SetFrameAndInvalidate(QSRect(0, 0, std::max(1, mHost->viewport()->width()),
                                             std::max(1, mHost->viewport()->height())));
        // The fields are built and the caret goes to the start of the first one.
        window->ResetAfterFormatSwitch();
    }
    mHost->setFocus();
}

namespace {

// A stored place may come from a larger main window or another screen, and
// from a damaged file any place at all: applied as it stands, the window
// could stand beyond the work area, where neither Restore nor the Window menu
// brings it into sight. It is moved inside (made smaller when it is larger
// than the area); an area not laid out yet leaves the place as stored.
QRect PlaceInsideArea(const QSRect& place, const QSize& area)
{
    if (area.isEmpty())
        return QRect(place.left, place.top, place.width, place.height);
    const std::int64_t width = std::min<std::int64_t>(place.width, area.width());
    const std::int64_t height = std::min<std::int64_t>(place.height, area.height());
    const std::int64_t left = std::clamp<std::int64_t>(place.left, 0, area.width() - width);
    const std::int64_t top = std::clamp<std::int64_t>(place.top, 0, area.height() - height);
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

} // namespace

void CTavrinAVView::PlaceFrame()
{
    QMdiSubWindow* frame = FindChildFrameOf(this);
    if (!frame)
        return;
    // Document windows are maximised together: this one is already (a new
    // script, or the area maximised it with the one in front), or another is.
    // Otherwise the script's own record decides, also when it opens alone.
    bool together = IsActiveChildMaximized();
    for (const QMdiSubWindow* other : frame->mdiArea() ? frame->mdiArea()->subWindowList() : QList<QMdiSubWindow*>())
        together = together || (other != frame && other->isMaximized());
    std::int32_t mode = -1;
    const std::vector<QSAVWindowData> records = GetAVDocument()->GetWindowDataVector();
    if (!records.empty()) {
        mode = records.front().GetMode();
        const QSRect place = records.front().GetLocation();
        if (place.width > 0 && place.height > 0) {
            // The place is the frame's normal one, also when it is shown maximised.
            if (frame->isMaximized() || frame->isMinimized())
                frame->showNormal();
            const QSize area = frame->mdiArea() ? frame->mdiArea()->viewport()->size() : QSize();
            frame->setGeometry(PlaceInsideArea(place, area));
        }
    }
    if (mDocument.TakeOpensMaximised() || together)
        mode = QSAVPlatformWindow::kMaximised;
    if (mode == QSAVPlatformWindow::kNormal)
        frame->showNormal();
    else if (mode == QSAVPlatformWindow::kMinimised)
        frame->showMinimized();
    else if (mode == QSAVPlatformWindow::kMaximised)
        frame->showMaximized();
}

void CTavrinAVView::ShowPageTop()
{
    QSAVWindow* window = GetAVWindow();
    if (!window)
        return;
    window->ScrollTo(QSPoint(0, 0));
    if (auto* focus = dynamic_cast<QSAVTextFocus*>(window->GetFocusManager().GetFocusObject()))
        focus->ScrollCaretIntoView();
}

void CTavrinAVView::OnInitialUpdate()
{
    PlaceFrame();
    ShowPageTop();
    // What the framework's initial reading changed is not a change of the writer's.
    mDocument.SetModifiedFlag(false);
    View::OnInitialUpdate();
    if (mHost)
        mHost->setFocus();
}

void CTavrinAVView::OnUpdate(mfc::View*, std::intptr_t hint)
{
    if (hint == kHintDropFocus) {
        // The editing window's fields point at the items about to be replaced:
        // it goes now, while they still exist, and hint 2 makes a new one.
        if (QSAVWindow* window = GetAVWindow())
            window->GetFocusManager().ClearFocus();
        DeleteHost();
    } else if (hint == kHintRebuildWindow) {
        MakeHost();
        if (!GetAVDocument()->GetFileHeader().IsViewVersionSupported())
            ShowAlert("This document was created with a different version of Tavrin AV.\rIt may not display properly.",
                      "", kAlertOK, QSDialogType::Stop, 0, "", "");
    }
    if (mHost)
        mHost->UpdateScrollBars();
}

void CTavrinAVView::OnActivateView(bool active)
{
    if (active && mHost)
        mHost->setFocus();
}

std::string CTavrinAVView::GetPageStatusText() const
{
    QSAVWindow* window = GetAVWindow();
    if (!window)
        return {};
    return window->GetPageStatusText() + "/" + std::to_string(window->GetPageCount());
}
