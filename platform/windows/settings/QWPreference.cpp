// Preference values over the registry store.
#include "QWPreference.h"

#include "QSColor.h"
#include "QSException.h"
#include "QSFileSpec.h"
#include "NativePath.h"
#include "PathText.h"
#include "QSFontDesc.h"
#include "QWDirectorySpec.h"
#include "QWFileSpec.h"
#include "RegistryStore.h"

#include <cstdint>

using registry::RegistryStore;
using registry::RegistryValue;
using registry::ValueType;

namespace {

constexpr char kXPosition[] = "X Position";
constexpr char kYPosition[] = "Y Position";
constexpr char kWidth[] = "Width";
constexpr char kHeight[] = "Height";
constexpr char kFontName[] = "Name";
constexpr char kFontSize[] = "Size";
constexpr char kFontStyle[] = "Style";
constexpr char kFontTextColor[] = "Text Color";
constexpr char kFontBackgroundColor[] = "Background Color";

std::string StorePath()
{
    return RegistryStore::DefaultFilePath();
}

// A stored text ends at its first zero byte, as the registry's string values do.
std::string UpToNul(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

bool ReadDword(const RegistryStore& store, const std::string& key, const std::string& name, int& value)
{
    RegistryValue stored;
    std::int32_t n = 0;
    if (!store.QueryValue(key, name, stored) || !stored.GetDword(n))
        return false;
    value = n;
    return true;
}

void WriteValue(const std::string& key, const std::string& name, const RegistryValue& value)
{
    RegistryStore store(StorePath());
    if (store.CreateKey(key))
        store.SetValue(key, name, value);
}

// The size that keeps the far edge where it was when the near edge moves to
// `to`. Stored values are outside input: the sum wraps instead of overflowing.
int KeepEdge(int size, int from, int to)
{
    return static_cast<int>(static_cast<std::int64_t>(size) + from - to);
}

} // namespace

QWPreference::QWPreference(const std::string& keyPath) : QSPreferenceImp(keyPath) {}

QWPreference::~QWPreference() = default;

std::string QWPreference::SubKey(const std::string& name) const
{
    return GetKeyPath() + "\\" + name;
}

std::string QWPreference::ReadPreferenceString(const std::string& name) const
{
    RegistryStore store(StorePath());
    RegistryValue value;
    if (!store.QueryValue(GetKeyPath(), name, value) || value.type != ValueType::String)
        return std::string();
    return UpToNul(value.bytes);
}

bool QWPreference::Exists(const std::string& name)
{
    RegistryStore store(StorePath());
    RegistryValue value;
    return store.KeyExists(GetKeyPath()) &&
           (store.QueryValue(GetKeyPath(), name, value) || store.KeyExists(SubKey(name)));
}

void QWPreference::GetString(const std::string& name, std::string& value)
{
    if (Exists(name))
        value = ReadPreferenceString(name);
}

void QWPreference::GetInteger(const std::string& name, int& value)
{
    ReadDword(RegistryStore(StorePath()), GetKeyPath(), name, value);
}

void QWPreference::GetBoolean(const std::string& name, bool& value)
{
    const std::string text = ReadPreferenceString(name);
    if (text == "true")
        value = true;
    else if (text == "false")
        value = false;
}

void QWPreference::GetFileSpec(const std::string& name, QSFileSpec& value)
{
    if (!Exists(name))
        return;
    // Stored as text, which an earlier version wrote in the code page.
    const std::string path = kernel::PathFromText(ReadPreferenceString(name));
    const std::string folder = kernel::FolderOf(path);
    value = QSFileSpec(MakeDirectorySpec(folder), path.substr(folder.size()));
}

void QWPreference::GetDirectorySpec(const std::string& name, QSDirectorySpec& value)
{
    if (Exists(name))
        value = MakeDirectorySpec(kernel::PathFromText(ReadPreferenceString(name)));
}

// X and Y move the left and top edges keeping the right and bottom ones; Width
// and Height then set the size. A value missing from the sub-key leaves its
// coordinate as it was.
void QWPreference::GetRect(const std::string& name, QSRect& value)
{
    RegistryStore store(StorePath());
    const std::string key = SubKey(name);
    if (!store.KeyExists(key))
        return;
    int n = 0;
    if (ReadDword(store, key, kXPosition, n)) {
        value.width = KeepEdge(value.width, value.left, n);
        value.left = n;
    }
    if (ReadDword(store, key, kYPosition, n)) {
        value.height = KeepEdge(value.height, value.top, n);
        value.top = n;
    }
    ReadDword(store, key, kWidth, value.width);
    ReadDword(store, key, kHeight, value.height);
}

void QWPreference::SetString(const std::string& name, const std::string& value)
{
    WriteValue(GetKeyPath(), name, RegistryValue::FromString(UpToNul(value)));
}

void QWPreference::SetInteger(const std::string& name, int value)
{
    WriteValue(GetKeyPath(), name, RegistryValue::FromDword(value));
}

void QWPreference::SetBoolean(const std::string& name, bool value)
{
    SetString(name, value ? "true" : "false");
}

void QWPreference::SetFileSpec(const std::string& name, const QSFileSpec& value)
{
    SetString(name, kernel::PathInText(value.GetFullPath()));
}

void QWPreference::SetDirectorySpec(const std::string& name, const QSDirectorySpec& value)
{
    SetString(name, kernel::PathInText(value.GetPath()));
}

void QWPreference::SetRect(const std::string& name, const QSRect& value)
{
    RegistryStore store(StorePath());
    const std::string key = SubKey(name);
    if (!store.CreateKey(key))
        return;
    store.SetValue(key, kXPosition, RegistryValue::FromDword(value.left));
    store.SetValue(key, kYPosition, RegistryValue::FromDword(value.top));
    store.SetValue(key, kWidth, RegistryValue::FromDword(value.width));
    store.SetValue(key, kHeight, RegistryValue::FromDword(value.height));
}

// Colours are stored as a COLORREF: one byte a channel, red lowest.
void QWPreference::GetColor(const std::string& name, QSColor& value)
{
    int ref = 0;
    if (ReadDword(RegistryStore(StorePath()), GetKeyPath(), name, ref))
        value = QSColor::FromColorRef(static_cast<QSColorRef>(ref));
}

void QWPreference::SetColor(const std::string& name, const QSColor& value)
{
    WriteValue(GetKeyPath(), name, RegistryValue::FromDword(static_cast<std::int32_t>(value.ToColorRef())));
}

// A font is a sub-key of its five attributes. Each attribute read goes through
// the description's setter, so it is marked valid; a missing number leaves its
// attribute as it was, a missing name sets the empty name.
void QWPreference::GetFont(const std::string& name, QSFontDesc& value)
{
    RegistryStore store(StorePath());
    const std::string key = SubKey(name);
    if (!store.KeyExists(key))
        return;
    RegistryValue text;
    const bool hasName = store.QueryValue(key, kFontName, text) && text.type == ValueType::String;
    value.SetName(hasName ? UpToNul(text.bytes) : std::string());
    int n = 0;
    if (ReadDword(store, key, kFontSize, n))
        value.SetSize(n);
    if (ReadDword(store, key, kFontStyle, n))
        value.SetStyle(static_cast<std::uint32_t>(n));
    if (ReadDword(store, key, kFontTextColor, n))
        value.SetTextColor(QSColor::FromColorRef(static_cast<QSColorRef>(n)));
    if (ReadDword(store, key, kFontBackgroundColor, n))
        value.SetBackgroundColor(QSColor::FromColorRef(static_cast<QSColorRef>(n)));
}

void QWPreference::SetFont(const std::string& name, const QSFontDesc& value)
{
    RegistryStore store(StorePath());
    const std::string key = SubKey(name);
    if (!store.CreateKey(key))
        return;
    store.SetValue(key, kFontName, RegistryValue::FromString(UpToNul(value.GetName())));
    store.SetValue(key, kFontSize, RegistryValue::FromDword(value.GetSize()));
    store.SetValue(key, kFontStyle, RegistryValue::FromDword(static_cast<std::int32_t>(value.GetStyle())));
    store.SetValue(key, kFontTextColor,
                   RegistryValue::FromDword(static_cast<std::int32_t>(value.GetTextColor().ToColorRef())));
    store.SetValue(key, kFontBackgroundColor,
                   RegistryValue::FromDword(static_cast<std::int32_t>(value.GetBackgroundColor().ToColorRef())));
}
