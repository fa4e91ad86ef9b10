// One paragraph of script text: its element, text, style runs and paragraph formatting, and its stored form.
#pragma once

#include "QSParagraphDesc.h"
#include "QSStreamObject.h"
#include "QSTextStyleRun.h"

#include <cstdint>
#include <string>
#include <vector>

using QSAVStyleRunVector = std::vector<QSTextStyleRun>;

// Paragraph descriptions compared by their values; the validity flags and the
// consistency flag of the style-sheet id take no part.
bool ParagraphDescsEqual(const QSParagraphDesc& a, const QSParagraphDesc& b);

// Style runs compared by what an item keeps of each: its range, description
// and embed. Not the run's own validity flag, which a run read from a file
// does not carry.
bool StoredRunsEqual(const QSAVStyleRunVector& a, const QSAVStyleRunVector& b);

// The transient spelling adornment is never stored: a run's adornment style
// becomes 0 and not valid, and the valid-style bit 0x20000000 goes.
void NormalizeStyleRuns(QSAVStyleRunVector& runs);

// A plain value. Copies share the embedded references of their runs.
// Items inside a document's list change only through a QSAVDataItemHandle,
// which announces every change for undo first.
class QSAVDataItem : public QSStreamObject {
public:
    // Everything empty, UniqueID 0, no scene separator, a default paragraph description.
    QSAVDataItem();
    // A paragraph of the element and text; the rest as a fresh item has it unless given.
    QSAVDataItem(std::string type, std::string data, bool isSceneSeparator = false,
                 QSAVStyleRunVector styleRuns = {}, std::int32_t uniqueID = 0,
                 const QSParagraphDesc& paragraphDesc = QSParagraphDesc());
    QSAVDataItem(const QSAVDataItem&) = default;
    QSAVDataItem& operator=(const QSAVDataItem&) = default;
    QSAVDataItem(QSAVDataItem&&) = default;
    QSAVDataItem& operator=(QSAVDataItem&&) = default;
    ~QSAVDataItem() override;

    void CopyFrom(const QSAVDataItem& other) { *this = other; }

    // Reading normalises the style runs and blanks control characters in
    // Data; writing stores cleaned copies and leaves the item as it is: the
    // runs normalised, without the runs that set nothing, equal neighbours
    // joined. Runs of older files are read as they were stored.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // No copy: searches for a type ask every item of the script.
    const std::string& GetType() const { return mType; }
    void SetType(const std::string& type) { mType = type; }
    // No copy: each piece of a long paragraph reads its own part.
    const std::string& GetData() const { return mData; }
    void SetData(const std::string& data) { mData = data; }
    std::string GetMetaData() const { return mMetaData; }
    void SetMetaData(const std::string& metaData) { mMetaData = metaData; }
    std::int32_t GetUniqueID() const { return mUniqueID; }
    void SetUniqueID(std::int32_t id) { mUniqueID = id; }
    bool IsSceneSeparator() const { return mIsSceneSeparator; }
    void SetSceneSeparator(bool separator) { mIsSceneSeparator = separator; }
    QSParagraphDesc GetParagraphDesc() const { return mParagraphDesc; }
    // Copies the description in only when its values differ.
    void SetParagraphDesc(const QSParagraphDesc& desc);
    QSAVStyleRunVector GetStyleRuns() const { return mStyleRuns; }
    void SetStyleRuns(const QSAVStyleRunVector& runs) { mStyleRuns = runs; }
    void ClearStyleRuns() { mStyleRuns.clear(); }
    // Carried with the item and copied; never stored.
    std::int32_t GetLeadingWord() const { return mLeadingWord; }
    void SetLeadingWord(std::int32_t word) { mLeadingWord = word; }

private:
    std::int32_t mLeadingWord = -1;
    std::string mType;
    std::string mData;
    std::string mMetaData;
    std::int32_t mUniqueID = 0;
    bool mIsSceneSeparator = false;
    QSAVStyleRunVector mStyleRuns;
    QSParagraphDesc mParagraphDesc;
};
