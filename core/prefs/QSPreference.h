// Single named preference values (texts, numbers, flags, rectangles, colours, fonts, file and folder specs).
#pragma once

#include "QSAbstractSingleton.h"
#include "QSGenericRect.h"

#include <memory>
#include <string>

class QSColor;
class QSDirectorySpec;
class QSFileSpec;
class QSFontDesc;

// The platform's store of preference values under the application's
// preferences key. Getters leave their output unchanged when nothing usable is
// stored, so callers set the built-in default before reading.
class QSPreferenceImp {
public:
    explicit QSPreferenceImp(const std::string& keyPath) : mKeyPath(keyPath) {}
    QSPreferenceImp(const QSPreferenceImp&) = delete;
    QSPreferenceImp& operator=(const QSPreferenceImp&) = delete;
    virtual ~QSPreferenceImp();

    virtual void GetString(const std::string& name, std::string& value) = 0;
    virtual void GetInteger(const std::string& name, int& value) = 0;
    virtual void GetFont(const std::string& name, QSFontDesc& value) = 0;
    virtual void GetRect(const std::string& name, QSRect& value) = 0;
    virtual void GetColor(const std::string& name, QSColor& value) = 0;
    virtual void GetBoolean(const std::string& name, bool& value) = 0;
    virtual void GetFileSpec(const std::string& name, QSFileSpec& value) = 0;
    virtual void GetDirectorySpec(const std::string& name, QSDirectorySpec& value) = 0;
    virtual bool Exists(const std::string& name) = 0;
    virtual void SetInteger(const std::string& name, int value) = 0;
    virtual void SetFont(const std::string& name, const QSFontDesc& value) = 0;
    virtual void SetRect(const std::string& name, const QSRect& value) = 0;
    virtual void SetColor(const std::string& name, const QSColor& value) = 0;
    virtual void SetBoolean(const std::string& name, bool value) = 0;
    virtual void SetFileSpec(const std::string& name, const QSFileSpec& value) = 0;
    virtual void SetDirectorySpec(const std::string& name, const QSDirectorySpec& value) = 0;
    virtual void SetString(const std::string& name, const std::string& value) = 0;

    const std::string& GetKeyPath() const { return mKeyPath; }

private:
    std::string mKeyPath;
};

// Made by the platform layer before the main work starts.
class QSPreferencesFactory : public QSAbstractSingleton<QSPreferencesFactory> {
public:
    ~QSPreferencesFactory() override;

    // A new implementation on the application's preferences key, owned by the caller.
    virtual QSPreferenceImp* NewPreference() = 0;
    virtual std::string GetPreferencesKeyPath() = 0;
};

// A handle over a preference implementation; copies share it.
class QSPreference {
public:
    QSPreference();

    void ReadString(const std::string& name, std::string& value) const;
    void ReadInt(const std::string& name, int& value) const;
    void ReadFont(const std::string& name, QSFontDesc& value) const;
    void ReadRect(const std::string& name, QSRect& value) const;
    void ReadColor(const std::string& name, QSColor& value) const;
    void ReadBool(const std::string& name, bool& value) const;
    void ReadFileSpec(const std::string& name, QSFileSpec& value) const;
    void ReadDirectorySpec(const std::string& name, QSDirectorySpec& value) const;
    bool Exists(const std::string& name) const;
    void WriteInt(const std::string& name, int value) const;
    void WriteFont(const std::string& name, const QSFontDesc& value) const;
    void WriteRect(const std::string& name, const QSRect& value) const;
    void WriteColor(const std::string& name, const QSColor& value) const;
    void WriteBool(const std::string& name, bool value) const;
    void WriteFileSpec(const std::string& name, const QSFileSpec& value) const;
    void WriteDirectorySpec(const std::string& name, const QSDirectorySpec& value) const;
    void WriteString(const std::string& name, const std::string& value) const;

private:
    QSPreferenceImp& Imp() const;

    std::shared_ptr<QSPreferenceImp> mImp;
};
