// Fuzzes the stored preference objects read at start-up: the spelling options ("SpeL") and the font substitution table ("FmaP").
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "MemoryPrefsDataStore.h"
#include "QSFontMappingMgr.h"
#include "SpellCheckEngineDouble.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::MemoryPrefsDataStore;

using Options = std::vector<bool>;

Options OptionsOf(const QSSpellCheckEngineImp& engine)
{
    return {engine.IsAutomaticSpellCheckingOn(), engine.IsCheckRepeatedWordsOn(), engine.IsCheckCapitalizationOn()};
}

// The table as the store keeps it.
std::string StoredTable(MemoryPrefsDataStore& store, const QSFontMappingMgr& manager)
{
    manager.SaveToPreferences();
    return store.mValues.at(QSFontMappingMgr::kStoredTag);
}

// What was read is written at exit and must read back the same at the next start.
void SpellingOptions()
{
    Options first;
    {
        testsupport::SpellCheckEngineDouble engine;
        first = OptionsOf(engine);
    }
    testsupport::SpellCheckEngineDouble again;
    if (OptionsOf(again) != first)
        std::abort();
}

void FontSubstitutions(MemoryPrefsDataStore& store, QSFontMappingMgr& manager, const std::string& bytes)
{
    manager.ResetToDefaults();
    const std::string before = StoredTable(store, manager);
    store.mValues[QSFontMappingMgr::kStoredTag] = bytes;
    try {
        manager.LoadFromPreferences();
    } catch (const QSException&) {
        if (StoredTable(store, manager) != before)
            std::abort();  // a damaged value must leave the table as it was
        throw;
    }
    const std::string read = StoredTable(store, manager);
    manager.ResetToDefaults();
    manager.LoadFromPreferences();
    if (StoredTable(store, manager) != read)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryPrefsDataStore store;
    static QSFontMappingMgr manager;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    store.mValues["SpeL"] = bytes;
    SpellingOptions();
    ReadOrRefuse([&] { FontSubstitutions(store, manager, bytes); });
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    MemoryPrefsDataStore store;
    {
        testsupport::SpellCheckEngineDouble engine;
        engine.SetCheckRepeatedWords(false);
    }
    QSFontMappingMgr manager;
    manager.AddSubstitution("Helvetica", "Arial");
    manager.AddSubstitution("Courier", "Courier New");
    manager.SaveToPreferences();
    for (const auto& [tag, bytes] : store.mValues)
        seeds.Add(tag, bytes);
}
