// A paste over a paragraph end in the page header or footer, through the editing window connected to its document: Undo gives the field its two paragraphs back as they were, and Redo the pasted text.
#include "LayoutFixture.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVPage.h"
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

using namespace wiredtest;

namespace {

struct Stored {
    std::string text;
    QSParagraphDesc paragraph;
    std::size_t runs;
};

Stored StoredOf(const QSAVDataItemHandle& item)
{
    return {item.GetText(), item.GetParagraphDesc(), item.GetStyleRuns().size()};
}

TEST(HeaderPasteUndo, APasteOverAParagraphEndIsUndoneToBothParagraphs)
{
    for (const bool header : {true, false}) {
        SCOPED_TRACE(header ? "header" : "footer");
        WiredWindow w({{"V", "INT. HALL", true}, {"D", "Hello."}});
        QSAVPage& page = *w.window->GetDocumentContainer()->GetFirstPage();
        QSAVHeaderFooterField* field = header ? paginationtest::HeaderOf(page) : paginationtest::FooterOf(page);
        ASSERT_NE(field, nullptr);
        field->GetHandle().SetText("Draft one\rSecond line");
        w.MarkSaved();
        const Stored before = StoredOf(field->GetHandle());
        QGuiApplication::clipboard()->setText("new");
        QSAVTextFieldSelectionContext& context = w.window->GetHeaderFooterSelectionContext();
        w.window->GetFocusManager().ClearFocus();
        context.SelectRangeInField(field, QSRangeSpec(6, 13));
        w.window->ActivateSelectionContext(context, false);

        w.window->Paste();

        // Another program's word gets the blank between it and the next word, as the program's own does.
        ASSERT_EQ(field->GetHandle().GetText(), "Draft new ond line");
        w.Undo();
        const Stored undone = StoredOf(field->GetHandle());
        EXPECT_EQ(undone.text, before.text);
        EXPECT_TRUE(ParagraphDescsEqual(undone.paragraph, before.paragraph));
        EXPECT_EQ(undone.runs, before.runs);
        EXPECT_FALSE(w.Modified());
        w.Redo();
        EXPECT_EQ(field->GetHandle().GetText(), "Draft new ond line");
    }
}

} // namespace
