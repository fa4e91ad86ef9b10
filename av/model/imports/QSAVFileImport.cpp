// The base of the importers that make a new script from a foreign file, and the steps the plain-text and RTF imports share.
#include "QSAVFileImport.h"

#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVOpenProgress.h"
#include "QSStringUtils.h"

#include <string_view>
#include <vector>

namespace {

// A cue or a parenthetical is a short line: few words, or few characters.
bool IsShortLine(const std::string& text)
{
    // Either limit is enough: "A B C D E F:" has six words but 12 characters and passes, while
    // "THE OLD MAN IN THE HAT:" has six words and 23 characters and fails.
    return SplitString(text, {" "}).size() < 5 || text.size() < 20;
}

void AppendBlankItems(QSAVDataMgr& data, const char* type, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        data.AppendItem(QSAVDataItem(type, ""));
}

std::int32_t CountItemsOfType(QSAVDataMgr& data, const std::string& type)
{
    std::int32_t count = 0;
    QSAVDataItemHandle item = data.GetItemAt(0);
    // Counted by the number of items rather than by the handle's validity, so empty data never
    // enters the loop.
    for (std::int32_t left = data.GetItemCount(); left > 0; --left, item = item.Next())
        count += item.GetType() == type ? 1 : 0;
    return count;
}

} // namespace

// The file is copied first and the streams are built on the members, so the order in which the
// class declares them must stay.
QSAVFileImport::QSAVFileImport(QSAVDocument& document, const QSFile& file)
    : mFile(file), mFileStream(mFile, QSFileStream::kRead), mStream(mFileStream), mDocument(document)
{
}

QSAVFileImport::~QSAVFileImport() = default;

std::unique_ptr<QSAVOpenProgress> QSAVFileImport::ShowProgress() const
{
    return QSAVOpenProgressFactory::ShowOpening(mProgress, mFile);
}

void QSAVFileImport::CompleteHeaderItems()
{
    QSAVDataMgr& data = mDocument.GetDataMgr();
    for (const char* type : {kAVElementHeader, kAVElementFooter}) {
        if (!data.FindFirstItemOfType(type).IsValid())
            AppendBlankItems(data, type, 1);
    }
    std::int32_t labels = CountItemsOfType(data, kAVElementHeaderLabel);
    std::int32_t entries = CountItemsOfType(data, kAVElementHeaderValue);
    while (labels % 2 != 0 || entries % 2 != 0 || labels == 0 || entries == 0) {
        if (entries >= labels) {
            AppendBlankItems(data, kAVElementHeaderLabel, entries - labels + 1);
            labels = entries + 1;
        }
        AppendBlankItems(data, kAVElementHeaderValue, labels - entries);
        entries = labels;
    }
    // Follows the appends, so that the index takes in the blank items as well.
    mDocument.GetHeaderItemIndex().Rebuild();
    mDocument.UpdateDetailedHeaderLabels();
}

bool IsColumnHeading(const std::string& text)
{
    // The one form accepted with a trailing blank, and only in capitals; the list below must match
    // the whole text.
    if (text == "VIDEO ")
        return true;
    for (const char* heading : {"video", "video:", "visual", "visual:", "audio", "audio:"}) {
        if (EqualsIgnoringCase(text, heading))
            return true;
    }
    return false;
}

bool IsColumnHeadingStart(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char* heading : {"video", "visual", "audio"}) {
        const std::string_view word(heading);
        // Strictly shorter, so a complete "video" is left to IsColumnHeading; "VID" matches the
        // first three letters.
        if (text.size() < word.size() && EqualsIgnoringCase(text, std::string(word.substr(0, text.size()))))
            return true;
    }
    return false;
}

bool IsCharacterCueLine(const std::string& text)
{
    return !text.empty() && text.back() == ':' && IsShortLine(text);
}

bool IsParentheticalLine(const std::string& text)
{
    return !text.empty() && text.front() == '(' && text.back() == ')' && IsShortLine(text);
}

std::string ClassifyAudioLine(const std::string& text)
{
    // The last character decides, so no line can be both cue and parenthetical. A long line ending
    // in a colon falls through to Dialogue.
    if (IsCharacterCueLine(text))
        return kAVElementCharacter;
    if (IsParentheticalLine(text))
        return kAVElementParenthetical;
    return kAVElementDialogue;
}
