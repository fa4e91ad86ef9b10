// Scraps built from paragraphs, as a copy of whole paragraphs makes them. Header only, for the
// tests and fuzz targets that link av/editing.
#pragma once

#include "QSAVDataItem.h"
#include "QSAVScrapText.h"

#include <string>
#include <vector>

namespace testsupport {

// A paragraph of a scrap; the tests' own paragraphs of the same members serve as well.
struct ScrapParagraph {
    std::string element;
    std::string text;
    bool sceneStart = false;
};

// One unstyled item a paragraph, in order, at the end of the scrap.
template <class Paragraphs>
void AppendParagraphs(QSAVScrapText& scrap, const Paragraphs& paragraphs)
{
    for (const auto& p : paragraphs)
        scrap.AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
}

// The paragraphs may be given as a braced list: ScrapOf({{"D", "text"}}).
template <class Paragraphs = std::vector<ScrapParagraph>>
QSAVScrapText ScrapOf(const Paragraphs& paragraphs, bool wholeParagraphs = false, bool onWordBoundaries = false)
{
    QSAVScrapText scrap;
    AppendParagraphs(scrap, paragraphs);
    scrap.SetPasteMode(wholeParagraphs);
    scrap.SetOnWordBoundaries(onWordBoundaries);
    return scrap;
}

} // namespace testsupport
