// The pair of named engine styles (character and paragraph) that a text keeps for a paragraph description.
#pragma once

#include "QSStoredFields.h"
#include "QSStreamObject.h"

#include <cstdint>

class QSStyleSheetID : public QSStreamObject {
public:
    // No styles yet (0, 0), consistent.
    QSStyleSheetID() = default;
    QSStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent);
    QSStyleSheetID(const QSStyleSheetID&) = default;
    QSStyleSheetID& operator=(const QSStyleSheetID&) = default;
    ~QSStyleSheetID() override;

    // "StyleID", "ParagraphStyleID", "Consistent".
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    std::int32_t GetStyleID() const { return mStyleID; }
    std::int32_t GetParagraphStyleID() const { return mParagraphStyleID; }
    // The id was the same over the whole range it was read from.
    bool IsConsistent() const { return mConsistent; }
    // No engine styles exist for it yet.
    bool IsUndefined() const { return mStyleID == 0 && mParagraphStyleID == 0; }
    // The paragraph style keys agree up to their sign; nothing else is compared.
    bool HasSameParagraphStyle(const QSStyleSheetID& other) const;

private:
    // The stored values in their stored order: the one list reading and writing follow.
    static const QSStoredFields<QSStyleSheetID>& StoredFields();

    bool mConsistent = true;
    std::int32_t mStyleID = 0;
    std::int32_t mParagraphStyleID = 0;
};
