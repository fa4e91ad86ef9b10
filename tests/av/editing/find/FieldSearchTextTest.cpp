// The text a search reads from a real body field is the paragraph's part of what a text object loaded with the field shows.
#include "QSAVTextField.h"
#include "QSAVTextObjectLease.h"
#include "QSGlobalRangeSpecs.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

namespace {

using windowtest::WindowScript;

// The search once loaded a text object for every field it read; it now reads the paragraph's text, which
// must be what such an object shows of it, line breaks and Windows-1252 bytes included.
TEST(FieldSearchText, IsTheTextATextObjectShows)
{
    WindowScript s({{"V", "SCENE 1: THE HARBOUR \x96 DAWN", true},
                    {"C", "JO\xCBL"},
                    {"P", "softly"},
                    {"D", "We\x92ve moved more cargo\nthan in \x93three\x94 years.\tTabbed."},
                    {"D", ""},
                    {"V", std::string(700, 'x') + " end"}});
    int fields = 0;
    for (QSAVField* field = s.Field(0); field; field = field->GetNextField(), ++fields) {
        auto* text = dynamic_cast<QSAVTextField*>(field);
        ASSERT_NE(text, nullptr);
        QSAVTextObjectLease lease;
        text->LoadIntoTextObject(lease.Get());
        const std::string shown = lease->GetText(QSGlobalRangeSpecs::Document(), false, true);
        EXPECT_EQ(shown, text->GetFieldText()) << field->GetElementId();
        // The paragraph's own text, without what the element shows around it.
        EXPECT_EQ(text->GetSearchText(), field->GetText()) << field->GetElementId();
        EXPECT_NE(shown.find(text->GetSearchText()), std::string::npos) << field->GetElementId();
    }
    EXPECT_GE(fields, 6);
}

} // namespace
