// The script document: file header, script data, window records, element definitions and formats, and their stored form.
#include "QSAVDocument.h"

#include "QSAVConstants.h"
#include "QSAVFormatFactory.h"
#include "QSAVPlatformDocument.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindowInterface.h"
#include "QSDecimalText.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMessageDispatcher.h"
#include "QSNamedValue.h"
#include "QSPlatformDocument.h"
#include "QSStreamObjectVector.h"
#include "QSXMLSizeStream.h"

#include <algorithm>
#include <limits>

namespace {

// The file version from which documents hold all four built-in formats.
constexpr std::int32_t kFirstFileVersionWithAllFormats = 3;
// A stored format takes at least its length word in the binary form.
constexpr std::int32_t kMinFormatBytes = 4;

using MakeFormat = std::unique_ptr<QSAVFormat> (QSAVFormatFactory::*)();

// The built-in formats in their places: the window's AV, radio and linear
// layout commands show the first, the second and the fourth.
const struct {
    const char* name;
    MakeFormat make;
} kBuiltInFormats[] = {
    {kAVTwoColumnFormatName, &QSAVFormatFactory::CreateTwoColumnAVFormat},
    {kAVRadioTwoColumnFormatName, &QSAVFormatFactory::CreateRadioTwoColumnFormat},
    {kAVRadioFormatName, &QSAVFormatFactory::CreateRadioThreeColumnFormat},
    {kAVLinearFormatName, &QSAVFormatFactory::CreateLinearFormat},
};

const char* const kNewDocumentElements[] = {kAVElementVideo,       kAVElementCharacter,   kAVElementDialogue,
                                            kAVElementParenthetical, kAVElementHeaderLabel, kAVElementHeaderValue,
                                            kAVElementHeader,      kAVElementFooter};

// Header and footer text: the fields place their tab stops at the centre and the right.
constexpr const char kNewHeaderFooterText[] = "\t\t";

std::string FormatElementName(std::size_t number) { return "Format_" + std::to_string(number); }

QSAVDocument::FormatList ReadFormats(QSIStream& stream)
{
    std::int32_t count = 0;
    ReadNamedInt(stream, "NumberOfFormats", count);
    // Bounded like every stored count before anything is made for it.
    stream.CheckItemCount(count, kMinFormatBytes);
    QSAVDocument::FormatList formats;
    for (std::int32_t i = 1; i <= count; ++i) {
        auto format = std::make_unique<QSAVFormat>();
        ReadNamedObject(stream, FormatElementName(static_cast<std::size_t>(i)), *format);
        formats.push_back(std::move(format));
    }
    return formats;
}

bool HasFormatNamed(const QSAVDocument::FormatList& formats, const std::string& name)
{
    return std::any_of(formats.begin(), formats.end(), [&](const auto& f) { return f->GetName() == name; });
}

} // namespace

QSAVDocument::QSAVDocument(QSAVTextMetricsProvider& metrics) : mMetrics(metrics), mHeaderItemIndex(mDataMgr) {}

QSAVDocument::~QSAVDocument() = default;

void QSAVDocument::Initialize(QSPlatformDocument* platformDocument)
{
    AttachPlatformDocument(platformDocument);
    SetMessageDispatcher(new QSMessageDispatcher);
    FillNewContent();
}

void QSAVDocument::FillNewItems(QSAVDataMgr& data)
{
    data.Clear();
    for (const char* label : kAVDefaultHeaderLabels) {
        data.AppendItem(QSAVDataItem(kAVElementHeaderLabel, label));
        data.AppendItem(QSAVDataItem(kAVElementHeaderValue, ""));
    }
    data.AppendItem(QSAVDataItem(kAVElementHeader, kNewHeaderFooterText));
    data.AppendItem(QSAVDataItem(kAVElementFooter, kNewHeaderFooterText));
}

void QSAVDocument::FillNewContent()
{
    FillNewItems(mDataMgr);
    mHeaderItemIndex.Rebuild();

    mElementList = QSAVElementList();
    for (const char* id : kNewDocumentElements) {
        QSAVElement element;
        element.SetElementID(id);
        mElementList.AddElement(element);
    }
    mFormats.clear();
    for (const auto& builtIn : kBuiltInFormats)
        mFormats.push_back(MakeBuiltInFormat(builtIn.name));
    mWindowData.assign(1, QSAVWindowData());
    mFileHeader = QSAVFileHeader();
}

std::unique_ptr<QSAVFormat> QSAVDocument::MakeBuiltInFormat(const std::string& name)
{
    QSAVFormatFactory factory(mMetrics);
    for (const auto& builtIn : kBuiltInFormats) {
        if (name == builtIn.name)
            return (factory.*builtIn.make)();
    }
    return nullptr;
}

// Each missing built-in format goes to its own place (or the end of a shorter
// list), so the layout commands, which pick formats by position, find theirs.
void QSAVDocument::CompleteBuiltInFormats(FormatList& formats)
{
    if (formats.size() >= std::size(kBuiltInFormats))
        return;
    std::size_t place = 0;
    for (const auto& builtIn : kBuiltInFormats) {
        if (!HasFormatNamed(formats, builtIn.name))
            formats.insert(formats.begin() + static_cast<std::ptrdiff_t>(std::min(place, formats.size())),
                           MakeBuiltInFormat(builtIn.name));
        ++place;
    }
}

void QSAVDocument::ReadFromStream(QSIStream& stream)
{
    QSAVFileHeader header;
    ReadNamedObject(stream, "FileHeader", header);
    if (header.GetCompatibleDataVersion() > kAVCurrentDataVersion)
        throw QSFileVersionException();

    QSAVDataMgr data;
    ReadNamedObject(stream, "ScriptData", data);
    std::vector<QSAVWindowData> windows;
    QSStreamObjectVector<QSAVWindowData> storedWindows(windows);
    ReadNamedObject(stream, "WindowDataVector", storedWindows);
    QSAVElementList elements;
    ReadNamedObject(stream, "ElementVector", elements);
    FormatList formats = ReadFormats(stream);
    stream.EndReading();

    // Everything is read; from here on the document changes.
    const bool takesFormats = header.GetCompatibleViewVersion() <= kAVCurrentViewVersion;
    if (takesFormats && header.GetFileVersion() < kFirstFileVersionWithAllFormats) {
        formats.push_back(MakeBuiltInFormat(kAVRadioFormatName));
        formats.push_back(MakeBuiltInFormat(kAVLinearFormatName));
    }
    // A file without a single script item (no script data, or an empty list)
    // would leave no page header, footer or detailed header to show or edit:
    // it gets the items of a new document. Not the items the document holds
    // now: an older document is read over the last template, whose script
    // and header would pass for the file's own.
    QSAVDataMgr newItems;
    if (data.GetItemCount() == 0)
        FillNewItems(newItems);
    QSAVDataMgr& script = data.GetItemCount() == 0 ? newItems : data;
    // A current document keeps the definitions of the new-document content.
    QSAVElementList keptElements = mElementList;
    if (header.GetCompatibleDataVersion() < kAVCurrentDataVersion) {
        for (const QSAVElement& element : elements.GetElements())
            keptElements.SetElement(element);
    }
    // The script must save into a file that opens again: a file may hold it in
    // far fewer bytes than it is stored in (an item of a few bytes is stored
    // in a thousand). Measured as it will be, but for the built-in formats a
    // document lacking them gets below, a few bytes.
    // The items' measures are kept with them, so the first paste asks for no count of the script.
    // Its numbers are taken as the file holds them: a file saved before each number was counted
    // at its widest opens as it did, though it may then be too large to save until it is shortened.
    QSXMLSizeStream frame;
    WriteParts(frame, QSAVDataMgr::Frame(script), keptElements, takesFormats ? formats : mFormats);
    QSAVScriptTooLarge::CheckStoredBytes(frame.GetFileSize(kAVDocumentRootElement) + script.GetStoredItemSize().bytes -
                                         script.GetNumberRoom());

    mFileHeader = header;
    SetOpenedFromTemplate(header.IsStationery());
    mDataMgr.TakeItemsFrom(script);
    mWindowData.swap(windows);
    mElementList = std::move(keptElements);
    if (takesFormats)
        mFormats.swap(formats);
    CompleteBuiltInFormats(mFormats);
    mHeaderItemIndex.Rebuild();
}

void QSAVDocument::WriteToStream(QSOStream& stream) { WriteParts(stream, mDataMgr, mElementList, mFormats); }

void QSAVDocument::WriteFrameToStream(QSOStream& stream)
{
    WriteParts(stream, QSAVDataMgr::Frame(mDataMgr), mElementList, mFormats);
}

void QSAVDocument::WriteParts(QSOStream& stream, const QSStreamObject& data, const QSAVElementList& elements,
                              const FormatList& formats)
{
    WriteNamedObject(stream, "FileHeader", QSAVFileHeader::MakeCurrent(IsWriteAsTemplate()));
    WriteNamedObject(stream, "ScriptData", data);
    std::vector<QSAVWindowData> records;
    for (QSAVWindowInterface* window : GetWindows())
        records.push_back(window->CaptureWindowData());
    WriteNamedObject(stream, "WindowDataVector", QSStreamObjectVector<QSAVWindowData>(records));
    WriteNamedObject(stream, "ElementVector", elements);
    WriteNamedInt(stream, "NumberOfFormats", static_cast<std::int32_t>(formats.size()));
    for (std::size_t i = 0; i < formats.size(); ++i)
        WriteNamedObject(stream, FormatElementName(i + 1), *formats[i]);
}

bool QSAVDocument::CanOpen(QSIStream& stream)
{
    QSAVFileHeader header;
    ReadNamedObject(stream, "FileHeader", header);
    return header.GetFileType() == kAVDocumentFileType;
}

std::int32_t QSAVDocument::GetPageCount()
{
    const std::vector<QSAVWindowInterface*> windows = GetWindows();
    return windows.empty() ? 0 : windows.front()->GetPageCount();
}

std::string QSAVDocument::FormatPageNumber(std::int32_t number) { return std::to_string(number); }

std::int32_t QSAVDocument::ParsePageNumber(const std::string& text)
{
    // Typed text: a number too large for a page stops at the largest one.
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t QSAVDocument::ClampPageNumber(std::int32_t number)
{
    if (number < 0)
        return 0;
    return std::min(number, GetPageCount());
}

void QSAVDocument::BroadcastSceneToggled(const QSAVDataItemHandle& item)
{
    for (QSAVWindowInterface* window : GetWindows())
        window->OnSceneStartChanged(item);
}

void QSAVDocument::BroadcastItemRemoved(const QSAVDataItemHandle& item)
{
    for (QSAVWindowInterface* window : GetWindows())
        window->RemoveItemFields(item);
}

void QSAVDocument::BroadcastCreateFields(const QSAVDataItemHandle& item)
{
    for (QSAVWindowInterface* window : GetWindows())
        window->CreateItemFields(item);
}

void QSAVDocument::BroadcastPlaceSelection(const QSAVSelectionList& selection)
{
    for (QSAVWindowInterface* window : GetWindows())
        window->RestoreSelection(selection);
}

QSAVDocumentContainer* QSAVDocument::GetFirstWindowContainer()
{
    const std::vector<QSAVWindowInterface*> windows = GetWindows();
    return windows.empty() ? nullptr : windows.front()->GetDocumentContainer();
}

void QSAVDocument::SetUndoRecordMgr(std::unique_ptr<QSAVUndoRecordMgrInterface> manager)
{
    mUndoRecordMgr = std::move(manager);
}

void QSAVDocument::BeginUndoGroup(std::int32_t kind)
{
    if (mUndoRecordMgr)
        mUndoRecordMgr->BeginGroup(kind);
}

void QSAVDocument::EndUndoGroup()
{
    if (mUndoRecordMgr)
        mUndoRecordMgr->EndGroup();
}

bool QSAVDocument::IsRecordingChange() const
{
    return QSDocument::IsRecordingChange() || (mUndoRecordMgr && mUndoRecordMgr->IsGroupOpen());
}

void QSAVDocument::AddElements(const QSAVElementList& elements)
{
    for (const QSAVElement& element : elements.GetElements())
        mElementList.SetElement(element);
}

std::vector<QSAVFormat*> QSAVDocument::GetFormats() const
{
    std::vector<QSAVFormat*> formats;
    for (const auto& format : mFormats)
        formats.push_back(format.get());
    return formats;
}

void QSAVDocument::SetFormats(const std::vector<QSAVFormat*>& formats)
{
    FormatList reordered;
    for (QSAVFormat* wanted : formats) {
        const auto owned = std::find_if(mFormats.begin(), mFormats.end(),
                                        [&](const auto& f) { return f && f.get() == wanted; });
        if (owned != mFormats.end())
            reordered.push_back(std::move(*owned));
    }
    mFormats.swap(reordered);
}

QSAVFormat* QSAVDocument::FindFormat(const std::string& name) const
{
    if (mFormats.empty())
        return nullptr;
    // Asked for every field made and laid out: the names are compared where they stand, never copied.
    const std::string& wanted = name.empty() && !mWindowData.empty() ? mWindowData.front().GetViewName() : name;
    for (const auto& format : mFormats) {
        if (format->GetName() == wanted)
            return format.get();
    }
    return mFormats.front().get();
}

std::vector<QSAVWindowInterface*> QSAVDocument::GetWindows() const
{
    auto* platform = dynamic_cast<QSAVPlatformDocument*>(GetPlatformDocument());
    return platform ? platform->GetWindows() : std::vector<QSAVWindowInterface*>();
}

void QSAVDocument::ClearWindowFocus()
{
    for (QSAVWindowInterface* window : GetWindows())
        window->DiscardFocus();
}

// With nothing to take back the caret stays: only a step that runs puts it back.
void QSAVDocument::Undo()
{
    if (!CanUndo())
        return;
    ClearWindowFocus();
    QSUndoMgr::Undo();
}

void QSAVDocument::Redo()
{
    if (!CanRedo())
        return;
    ClearWindowFocus();
    QSUndoMgr::Redo();
}

void QSAVDocument::UpdateDetailedHeaderLabels()
{
    for (QSAVWindowInterface* window : GetWindows())
        window->UpdateDetailedHeaderLabels();
}
