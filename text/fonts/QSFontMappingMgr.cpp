// The font substitution table.
#include "QSFontMappingMgr.h"

#include "QSAVConstants.h"
#include "QSAltFontDialog.h"
#include "QSFontDesc.h"
#include "QSFontTable.h"
#include "QSIStream.h"
#include "QSOStream.h"
#include "QSPrefsDataStore.h"
#include "QSStreamObjectVector.h"
#include "QSStringResource.h"

#include <algorithm>
#include <set>

namespace {

// AskForSubstitute puts the requested font name between these two texts.
constexpr std::int32_t kPromptStartString = 65029;
constexpr std::int32_t kPromptEndString = 65030;

// The program's own texts of the prompt, for a run without a string table.
constexpr const char* kPromptStart = "The font \"";
constexpr const char* kPromptEnd =
    "\" is used in this document, but is not available on this system. "
    "Please choose an alternate font for substitution.";

// The fallback serves two cases: no string resource factory in this run, and a resource whose text
// is empty.
std::string StringOr(std::int32_t id, const char* fallback)
{
    if (!QSStringResourceFactory::GetInstance())
        return fallback;
    const std::string text = QSStringResource(id).GetText();
    return text.empty() ? fallback : text;
}

} // namespace

QSFontMapObject::QSFontMapObject(const std::string& requested, const std::string& substitute)
    : mRequested(requested), mSubstitute(substitute)
{
}

QSFontMapObject::~QSFontMapObject() = default;

void QSFontMapObject::ReadFromStream(QSIStream& stream)
{
    // The order must match WriteToStream, requested name first, or the two names change places on
    // reading.
    stream.ReadString(mRequested);
    stream.ReadString(mSubstitute);
}

void QSFontMapObject::WriteToStream(QSOStream& stream) const
{
    stream.WriteString(mRequested);
    stream.WriteString(mSubstitute);
}

// Starts with the default table, so the manager can map fonts before, or without, any load from
// the preferences.
QSFontMappingMgr::QSFontMappingMgr() { ResetToDefaults(); }

QSFontMappingMgr::~QSFontMappingMgr() = default;

void QSFontMappingMgr::ReadFromStream(QSIStream& stream)
{
    // Reading goes into a local table, so a read that throws leaves the current one untouched.
    std::vector<QSFontMapObject> table;
    QSStreamObjectVector<QSFontMapObject> image(table);
    stream.ReadObject(image);
    mTable = std::move(table);
}

void QSFontMappingMgr::WriteToStream(QSOStream& stream) const
{
    const QSStreamObjectVector<QSFontMapObject> image(mTable);
    stream.WriteObject(image);
}

void QSFontMappingMgr::ResetToDefaults()
{
    // Clearing first drops the user's choices too, and keeps a repeated reset at the same three
    // entries.
    mTable.clear();
    AddSubstitution("Courier", "Courier Tavrin");
    AddSubstitution("Times", "Times New Roman");
    AddSubstitution("Geneva", "Times New Roman");
}

void QSFontMappingMgr::AddSubstitution(const std::string& requested, const std::string& substitute)
{
    // Duplicates are not checked: FindSubstitute takes the first match, so a second entry for the
    // same name stays hidden until the first is erased.
    mTable.emplace_back(requested, substitute);
}

bool QSFontMappingMgr::IsFontInstalled(const std::string& name) const { return QSFontTable::GetTable().HasFont(name); }

std::string QSFontMappingMgr::GetDefaultSubstitute() const
{
    const std::string name = QSFontDesc::DefaultFontName();
    return name.empty() ? std::string(kAVDefaultFontName) : name;
}

std::string QSFontMappingMgr::MapWithoutAsking(const std::string& requested)
{
    std::string name = requested;
    // With neither Courier Tavrin nor Courier New installed, "Courier" goes on to the table; its
    // default entry names Courier Tavrin, which is missing, so that entry is erased and the answer
    // is empty.
    if (requested == "Courier")
        name = IsFontInstalled("Courier Tavrin") ? "Courier Tavrin" : "Courier New";
    if (IsFontInstalled(name))
        return name;
    // The look-up starts again from the requested name, not from the alias.
    std::string substitute = requested;
    // An empty result means no mapping was found; each caller then decides between the default
    // font and asking the user.
    return FindSubstitute(substitute) ? substitute : std::string();
}

std::string QSFontMappingMgr::MapFont(const std::string& requested)
{
    const std::string mapped = MapWithoutAsking(requested);
    // The default is not entered in the table, so a later request for the same name searches
    // again.
    return mapped.empty() ? GetDefaultSubstitute() : mapped;
}

std::string QSFontMappingMgr::MapFontAskingUser(const std::string& requested)
{
    const std::string mapped = MapWithoutAsking(requested);
    if (!mapped.empty())
        return mapped;
    std::string chosen;
    // A refusal is not recorded either: the caller gets the default now, and the next call for
    // this name asks again.
    if (!AskForSubstitute(requested, chosen) || chosen.empty())
        return GetDefaultSubstitute();
    // Remembered in memory only; SaveToPreferences writes it to the store.
    AddSubstitution(requested, chosen);
    return chosen;
}

void QSFontMappingMgr::AskForMissingFonts(const std::vector<std::string>& requestedNames)
{
    std::set<std::string> asked;
    for (const std::string& name : requestedNames) {
        // Since a refusal leaves no table entry, a name listed twice would otherwise bring up the
        // dialog twice; insert reports true only for its first occurrence.
        if (asked.insert(name).second)
            MapFontAskingUser(name);
    }
}

bool QSFontMappingMgr::FindSubstitute(std::string& name)
{
    // The comparison is exact, so "times" does not match the entry for "Times".
    const auto entry = std::find_if(mTable.begin(), mTable.end(),
                                    [&name](const QSFontMapObject& e) { return e.GetRequested() == name; });
    if (entry == mTable.end())
        return false;
    if (IsFontInstalled(entry->GetSubstitute())) {
        name = entry->GetSubstitute();
        return true;
    }
    // A substitute that has gone since it was chosen is forgotten, so the user is asked again.
    mTable.erase(entry);
    return false;
}

bool QSFontMappingMgr::AskForSubstitute(const std::string& requested, std::string& chosen)
{
    // False covers no factory, no dialog and a cancelled dialog alike, and chosen is then left
    // unchanged.
    QSAltFontDialogFactory* factory = QSAltFontDialogFactory::GetInstance();
    if (!factory)
        return false;
    const std::string prompt =
        StringOr(kPromptStartString, kPromptStart) + requested + StringOr(kPromptEndString, kPromptEnd);
    // The proposed font is the one the caller falls back to on a refusal.
    std::unique_ptr<QSAltFontDialog> dialog = factory->NewAltFontDialog(prompt, GetDefaultSubstitute());
    if (!dialog || dialog->DoModal() != QSAltFontDialog::kOK)
        return false;
    chosen = dialog->GetChosenFontName();
    return true;
}

void QSFontMappingMgr::LoadFromPreferences()
{
    QSPrefsDataStore* store = QSPrefsDataStore::GetInstance();
    if (!store)
        return;
    // A damaged value must not leave half a table behind.
    const std::vector<QSFontMapObject> saved = mTable;
    // ReadFromStream replaces the table only after a full read, but ReadObject could still throw
    // after that; the saved copy covers this case, and the rethrow lets the caller know the load
    // failed.
    try {
        store->ReadObject(*this, kStoredTag);
    } catch (...) {
        mTable = saved;
        throw;
    }
}

void QSFontMappingMgr::SaveToPreferences() const
{
    // Without a preferences store nothing is written and no error is raised.
    if (QSPrefsDataStore* store = QSPrefsDataStore::GetInstance())
        store->WriteObject(*this, kStoredTag);
}

QSFontMappingStore::~QSFontMappingStore() = default;

void QSFontMappingStore::LoadFromPreferences()
{
    // Does nothing when no manager is registered; an exception from the load passes through to the
    // caller.
    if (QSFontMappingMgr* manager = QSFontMappingMgr::GetInstance())
        manager->LoadFromPreferences();
}

void QSFontMappingStore::SaveToPreferences()
{
    if (QSFontMappingMgr* manager = QSFontMappingMgr::GetInstance())
        manager->SaveToPreferences();
}
