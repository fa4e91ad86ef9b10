// Preference values stored in the registry store under the application's preferences key.
#pragma once

#include "QSPreference.h"

#include <string>

// Texts, booleans ("true"/"false"), file and folder specs are string values;
// integers are 32-bit values; a rectangle is a sub-key named like the
// preference with "X Position", "Y Position", "Width" and "Height". Every call
// works on the store as it is on the disk and writes through at once. Nothing
// is reported: a getter that finds nothing usable leaves its output unchanged
// and a setter that cannot write leaves the store as it was.
class QWPreference : public QSPreferenceImp {
public:
    explicit QWPreference(const std::string& keyPath);
    ~QWPreference() override;

    void GetString(const std::string& name, std::string& value) override;
    void GetInteger(const std::string& name, int& value) override;
    void GetFont(const std::string& name, QSFontDesc& value) override;
    void GetRect(const std::string& name, QSRect& value) override;
    void GetColor(const std::string& name, QSColor& value) override;
    void GetBoolean(const std::string& name, bool& value) override;
    void GetFileSpec(const std::string& name, QSFileSpec& value) override;
    void GetDirectorySpec(const std::string& name, QSDirectorySpec& value) override;
    // True for a value of the name and for a sub-key of the name.
    bool Exists(const std::string& name) override;
    void SetInteger(const std::string& name, int value) override;
    void SetFont(const std::string& name, const QSFontDesc& value) override;
    void SetRect(const std::string& name, const QSRect& value) override;
    void SetColor(const std::string& name, const QSColor& value) override;
    void SetBoolean(const std::string& name, bool value) override;
    void SetFileSpec(const std::string& name, const QSFileSpec& value) override;
    void SetDirectorySpec(const std::string& name, const QSDirectorySpec& value) override;
    // Creates the preferences key when it is missing, so a first run keeps its settings.
    void SetString(const std::string& name, const std::string& value) override;

private:
    // The stored text of a string value; empty for a missing value or another type.
    std::string ReadPreferenceString(const std::string& name) const;
    std::string SubKey(const std::string& name) const;
};
