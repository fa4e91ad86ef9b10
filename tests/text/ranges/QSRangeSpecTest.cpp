// Tests of the range and position specifiers resolved against a string-backed text.
#include "QSRangeSpec.h"

#include "QSGlobalRangeSpecs.h"
#include "QSNestedRangeSpec.h"
#include "QSPositionSpec.h"
#include "QSSentenceRangeSpec.h"
#include "QSSmartExtendRangeSpec.h"
#include "StringTextAccessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

using Range = QSGenericRange<int>;
using Spec = std::shared_ptr<const QSRangeSpec>;

// Builds the specifier with its real type and returns it as a shared pointer to the base, so
// nothing is sliced off. The pointer must be copyable, because rows written as a braced list are
// copied into their vector.
template <class T, class... Args>
Spec Make(Args&&... args)
{
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

QSRangeSpec Caret(std::int32_t at) { return QSRangeSpec(at); }

// A row below takes the address of this position, so it lives for the whole run instead of being a
// temporary that is gone when the specifier is resolved.
const QSPositionSpec kFixedSeven(7);

// One text with its selection, the specifier to resolve against it and the range wanted.
// lineStarts lists only starts made by wrapping; the start of the text and the starts after
// returns are not given.
struct Row {
    const char* name;
    std::string text;
    Range selection;
    std::vector<std::int32_t> lineStarts;
    Spec spec;
    Range want;
};

void RunRows(const std::vector<Row>& rows)
{
    // Each row gets a text of its own, so no selection or wrapping carries over to the next one.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StringTextAccessor text(r.text, r.selection, r.lineStarts);
        EXPECT_EQ(text.ResolveRange(*r.spec), r.want);
    }
}

} // namespace

TEST(QSRangeSpec, PlainSpecifiers)
{
    const std::string ten = "0123456789";
    // A specifier without a value gives the largest 32-bit integer as its start and 0 as its end,
    // a start beyond the end that no real range has. The rectangles rely on ten characters to a
    // row: the corner (3, 1) is 10 + 3 = 13, and origin (1, 0) with size 4 by 1 runs from 1 to the
    // corner (5, 1), which is 15.
    RunRows({
        {"default has no value", ten, Range(2, 3), {}, Make<QSRangeSpec>(), Range(2147483647, 0)},
        {"fixed range", ten, Range(), {}, Make<QSRangeSpec>(2, 6), Range(2, 6)},
        {"fixed offset", ten, Range(), {}, Make<QSRangeSpec>(4), Range(4, 4)},
        {"fixed position", ten, Range(), {}, Make<QSRangeSpec>(&kFixedSeven), Range(7, 7)},
        {"selection end position", ten, Range(2, 5), {}, Make<QSRangeSpec>(&QSGlobalRangeSpecs::SelectionEnd()),
         Range(5, 5)},
        {"selection", ten, Range(2, 5), {}, Make<QSSelectionRangeSpec>(), Range(2, 5)},
        {"document", ten, Range(2, 5), {}, Make<QSDocumentRangeSpec>(), Range(0, 10)},
        {"empty document", "", Range(), {}, Make<QSDocumentRangeSpec>(), Range(0, 0)},
        {"zero-size rectangle is a caret at its corner", "0123456789abcdefghij", Range(), {},
         Make<QSRectangleRangeSpec>(QSRect(3, 1, 0, 0)), Range(13, 13)},
        {"rectangle spans corner to corner", "0123456789abcdefghij", Range(), {},
         Make<QSRectangleRangeSpec>(QSRect(1, 0, 4, 1)), Range(1, 15)},
    });
    StringTextAccessor text(ten);
    // The rows have no field for a visible range, so this specifier is checked apart from them.
    text.SetVisibleRange(Range(3, 8));
    EXPECT_EQ(text.ResolveRange(QSVisibleRangeSpec()), Range(3, 8));
}

TEST(QSRangeSpec, NestedSpecifiers)
{
    // "One" is 0 to 3, the return is at 3 and "Two" is 4 to 7. The paragraph's first argument
    // decides about the return: 0 includes it, giving 0 to 4, and 1 leaves it out, giving 0 to 3.
    // The last paragraph has none, so both give 4 to 7.
    const std::string twoParas = "One\rTwo";
    // Each sentence owns the blank after it: "Hi. " is 0 to 4 and "Yo. " is 4 to 8, while "Ok"
    // runs to the end of the text at 10.
    const std::string sentences = "Hi. Yo. Ok";
    const std::string wrapped = "the quick fox\rend";
    // The lines are "the " from 0, "quick " from 4, "fox" and its return from 10, and "end" from
    // 14. The 14 is not listed because the return already starts a line there. A line's range
    // leaves out the blank or return that ends it, so the second is 4 to 9 and the third 10 to 13.
    const std::vector<std::int32_t> wraps = {4, 10};
    // The nested specifier is resolved first and the outer one widens or narrows the result. For a
    // paragraph only the start matters: 1 to 6 reaches into "Two" but gives the first paragraph.
    // For a word, the flag leaves a caret alone at either edge of the word; inside it, or with a
    // range, the word is taken anyway. Blanks are dropped from a sentence when they run up to the
    // return: "Hi. Yo.  \rX" gives 4 to 7, not 9.
    RunRows({
        // start or end
        {"document end", "0123456789", Range(), {}, Make<QSRangeSpecStartOrEnd>(1, QSDocumentRangeSpec()),
         Range(10, 10)},
        {"selection start", "0123456789", Range(2, 5), {}, Make<QSRangeSpecStartOrEnd>(0, QSSelectionRangeSpec()),
         Range(2, 2)},
        // paragraph
        {"last paragraph has no return", twoParas, Range(5, 5), {}, Make<QSParagraphRangeSpec>(0, Caret(5)),
         Range(4, 7)},
        {"last paragraph without return flag", twoParas, Range(), {}, Make<QSParagraphRangeSpec>(1, Caret(5)),
         Range(4, 7)},
        {"first paragraph with its return", twoParas, Range(), {}, Make<QSParagraphRangeSpec>(0, Caret(1)),
         Range(0, 4)},
        {"first paragraph without its return", twoParas, Range(), {}, Make<QSParagraphRangeSpec>(1, Caret(1)),
         Range(0, 3)},
        {"only the start of a long range counts", twoParas, Range(), {},
         Make<QSParagraphRangeSpec>(0, QSRangeSpec(1, 6)), Range(0, 4)},
        {"empty last paragraph", "One\r", Range(), {}, Make<QSParagraphRangeSpec>(1, Caret(4)), Range(4, 4)},
        {"text ending in a return", "One\r", Range(), {}, Make<QSParagraphRangeSpec>(1, Caret(2)), Range(0, 3)},
        {"paragraph of the selection", twoParas, Range(5, 6), {}, Make<QSParagraphRangeSpec>(
                                                                       QSGlobalRangeSpecs::SelectionParagraph()),
         Range(4, 7)},
        // word
        {"keep caret at a word start", "one two", Range(), {}, Make<QSWordRangeSpec>(true, Caret(4)), Range(4, 4)},
        {"keep caret at a word end", "one two", Range(), {}, Make<QSWordRangeSpec>(true, Caret(3)), Range(3, 3)},
        {"caret inside a word becomes the word", "one two", Range(), {}, Make<QSWordRangeSpec>(true, Caret(5)),
         Range(4, 7)},
        {"range becomes the word", "one two", Range(), {}, Make<QSWordRangeSpec>(true, QSRangeSpec(4, 5)),
         Range(4, 7)},
        {"without the flag a caret becomes the word", "one two", Range(), {}, Make<QSWordRangeSpec>(false, Caret(4)),
         Range(4, 7)},
        // sentence
        {"second sentence with its blank", sentences, Range(), {}, Make<QSSentenceRangeSpec>(Caret(5)), Range(4, 8)},
        {"first sentence", sentences, Range(), {}, Make<QSSentenceRangeSpec>(Caret(1)), Range(0, 4)},
        {"last sentence keeps its last character", sentences, Range(), {}, Make<QSSentenceRangeSpec>(Caret(9)),
         Range(8, 10)},
        {"other sentence ends", "Hi! Yo? Ok", Range(), {}, Make<QSSentenceRangeSpec>(Caret(5)), Range(4, 8)},
        {"never into the next paragraph", "Hi. Yo.\rNext. One", Range(), {}, Make<QSSentenceRangeSpec>(Caret(5)),
         Range(4, 7)},
        {"blanks running to the paragraph end stay out", "Hi. Yo.  \rX", Range(), {},
         Make<QSSentenceRangeSpec>(Caret(5)), Range(4, 7)},
        {"paragraph without a sentence end", "no end here\rnext", Range(), {}, Make<QSSentenceRangeSpec>(Caret(3)),
         Range(0, 11)},
        {"empty text", "", Range(), {}, Make<QSSentenceRangeSpec>(Caret(0)), Range(0, 0)},
        {"sentence of the selection", sentences, Range(5, 5), {},
         Make<QSSentenceRangeSpec>(QSGlobalRangeSpecs::SelectionSentence()), Range(4, 8)},
        // line
        {"wrapped line without its wrapping blank", wrapped, Range(), wraps, Make<QSLineRangeSpec>(Caret(5)),
         Range(4, 9)},
        {"line without its return", wrapped, Range(), wraps, Make<QSLineRangeSpec>(Caret(11)), Range(10, 13)},
        {"last line keeps its last character", wrapped, Range(), wraps, Make<QSLineRangeSpec>(Caret(15)),
         Range(14, 17)},
        {"caret at the text end", wrapped, Range(), wraps, Make<QSLineRangeSpec>(Caret(17)), Range(14, 17)},
        {"last line of a text ending in a return", "One\r", Range(), {}, Make<QSLineRangeSpec>(Caret(1)), Range(0, 3)},
        {"empty last paragraph", "One\r", Range(), {}, Make<QSLineRangeSpec>(Caret(4)), Range(4, 4)},
    });
}

TEST(QSRangeSpec, SmartExtend)
{
    // "the" is 0 to 3, "quick" 4 to 9 and "fox" 10 to 13, with blanks at 3 and 9.
    const std::string words = "the quick fox";
    // A range of whole words takes one blank along, so that removing it leaves no double blank:
    // the one after it if there is one (4 to 9 becomes 4 to 10), else the one before (10 to 13
    // becomes 9 to 13). A comma after the word also sends it to the blank before, giving 3 to 9. A
    // range starting inside a word stays as it is. The flag concerns only whole paragraphs, adding
    // the return. The bytes 93 and 94 are the Windows-1252 curly double quotes.
    RunRows({
        {"middle word takes the blank after it", words, Range(), {},
         Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(4, 9)), Range(4, 10)},
        {"last word takes the blank before it", words, Range(), {},
         Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(10, 13)), Range(9, 13)},
        {"whole text unchanged", words, Range(), {}, Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(0, 13)),
         Range(0, 13)},
        {"part of a word unchanged", words, Range(), {}, Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(5, 9)),
         Range(5, 9)},
        {"word before punctuation takes the blank before it", "the quick, fox", Range(), {},
         Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(4, 9)), Range(3, 9)},
        {"whole paragraph takes its return", "One\rTwo", Range(), {},
         Make<QSSmartExtendRangeSpec>(true, QSRangeSpec(0, 3)), Range(0, 4)},
        {"whole paragraph without the flag", "One\rTwo", Range(), {},
         Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(0, 3)), Range(0, 3)},
        {"range across paragraphs", "ab cd\ref gh", Range(), {},
         Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(3, 8)), Range(3, 9)},
        {"curly quote is not punctuation", "say \x93hi\x94", Range(), {},
         Make<QSSmartExtendRangeSpec>(false, QSRangeSpec(5, 7)), Range(5, 7)},
        {"selection by default", words, Range(4, 9), {}, Make<QSSmartExtendRangeSpec>(), Range(4, 10)},
    });
}

TEST(QSRangeSpec, ClonesAreDeepAndIndependent)
{
    StringTextAccessor text("Hi. Yo. Ok", Range(5, 5));
    std::unique_ptr<QSRangeSpec> clone;
    {
        // Two levels deep on purpose: the original and the specifiers nested in it are gone when
        // the block ends, so a clone that shared any of them would be left with dangling parts.
        const QSWordRangeSpec original(true, QSSentenceRangeSpec(QSSelectionRangeSpec()));
        clone = original.Clone();
    }
    // Compares the types behind the references, so a clone cut down to its base class would fail.
    EXPECT_EQ(typeid(*clone), typeid(QSWordRangeSpec));
    // The chain works from the inside out: the caret at 5 gives the sentence 4 to 8, and its word
    // is "Yo", 4 to 6, without the full stop. The flag that spares carets has no effect, since the
    // sentence is a range.
    EXPECT_EQ(text.ResolveRange(*clone), Range(4, 6));

    QSParagraphRangeSpec target(0, Caret(0));
    QSParagraphRangeSpec(1, Caret(9)).CopyTo(target);
    EXPECT_EQ(text.ResolveRange(target), Range(0, 10));
    // Copying onto itself must change nothing; a copy that let go of the target's nested specifier
    // before reading the source would lose it here.
    target.CopyTo(target);
    EXPECT_EQ(text.ResolveRange(target), Range(0, 10));

    QSLineRangeSpec other;
    // Both sides must be of the same class: neither another nested specifier nor the plain base
    // may be copied into a line specifier, and the attempt throws instead of copying a part.
    EXPECT_THROW(target.CopyTo(other), std::bad_cast);
    EXPECT_THROW(QSRangeSpec(1).CopyTo(other), std::bad_cast);
}

TEST(QSRangeSpec, EmptySpecifiers)
{
    StringTextAccessor text("one two", Range(2, 5));
    // The range of a specifier without a value: its start is the largest 32-bit integer and its
    // end is 0.
    const Range none(2147483647, 0);
    EXPECT_EQ(text.ResolveRange(*QSRangeSpec(1, 2).CreateEmpty()), none);
    // An empty specifier keeps its class but not its values. A selection specifier has none to
    // lose, so it still gives 2 to 5.
    EXPECT_EQ(text.ResolveRange(*QSSelectionRangeSpec().CreateEmpty()), Range(2, 5));
    EXPECT_EQ(text.ResolveRange(*QSNestedRangeSpec(Caret(3)).CreateEmpty()), none);
    EXPECT_EQ(text.ResolveRange(QSNestedRangeSpec(Caret(3))), none);  // a plain holder resolves like the base
    // The emptied one falls back to the start of the selection, which is 2, forgetting both the
    // end flag and the caret at 3.
    EXPECT_EQ(text.ResolveRange(*QSRangeSpecStartOrEnd(1, Caret(3)).CreateEmpty()), Range(2, 2));
    // The rectangle falls back to the origin, so the caret is at 0 and no longer at 5.
    EXPECT_EQ(text.ResolveRange(*QSRectangleRangeSpec(QSRect(5, 0, 0, 0)).CreateEmpty()), Range(0, 0));
}

TEST(QSPositionSpec, ResolvesFixedOrBySpecifier)
{
    StringTextAccessor text("0123456789", Range(3, 6));
    EXPECT_EQ(text.ResolvePosition(QSPositionSpec(8)), 8);
    // A position resolves to a single offset, whereas the document's start and end below are range
    // specifiers and give empty ranges such as 10 to 10.
    EXPECT_EQ(text.ResolvePosition(QSGlobalRangeSpecs::SelectionStart()), 3);
    EXPECT_EQ(text.ResolvePosition(QSGlobalRangeSpecs::SelectionEnd()), 6);
    EXPECT_EQ(text.ResolveRange(QSGlobalRangeSpecs::DocumentStart()), Range(0, 0));
    EXPECT_EQ(text.ResolveRange(QSGlobalRangeSpecs::DocumentEnd()), Range(10, 10));
    EXPECT_EQ(text.ResolveRange(QSGlobalRangeSpecs::Document()), Range(0, 10));

    // The copy keeps the link to its specifier instead of a fixed offset, so it gives the
    // selection end of whichever text it is resolved against, here 6.
    const QSPositionSpec copy = QSGlobalRangeSpecs::SelectionEnd();
    EXPECT_TRUE(copy.IsBySpecifier());
    EXPECT_EQ(copy.Resolve(text), 6);
}
