// The font substitution table: the installed font to use for each font name a document asks for, kept between runs as "FmaP".
#pragma once

#include "QSAbstractSingleton.h"
#include "QSFontSubstitutionStore.h"
#include "QSStreamObject.h"

#include <string>
#include <vector>

// One remembered substitution; stored as two plain strings, requested then substitute.
class QSFontMapObject : public QSStreamObject {
public:
    QSFontMapObject() = default;
    QSFontMapObject(const std::string& requested, const std::string& substitute);
    QSFontMapObject(const QSFontMapObject&) = default;
    QSFontMapObject& operator=(const QSFontMapObject&) = default;
    ~QSFontMapObject() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    const std::string& GetRequested() const { return mRequested; }
    const std::string& GetSubstitute() const { return mSubstitute; }

private:
    std::string mRequested;
    std::string mSubstitute;
};

// Only the first entry of a requested name counts. Drawing, measuring and
// paginating map names with MapFont, which never asks anybody: a font with no
// usable substitute is drawn in the default font. The user is asked, through
// MapFontAskingUser, only when a document is opened in an interactive run.
class QSFontMappingMgr : public QSStreamObject, public QSAbstractSingleton<QSFontMappingMgr> {
public:
    // The default table.
    QSFontMappingMgr();
    ~QSFontMappingMgr() override;

    static constexpr const char* kStoredTag = "FmaP";

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // The installed font to use for the name; never asks.
    virtual std::string MapFont(const std::string& requested);
    // The same, but a name with no usable substitute is put to the user once, and a
    // confirmed choice is remembered. Cancelling, or a run with nobody to ask, gives
    // the default font and remembers nothing.
    std::string MapFontAskingUser(const std::string& requested);
    // Asks about each distinct missing name of a document being opened.
    void AskForMissingFonts(const std::vector<std::string>& requestedNames);

    // Replaces the name by the first entry's substitute when that is installed;
    // removes the entry when it is not. Answers whether the name was replaced.
    bool FindSubstitute(std::string& name);
    // Shows the alternate-font dialog; false when there is nobody to ask or the user
    // cancelled, with chosen left alone.
    bool AskForSubstitute(const std::string& requested, std::string& chosen);
    // The font missing fonts are drawn in when nothing else is known.
    std::string GetDefaultSubstitute() const;

    void ResetToDefaults();
    // A store without the value leaves the table as it was.
    void LoadFromPreferences();
    void SaveToPreferences() const;

    const std::vector<QSFontMapObject>& GetTable() const { return mTable; }
    void AddSubstitution(const std::string& requested, const std::string& substitute);

protected:
    // Whether a family of exactly this name is installed.
    virtual bool IsFontInstalled(const std::string& name) const;

private:
    // The installed name itself, after the one alias that needs no table; empty when
    // neither the table nor the font list knows a usable name.
    std::string MapWithoutAsking(const std::string& requested);

    std::vector<QSFontMapObject> mTable;
};

// Lets the application object load the table at start-up and save it at shut-down.
class QSFontMappingStore : public QSFontSubstitutionStore {
public:
    ~QSFontMappingStore() override;
    void LoadFromPreferences() override;
    void SaveToPreferences() override;
};
