// Test fixture for the keyed file format: documents with metrics that do not depend on installed fonts,
// the items of a stored file taken apart and put together again, and a few content builders.
#pragma once

#include "TeKeyedPacking.h"
#include "TeMemoryFile.h"
#include "TeTestEngine.h"

#include "TeEmbeds.h"
#include "TeLinks.h"
#include "TeRectSet.h"

#include <cstring>
#include <string>
#include <vector>

// Builds documents with fixed measurements, stores them as strings of bytes and reads such strings
// back. The result of saved() can be split by items(), altered through find(), joined again by
// assemble() and handed to readInto(). Headers go through the engine's own encode and decode
// functions, so their layout is not described a second time here. Documents, links and packing
// blocks take their memory from the base fixture's pool, which SetUp() has to prepare first.
class TeKeyedTest : public TeEngineTest {
protected:
    // The length is not kept: assemble() derives it from data, so a test may resize data freely.
    struct Item {
        std::int16_t key;
        std::uint32_t value;
        std::string data;
    };

    void SetUp() override
    {
        TeEngineTest::SetUp();
        // Stored metrics must not depend on the fonts of the machine.
        globals.defaultCharFormat.hooks.formatSetup = fixedMetrics;
        globals.defaultDocHooks.fontSetup = nullptr;
        te_set_embed_callback(&globals, nullptr, nullptr);
        startBytes = pool.bytesInUse;  // the key-handler table lives as long as the globals
    }

    static std::int32_t fixedMetrics(TeDocument*, TeCharFormat* format, TeFontEntry*)
    {
        format->ascent = 10;
        format->descent = 3;
        format->leading = 0;
        format->metrics[kTeMetricWidth] = 7;
        return 0;
    }

    // The text straight into the chunk, with the link sentinels where an edit would have put them.
    static void putText(TeDocument* d, const std::string& text)
    {
        // The base call comes first because it sets textLength, from which the sentinel offset is
        // taken: 22 characters put both link sentinels at 24, as for the runs.
        TeEngineTest::putText(d, text);
        for (TeMemHandle list : {d->linkSources, d->linkTargets}) {
            auto* sentinel = static_cast<TeLinkSpan*>(te_record_pointer(list, te_record_count(list) - 1, false));
            sentinel->begin = sentinel->end = d->textLength + 2;
        }
    }

    TeDocument* documentWithText(const std::string& text)
    {
        TeDocument* d = te_lock_document(plainDocument());
        te_unlock_document(d->self);
        putText(d, text);
        return d;
    }

    // A document whose font 0 has a fixed name.
    TeMemHandle plainDocument()
    {
        TeMemHandle h = newDocument();
        TeDocument* d = te_lock_document(h);
        te_store_font_name(te_font_record(d, 0)->name, "Arial");
        te_unlock_document(h);
        return h;
    }

    // A small styled document: two paragraphs, a bold word and a centred paragraph.
    TeMemHandle styledDocument()
    {
        const TeMemHandle h = plainDocument();
        TeDocument* d = te_lock_document(h);
        putText(d, "Fade in.\rA quiet room.");
        makeBold(d, 0, 4);
        TeParaFormat para{};
        TeParaFormat paraMask{};
        para.alignment = 1;
        paraMask.alignment = -1;
        // Offset 9 is the A opening the second paragraph: eight characters and the return at 8
        // come before it.
        const TeRange second{9, 10};
        te_set_para_format(d, &second, &para, &paraMask, 0);
        te_unlock_document(h);
        return h;
    }

    std::string saved(TeMemHandle h)
    {
        TeMemoryFile file;
        EXPECT_EQ(te_test_save(h, file), 0);
        return file.bytes;
    }

    // The code is returned unchecked, so a test can expect a refusal of damaged bytes.
    std::uint16_t readInto(TeMemHandle h, const std::string& bytes)
    {
        TeMemoryFile file{bytes};
        return te_test_read(h, file);
    }

    static std::vector<Item> items(const std::string& bytes)
    {
        std::vector<Item> out;
        std::size_t at = 0;
        // Stops without an error at a tail too short for a header or at a header the decoder
        // refuses; those bytes are dropped.
        while (at + kTeItemHeaderBytes <= bytes.size()) {
            Item item{};
            std::uint32_t length = 0;
            if (!te_decode_item_header(bytes.data() + at, &item.key, &length, &item.value)) {
                break;
            }
            // A length reaching past the end gives shorter data, and the advanced position then
            // ends the loop.
            item.data = bytes.substr(at + kTeItemHeaderBytes, length);
            at += kTeItemHeaderBytes + length;
            out.push_back(item);
        }
        return out;
    }

    static std::string assemble(const std::vector<Item>& list)
    {
        std::string out;
        for (const Item& item : list) {
            char header[kTeItemHeaderBytes];
            te_encode_item_header(header, item.key, static_cast<std::uint32_t>(item.data.size()), item.value);
            out.append(header, kTeItemHeaderBytes);
            out += item.data;
        }
        return out;
    }

    // Answers the first match only. The pointer goes into the list, so it is lost when the vector
    // grows or erases.
    static Item* find(std::vector<Item>& list, std::int16_t key)
    {
        for (Item& item : list) {
            if (item.key == key) {
                return &item;
            }
        }
        return nullptr;
    }

    // Packed item data of 32-bit numbers.
    std::string packed(const std::vector<std::int32_t>& numbers, std::uint8_t tag = kTePack32)
    {
        // One-byte records, so that the record count at the end is the byte length.
        const TeMemHandle data = te_new_memory(&pool, 1, 0, 0, false);
        TePacker p{};
        te_pack_begin(&p, data);
        for (std::int32_t n : numbers) {
            te_pack_number(&p, tag, n);
        }
        // Finishing comes before the bytes are read, and the copy before the block is freed.
        te_pack_finish(&p);
        std::string out(static_cast<const char*>(te_record_pointer(data, 0, false)),
                        static_cast<std::size_t>(te_record_count(data)));
        te_dispose_memory(data);
        return out;
    }

    // Bold over [begin, end).
    static void makeBold(TeDocument* d, std::int32_t begin, std::int32_t end)
    {
        TeCharFormat format{};
        TeCharFormat mask{};
        format.styles[kTeStyleBold] = 1;
        mask.styles[kTeStyleBold] = -1;
        const TeRange range{begin, end};
        te_set_char_format(d, &range, &format, &mask, 0);
    }

    static void addLink(TeDocument* d, TeMemHandle list, std::int32_t begin, std::int32_t end, const std::string& name)
    {
        // Inserting before the last record keeps the sentinel at the end. Nothing is sorted, so
        // links stand in the order they are added.
        const std::int32_t at = te_record_count(list) - 1;
        auto* span = static_cast<TeLinkSpan*>(te_insert_records(list, at, 1));
        te_unlock_memory(list);
        *span = TeLinkSpan{};
        span->begin = begin;
        span->end = end;
        span->stateStyles[1] = 3;
        // 63 characters and the closing zero take 64 bytes; a name of 64 goes into its own block
        // of 65.
        if (name.size() < 64) {
            std::memcpy(span->name, name.c_str(), name.size() + 1);
        } else {
            const TeMemHandle h = te_new_memory_with_id(d->globals->pool, 1, static_cast<std::int32_t>(name.size()) + 1,
                                                        0, d->memoryId);
            std::memcpy(te_record_pointer(h, 0, false), name.c_str(), name.size() + 1);
            // Looked up again because the allocation above may have moved the list's records.
            static_cast<TeLinkSpan*>(te_record_pointer(list, at, false))->nameHandle = h;
        }
    }

    static std::string text(TeDocument* d) { return allChunkText(d); }
};
