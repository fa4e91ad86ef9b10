// Pictures of the program's resources, cached by resource id.
#include "QSPictureFactory.h"

namespace {

// Keeps two separate maps: the pictures a factory has made, and one program-wide table of
// replacement ids. GetPicture does not consult the table itself.
std::map<std::int32_t, std::int32_t>& Substitutions()
{
    static std::map<std::int32_t, std::int32_t> substitutions;
    return substitutions;
}

} // namespace

QSPicture::~QSPicture() = default;

QSPictureFactory::QSPictureFactory() = default;

QSPictureFactory::~QSPictureFactory() = default;

QSPicture* QSPictureFactory::GetPicture(std::int32_t id)
{
    auto found = mPictures.find(id);
    if (found == mPictures.end())
        found = mPictures.emplace(id, NewPicture(id)).first;
    // The factory keeps ownership, and no entry is ever removed, so the pointer stays good while
    // the factory lives.
    return found->second.get();
}

void SetResourceIdSubstitution(std::int32_t fromId, std::int32_t toId) { Substitutions()[fromId] = toId; }

std::int32_t LookUpSubstituteResource(std::int32_t id)
{
    // Just one step is followed: with 5 to 6 and 6 to 7 registered, 5 gives 6.
    const auto found = Substitutions().find(id);
    return found == Substitutions().end() ? id : found->second;
}

void ClearResourceIdSubstitutions() { Substitutions().clear(); }
