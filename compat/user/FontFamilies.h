// The font families installed on the desktop, as fontconfig knows them.
#pragma once

#include <string>
#include <vector>

namespace user {

// Family classes, as a Windows pitch-and-family byte holds them in its high half.
constexpr int FF_DONTCARE = 0x00;
constexpr int FF_ROMAN = 0x10;   // variable pitch with serifs
constexpr int FF_SWISS = 0x20;   // variable pitch without serifs
constexpr int FF_MODERN = 0x30;  // fixed pitch

struct FontFamilyInfo {
    std::string name;  // Windows-1252
    int pitchAndFamily = FF_DONTCARE;
};

// The family class of a family name: the faces scripts name and their metric twins by
// name (Courier New and Liberation Mono fixed pitch, Arial and Liberation Sans without
// serifs, Times New Roman and Liberation Serif with), any other fixed-pitch family
// FF_MODERN, the rest FF_DONTCARE.
int FamilyClassOf(const std::string& name);

// Every installed family once, in the font database's order. Names the code page
// cannot hold are left out: no document could name them.
std::vector<FontFamilyInfo> ListFontFamilies();

} // namespace user
