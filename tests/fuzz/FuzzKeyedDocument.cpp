// Fuzzes the styled-text engine's keyed-format reader, through which documents and clipboard scraps come in.
#include "FuzzSeeds.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeSelection.h"
#include "TeEmbeds.h"
#include "TeGlobals.h"
#include "TeMemoryFile.h"
#include "TeRuns.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Fonts are the Qt application's: the fuzzer and the seed program alike need one before the engine starts.
void startApplication()
{
    // Qt allows one application object at a time, so an existing one is kept. The arguments are
    // static because Qt holds on to them for as long as the application lives.
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz_KeyedDocument";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
}

struct Engine {
    TeMemPool pool{};
    TeGlobals globals{};

    Engine()
    {
        // Must precede the engine's initialisation. As documents are made through engine(), the
        // fuzzer and the seed writer both get their application here.
        startApplication();
        te_init_memory_pool(&pool, 0);
        te_init_globals(&globals, &pool);
        te_set_embed_callback(&globals, nullptr, nullptr);
    }
};

Engine& engine()
{
    static Engine e;
    return e;
}

TeMemHandle newDocument()
{
    // No window and no rectangle sets: these documents are only read, edited and saved.
    return te_new_document(&engine().globals, kTeDeviceGlobalsTarget, kTeNullHandle, kTeNullHandle, kTeNullHandle, 0);
}

std::string savedBytes(TeMemHandle document)
{
    // A failed save traps even for arbitrary input, because a document that was read must be
    // writable.
    TeMemoryFile file;
    if (te_test_save(document, file) != 0) {
        __builtin_trap();
    }
    return file.bytes;
}

// What was read is saved, read again and saved again: from the second round on nothing may change.
std::string readAndSave(const std::string& bytes, bool mustRead)
{
    const TeMemHandle document = newDocument();
    TeMemoryFile in{bytes};
    std::string out;
    // A refused read leaves the result empty, which the caller takes as the end of the matter.
    // With mustRead the bytes are our own output, so refusing them is a failure. The document is
    // disposed after either result.
    if (te_test_read(document, in) == 0) {
        out = savedBytes(document);
    } else if (mustRead) {
        __builtin_trap();
    }
    te_dispose_document(document);
    return out;
}

void insert(TeMemHandle document, const std::string& text)
{
    te_insert_text(document, text.data(), static_cast<std::int32_t>(text.size()), -1, kTeInsertPlain, 0, 0);
}

void styleRange(TeMemHandle document, std::int32_t begin, std::int32_t end, int style)
{
    TeDocument* d = te_lock_document(document);
    TeCharFormat format{};
    TeCharFormat mask{};
    format.styles[style] = 1;
    // The mask limits the change to this one style, so styles set earlier on the same text stay.
    mask.styles[style] = -1;
    const TeRange range{begin, end};
    te_set_char_format(d, &range, &format, &mask, 0);
    te_unlock_document(document);
}

void addLink(TeMemHandle document, std::int32_t begin, std::int32_t end, const std::string& name)
{
    TeDocument* d = te_lock_document(document);
    // The new span goes in front of the last record, which stays last. With one record present it
    // lands at index 0, and later calls add theirs after it, so links keep the order of the calls.
    const std::int32_t at = te_record_count(d->linkSources) - 1;
    auto* span = static_cast<TeLinkSpan*>(te_insert_records(d->linkSources, at, 1));
    te_unlock_memory(d->linkSources);
    *span = TeLinkSpan{};
    span->begin = begin;
    span->end = end;
    // Copies one byte less than the array holds. The span was cleared before, so a name that is
    // too long is cut and still ends in a null.
    std::strncpy(span->name, name.c_str(), sizeof span->name - 1);
    te_unlock_document(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string first = readAndSave(bytes, false);
    if (!first.empty()) {
        const std::string second = readAndSave(first, true);
        // The first save may differ from the input and the second from the first, since reading
        // can normalise what it gets. Only the second and third must match byte for byte.
        if (readAndSave(second, true) != second) {
            __builtin_trap();
        }
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const TeMemHandle empty = newDocument();
    seeds.Add("empty", savedBytes(empty));

    const TeMemHandle styled = newDocument();
    insert(styled, "INT. OFFICE - DAY\rA desk, a lamp.\rSHE\r(quietly)\rNot again.");
    // Offsets 0 to 17 cover the heading without its return, and 38 to 47 cover "(quietly)" with
    // its brackets.
    styleRange(styled, 0, 17, kTeStyleBold);
    styleRange(styled, 38, 47, kTeStyleItalic);
    addLink(styled, 18, 24, "desk");
    // An 80-character name tries the cutting in addLink.
    addLink(styled, 25, 32, std::string(80, 'L'));
    // Two separate ranges, the second of which overlaps both links.
    const TeRange ranges[] = {{2, 5}, {20, 30}};
    te_set_selection_list(styled, ranges, 2, 0, 0);
    seeds.Add("styled", savedBytes(styled));

    const TeMemHandle embedded = newDocument();
    insert(embedded, "Page  of 12");
    const char page[] = "page number";
    // Offset 5 lies between the two spaces after "Page". The embed takes one position there, which
    // the bold range 5 to 6 then covers. Its data is 12 bytes, counting the closing null.
    te_insert_embed(embedded, te_new_embed(&engine().pool, kTeEmbedAppData, page, sizeof page, 0, 0, 8, false), 5, 0,
                    nullptr, 8, 0);
    styleRange(embedded, 5, 6, kTeStyleBold);
    seeds.Add("embedded", savedBytes(embedded));

    const TeMemHandle longText = newDocument();
    std::string text;
    // 900 words of five characters and 23 returns, one at each multiple of 40, make 4523
    // characters.
    for (int i = 0; i < 900; ++i) {
        text += "word ";
        text += i % 40 == 0 ? "\r" : "";
    }
    insert(longText, text);
    TeDocument* d = te_lock_document(longText);
    // Called before saving, so that the seed holds the text as the balanced chunks divide it.
    te_balance_chunks(d);
    te_unlock_document(longText);
    seeds.Add("several chunks", savedBytes(longText));

    for (TeMemHandle h : {empty, styled, embedded, longText}) {
        te_dispose_document(h);
    }
}
