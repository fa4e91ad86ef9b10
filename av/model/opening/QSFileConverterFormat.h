// The fixed words of the File Converter interchange file, shared by its reader and its writer.
#pragma once

#include "QSFileTypeTable.h"
#include "QSTypeCode.h"

#include <cstdint>

// The file's first word: the type code of its file kind, "FCF2".
inline std::int32_t FileConverterTypeCode() { return GetTypeCodeForFileKind(kFileKindFileConverter).GetCode(); }

// The tag of a text record, "FTXT".
inline std::int32_t FileConverterTextTag() { return QSTypeCode("FTXT").GetCode(); }

// The header words after the type code.
inline constexpr std::int32_t kFileConverterHeaderWords[] = {1, 0, 0, 0};
