// The default font of the AV specifications and rules, and the substitution of stored font names.
#include "QSAVFontDefaults.h"

#include "QSFontDesc.h"
#include "QSFontMappingMgr.h"

namespace {

constexpr std::int32_t kDefaultFontSize = 12;

} // namespace

QSFontSpec MakeDefaultAVFontSpec()
{
    return QSFontSpec(QSFontDesc::DefaultFontName(), kDefaultFontSize, 0, QSColor::Black(), QSColor::White(), 0, 0);
}

std::string MapStoredFontName(const std::string& name)
{
    QSFontMappingMgr* mapper = QSFontMappingMgr::GetInstance();
    return mapper ? mapper->MapFont(name) : name;
}
