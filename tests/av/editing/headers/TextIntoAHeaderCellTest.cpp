// Text dropped or pasted into a detailed-header cell, through the editing window connected to its document: one row, cut where it would wrap below it, with the writer told.
#include "DialogFactoryDouble.h"
#include "LayoutFixture.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVPage.h"
#include "QSAVScrapText.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Text dragged from another program: plain text only.
class PlainTextSource : public QSDragSource {
public:
    explicit PlainTextSource(std::string text) : mText(std::move(text)) {}
    std::vector<std::string> GetFlavors() override { return {GetTextFlavorName()}; }
    void RemoveDraggedData() override {}
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) override
    {
        if (flavor != GetTextFlavorName())
            return nullptr;
        return std::make_unique<QSDragFlavorValue<std::string>>(mText);
    }

private:
    std::string mText;
};

QSAVHeaderEntryField* Cell(WiredWindow& w, std::size_t n)
{
    const std::vector<QSAVHeaderEntryField*> cells =
        paginationtest::GridFields(*w.window->GetDocumentContainer()->GetFirstPage());
    return n < cells.size() ? cells[n] : nullptr;
}

enum class Way { DropFromTheBody, PasteFromTheBody, DropFromAnotherProgram, PasteFromAnotherProgram };

// Puts the text into the entry cell of the first row the way the writer
// does: a whole speech of the script (its paragraph 2, selected whole), or
// plain text as another program hands it over.
void PutIntoCell(WiredWindow& w, Way way, const std::string& plain)
{
    QSAVHeaderEntryField* cell = Cell(w, 1);
    ASSERT_NE(cell, nullptr);
    const QSRect bounds = cell->GetWindowBounds();
    const QSPoint at(bounds.left + 5, bounds.top + bounds.height / 2);
    QSAVField* speech = w.Paragraph(2);
    const auto whole = static_cast<std::int32_t>(speech->GetText().size());
    QSAVSelectionContext& header = *w.window->GetDetailedHeaderSelectionContext();
    PlainTextSource source(plain);
    switch (way) {
    case Way::DropFromTheBody:
        ASSERT_TRUE(StartDrag(w, speech, 0, whole, 3));
        break;
    case Way::DropFromAnotherProgram:
        QSDragAndDropSingleton::GetInstance()->SetSource(source);
        break;
    case Way::PasteFromTheBody:
        w.Caret(speech, 0, whole);
        w.window->Copy();
        [[fallthrough]];
    case Way::PasteFromAnotherProgram:
        w.window->GetFocusManager().ClearFocus();
        header.SelectRangeInField(cell, QSRangeSpec(0, 0));
        w.window->ActivateSelectionContext(header, false);
        break;
    }
    if (way == Way::DropFromTheBody || way == Way::DropFromAnotherProgram) {
        ASSERT_TRUE(w.window->GetDragAndDrop().CanAcceptDrop(at));
        w.window->GetDragAndDrop().Drop(at);
        QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
    } else if (way == Way::PasteFromTheBody) {
        w.window->Paste();
    } else {
        QSAVScrapText scrap(plain);
        w.window->PasteScrap(&scrap, false);
    }
}

// A cell is one row: a whole speech goes in as far as it fits the row,
// wrapped at the cell's width, and an alert says the rest was cut; tabs and
// line breaks of text from another program become blanks, none of it lost.
// A drop does what a paste does, and leaves the part that went in selected.
// A move from the body takes the speech out of it; one undo puts all back.
TEST(TextIntoAHeaderCell, ADropKeepsWhatFitsTheRowAsAPasteDoesAndSaysSo)
{
    DragSingleton drag;
    const std::string speech = "Nobody told me the berth was closed " + DistinctWords(40);
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", speech},
                                      {"V", "EXT. YARD", true}};
    const std::string plain = "Acme\tNorth Ltd\r\nLondon";
    const struct {
        const char* name;
        Way way;
        bool cut;            // the speech is cut at the row's end, with the alert
        std::string wanted;  // the cell's whole text when nothing is cut
    } rows[] = {
        {"a speech dropped from the body", Way::DropFromTheBody, true, ""},
        {"a speech pasted from the body", Way::PasteFromTheBody, true, ""},
        {"text with a tab dropped from another program", Way::DropFromAnotherProgram, false, "Acme North Ltd London"},
        {"text with a tab pasted from another program", Way::PasteFromAnotherProgram, false, "Acme North Ltd London"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecordingDialogFactory dialogs;
        WiredWindow w(script);
        Cell(w, 1)->GetHandle().SetText("");
        w.MarkSaved();
        const Strings before = w.Items();
        const QSRect row = Cell(w, 1)->GetFrame();
        PutIntoCell(w, r.way, plain);

        QSAVHeaderEntryField* cell = Cell(w, 1);
        ASSERT_NE(cell, nullptr);
        const std::string kept = cell->GetHandle().GetText();
        EXPECT_EQ(cell->GetFrame(), row) << "the row keeps its size";
        if (r.cut) {
            ASSERT_EQ(dialogs.alerts.size(), 1u);
            EXPECT_EQ(dialogs.alerts[0].message, "The text is too large to fit in the Header Entry");
            EXPECT_EQ(dialogs.alerts[0].detail, "It has been truncated to fit.");
            EXPECT_GT(kept.size(), 10u) << kept;
            EXPECT_LT(kept.size(), 70u) << "one row of the cell: " << kept;
            EXPECT_EQ(speech.substr(0, kept.size()), kept);
        } else {
            EXPECT_TRUE(dialogs.alerts.empty());
            EXPECT_EQ(kept, r.wanted);
        }
        if (r.way == Way::DropFromTheBody || r.way == Way::DropFromAnotherProgram) {
            const QSGenericRange<int> selected = cell->ResolveRange(QSSelectionRangeSpec());
            EXPECT_EQ(selected, (QSGenericRange<int>(0, static_cast<int>(kept.size())))) << "what went in is selected";
        }
        const bool moved = r.way == Way::DropFromTheBody;
        EXPECT_EQ(w.Items(), moved ? (Strings{"*V:INT. HALL", "C:MATE1", "*V:EXT. YARD"}) : before);
        w.Undo();
        EXPECT_EQ(Cell(w, 1)->GetHandle().GetText(), "");
        EXPECT_EQ(w.Items(), before);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

} // namespace
