// The preference handle: forwards each typed call to the platform's implementation.
#include "QSPreference.h"

#include <cassert>

// Gives callers a small value-type handle and passes each of its calls on to a platform object.
// The constructor asks the factory singleton for that object, so the factory must exist before the
// first handle is made. From then on each read, write and existence test goes through Imp, which
// insists that the object is there. Copies of a handle work on the same object, and the last one
// to go deletes it.
QSPreferenceImp::~QSPreferenceImp() = default;

QSPreferencesFactory::~QSPreferencesFactory() = default;

QSPreference::QSPreference()
{
    QSPreferencesFactory* factory = QSPreferencesFactory::GetInstance();
    assert(factory && "the preferences factory is made at start-up");
    // The assert vanishes in release builds, so this test still guards the factory call; without a
    // factory the handle stays empty and its reads and writes must not be used.
    if (factory)
        mImp.reset(factory->NewPreference());
}

// Returns a non-const reference from a const method, which lets a const handle, even a temporary
// one, write as well as read.
QSPreferenceImp& QSPreference::Imp() const
{
    assert(mImp && "a preference handle needs its implementation");
    return *mImp;
}

// The reads return nothing, so the output tells a missing value from a stored one only if the
// caller's default differs; ask Exists when that matters.
void QSPreference::ReadString(const std::string& name, std::string& value) const { Imp().GetString(name, value); }
void QSPreference::ReadInt(const std::string& name, int& value) const { Imp().GetInteger(name, value); }
void QSPreference::ReadFont(const std::string& name, QSFontDesc& value) const { Imp().GetFont(name, value); }
void QSPreference::ReadRect(const std::string& name, QSRect& value) const { Imp().GetRect(name, value); }
void QSPreference::ReadColor(const std::string& name, QSColor& value) const { Imp().GetColor(name, value); }
void QSPreference::ReadBool(const std::string& name, bool& value) const { Imp().GetBoolean(name, value); }
void QSPreference::ReadFileSpec(const std::string& name, QSFileSpec& value) const { Imp().GetFileSpec(name, value); }

void QSPreference::ReadDirectorySpec(const std::string& name, QSDirectorySpec& value) const
{
    Imp().GetDirectorySpec(name, value);
}

bool QSPreference::Exists(const std::string& name) const { return Imp().Exists(name); }
void QSPreference::WriteInt(const std::string& name, int value) const { Imp().SetInteger(name, value); }
void QSPreference::WriteFont(const std::string& name, const QSFontDesc& value) const { Imp().SetFont(name, value); }
void QSPreference::WriteRect(const std::string& name, const QSRect& value) const { Imp().SetRect(name, value); }
void QSPreference::WriteColor(const std::string& name, const QSColor& value) const { Imp().SetColor(name, value); }
void QSPreference::WriteBool(const std::string& name, bool value) const { Imp().SetBoolean(name, value); }

void QSPreference::WriteFileSpec(const std::string& name, const QSFileSpec& value) const
{
    Imp().SetFileSpec(name, value);
}

void QSPreference::WriteDirectorySpec(const std::string& name, const QSDirectorySpec& value) const
{
    Imp().SetDirectorySpec(name, value);
}

void QSPreference::WriteString(const std::string& name, const std::string& value) const
{
    Imp().SetString(name, value);
}
