// The scrap of script text and the exact bytes of its flavours.
#include "QSAVScrapText.h"

#include "QSAVPasteSteps.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVTextImport.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSTypeCode.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

constexpr char kLineSeparator[] = "\r\n";
constexpr char kTab = '\t';

bool IsNative(const QSTypeCode& type) { return type.GetCode() == GetAVScrapClipboardFormat().GetCode(); }
bool IsPlainText(const QSTypeCode& type) { return type.GetCode() == kAVPlainTextFormat; }

// The memory's bytes up to the first NUL (a C string on the clipboard).
std::string TextBeforeNul(const QSMemObject& memory)
{
    const char* bytes = memory.GetBytes();
    const auto size = static_cast<std::size_t>(memory.GetSize());
    if (!bytes || size == 0)
        return {};
    const void* nul = std::memchr(bytes, '\0', size);
    return std::string(bytes, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size);
}

} // namespace

QSAVScrapText::QSAVScrapText() = default;

QSAVScrapText::QSAVScrapText(const QSAVScrapText& other)
    : mPasteMode(other.mPasteMode), mOnWordBoundaries(other.mOnWordBoundaries), mSourceWindow(other.mSourceWindow),
      mLettersReplaced(other.mLettersReplaced)
{
    QSAVDataMgr& source = const_cast<QSAVDataMgr&>(other.mData);
    for (QSAVDataItemHandle item = source.GetItemAt(0); item.IsValid(); item = item.Next())
        AppendItem(item.GetItem());
}

QSAVScrapText::QSAVScrapText(const std::string& plainText) { ReadPlainText(plainText); }

QSAVScrapText::~QSAVScrapText() = default;

bool QSAVScrapText::ProvidesFlavor(const QSTypeCode& type) const { return IsNative(type) || IsPlainText(type); }

void QSAVScrapText::ReadFlavor(const QSTypeCode& type, QSMemObject& memory)
{
    memory.SetPosition(0);
    if (IsNative(type))
        ReadNative(memory);
    else if (IsPlainText(type))
        ReadPlainText(TextBeforeNul(memory));
}

void QSAVScrapText::WriteFlavor(const QSTypeCode& type, QSMemObject& memory) const
{
    if (IsNative(type)) {
        WriteNative(memory);
    } else if (IsPlainText(type)) {
        memory.SetSize(0);
        memory.SetPosition(0);
        const std::string text = GetPlainText();
        memory.Write(text.data(), static_cast<std::int32_t>(text.size()));
        memory.Write("", 1);
    }
    memory.SetPosition(0);
}

void QSAVScrapText::AppendItem(QSAVDataItem item) { mData.AppendItem(std::move(item)); }

bool QSAVScrapText::IsWholeParagraphs() const { return mPasteMode || mData.GetItemCount() > 1; }

const QSAVDataItem* QSAVScrapText::GetFirstItem() const
{
    if (mData.GetItemCount() == 0)
        return nullptr;
    return &const_cast<QSAVDataMgr&>(mData).GetItemAt(0).GetItem();
}

std::string QSAVScrapText::GetFirstElement() const
{
    const QSAVDataItem* first = GetFirstItem();
    return first ? first->GetType() : std::string();
}

std::string QSAVScrapText::GetPlainText() const
{
    // The items are walked in their order: asking for each by its position walks the list
    // again every time, which for a whole script's scrap costs more than the text itself.
    QSAVDataMgr& data = const_cast<QSAVDataMgr&>(mData);
    std::size_t length = 0;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next())
        length += item.GetItem().GetData().size() + 2;
    std::string text;
    text.reserve(length);
    bool first = true;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next(), first = false) {
        if (!first)
            text += kLineSeparator;
        text += item.GetItem().GetData();
    }
    return text;
}

void QSAVScrapText::SetSourceWindow(const void* window) { mSourceWindow = GetWindowIdentity(window); }

bool QSAVScrapText::IsFromWindow(const void* window) const
{
    return window && mSourceWindow != 0 && mSourceWindow == GetWindowIdentity(window);
}

void QSAVScrapText::ReadNative(QSMemObject& memory)
{
    QSIStream in(memory);
    std::int32_t source = 0;
    in.ReadObject(mData).ReadBool(mPasteMode).ReadBool(mOnWordBoundaries).ReadInt32(source);
    mSourceWindow = static_cast<std::uint32_t>(source);
}

// Text from another program says nothing of where it was cut from: it is
// taken as whole words, so that it stands apart from the words it meets by
// the blanks the program's own whole words get. A paragraph for every cell of
// every line: lines end at a line end (a run of them makes no empty line),
// cells at a tab, and an empty cell makes no paragraph; so every run of line
// ends and tabs separates two paragraphs. Read where the text stands: through
// a text stream a paste of tens of thousands of lines went over the bytes
// twice and the line ends one by one.
void QSAVScrapText::ReadPlainText(const std::string& text)
{
    QSAVScriptTooLarge::CheckParagraphCount(CountPlainTextParagraphs(text));
    mOnWordBoundaries = true;
    const auto separates = [](char c) { return c == '\r' || c == '\n' || c == kTab; };
    QSAVPasteSteps steps;
    for (auto start = text.begin(); start != text.end();) {
        const auto end = std::find_if(start, text.end(), separates);
        steps.CountItem(static_cast<std::size_t>(end - start));
        if (end != start)
            AppendItem(QSAVDataItem("", std::string(start, end)));
        start = end == text.end() ? end : std::next(end);
    }
}

std::int64_t QSAVScrapText::CountPlainTextParagraphs(const std::string& text)
{
    std::int64_t cells = 0;
    bool inCell = false;
    for (const char c : text) {
        const bool separator = c == '\r' || c == '\n' || c == kTab;
        cells += !separator && !inCell;
        inCell = !separator;
    }
    return std::max(cells, QSAVTextImport::CountLines(text));
}

void QSAVScrapText::WriteNative(QSMemObject& memory) const
{
    QSOStream out(memory);
    out.WriteObject(mData);
    out.WriteBool(mPasteMode).WriteBool(mOnWordBoundaries).WriteInt32(mSourceWindow);
}

std::string WithControlsBlanked(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}
