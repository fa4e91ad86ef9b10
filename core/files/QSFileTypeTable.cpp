// The file-type table: file kinds, their extensions and their four-character type codes.
#include "QSFileTypeTable.h"

namespace {

// Translates between file kinds, extensions and type codes. The rows of one constant array are
// loaded into four maps, one for each direction of lookup, when the table is first asked for.
// After that the table is only read, and the free functions at the end are shortcuts to the shared
// instance.
struct FileTypeRow {
    std::int32_t kind;
    const char* extension;
    const char* typeCode;
};

// Kinds, extensions and codes must each stay unique, since a repeated one would overwrite the
// earlier row's map entry. Codes shorter than four letters are padded with a space.
// kFileKindUnknown and kFileKindFolder have no row, so they yield an empty extension and an empty
// code.
const FileTypeRow kFileTypes[] = {
    {kFileKindAVDocument, "qvx", "XVpG"},
    {kFileKindAVTemplate, "qvxt", "XTpG"},
    {kFileKindOldAVDocument, "av", "AVpG"},
    {kFileKindQSR, "qsr", "QSpG"},
    {kFileKindQSS, "qss", "QSSc"},
    {kFileKindQST, "qst", "sDpG"},
    {kFileKindKey, "key", "KEY "},
    {kFileKindKTH, "kth", "KTH "},
    {kFileKindMainLexicon, "qsict", "DICT"},
    {kFileKindPhoneticLexicon, "phn", "PHON"},
    {kFileKindExtraLexicon, "lex", "LEX "},
    {kFileKindUserDictionary, "qsdct", "UDCT"},
    {kFileKindThesaurus, "ths", "THES"},
    {kFileKindFileConverter, "fcf", "FCF2"},
    {kFileKindRTF, "rtf", "RTF "},
    {kFileKindText, "txt", "TEXT"},
    {kFileKindHTML, "html", "MSIE"},
    {kFileKindSEX, "sex", "SCP2"},
    {kFileKindPDF, "pdf", "PDF "},
    {kFileKindSuitcase, "suit", "FFIL"},
};

} // namespace

QSFileTypeTable::QSFileTypeTable() {
    for (const FileTypeRow& row : kFileTypes) {
        const QSTypeCode code(row.typeCode);
        mKindOfExtension[row.extension] = row.kind;
        mExtensionOfKind[row.kind] = row.extension;
        mCodeOfKind[row.kind] = code;
        mKindOfCode[code] = row.kind;
    }
}

const QSFileTypeTable& QSFileTypeTable::Get() {
    // A local static is built once, on the first call, even when several threads arrive together.
    static const QSFileTypeTable table;
    return table;
}

std::int32_t QSFileTypeTable::KindForExtension(const std::string& extension) const {
    // Uses find because a default value would mislead: 0 is kFileKindAVDocument, not a sign of
    // failure. "pdf" gives kFileKindPDF, while "PDF" gives kFileKindUnknown.
    const auto found = mKindOfExtension.find(extension);
    return found == mKindOfExtension.end() ? kFileKindUnknown : found->second;
}

std::string QSFileTypeTable::ExtensionForKind(std::int32_t kind) const {
    const auto found = mExtensionOfKind.find(kind);
    return found == mExtensionOfKind.end() ? std::string() : found->second;
}

QSTypeCode QSFileTypeTable::TypeCodeForKind(std::int32_t kind) const {
    const auto found = mCodeOfKind.find(kind);
    return found == mCodeOfKind.end() ? QSTypeCode() : found->second;
}

std::int32_t QSFileTypeTable::KindForTypeCode(const QSTypeCode& code) const {
    // The key search relies on the ordering of QSTypeCode, as the map does.
    const auto found = mKindOfCode.find(code);
    return found == mKindOfCode.end() ? kFileKindUnknown : found->second;
}

std::int32_t GetFileKindForExtension(const std::string& extension) {
    return QSFileTypeTable::Get().KindForExtension(extension);
}

std::string GetExtensionForFileKind(std::int32_t kind) {
    return QSFileTypeTable::Get().ExtensionForKind(kind);
}

QSTypeCode GetTypeCodeForFileKind(std::int32_t kind) {
    return QSFileTypeTable::Get().TypeCodeForKind(kind);
}
