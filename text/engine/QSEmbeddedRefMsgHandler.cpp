// The embed message handlers that draw, measure and dispose a text's embeds, and the engine embed callback that routes requests to them.
#include "QSEmbeddedRefMsgHandler.h"

#include "QSEmbeddedRef.h"
#include "QSFontDesc.h"
#include "QSGraphics.h"
#include "QSRangeSpec.h"
#include "QSStyledConversions.h"
#include "QSStyledFactory.h"
#include "QSStyledText.h"
#include "TeEmbeds.h"

#include <algorithm>
#include <memory>

namespace {

// Words of the draw request's second argument.
constexpr int kDrawBaselineWord = 0;
// Index 4 means that the block behind the second argument must hold at least five 32-bit words.
// Draw reads this word for every type, the baseline word only for string embeds.
constexpr int kDrawOffsetWord = 4;
// Word of the measure request's first argument: the text offset whose font the measuring uses.
constexpr int kMeasureOffsetWord = 7;

// CanHandle of the text object's handler accepts every type, so drawing, measuring and the descent
// each filter with this test.
bool IsStringEmbed(const TeEmbedItem* item) { return QSEmbeddedRef(item).GetType() == kStringEmbedType; }

QSFontDesc FontAt(QSStyledText& text, std::int32_t offset) { return text.GetFontDesc(QSRangeSpec(offset)); }

// The embed's rectangle from the top of the text's font at the baseline down to where the engine put its bottom.
QSRect RectFromBaseline(QSStyledText& text, QSGraphics& graphics, QSRect rect, std::int32_t offset,
                        std::int32_t baseline)
{
    const QSFontDesc font = text.GetFontDesc(QSRangeSpec(offset, offset + 2));
    // The bottom must be read before the top moves, because it follows from top and height. With
    // top 10, height 20, baseline 26 and ascent 12, the bottom is 30, the new top 14 and the new
    // height 16, so the bottom stays at 30.
    const std::int32_t bottom = rect.GetBottom();
    rect.top = baseline - graphics.GetFontMetrics(font).ascent;
    rect.height = bottom - rect.top;
    return rect;
}

// Answers 0 when there is no graphics or either argument is null, otherwise 1, even if the handler
// chose to draw nothing.
std::int32_t Draw(QSEmbeddedRefMsgHandler& handler, QSStyledText& text, TeEmbedItem* item, std::int32_t type,
                  std::intptr_t first, std::intptr_t second)
{
    std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(text.GetDocument());
    if (!graphics || !first || !second)
        return 0;
    const auto* words = reinterpret_cast<const std::int32_t*>(second);
    // A local copy: the handler receives a pointer to it, so a change it makes does not reach the
    // engine's words.
    std::int32_t offset = words[kDrawOffsetWord];
    QSRect rect = TeRectToQSRect(*reinterpret_cast<const TeRect*>(first));
    if (type == kStringEmbedType)
        rect = RectFromBaseline(text, *graphics, rect, offset, words[kDrawBaselineWord]);
    handler.DrawEmbedItem(type, &offset, text, item, *graphics, rect);
    return 1;
}

// Stores the handler's answers in the item itself; the return value only tells whether that
// happened. A null argument leaves the item as it was.
std::int32_t Measure(QSEmbeddedRefMsgHandler& handler, QSStyledText& text, TeEmbedItem* item, std::int32_t type,
                     std::intptr_t first)
{
    if (!first)
        return 0;
    // Index 7 needs a block of at least eight 32-bit words, a different layout from the draw
    // request's.
    const std::int32_t offset = reinterpret_cast<const std::int32_t*>(first)[kMeasureOffsetWord];
    const QSSize size = handler.MeasureEmbedItem(type, text, item, offset);
    // The item still holds its old descent here, which is what QSEmbeddedMsgHandler answers, so
    // with that handler the assignment changes nothing.
    item->descent = handler.GetEmbedItemDescent(text, item, offset);
    item->width = size.width;
    item->height = size.height;
    return 1;
}

} // namespace

QSEmbeddedRefMsgHandler::~QSEmbeddedRefMsgHandler() = default;

// This refusal makes EmbedCallback take the engine's default before it calls any other method, so
// the bodies below only satisfy the interface.
bool QSEmbeddedMsgHandler::CanHandle(std::int32_t) { return false; }

void QSEmbeddedMsgHandler::DrawEmbedItem(std::int32_t, std::int32_t*, QSStyledText&, TeEmbedItem*, QSGraphics&,
                                         const QSRect&)
{
}

void QSEmbeddedMsgHandler::ClickEmbedItem(std::int32_t, QSStyledText&, TeEmbedItem*, std::intptr_t, bool) {}

QSSize QSEmbeddedMsgHandler::MeasureEmbedItem(std::int32_t, QSStyledText&, TeEmbedItem*, std::int32_t)
{
    return QSSize(0, 0);
}

std::int32_t QSEmbeddedMsgHandler::GetEmbedItemDescent(QSStyledText&, TeEmbedItem* item, std::int32_t)
{
    return item->descent;
}

void QSEmbeddedMsgHandler::DisposeEmbedItem(std::int32_t, QSStyledText&, TeEmbedItem*) {}

// Taking every type keeps the engine's default away from embeds that are not strings too: those
// draw nothing and measure 0 by 0 with descent 0.
bool QSStyledTextObjectEmbeddedRefMsgHandler::CanHandle(std::int32_t) { return true; }

void QSStyledTextObjectEmbeddedRefMsgHandler::DrawEmbedItem(std::int32_t, std::int32_t* offset, QSStyledText& text,
                                                            TeEmbedItem* item, QSGraphics& graphics,
                                                            const QSRect& rect)
{
    if (!IsStringEmbed(item))
        return;
    const QSStyledTextStringEmbed embed(item);
    const std::string shown = embed.GetShownText();
    const QSFontDesc font = FontAt(text, *offset);
    // The embed is one line. It was measured on the measuring device; a device
    // of another resolution may make its text a unit wider, and the rectangle
    // must not break a date over two lines where the second is cut off.
    QSRect box = rect;
    // A rectangle of 50 stays 50 for text that measures 47 here, but grows to 53 for text that
    // measures 52.
    box.width = std::max(box.width, graphics.MeasureText(shown, font).width + 1);
    graphics.DrawTextInRect(shown, box, 0, font);
}

void QSStyledTextObjectEmbeddedRefMsgHandler::ClickEmbedItem(std::int32_t, QSStyledText&, TeEmbedItem*,
                                                             std::intptr_t, bool)
{
}

QSSize QSStyledTextObjectEmbeddedRefMsgHandler::MeasureEmbedItem(std::int32_t, QSStyledText& text, TeEmbedItem* item,
                                                                 std::int32_t offset)
{
    if (!IsStringEmbed(item))
        return QSSize(0, 0);
    // A measure request brings no graphics, so one is made on the document's device for this call
    // alone.
    std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(text.GetDocument());
    if (!graphics)
        return QSSize(0, 0);
    const QSStyledTextStringEmbed embed(item);
    const QSSize size = graphics->MeasureText(embed.GetShownText(), FontAt(text, offset));
    // The extra width gives drawing some slack: text measured at 40 gets 43, and DrawEmbedItem
    // widens the box only if the text then measures more than 42.
    return QSSize(size.width + 3, size.height);
}

std::int32_t QSStyledTextObjectEmbeddedRefMsgHandler::GetEmbedItemDescent(QSStyledText& text, TeEmbedItem* item,
                                                                           std::int32_t offset)
{
    if (!IsStringEmbed(item))
        return 0;
    std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(text.GetDocument());
    // Without a graphics the descent is 0, matching the empty size MeasureEmbedItem gives in that
    // case.
    return graphics ? graphics->GetFontMetrics(FontAt(text, offset)).descent : 0;
}

// Unlike the other methods this one does not test the type, so the data of any embed is freed.
void QSStyledTextObjectEmbeddedRefMsgHandler::DisposeEmbedItem(std::int32_t, QSStyledText&, TeEmbedItem* item)
{
    te_dispose_memory_checked(static_cast<TeMemHandle>(item->data));
    // Clearing the field keeps the item from holding a handle to memory that is gone.
    item->data = 0;
}

std::int32_t EmbedCallback(TeDocument* document, TeEmbedItem* item, int kind, int verb, std::int32_t appValue,
                           std::intptr_t first, std::intptr_t second)
{
    const QSEmbeddedRef ref(item);
    QSStyledText* text = QSStyledText::FromDocument(document);
    QSEmbeddedRefMsgHandler* handler = text ? text->GetEmbedMsgHandler() : nullptr;
    // The order matters: a document without a styled text leaves the handler null, and that must
    // be tested before CanHandle is called on it.
    if (kind != kTeEmbedAppData || !handler || !handler->CanHandle(ref.GetType()))
        return te_default_embed_callback(document, item, kind, verb, appValue, first, second);
    switch (verb) {
    case kTeEmbedDraw:
        return Draw(*handler, *text, item, ref.GetType(), first, second);
    case kTeEmbedMeasure:
        return Measure(*handler, *text, item, ref.GetType(), first);
    case kTeEmbedPress:
    case kTeEmbedDoublePress: {
        // What the engine's default answers for a mouse on the embed: the state word of its format.
        const std::int32_t result = te_default_embed_callback(document, item, kind, kTeEmbedDrag, appValue, first,
                                                              second);
        // The handler is told after the default has answered, so nothing it does to the item can
        // alter the result returned.
        handler->ClickEmbedItem(ref.GetType(), *text, item, first, verb == kTeEmbedDoublePress);
        return result;
    }
    case kTeEmbedDispose:
        handler->DisposeEmbedItem(ref.GetType(), *text, item);
        return 0;
    // Other verbs, a drag request that arrives by itself among them, are answered 0 and reach
    // neither the handler nor the engine's default.
    default:
        return 0;
    }
}
