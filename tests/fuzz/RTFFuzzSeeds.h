// The starting corpus of the RTF fuzz targets: the program's own RTF exports and small files in the shapes word processors write.
#pragma once

#include "FuzzSeeds.h"
#include "QSAVDataMgr.h"
#include "QSAVRTFExport.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "StoredBytes.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Builds starting inputs for RTF fuzzing from two sources: scripts run through the exporter in
// memory, and RTF written by hand. ExportedRTF turns type and text pairs into data items, exports
// them and returns the bytes. AddRTFSeeds calls it with differing scripts and options, then adds
// the literals. An export that reports nothing written aborts, so a failed one cannot pass as a
// seed.
inline std::string ExportedRTF(const std::vector<std::pair<std::string, std::string>>& script,
                               const QSAVRTFExportOptions& options)
{
    QSAVDataMgr data;
    for (const auto& [type, text] : script)
        data.AppendItem(QSAVDataItem(type, text));
    QSMemObject memory;
    QSOTextStream out(memory);
    if (!QSAVRTFExport(data, out, options).Export().written)
        std::abort();
    return testsupport::Contents(memory);
}

inline void AddRTFSeeds(FuzzSeeds& seeds)
{
    // A detailed header with an empty entry and an odd row, every body element, texts with escapes.
    const std::vector<std::pair<std::string, std::string>> script = {
        {"QSHDR", "Header"}, {"QSFTR", ""},       {"QSHL", "Client:"}, {"QSHV", "Acme {Films}"},
        {"QSHL", "Date:"},   {"QSHV", ""},        {"QSHL", "Writer:"}, {"V", "wide shot"},
        {"C", "john"},       {"P", "softly"},     {"D", "It\x92s \\ caf\xE9\nnow."},
        {"V", "close-up"},   {"D", "Hi."},        {"C", "mary"},       {"D", "Bye."},
    };
    seeds.Add("export-three-columns", ExportedRTF(script, {false, false}));
    seeds.Add("export-two-columns-header", ExportedRTF(script, {true, true}));
    // Even with no items the export has to report itself written, or making the seeds aborts here.
    seeds.Add("export-empty", ExportedRTF({}, {false, true}));
    // Labels as a new script stores them, without colons, and a blank header row.
    seeds.Add("export-header-as-stored",
              ExportedRTF({{"QSHL", "Agency"}, {"QSHV", "Acme"}, {"QSHL", "Writer"}, {"QSHV", ""}, {"QSHL", ""},
                           {"QSHV", ""}, {"QSHL", ""}, {"QSHV", ""}, {"V", "shot"}, {"D", "Hi."}},
                          {false, true}));
    seeds.Add("paragraphs", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                            "\\pard JOHN:\\par (softly)\\par Hello\\line there\\tab x\\par VIDEO\\par}");
    seeds.Add("escapes", "{\\rtf1\\ansi\\uc1 caf\\u233\\'e9 \\'93q\\'94 \\lquote a\\rquote \\u8230?"
                         "{\\uc2\\u8220\\'93\\'93}\\u-10179?\\u-8704?\\~\\_\\-\\\\\\{\\}\\par}");
    // Cell counts vary on purpose: the first row declares two cell edges but holds four cells,
    // later ones hold two, five or six, one is all empty, and a nested group has a row without
    // cells.
    seeds.Add("tables", "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default;}}"
                        "\\trowd\\cellx100\\cellx200\\pard\\intbl Date:\\cell 1 May\\cell Client:\\cell Acme\\cell\\row"
                        "\\trowd a\\par b\\cell c\\cell{\\trowd\\row}\\pard Tail\\par"
                        "\\trowd a\\cell b\\cell c\\cell d\\cell e\\cell\\row\\trowd f\\cell g\\cell h\\cell i\\cell j\\cell\\row"
                        "\\trowd \\cell\\cell\\cell\\cell\\cell\\row\\trowd x\\cell y\\cell z\\cell w\\cell v\\cell u\\cell\\row}");
    // The \} inside the picture is an escaped brace, so the group ends at the brace after it. A
    // backslash before a newline means \par.
    seeds.Add("skipped", "{\\rtf1{\\info{\\author A}}{\\*\\generator W;}{\\pict\\pngblip 0a\\}}"
                         "{\\headerr H}{\\footer F}{\\field{\\*\\fldinst X}{\\fldrslt Link}}\\\n}");
}
