// Test fixture: a pool, the engine globals and documents with text put straight into their chunks.
#pragma once

#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeGlobals.h"
#include "TeMemory.h"
#include "TeRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

class TeEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        te_init_memory_pool(&pool, 0);
        bytesBeforeGlobals = pool.bytesInUse;
        te_init_globals(&globals, &pool);
        startBytes = pool.bytesInUse;
    }

    // The globals' own blocks grow with the documents (fonts made, chunks measured) and go with
    // the globals: once both are disposed, everything the documents made must be gone too.
    void TearDown() override
    {
        for (TeMemHandle h : documents) {
            te_dispose_document(h);
        }
        te_dispose_globals(&globals);
        // The handle table may have grown while many blocks lived at once; it stays until the pool goes.
        const std::int64_t table = std::int64_t{te_master_block_count(&pool) - 1} * kTeMasterBlockBytes;
        EXPECT_EQ(pool.bytesInUse - table, bytesBeforeGlobals) << "every block made for the documents and the globals is freed";
        te_dispose_all_memory(&pool);
    }

    TeMemHandle newDocument(std::uint32_t attributes = 0)
    {
        TeMemHandle h = te_new_document(&globals, kTeDeviceDefault, kTeNullHandle, kTeNullHandle, kTeNullHandle,
                                        attributes);
        documents.push_back(h);
        return h;
    }

    // Disposes a document before the test ends, so that long sequences keep the pool small.
    void dispose(TeMemHandle document)
    {
        documents.erase(std::remove(documents.begin(), documents.end(), document), documents.end());
        te_dispose_document(document);
    }

    // A document holding the text in its one chunk, every character in format 0.
    TeDocument* documentWithText(const std::string& text)
    {
        TeDocument* d = te_lock_document(newDocument());
        te_unlock_document(d->self);  // the record never moves: it is never purged or resized
        putText(d, text);
        return d;
    }

    static void putText(TeDocument* d, const std::string& text)
    {
        auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
        te_set_record_count(chunk->text, static_cast<std::int32_t>(text.size()));
        std::memcpy(te_record_pointer(chunk->text, 0, false), text.data(), text.size());
        chunk->end = static_cast<std::int32_t>(text.size());
        d->textLength = static_cast<std::int32_t>(text.size());
        auto* charRuns = static_cast<TeFormatRun*>(te_record_pointer(d->charRuns, 0, false));
        charRuns[te_record_count(d->charRuns) - 1].offset = d->textLength + 2;
        auto* paraRuns = static_cast<TeFormatRun*>(te_record_pointer(d->paraRuns, 0, false));
        paraRuns[te_record_count(d->paraRuns) - 1].offset = d->textLength + 2;
    }

    // Puts bytes into the text of the chunk holding the offset and moves the chunks after it, as an
    // insertion by the editing core begins; answers the chunk's index.
    static std::int32_t insertIntoChunk(TeDocument* d, std::int32_t at, const std::string& bytes)
    {
        const auto n = static_cast<std::int32_t>(bytes.size());
        std::int32_t index = 0;
        TeTextChunk* chunk = te_chunk_at_offset(d, at, &index, false, true);
        te_unlock_memory(d->chunks);
        auto* gap = static_cast<char*>(te_insert_records(chunk->text, at - chunk->begin, n));
        std::memcpy(gap, bytes.data(), bytes.size());
        te_unlock_memory(chunk->text);
        chunk->end += n;
        for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
            auto* later = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false));
            later->begin += n;
            later->end += n;
        }
        d->textLength += n;
        return index;
    }

    // Of runs that a deletion left at one offset, the last stays: its text is what follows; each
    // run dropped gives back its use.
    static void dropCollapsedRuns(TeDocument* d, TeMemHandle list, bool paragraphs)
    {
        for (std::int32_t i = 0; i + 2 < te_record_count(list);) {
            const auto* records = static_cast<const TeFormatRun*>(te_record_pointer(list, 0, false));
            if (records[i].offset == records[i + 1].offset) {
                paragraphs ? te_release_para_format(d, records[i].index) : te_release_char_format(d, records[i].index);
                te_delete_records(list, i, 1);
            } else {
                ++i;
            }
        }
    }

    // Runs as "offset:index" pairs, the sentinel included.
    static std::vector<std::pair<std::int32_t, int>> runs(TeMemHandle list)
    {
        std::vector<std::pair<std::int32_t, int>> out;
        const auto* records = static_cast<const TeFormatRun*>(te_record_pointer(list, 0, false));
        for (std::int32_t i = 0; i < te_record_count(list); ++i) {
            out.emplace_back(records[i].offset, records[i].index);
        }
        return out;
    }

    static std::string chunkText(TeDocument* d, std::int32_t index)
    {
        const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, index, false));
        const auto* bytes = static_cast<const char*>(te_record_pointer(chunk->text, 0, false));
        return std::string(bytes, static_cast<std::size_t>(te_record_count(chunk->text)));
    }

    // The text of every chunk, in order.
    static std::string allChunkText(TeDocument* d)
    {
        std::string all;
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            all += chunkText(d, i);
        }
        return all;
    }

    // Chunk invariants: in order, no gaps, first at 0, text blocks the size of their span.
    static void expectChunksCover(TeDocument* d)
    {
        const std::int32_t count = te_record_count(d->chunks);
        ASSERT_GE(count, 1);
        const auto* chunks = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
        EXPECT_EQ(chunks[0].begin, 0);
        EXPECT_EQ(chunks[count - 1].end, d->textLength);
        for (std::int32_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            if (i > 0) {
                EXPECT_EQ(chunks[i].begin, chunks[i - 1].end);
            }
            EXPECT_EQ(te_record_count(chunks[i].text), chunks[i].end - chunks[i].begin);
        }
    }

    TeMemPool pool{};
    TeGlobals globals{};
    std::int64_t bytesBeforeGlobals = 0;
    std::int64_t startBytes = 0;
    std::vector<TeMemHandle> documents;
};
