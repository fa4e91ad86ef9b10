// The AV editor's shared vocabulary: element identifiers, format names, product and folder names, links.
#pragma once

#include <cstdint>
#include <string_view>

// Character arrays rather than std::string objects, so that static
// initialisers elsewhere can use them whatever the initialisation order.
inline constexpr const char kAVElementVideo[] = "V";
inline constexpr const char kAVElementCharacter[] = "C";
inline constexpr const char kAVElementParenthetical[] = "P";
inline constexpr const char kAVElementDialogue[] = "D";
inline constexpr const char kAVElementHeaderLabel[] = "QSHL";
inline constexpr const char kAVElementHeaderValue[] = "QSHV";
inline constexpr const char kAVElementHeader[] = "QSHDR";
inline constexpr const char kAVElementFooter[] = "QSFTR";

// Whether the element is one of a script's body paragraphs: video, character, parenthetical or dialogue.
inline bool IsAVBodyElement(std::string_view element)
{
    return element == kAVElementVideo || element == kAVElementCharacter || element == kAVElementParenthetical ||
           element == kAVElementDialogue;
}

inline constexpr const char kAVApplicationName[] = "Tavrin AV";
inline constexpr const char kAVDataFolderName[] = "Tavrin AV 2";
inline constexpr const char kAVTemplatesFolderName[] = "Templates";
inline constexpr const char kAVDefaultFontName[] = "Arial";
inline constexpr const char kAVDefaultTemplateName[] = "AV.qvxt";
inline constexpr const char kAVDocumentFileType[] = "QSAV";
// The root element of a script's file.
inline constexpr const char kAVDocumentRootElement[] = "AV";

inline constexpr const char kAVRadioFormatName[] = "Radio Format";
inline constexpr const char kAVTwoColumnFormatName[] = "Two-Column AV Format";
inline constexpr const char kAVLinearFormatName[] = "Linear Format";

// Settings of the installation; these are placeholders until it supplies its own.
inline constexpr const char kAVWebSiteLink[] = "https://tavrin.example/";
inline constexpr const char kAVKnowledgeBaseLink[] = "https://tavrin.example/support/";
inline constexpr const char kAVSupportMailLink[] = "mailto:support@tavrin.example";

// A quarter inch in points (0.25 x 72), a spacing of the page layout.
inline constexpr std::int32_t kAVQuarterInch = 18;
