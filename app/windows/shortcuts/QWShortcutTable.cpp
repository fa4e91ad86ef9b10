// The shortcut table: its archive image, its place among the stored preference objects, and its edits.
#include "QWShortcutTable.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "QWRegistryStreamIMP.h"

namespace {

// Turns the key table into a byte image and back, and carries it between the stored value and the
// frame. Loading reads the whole value, decodes it into a separate vector and replaces mEntries
// only when that succeeds; saving encodes mEntries and writes the bytes through a registry stream.
// Edits change the working copy alone, so the frame keeps its accelerators until ApplyToFrame.
// ApplyStoredShortcuts runs the path once: copy, load, apply.
constexpr char kStoredTag[] = "Shct";
constexpr char kMagic[] = {'M', 'A', 'C', 'R'};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kBigCount = 0xFFFF;
constexpr std::size_t kRecordSize = 6;

// The low byte goes first whatever the machine's own order: 0x0102 in two bytes becomes 0x02,
// 0x01. Bits above the given width are dropped.
void PutLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads from an image, refusing to go past its end.
class ImageReader {
public:
    explicit ImageReader(const std::string& image) : mImage(image) {}
    bool Take(int bytes, std::uint32_t& value)
    {
        // mAt never passes the size, so the subtraction cannot wrap. A refused read leaves both
        // the value and the position as they were.
        if (mImage.size() - mAt < static_cast<std::size_t>(bytes))
            return false;
        value = 0;
        // The step through unsigned char matters where char is signed: 0xFF would otherwise widen
        // to 0xFFFFFFFF and overwrite the higher bytes.
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(mImage[mAt++])) << (8 * i);
        return true;
    }
    std::size_t Left() const { return mImage.size() - mAt; }

private:
    // Only a reference is kept, so the image must outlive the reader.
    const std::string& mImage;
    std::size_t mAt = 0;
};

std::string ReadStoredImage()
{
    QWRegistryStreamIMP value(kStoredTag);
    // A negative size counts as an empty value.
    std::string image(static_cast<std::size_t>(std::max(value.GetSize(), 0)), '\0');
    if (!image.empty())
        value.Read(image.data(), static_cast<std::int32_t>(image.size()));
    return image;
}

} // namespace

std::string EncodeShortcutImage(const std::vector<mfc::Accel>& entries)
{
    std::string image(kMagic, sizeof kMagic);
    PutLittle(image, kVersion, 2);
    // 0xFFFF in the short field announces the long one, so it cannot be a count itself: 65534
    // entries are written as FE FF, 65535 as FF FF and then FF FF 00 00.
    if (entries.size() < kBigCount) {
        PutLittle(image, static_cast<std::uint32_t>(entries.size()), 2);
    } else {
        PutLittle(image, kBigCount, 2);
        PutLittle(image, static_cast<std::uint32_t>(entries.size()), 4);
    }
    for (const mfc::Accel& accel : entries) {
        PutLittle(image, accel.fVirt, 1);
        PutLittle(image, 0, 1);
        PutLittle(image, accel.key, 2);
        PutLittle(image, accel.cmd, 2);
    }
    return image;
}

bool DecodeShortcutImage(const std::string& image, std::vector<mfc::Accel>& entries)
{
    if (image.size() < sizeof kMagic || image.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        return false;
    ImageReader reader(image);
    std::uint32_t skipped = 0, version = 0, count = 0;
    // The result can be ignored, since the magic test has proved that these four bytes exist.
    reader.Take(4, skipped);
    if (!reader.Take(2, version) || version != kVersion || !reader.Take(2, count))
        return false;
    if (count == kBigCount && !reader.Take(4, count))
        return false;
    // The count comes from the stored value: every record it promises must be there.
    if (count > reader.Left() / kRecordSize)
        return false;
    // Dividing in the check above keeps a huge count from overflowing, as a product could: with 17
    // bytes left, 17 / 6 gives room for two records, and a count of 3 is refused before anything
    // is allocated. The reads in the loop therefore cannot run short.
    std::vector<mfc::Accel> read(count);
    for (mfc::Accel& accel : read) {
        std::uint32_t flags = 0, padding = 0, key = 0, command = 0;
        reader.Take(1, flags);
        reader.Take(1, padding);
        reader.Take(2, key);
        reader.Take(2, command);
        accel = {static_cast<std::uint8_t>(flags), static_cast<std::uint16_t>(key), static_cast<std::uint16_t>(command)};
    }
    entries = std::move(read);
    return true;
}

QWShortcutTable::QWShortcutTable(mfc::AcceleratorTable& frameTable)
    : mFrameTable(frameTable), mEntries(frameTable.GetEntries())
{
}

bool QWShortcutTable::Load()
{
    // No stored value is the same as no shortcut file of the toolkit's own: nothing to load.
    const std::string image = ReadStoredImage();
    return !image.empty() && DecodeShortcutImage(image, mEntries);
}

bool QWShortcutTable::Save() const
{
    const std::string image = EncodeShortcutImage(mEntries);
    QWRegistryStreamIMP value(kStoredTag);
    {
        QSOStream stream(value);
        stream.WriteBytes(image.data(), static_cast<std::int32_t>(image.size()));
    }
    // The value is written when the registry stream goes.
    return true;
}

void QWShortcutTable::ApplyToFrame() const { mFrameTable.SetEntries(mEntries); }

void QWShortcutTable::ResetToInitial() { mEntries = mFrameTable.GetInitial(); }

// The first entry with the same key is changed in place and keeps its index, so giving a used key
// to another command moves the key and adds no second entry.
void QWShortcutTable::Assign(const mfc::Accel& accel)
{
    for (mfc::Accel& entry : mEntries) {
        if (mfc::SameKey(entry, accel)) {
            entry.cmd = accel.cmd;
            return;
        }
    }
    mEntries.push_back(accel);
}

// An index past the end is ignored. Later entries move down by one, so indexes taken before the
// call must be fetched again.
void QWShortcutTable::Remove(std::size_t index)
{
    if (index < mEntries.size())
        mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ApplyStoredShortcuts(mfc::AcceleratorTable& frameTable)
{
    QWShortcutTable table(frameTable);
    if (!table.Load())
        return false;
    table.ApplyToFrame();
    return true;
}
