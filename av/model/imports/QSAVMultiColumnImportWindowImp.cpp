// The column-mapping window of the RTF import as the platform shows it, and the factory that makes it.
#include "QSAVMultiColumnImportWindowImp.h"

namespace {

// Ten columns mapped to video until a row says how many there are.
constexpr std::size_t kInitialColumns = 10;

} // namespace

QSAVMultiColumnImportWindowImp::QSAVMultiColumnImportWindowImp() : mMapping(kInitialColumns, "V") {}

QSAVMultiColumnImportWindowImp::~QSAVMultiColumnImportWindowImp() = default;

void QSAVMultiColumnImportWindowImp::SetRow(const std::vector<std::string>& cells)
{
    mCells = cells;
    mMapping.resize(cells.size());
}

QSAVMultiColumnImportWindowFactory::~QSAVMultiColumnImportWindowFactory() = default;
