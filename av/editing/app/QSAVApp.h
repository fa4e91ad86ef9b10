// The AV editor's application object: its preferences and user liaison, spelling prepared for script words, start-up and shut-down.
#pragma once

#include "QSApp.h"

#include <cstdint>
#include <memory>
#include <string>

class QSAVAppPrefs;
class QSAVDocumentMessenger;
class QSUserLiason;

// One per run; the program's application class derives from it and calls
// Initialize before any document opens. Case and character classes come from
// the Windows-1252 tables of our own, so nothing here depends on the process
// locale and start-up installs none.
//
// What only the layers above can make (the platform's user liaison, the
// spelling underliner) comes through the protected hooks, which the program's
// application class overrides.
class QSAVApp : public QSApp {
public:
    QSAVApp();
    // Shuts the application down when that has not happened yet.
    ~QSAVApp() override;

    std::string GetDefaultFontName() override;
    std::uint32_t GetDataFileSignature() override;
    std::uint32_t GetAltDataFileSignature() override;
    // The text layer keeps captured copies of the desktop colours; a change
    // of the desktop theme reaches drawing only through this.
    void RefreshSystemColors() override;
    // Whether the arrow and paging keys behave as in a word processor; the
    // default before the preferences exist.
    virtual bool GetNavKeysMimicWord();

    // The core start-up, once.
    void Initialize();

    // None before start-up and after shut-down.
    QSAVAppPrefs* GetPrefs() const { return mPrefs.get(); }
    QSUserLiason* GetUserLiason() const { return mUserLiason.get(); }

    // The words of script shorthand the speller passes, in the order they are added.
    static const char* const kScriptAbbreviations[13];

protected:
    // The core start-up, the preferences read from the store, the user
    // liaison, the speller told the script abbreviations, the spelling
    // underliner; then, when the user dictionary cannot be used, one warning.
    void OnStartup() override;
    // The pooled text objects, the liaison and the preferences, then the core shut-down.
    void OnShutdown() override;

    // The platform's user liaison; none here.
    virtual std::unique_ptr<QSUserLiason> MakeUserLiason();
    // Makes the spelling underliner once per process; the spelling layer above does it.
    virtual void MakeSpellDrawer();
    // Deletes the pooled text objects that are not lent out, while the engine they
    // were made on still runs.
    virtual void ReleaseTextObjectPools();

private:
    void PrepareSpelling();
    void WarnWithoutUserDictionary();

    // Names the current editing window's notification centre, where a click
    // in a field reaches that window's focus; it outlives every window.
    std::unique_ptr<QSAVDocumentMessenger> mMessenger;
    std::unique_ptr<QSUserLiason> mUserLiason;
    std::unique_ptr<QSAVAppPrefs> mPrefs;
};

// The application object as the AV application; none when it is not one.
QSAVApp* GetAVApp();
