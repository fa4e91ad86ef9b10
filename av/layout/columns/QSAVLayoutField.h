// What the page layout asks of a field: its column, spacing and cached text height, its page and its paragraph neighbours.
#pragma once

#include "QSAVDataItemContainable.h"
#include "QSAVSceneSeparatorInterface.h"

#include <cstdint>
#include <string>

class QSAVPage;

// The pages, the columns and the body's fit test work on fields through this
// base; the field classes, their chain and their editing belong to the
// editing layer, which derives every field from it.
class QSAVLayoutField : public QSAVSceneSeparatorInterface, public QSAVDataItemContainable {
public:
    explicit QSAVLayoutField(const QSAVDataItemHandle& handle);
    ~QSAVLayoutField() override;

    // The container id of the field's rules: the body column it goes to; -1 for none.
    virtual std::int32_t GetColumnIndex() const = 0;
    virtual std::int32_t GetSpaceBefore() = 0;
    virtual std::int32_t GetSpaceAfter() = 0;
    // The space before that the frame holds above the text: none for a field
    // at the top of its column, where the space before is dropped.
    std::int32_t GetSpaceAboveText();
    // The height of the shown text laid out at the width, without the space
    // around it, when it is at most the limit; otherwise some height above
    // the limit, found without laying the text out beyond the limit.
    virtual std::int32_t ComputeTextHeight(std::int32_t width, std::int32_t limit) = 0;
    // The field before this one in the chain when it shows the same paragraph; none for a paragraph's first piece.
    virtual QSAVLayoutField* GetPreviousPiece() const = 0;
    // Back over the previous pieces to the paragraph's first; the field itself when it has none.
    virtual QSAVLayoutField* GetFirstPiece() = 0;
    // The nearest field after (before) this one that shows another data item.
    virtual QSAVLayoutField* GetNextParagraphField() const = 0;
    virtual QSAVLayoutField* GetPreviousParagraphField() const = 0;

    // A new range also forgets the cached height.
    void SetRange(const QSGenericRange<int>& range) override;

    QSAVPage* GetPage() const { return mPage; }
    void SetPage(QSAVPage* page) { mPage = page; }
    std::string GetElementId() const;
    // The field shows a range of its item's text.
    bool IsPartial() const;
    // The field shows its whole paragraph or the piece that starts it. A
    // piece is told by its link, never by where its range starts: a later
    // piece whose earlier text was deleted starts at 0 as well.
    bool IsFirstPiece() const;
    // The text height, cached until InvalidateLayout(true) or a new range,
    // whatever the width; the space before added when asked.
    std::int32_t GetHeight(std::int32_t width, bool withSpaceBefore);
    // The text height when it is at most the limit (then cached as above);
    // otherwise some height above the limit. A fit test asks this way, so
    // that a paragraph many pages long costs no more than the room it is
    // tested against.
    std::int32_t GetHeightWithin(std::int32_t width, std::int32_t limit);
    void InvalidateLayout(bool dropHeight);

protected:
    void DropCachedHeight() { mHeightValid = false; }

private:
    QSAVPage* mPage = nullptr;
    bool mHeightValid = false;
    std::int32_t mTextHeight = 0;
};
