// Drag and drop between the editing windows and other programs, over Qt's drag and drop.
#include "QWAVDesktopDrag.h"

#include "Clipboard.h"
#include "Cp1252.h"
#include "MDIFrame.h"
#include "QSAVScrapFlavors.h"
#include "QSAVScrapText.h"
#include "QSAVScriptTooLarge.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QWClipboard.h"

#include <QByteArray>
#include <QMimeData>

namespace {

constexpr std::int32_t kGrowBy = 256;

// A drop of 33 MB of text took a minute and 1.3 GB (some 500,000 paragraphs),
// and more grows from there to gigabytes: another program's data is taken in
// up to what a paste takes.
constexpr char kTooLargeToDrop[] = "The dragged text is too large to drop.";

QString NativeMimeType()
{
    return QString::fromStdString(
        user::GetClipboardFormatMimeType(static_cast<unsigned>(GetAVScrapClipboardFormat().GetCode())));
}

// A scrap of another start's native flavour, or none when the bytes do not hold one.
std::unique_ptr<QSAVScrapText> ReadNativeScrap(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    auto scrap = std::make_unique<QSAVScrapText>();
    try {
        // Read as a paste reads another program's clipboard bytes.
        scrap->ReadFlavor(GetAVScrapClipboardFormat(), *QWClipboard::MemObjectOf(bytes.toStdString()));
    } catch (const QSException&) {
        return nullptr;
    }
    // The window it names belongs to another process: here it is no window.
    scrap->SetSourceWindow(nullptr);
    return scrap;
}

} // namespace

QWAVDesktopDragSource::QWAVDesktopDragSource(const QMimeData& data)
{
    const QString native = NativeMimeType();
    if (data.hasFormat(native)) {
        const QByteArray bytes = data.data(native);
        if (bytes.size() > kAVMaxTakenTextBytes)
            mRefusal = kTooLargeToDrop;
        else
            mScrap = ReadNativeScrap(bytes);
    }
    if (data.hasText()) {
        // Counted in characters, each of which becomes one byte of the script's text.
        const QString text = data.text();
        if (text.size() > kAVMaxTakenTextBytes) {
            mRefusal = kTooLargeToDrop;
        } else {
            mHasText = true;
            mText = cp1252::FromQString(text);
        }
    }
    // Only the flavour that fits would be offered otherwise, and a drop of part of the data is not what was dragged.
    if (!mRefusal.empty()) {
        mScrap.reset();
        mHasText = false;
        mText.clear();
    }
}

QWAVDesktopDragSource::~QWAVDesktopDragSource() = default;

bool QWAVDesktopDragSource::CarriesScript(const QMimeData& data)
{
    if (!mfc::MDIFrame::GetDroppedFiles(data).empty())
        return false;
    return data.hasText() || data.hasFormat(NativeMimeType());
}

std::vector<std::string> QWAVDesktopDragSource::GetFlavors()
{
    std::vector<std::string> flavors;
    if (mScrap)
        flavors.push_back(GetScrapDragFlavorName());
    if (mHasText)
        flavors.push_back(GetTextFlavorName());
    return flavors;
}

std::unique_ptr<QSDragFlavorData> QWAVDesktopDragSource::GetFlavorData(const std::string& flavor)
{
    if (flavor == GetScrapDragFlavorName() && mScrap)
        return std::make_unique<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>>(
            std::make_unique<QSAVScrapText>(*mScrap));
    if (flavor == GetTextFlavorName() && mHasText)
        return std::make_unique<QSDragFlavorValue<std::string>>(mText);
    return nullptr;
}

QMimeData* MakeDesktopDragData(const QSAVScrapText& scrap)
{
    auto* data = new QMimeData;
    data->setText(cp1252::ToQString(scrap.GetPlainText()));
    QSMemObject memory(0, kGrowBy);
    scrap.WriteFlavor(GetAVScrapClipboardFormat(), memory);
    data->setData(NativeMimeType(), QByteArray(memory.GetBytes(), memory.GetSize()));
    return data;
}
