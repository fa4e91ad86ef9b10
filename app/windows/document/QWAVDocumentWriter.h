// Writes a script's XML to a file in pieces as it is printed, never whole in memory.
#pragma once

#include <cstdint>
#include <functional>

class QSAVDocument;

// A 300-page script prints to some 9 MB. Collected in one buffer, that is
// memory the process touches for the first time on its first save (one page
// fault a page) and holds beside the document; handed on in the printer's
// pieces, the same bytes cost neither.
class QWAVDocumentWriter {
public:
    // Receives each piece in order; throws to stop the writing.
    using Output = std::function<void(const void* bytes, std::int32_t count)>;

    // The document as the "AV" XML file, in pieces to the output. What the
    // output or the printer throws reaches the caller; the pieces already
    // handed on are then a broken file, which the caller discards. A file
    // larger than a script's file may be throws the limit's refusal
    // (QSAVScriptTooLarge::CheckSave) before anything is handed on.
    static void Write(QSAVDocument& document, const Output& output);
};
