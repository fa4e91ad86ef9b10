// Text dragged from another program: plain text only.
#pragma once

#include "QSDragAndDrop.h"

#include <memory>
#include <string>
#include <vector>

class PlainTextSource : public QSDragSource {
public:
    explicit PlainTextSource(std::string text) : mText(std::move(text)) {}
    std::vector<std::string> GetFlavors() override { return {GetTextFlavorName()}; }
    // Nothing to remove: the dragged text is only a copy held here.
    void RemoveDraggedData() override {}
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) override
    {
        // Any flavor but the one offered gets null.
        if (flavor != GetTextFlavorName())
            return nullptr;
        // Builds a new value at each request, so the data can be fetched repeatedly.
        return std::make_unique<QSDragFlavorValue<std::string>>(mText);
    }

private:
    std::string mText;
};
