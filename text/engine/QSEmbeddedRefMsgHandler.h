// The embed message handlers that draw, measure and dispose a text's embeds, and the engine embed callback that routes requests to them.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>

class QSGraphics;
class QSStyledText;
struct TeDocument;
struct TeEmbedItem;

// The text that holds a handler owns it. The item is the locked engine item.
class QSEmbeddedRefMsgHandler {
public:
    QSEmbeddedRefMsgHandler() = default;
    QSEmbeddedRefMsgHandler(const QSEmbeddedRefMsgHandler&) = delete;
    QSEmbeddedRefMsgHandler& operator=(const QSEmbeddedRefMsgHandler&) = delete;
    virtual ~QSEmbeddedRefMsgHandler();

    virtual bool CanHandle(std::int32_t type) = 0;
    virtual void DrawEmbedItem(std::int32_t type, std::int32_t* offset, QSStyledText& text, TeEmbedItem* item,
                               QSGraphics& graphics, const QSRect& rect) = 0;
    virtual void ClickEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item, std::intptr_t request,
                                bool doubleClick) = 0;
    virtual QSSize MeasureEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item, std::int32_t offset) = 0;
    virtual std::int32_t GetEmbedItemDescent(QSStyledText& text, TeEmbedItem* item, std::int32_t offset) = 0;
    virtual void DisposeEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item) = 0;
};

// Every text starts with this one: it handles nothing, so the engine's defaults serve its embeds.
class QSEmbeddedMsgHandler : public QSEmbeddedRefMsgHandler {
public:
    bool CanHandle(std::int32_t type) override;
    void DrawEmbedItem(std::int32_t type, std::int32_t* offset, QSStyledText& text, TeEmbedItem* item,
                       QSGraphics& graphics, const QSRect& rect) override;
    void ClickEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item, std::intptr_t request,
                        bool doubleClick) override;
    QSSize MeasureEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item, std::int32_t offset) override;
    // The item's current descent.
    std::int32_t GetEmbedItemDescent(QSStyledText& text, TeEmbedItem* item, std::int32_t offset) override;
    void DisposeEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item) override;
};

// The handler of a text object's string embeds (type 8): they are drawn and measured in the
// text's own font at their place, a date embed with today's date.
class QSStyledTextObjectEmbeddedRefMsgHandler : public QSEmbeddedRefMsgHandler {
public:
    bool CanHandle(std::int32_t type) override;
    void DrawEmbedItem(std::int32_t type, std::int32_t* offset, QSStyledText& text, TeEmbedItem* item,
                       QSGraphics& graphics, const QSRect& rect) override;
    void ClickEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item, std::intptr_t request,
                        bool doubleClick) override;
    // 3 wider than the shown text.
    QSSize MeasureEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item, std::int32_t offset) override;
    std::int32_t GetEmbedItemDescent(QSStyledText& text, TeEmbedItem* item, std::int32_t offset) override;
    // Frees the item's data.
    void DisposeEmbedItem(std::int32_t type, QSStyledText& text, TeEmbedItem* item) override;
};

// The engine's embed callback of the program: requests for embeds of kind 12 in a
// document of a styled text whose handler can handle them go to that handler; every
// other request goes to the engine's default.
std::int32_t EmbedCallback(TeDocument* document, TeEmbedItem* item, int kind, int verb, std::int32_t appValue,
                           std::intptr_t first, std::intptr_t second);
