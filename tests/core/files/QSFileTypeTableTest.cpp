// File kinds, extensions and type codes.
#include "QSFileTypeTable.h"
#include "QSTypeCode.h"

#include <gtest/gtest.h>

// Checks the table that ties an extension, a kind number and a four-character type code together,
// and the packing of such codes into 32 bits. Each row is looked up from extension to kind, from
// kind to extension and code, and from code back to kind, so an entry that disagrees in one
// direction fails under its row's name.
TEST(QSFileTypeTable, ExtensionsAndKinds) {
    struct Row {
        const char* name;
        const char* extension;
        std::int32_t kind;
        const char* code;
    };
    const Row rows[] = {
        {"AV document", "qvx", 0, "XVpG"},
        {"template", "qvxt", 1, "XTpG"},
        {"older binary document", "av", 2, "AVpG"},
        {"code with a blank", "key", 7, "KEY "},
        {"user dictionary", "qsdct", 12, "UDCT"},
        {"thesaurus", "ths", 14, "THES"},
        {"File Converter", "fcf", 15, "FCF2"},
        {"plain text", "txt", 17, "TEXT"},
        {"suitcase", "suit", 22, "FFIL"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetFileKindForExtension(r.extension), r.kind);
        EXPECT_EQ(GetExtensionForFileKind(r.kind), r.extension);
        EXPECT_EQ(GetTypeCodeForFileKind(r.kind).GetText(), r.code);
        EXPECT_EQ(QSFileTypeTable::Get().KindForTypeCode(QSTypeCode(std::string(r.code))), r.kind);
    }
}

TEST(QSFileTypeTable, UnknownExtensionsAreKind23) {
    // The lookup compares exactly: upper case, a leading dot and a trailing blank all miss, so a
    // caller must strip and lower-case the extension first.
    for (const char* extension : {"QVX", "doc", "", ".qvx", "qvx "}) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(GetFileKindForExtension(extension), kFileKindUnknown);
    }
}

TEST(QSTypeCode, PackingAndEquality) {
    struct Row {
        const char* name;
        QSTypeCode code;
        std::int32_t want;
    };
    // Characters fill the number from the top byte down: AB becomes 0x41, 0x42 and two blanks of
    // 0x20, so 0x41422020. The literal for the high byte is split because the hex escape would
    // otherwise take in the A, B and C after it.
    const Row rows[] = {
        {"four characters, first most significant", GetTypeCodeForFileKind(15), 0x46434632},
        {"two characters padded with blanks", QSTypeCode(std::string("AB")), 0x41422020},
        {"longer text keeps four", QSTypeCode(std::string("TEXTS")), 0x54455854},
        {"made from a number", QSTypeCode(7), 7},
        {"high byte set", QSTypeCode(std::string("\xFF" "ABC")), static_cast<std::int32_t>(0xFF414243u)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.code.GetCode(), r.want);
    }
    EXPECT_TRUE(QSTypeCode(std::string("TEXT")).Equals(QSTypeCode(std::string("TEXT"))));
    EXPECT_FALSE(QSTypeCode(std::string("TEXT")).Equals(QSTypeCode(0x54455854))) << "texts differ";
}
