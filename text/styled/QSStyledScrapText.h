// The text layer's unit of copy and paste: a private styled text with where its range stood in its source.
#pragma once

#include "QSSmartCopyPasteState.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <memory>

class QSStyledText;

// Stored as its kind (32-bit).
class QSStyledScrapBase : public QSStreamObject {
public:
    QSStyledScrapBase() = default;
    ~QSStyledScrapBase() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    std::int32_t GetKind() const { return mKind; }

private:
    // The type code of the number 1.
    std::int32_t mKind = 1;
};

// Stored as the kind, the text as a framed object (a styled text's stored form) and the state as a framed object.
class QSStyledScrapText : public QSStyledScrapBase {
public:
    QSStyledScrapText();
    QSStyledScrapText(const QSStyledScrapText&) = delete;
    QSStyledScrapText& operator=(const QSStyledScrapText&) = delete;
    ~QSStyledScrapText() override;

    // Replaces the text by a new one read from the stream.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    // Makes room in the target for pasting whole paragraphs at the offset; where they go.
    virtual std::int32_t PrepareInsertionPoint(QSStyledText& target, std::int32_t offset);

    // The held text (not a copy); null until the scrap is read or filled.
    QSStyledText* GetText() const { return mText.get(); }
    void SetText(std::unique_ptr<QSStyledText> text);
    QSSmartCopyPasteState GetSmartState() const { return mState; }
    void SetSmartState(const QSSmartCopyPasteState& state) { mState = state; }

private:
    QSSmartCopyPasteState mState;
    std::unique_ptr<QSStyledText> mText;
};
