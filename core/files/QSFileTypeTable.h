// The file-type table: file kinds, their extensions and their four-character type codes.
#pragma once

#include "QSTypeCode.h"

#include <cstdint>
#include <map>
#include <string>

// The kinds of files the system knows. Kinds 5, 13 and 21 are not used.
enum QSFileKind : std::int32_t {
    kFileKindAVDocument = 0,
    kFileKindAVTemplate = 1,
    kFileKindOldAVDocument = 2,
    kFileKindQSR = 3,
    kFileKindQSS = 4,
    kFileKindQST = 6,
    kFileKindKey = 7,
    kFileKindKTH = 8,
    kFileKindMainLexicon = 9,
    kFileKindPhoneticLexicon = 10,
    kFileKindExtraLexicon = 11,
    kFileKindUserDictionary = 12,
    kFileKindThesaurus = 14,
    kFileKindFileConverter = 15,
    kFileKindRTF = 16,
    kFileKindText = 17,
    kFileKindHTML = 18,
    kFileKindSEX = 19,
    kFileKindPDF = 20,
    kFileKindSuitcase = 22,
    kFileKindUnknown = 23,
    kFileKindFolder = 24,
};

// One process-wide table, filled on first use.
class QSFileTypeTable {
public:
    static const QSFileTypeTable& Get();

    // Exact comparison: callers pass the extension in lower case, without the dot.
    std::int32_t KindForExtension(const std::string& extension) const;
    // Empty for a kind without an entry.
    std::string ExtensionForKind(std::int32_t kind) const;
    // An empty code for a kind without an entry.
    QSTypeCode TypeCodeForKind(std::int32_t kind) const;
    // kFileKindUnknown for a code the table lacks.
    std::int32_t KindForTypeCode(const QSTypeCode& code) const;

private:
    QSFileTypeTable();

    std::map<std::string, std::int32_t> mKindOfExtension;
    std::map<std::int32_t, std::string> mExtensionOfKind;
    std::map<std::int32_t, QSTypeCode> mCodeOfKind;
    std::map<QSTypeCode, std::int32_t> mKindOfCode;
};

std::int32_t GetFileKindForExtension(const std::string& extension);
std::string GetExtensionForFileKind(std::int32_t kind);
QSTypeCode GetTypeCodeForFileKind(std::int32_t kind);
