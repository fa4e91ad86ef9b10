// What a writer does with a file, as one pass: open it through the opener registry, lay out every page in an
// editing window with the styled-text measurer and draw it, print every page to PDF, then show each other layout
// and lay it out again. The tests of damaged documents and the fuzz target of this path share it.
#pragma once

#include "DialogFactoryDouble.h"
#include "DocumentTestSupport.h"
#include "GdiCanvas.h"
#include "MemoryFileSystem.h"
#include "QSAVBodyTextFieldRules.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDataMgr.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVFormat.h"
#include "QSAVOpenerRegistry.h"
#include "QSAVPage.h"
#include "QSAVPlatformWindow.h"
#include "QSAVPrintScript.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSAVWindow.h"
#include "QWGraphicsImp.h"
#include "QWPrintToPDFContext.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace writerpass {

// A host that shows nothing: the window lays out and draws for no screen.
class QuietHost : public QSAVPlatformWindow {
public:
    void UpdateScrollBars() override {}
    void ScrollContent(const QSPoint&) override {}
    std::int32_t GetShowState() const override { return kNormal; }
    QSRect GetFrameRect() const override { return QSRect(0, 0, 800, 600); }
    std::string GetPlatformData() const override { return {}; }
    QSRect GetClientRectOnScreen() const override { return QSRect(0, 0, 800, 600); }
    void* GetNativeWindow() const override { return nullptr; }
    void InvalidateRect(const QSRect&, bool) override {}
};

struct Outcome {
    bool opened = false;
    // The cause an open was refused with.
    std::string refusal;
    // Each layout shown, in order, with its page count.
    std::vector<std::pair<std::string, std::int32_t>> layouts;
    bool printed = false;
    // Text that is not on the pages, alerts and the like; empty when all went well.
    std::vector<std::string> faults;
};

// Whether the layout shows the element in its body, as the container decides when it builds the fields.
inline bool ShowsInBody(const QSAVFieldRulesMgr& rules, const std::string& element)
{
    for (const auto& r : rules.GetRulesList()) {
        if (const auto* body = dynamic_cast<const QSAVBodyTextFieldRules*>(r.get()); body && body->MapsElement(element))
            return true;
    }
    return false;
}

// The body paragraphs the layout shows must tile their texts with their pieces, each piece on a page. A column a
// damaged layout has no place for (no page body, no such column) shows none of its paragraphs: that is no loss of
// text, but a paragraph shown in part is.
inline void CheckTextOnPages(QSAVDocumentContainer& container, const std::string& layout, Outcome& outcome)
{
    struct Paragraph {
        std::int32_t column = 0;
        std::int32_t reached = 0;
        std::int32_t placed = 0;
        std::int32_t pieces = 0;
    };
    std::map<std::int32_t, Paragraph> paragraphs;  // by unique id
    std::map<std::int32_t, bool> columnShown;
    for (QSAVField* field = container.GetFirstField(); field; field = field->GetNextField()) {
        const QSAVDataItemHandle& item = field->GetHandle();
        const auto length = static_cast<std::int32_t>(item.GetText().size());
        const QSGenericRange<int> range = field->IsPartial() ? item.GetRange() : QSGenericRange<int>{0, length};
        Paragraph& p = paragraphs[item.GetUniqueID()];
        p.column = field->GetRules() ? field->GetRules()->GetContainerID() : -1;
        if (range.start != p.reached)
            outcome.faults.push_back(layout + ", paragraph " + std::to_string(item.GetUniqueID()) +
                                     ": a piece starts at " + std::to_string(range.start) + ", not at " +
                                     std::to_string(p.reached));
        p.reached = std::max(p.reached, range.end);
        ++p.pieces;
        if (field->GetPage()) {
            ++p.placed;
            columnShown[p.column] = true;
        }
    }
    const QSAVFieldRulesMgr* rules = container.GetFieldRulesMgr();
    QSAVDataMgr& data = container.GetDocument()->GetDataMgr();
    for (QSAVDataItemHandle item = data.GetItemAt(0); rules && item.IsValid(); item = item.Next()) {
        if (!ShowsInBody(*rules, item.GetType()))
            continue;
        const std::string where = layout + ", paragraph " + std::to_string(item.GetUniqueID());
        const auto length = static_cast<std::int32_t>(item.GetText().size());
        const auto found = paragraphs.find(item.GetUniqueID());
        if (found == paragraphs.end()) {
            outcome.faults.push_back(where + ": no field");
            continue;
        }
        const Paragraph& p = found->second;
        if (p.reached != length)
            outcome.faults.push_back(where + ": pieces end at " + std::to_string(p.reached) + " of " +
                                     std::to_string(length));
        if (p.placed != p.pieces && (p.placed > 0 || columnShown[p.column]))
            outcome.faults.push_back(where + ": " + std::to_string(p.pieces - p.placed) + " of " +
                                     std::to_string(p.pieces) + " pieces on no page");
    }
}

// Every page drawn as the window shows it, each on a sheet of its own size.
inline void DrawEveryPage(QSAVDocumentContainer& container)
{
    testsupport::GdiCanvas sheet(612, 792);
    for (std::int32_t i = 0; i < container.GetPageCount(); ++i) {
        QSAVPage* page = container.GetPage(i);
        const QSRect bounds = page->GetWindowBounds();
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*sheet.dc));
        graphics.SetOrigin(QSPoint(bounds.left, bounds.top));
        page->Draw(graphics, bounds);
    }
}

// Where the pages are laid out: in an editing window, whose mediator keeps the areas of the format adjacent, or in
// the window's container alone, where the stored geometry reaches the layout as the file holds it.
enum class Host { kEditingWindow, kContainerAlone };

// The layouts the pass shows: the first, printed, then each other one.
class Layouts {
public:
    Layouts(QSAVDocument& document, Host host)
    {
        if (host == Host::kEditingWindow) {
            mWindow = std::make_unique<QSAVWindow>(&document, &mQuietHost);
            mWindow->SetFrame(QSRect(0, 0, 800, 600));
            mContainer = mWindow->GetDocumentContainer();
        } else {
            mOwnContainer = std::make_unique<QSAVDocumentContainer>(&document, nullptr, &QSAVStyledTextMeasurer::Get());
            mContainer = mOwnContainer.get();
        }
        mContainer->RebuildFields();
    }

    QSAVDocumentContainer& Container() { return *mContainer; }

    void Show(const std::string& name)
    {
        if (mWindow) {
            mWindow->SetFormatByName(name);
        } else {
            mContainer->SetFormatName(name);
            mContainer->RebuildAfterFormatSwitch();
        }
        mContainer->RepaginateAll();
    }

private:
    QuietHost mQuietHost;
    std::unique_ptr<QSAVWindow> mWindow;
    std::unique_ptr<QSAVDocumentContainer> mOwnContainer;
    QSAVDocumentContainer* mContainer = nullptr;
};

// The file's bytes, opened as a document; the PDF goes to the path. The caller has started the text layer's
// graphics and drawer factories.
inline Outcome Run(const std::string& bytes, const std::string& pdfPath, Host host)
{
    Outcome outcome;
    modeltest::DocumentFixture fixture;
    {
        memfs::FileSystem files;
        files.disk.files["/Script.qvx"] = bytes;
        try {
            QSAVOpenerRegistry registry(fixture.document);
            registry.OpenFile(QSFile(QSDirectory(memfs::Spec(files.disk, "/")), "Script.qvx"));
        } catch (const QSAVOpenException& e) {
            outcome.refusal = e.GetCause();
            return outcome;
        }
    }
    outcome.opened = true;
    RecordingDialogFactory dialogs;
    Layouts layouts(fixture.document, host);
    QSAVDocumentContainer& container = layouts.Container();
    const std::string first = container.GetFormatName();
    outcome.layouts.emplace_back(first, container.GetPageCount());
    CheckTextOnPages(container, first, outcome);
    DrawEveryPage(container);
    {
        QSAVPrintScript job(container, QSPrintContext(new QWPrintToPDFContext(pdfPath)), "Script.pdf");
        outcome.printed = job.Print();
    }
    CheckTextOnPages(container, first + " (printed)", outcome);
    for (const QSAVFormat* format : fixture.document.GetFormats()) {
        const std::string name = format->GetName();
        if (name == first)
            continue;
        layouts.Show(name);
        outcome.layouts.emplace_back(name, container.GetPageCount());
        CheckTextOnPages(container, name, outcome);
    }
    for (const RecordingDialogFactory::Alerted& alert : dialogs.alerts)
        outcome.faults.push_back("alert: " + alert.message);
    return outcome;
}

} // namespace writerpass
