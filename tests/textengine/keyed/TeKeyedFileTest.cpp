// Tests of the keyed file format: stored bytes, round trips, damaged input and the repairs of reading.
#include "TeKeyedFixture.h"
#include "FileBytes.h"
#include "TeKeyedRecords.h"
#include "TeLayoutAndFormatFlags.h"

#include <cstring>
#include <random>

namespace {

// Documents are saved to the keyed format, the stored bytes are taken apart into items or edited,
// and the result is read back into another document. An item has a key, a value that is often a
// record count, and packed data; items() splits the bytes and assemble() joins an edited list
// again. Some tests compare the bytes with stored fixtures, others check that reading gives back
// the same document. The rest feed damaged input, which must either be refused with the target's
// saved bytes unchanged, or be repaired to a document that meets the usual rules for chunks and
// runs.
std::string fixturePath(const char* name)
{
    return std::string(TAVRIN_SOURCE_DIR) + "/tests/textengine/data/" + name;
}

// The fixtures hold control bytes and bare carriage returns and are compared byte for byte, so
// they must be kept as binary files.
std::string fixture(const char* name)
{
    return testsupport::ReadAll(fixturePath(name));
}

class TeKeyedFileTest : public TeKeyedTest {
protected:
    // The list with the document's second attribute word replaced.
    void setSecondAttributes(std::vector<Item>& list, std::uint32_t word)
    {
        Item* info = find(list, kTeKeyDocument);
        TeUnpacker u{};
        te_unpack_begin(&u, info->data.data(), static_cast<std::int32_t>(info->data.size()));
        std::vector<std::int32_t> head;
        // Numbers are packed as text of varying length, so the word cannot be overwritten in
        // place. The first four are unpacked, the last of them replaced, and all four packed
        // again.
        for (int i = 0; i < 4; ++i) {
            head.push_back(te_unpack_number(&u));
        }
        head[3] = static_cast<std::int32_t>(word);
        std::string packedHead = packed(head);
        // packed() closes its data with the end byte 0x03, which must go because the rest of the
        // item follows.
        packedHead.pop_back();
        info->data = packedHead + info->data.substr(static_cast<std::size_t>(u.consumed));
    }
};

TEST_F(TeKeyedFileTest, EmptyDocumentIsStoredByteForByte)
{
    const std::string bytes = saved(plainDocument());
    const std::vector<Item> list = items(bytes);
    std::vector<std::int16_t> keys;
    for (const Item& item : list) {
        keys.push_back(item.key);
    }
    EXPECT_EQ(keys, (std::vector<std::int16_t>{-1, 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 19, 296, 297, -2}))
        << "no text item for the empty chunk, nothing for empty lists";
    // An item starts with 20 hex digits, four for the key, eight for the data length and eight for
    // the value, followed here by six bytes of data. FFFF is key -1 and FFFE below is key -2. The
    // literal is split after \x01 because the escape would otherwise take in the digits that
    // follow.
    EXPECT_EQ(bytes.substr(0, 26), std::string("FFFF0000000600020001\x01" "77AA\x03", 26));
    EXPECT_EQ(bytes.substr(bytes.size() - 26), std::string("FFFE0000000600020001\x01" "77AA\x03", 26));
    // The cast only lets find() take the list; nothing is changed through it.
    EXPECT_EQ(find(const_cast<std::vector<Item>&>(list), 12)->value, 1u) << "the caret is one selection end";
    EXPECT_EQ(find(const_cast<std::vector<Item>&>(list), 4)->value, 2u) << "run 0 and the sentinel";
    EXPECT_EQ(bytes, fixture("EmptyDocument.keyed"));
}

TEST_F(TeKeyedFileTest, SmallStyledDocumentIsStoredByteForByte)
{
    const TeMemHandle h = styledDocument();
    const std::string bytes = saved(h);
    std::vector<Item> list = items(bytes);
    ASSERT_NE(find(list, 2), nullptr);
    // Text is stored as a zero byte, its length in hex, a comma, the characters and the end byte.
    // Hex 16 is 22 characters, which makes 27 bytes. The length is passed because the leading zero
    // would otherwise end the string at once.
    EXPECT_EQ(find(list, 2)->data, std::string("\x00" "16,Fade in.\rA quiet room.\x03", 27));
    EXPECT_EQ(find(list, 6)->value, 2u) << "plain and bold";
    EXPECT_EQ(find(list, 7)->value, 2u) << "left and centred";
    EXPECT_EQ(bytes, fixture("StyledDocument.keyed"));
}

TEST_F(TeKeyedFileTest, ReadingGivesBackTextFormatsAndSelection)
{
    const TeMemHandle h = styledDocument();
    TeDocument* d = te_lock_document(h);
    auto* ends = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
    ends[0].offset = 5;
    ends[1].offset = 12;
    d->selectedRanges = 1;
    te_unlock_document(h);
    const std::string bytes = saved(h);

    const TeMemHandle back = plainDocument();
    ASSERT_EQ(readInto(back, bytes), 0);
    TeDocument* b = te_lock_document(back);
    EXPECT_EQ(text(b), "Fade in.\rA quiet room.");
    EXPECT_EQ(b->textLength, 22);
    expectChunksCover(b);
    EXPECT_EQ(runs(b->charRuns), runs(d->charRuns));
    EXPECT_EQ(runs(b->paraRuns), runs(d->paraRuns));
    EXPECT_EQ(te_char_format_record(b, runs(b->charRuns)[0].second)->styles[kTeStyleBold], 1);
    EXPECT_EQ(te_para_format_record(b, runs(b->paraRuns)[1].second)->alignment, 1);
    EXPECT_EQ(b->selectedRanges, 1);
    EXPECT_EQ(te_record_count(b->selectionEnds), 4) << "the stored two and two more";
    const auto* got = static_cast<const TeSelectionEnd*>(te_record_pointer(b->selectionEnds, 0, false));
    EXPECT_EQ(got[0].offset, 5);
    EXPECT_EQ(got[1].offset, 12);
    EXPECT_TRUE(got[0].flags & kTeEndRecompute) << "geometry is worked out again";
    for (std::int32_t i = 0; i < te_record_count(b->charFormats); ++i) {
        const TeCharFormat* f = te_char_format_record(b, i);
        std::int32_t uses = 0;
        // Works out the uses a format should have: one for each run that names it, less the
        // sentinel, plus one if it is the insertion format. A format named by one run and by the
        // sentinel counts 2 less 1, so 1.
        for (const auto& run : runs(b->charRuns)) {
            uses += run.second == i;
        }
        uses -= runs(b->charRuns).back().second == i;  // the sentinel holds no use
        uses += b->insertionFormat == i;
        EXPECT_EQ(f->useCount, uses) << "use counts come from the runs, not from the file";
    }
    te_unlock_document(back);
    te_unlock_document(h);
}

TEST_F(TeKeyedFileTest, CaretAloneReadsAsThreeEnds)
{
    const std::string bytes = saved(plainDocument());
    const TeMemHandle back = plainDocument();
    ASSERT_EQ(readInto(back, bytes), 0);
    TeDocument* b = te_lock_document(back);
    // The file holds a single end for a caret, and reading adds two more, just as it makes four of
    // the two ends of a selected range.
    EXPECT_EQ(te_record_count(b->selectionEnds), 3);
    EXPECT_EQ(b->selectedRanges, 0);
    te_unlock_document(back);
}

// Random documents: what is read writes back the same, and the second round changes nothing more.
TEST_F(TeKeyedFileTest, RandomDocumentsSurviveWriteAndRead)
{
    // The fixed seed gives the same documents on each run, so the traced round number is enough to
    // find a failing one again.
    std::mt19937 random(20261214);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const TeMemHandle h = plainDocument();
        TeDocument* d = te_lock_document(h);
        std::string content;
        const int length = static_cast<int>(random() % 9000);
        for (int i = 0; i < length; ++i) {
            content += random() % 13 == 0 ? '\r' : static_cast<char>('a' + random() % 26);
        }
        putText(d, content);
        te_balance_chunks(d);
        // The check on the length keeps the remainder below from dividing by zero, since a length
        // of 0 can come up.
        for (int i = 0; i < 6 && length > 2; ++i) {
            const std::int32_t a = static_cast<std::int32_t>(random() % length);
            // With a below the length, b lies between a + 1 and the length, so the range holds at
            // least one character and stays in the text.
            const std::int32_t b = a + 1 + static_cast<std::int32_t>(random() % (length - a));
            makeBold(d, a, std::min<std::int32_t>(b, length));
        }
        // The links and the marked range reach up to offset 9 and need a text longer than that.
        if (length > 10) {
            // The name is either 70 or 10 characters long, so that both long and short names make
            // the trip.
            addLink(d, d->linkSources, 2, 5, std::string(random() % 2 ? 70 : 10, 'n'));
            addLink(d, d->linkTargets, 6, 9, "target");
            d->markedRanges = te_new_memory_with_id(&pool, sizeof(TeRange), 1, 4, d->memoryId);
            *static_cast<TeRange*>(te_record_pointer(d->markedRanges, 0, false)) = TeRange{1, 7};
        }
        TeLayoutInfo layout{};
        te_get_layout_info(h, &layout);
        layout.charsPerLine = static_cast<std::int32_t>(random() % 80);
        layout.widows = 2;
        layout.pairs[3][1] = -static_cast<std::int32_t>(random());
        layout.bytes2[1] = 200;
        te_set_layout_info(h, &layout, false, 0);
        const TeRect page{0, 0, 720, 540};
        TeRectSet pageShape = te_new_rect_set(&pool, &page);
        te_set_areas(h, kTeNullHandle, pageShape, kTeNullHandle);
        // The shape is disposed of before the document is saved, so the page area found after
        // reading shows that the document kept a copy of its own.
        te_dispose_rect_set(pageShape);
        te_unlock_document(h);

        const std::string first = saved(h);
        const TeMemHandle back = plainDocument();
        ASSERT_EQ(readInto(back, first), 0);
        // The text and formats are compared with the original further down; here the second saving
        // is what the third must repeat.
        const std::string second = saved(back);
        const TeMemHandle again = plainDocument();
        ASSERT_EQ(readInto(again, second), 0);
        EXPECT_EQ(saved(again), second);

        TeDocument* b = te_lock_document(back);
        d = te_lock_document(h);
        EXPECT_EQ(text(b), content);
        expectChunksCover(b);
        EXPECT_EQ(runs(b->charRuns), runs(d->charRuns));
        EXPECT_EQ(te_record_count(b->linkSources), te_record_count(d->linkSources));
        // The last record of a link list is a sentinel, so a link exists only when there are two
        // records or more.
        if (te_record_count(b->linkSources) > 1) {
            EXPECT_STREQ(te_link_name(static_cast<TeLinkSpan*>(te_record_pointer(b->linkSources, 0, false))),
                         te_link_name(static_cast<TeLinkSpan*>(te_record_pointer(d->linkSources, 0, false))));
        }
        EXPECT_EQ(b->layout.charsPerLine, layout.charsPerLine);
        EXPECT_EQ(b->layout.pairs[3][1], layout.pairs[3][1]);
        EXPECT_EQ(b->layout.bytes2[1], 200);
        TeRect bounds{};
        te_rect_set_bounds(b->pageArea, &bounds);
        EXPECT_EQ(bounds.bottom, 720);
        te_unlock_document(h);
        te_unlock_document(back);
        // Each round's documents go: the pool's slot tables would otherwise grow past the fixture's count.
        for (TeMemHandle each : documents) {
            te_dispose_document(each);
        }
        // The handles are disposed of by now and must not stay in the fixture's list.
        documents.clear();
    }
}

// Every damaged file fails with the bad-file code and leaves the document exactly as it was.
TEST_F(TeKeyedFileTest, DamagedFilesFailAndChangeNothing)
{
    const TeMemHandle model = styledDocument();
    const std::string good = saved(model);
    // Each row starts from a fresh split of the same good bytes and makes one change, so a refusal
    // can be put down to that change.
    auto edited = [&](auto change) {
        std::vector<Item> list = items(good);
        change(list);
        return assemble(list);
    };
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The cuts follow the item layout. Both the first item and the terminator take 26 bytes, 20 of
    // header and 6 of data. Keeping 26 + 10 stops half-way through the second header, and dropping
    // 6 + 10 leaves 10 characters of the terminator's header.
    const Row rows[] = {
        {"empty input", ""},
        {"first item has key 1", edited([](std::vector<Item>& l) { l.erase(l.begin(), l.begin() + 2); })},
        {"signature number wrong", edited([](std::vector<Item>& l) { l[0].data = "\x01" "77AB\x03"; })},
        {"lower-case header", "ffff0000000600020001\x01" "77AA\x03" + good.substr(26)},
        {"item longer than the file", good.substr(0, 4) + "7FFFFFFF" + good.substr(12)},
        {"header cut short", good.substr(0, 26 + 10)},
        {"no terminator", good.substr(0, good.size() - 26)},
        {"terminator cut short", good.substr(0, good.size() - 6 - 10)},
        {"chunk text shorter than its span",
         edited([](std::vector<Item>& l) { find(l, 2)->data = std::string("\x00" "4,Fade\x03", 8); })},
        {"chunk count beyond the data", edited([](std::vector<Item>& l) { find(l, 1)->value = 0x7FFFFFFF; })},
        {"run count beyond the data", edited([](std::vector<Item>& l) { find(l, 4)->value = 0x1000000; })},
        {"runs without their sentinel", edited([&](std::vector<Item>& l) {
             // A run list needs at least run 0 and a sentinel after the text; this one has just
             // the first.
             find(l, 4)->value = 1;
             find(l, 4)->data = packed({0});
         })},
        {"too little data for the formats", edited([](std::vector<Item>& l) { find(l, 6)->value = 1000; })},
        {"text block overruns its item",
         edited([](std::vector<Item>& l) { find(l, 2)->data = std::string("\x00" "FFFF,Fade\x03", 11); })},
        {"negative selection count", edited([](std::vector<Item>& l) { find(l, 12)->value = 0x80000000u; })},
        {"number text beyond 32 bits",
         edited([](std::vector<Item>& l) { find(l, 0)->data = std::string("\x02" "123456789ABC\x03", 14); })},
        {"tab count beyond the data (fuzzing: a read that never ended)", edited([&](std::vector<Item>& l) {
             // 29 zeros come before the tab count, which is the thirtieth number of the paragraph
             // format. The huge count must be refused before anything is read or reserved for it.
             std::vector<std::int32_t> numbers(29, 0);
             numbers.push_back(0x7FFFFFFF);
             std::string data = packed(numbers);
             // The end byte goes so that a text block can follow the numbers in the same item.
             data.pop_back();
             find(l, 7)->value = 1;
             find(l, 7)->data = data + std::string("\x00" "1,x\x03", 5);
         })},
        {"chunk too long for line marks", edited([&](std::vector<Item>& l) {
             std::vector<std::int32_t> record(24, 0);
             // Hex 9C40 below is the same 40000, and the text has that many characters. Span and
             // text agree, so nothing but the chunk's size can be the cause of the refusal.
             record[1] = 40000;
             find(l, 1)->data = packed(record);
             // The zero byte is added as a character, since a literal beginning with it would be
             // taken as empty.
             find(l, 2)->data = std::string(1, '\0') + "9C40," + std::string(40000, 'x') + "\x03";
         })},
        // Fuzzing: refused reads whose half-read runs and chunks did not agree; disposing of them never ended.
        {"refused with runs past its chunks (1)", fixture("RefusedRunsLoop1.keyed")},
        {"refused with runs past its chunks (2)", fixture("RefusedRunsLoop2.keyed")},
    };
    // One target serves all the rows, so a change left behind by a refused read would also show in
    // the rows after it.
    const TeMemHandle target = styledDocument();
    const std::string before = saved(target);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(readInto(target, r.bytes), kTeBadFile);
        // Saving again and comparing the bytes covers whatever the format stores, not just a few
        // chosen fields.
        EXPECT_EQ(saved(target), before);
    }
}

// A read that fails half-way disposes what it read so far, and runs that ask for messages hear of it
// with their text. A chunk text given for chunk 1024 and the chunk records given again leave chunks
// whose spans neither follow one another nor match their text: the disposal still ends, telling
// only text the chunks hold (fuzzing: a read that never ended).
TEST_F(TeKeyedFileTest, AFailedReadTellsItsRunsOnlyTheTextItHolds)
{
    // Static because the hook is a plain function pointer, so its lambda cannot capture. It is
    // cleared at the start since it outlives a single run of the test.
    static std::vector<std::int32_t> told;
    told.clear();
    globals.defaultCharFormat.hooks.runMessage = [](TeDocument*, int, TeCharFormat*, const unsigned char*,
                                                    std::int32_t length, std::int32_t, std::int32_t) {
        told.push_back(length);
    };
    const TeMemHandle model = styledDocument();
    TeDocument* m = te_lock_document(model);
    TeCharFormat values{};
    TeCharFormat mask{};
    // Values and mask hold the one flag and nothing else, so the whole text starts asking for
    // messages while bold and plain stay as they were.
    values.flags = kTeFormatRunMessages;
    mask.flags = kTeFormatRunMessages;
    const TeRange all{0, m->textLength};
    te_set_char_format(m, &all, &values, &mask, 0);
    te_unlock_document(model);
    std::vector<Item> list = items(saved(model));
    // The value of a text item is the number of the chunk it belongs to, and no chunk 1024 has
    // been described.
    find(list, 2)->value = 1024;
    // The position is after the text item, so the chunk records arrive a second time when text has
    // already been read.
    list.insert(list.begin() + 4, *find(list, 1));
    const TeMemHandle target = styledDocument();
    const std::string before = saved(target);
    // Cleared again so that messages from making and saving the documents do not count.
    told.clear();
    EXPECT_EQ(readInto(target, assemble(list)), kTeBadFile);
    EXPECT_EQ(saved(target), before);
    for (const std::int32_t length : told) {
        // A run beyond the held text would be told with a length of zero or less.
        EXPECT_GT(length, 0);
    }
}

// Every byte of a stored document flipped in turn: each read succeeds or fails cleanly, never half-done.
TEST_F(TeKeyedFileTest, FlippedBytesNeverLeaveAHalfReadDocument)
{
    const TeMemHandle model = styledDocument();
    TeDocument* m = te_lock_document(model);
    addLink(m, m->linkSources, 0, 4, "fade");
    te_unlock_document(model);
    const std::string good = saved(model);
    const TeMemHandle target = plainDocument();
    const std::string empty = saved(target);
    // The baseline is taken after one read, because reading adds to what a new document holds,
    // such as further selection ends.
    ASSERT_EQ(readInto(target, empty), 0);
    const std::string baseline = saved(target);
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bytes = good;
        // The mask is not zero, so the byte is sure to change. A header digit '0' becomes 'j',
        // which is no hex digit.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        SCOPED_TRACE(i);
        const std::uint16_t code = readInto(target, bytes);
        TeDocument* d = te_lock_document(target);
        // These checks stand before the look at the code because they must hold after a refused
        // read as well as after a good one: the chunks cover the text, the first run starts at 0
        // and the sentinel is 2 past the end.
        expectChunksCover(d);
        const auto r = runs(d->charRuns);
        EXPECT_EQ(r.front().first, 0);
        EXPECT_EQ(r.back().first, d->textLength + 2);
        te_unlock_document(target);
        if (code != 0) {
            EXPECT_EQ(saved(target), baseline);
            continue;
        }
        // A damaged file that is still accepted must have become a document that can be stored, so
        // its own output has to read back without an error.
        EXPECT_EQ(readInto(target, saved(target)), 0) << "what was read writes and reads back";
        // Puts the target back to the baseline, against which the next refused read is compared.
        ASSERT_EQ(readInto(target, empty), 0);
    }
}

TEST_F(TeKeyedFileTest, ReadingRepairsWhatIsOutOfRange)
{
    const TeMemHandle model = styledDocument();
    const std::string good = saved(model);
    std::vector<Item> list = items(good);
    // An item of a key nobody reads, before the text: passed over, the rest read.
    list.insert(list.begin() + 2, Item{25, 0, packed({1, 2, 3})});
    // Runs are pairs of a start and a format index: 0 with 77, 2 with 0, and the sentinel at 24,
    // which is the text length 22 plus 2.
    find(list, 4)->value = 3;
    find(list, 4)->data = packed({0, 77, 2, 0, 24, 0});  // run 0 names format 77
    // The first number of a selection end is its offset; 999 is brought back to 22, the end of the
    // text.
    find(list, 12)->data = packed({999, 0, 0, 0, 0, 0, 0, 0, 0});  // a caret past the text
    TeMemHandle h = plainDocument();
    ASSERT_EQ(readInto(h, assemble(list)), 0);
    TeDocument* d = te_lock_document(h);
    EXPECT_EQ(text(d), "Fade in.\rA quiet room.");
    EXPECT_EQ(runs(d->charRuns).front().second, 0) << "an index beyond the formats becomes 0";
    EXPECT_EQ(runs(d->charRuns).back().first, d->textLength + 2);
    EXPECT_EQ(static_cast<const TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false))->offset, 22);
    te_unlock_document(h);
}

TEST_F(TeKeyedFileTest, LinksOutsideTheTextAreDropped)
{
    const TeMemHandle model = styledDocument();
    TeDocument* m = te_lock_document(model);
    addLink(m, m->linkSources, 0, 4, "ok");
    // Begins at 2, inside the first link that runs to 4, so it is dropped. The next one ends at 99
    // in a text of 22 characters and goes too.
    addLink(m, m->linkSources, 2, 6, "overlaps");
    addLink(m, m->linkSources, 10, 99, "past the end");
    te_unlock_document(model);
    TeMemHandle h = plainDocument();
    ASSERT_EQ(readInto(h, saved(model)), 0);
    TeDocument* d = te_lock_document(h);
    // The one link kept and the sentinel, which starts 2 past the end of the text like that of the
    // runs.
    ASSERT_EQ(te_record_count(d->linkSources), 2);
    const auto* spans = static_cast<const TeLinkSpan*>(te_record_pointer(d->linkSources, 0, false));
    EXPECT_STREQ(spans[0].name, "ok");
    // Reading gives the link the default procedure.
    EXPECT_EQ(spans[0].procedure, te_default_link_proc);
    EXPECT_EQ(spans[1].begin, d->textLength + 2);
    te_unlock_document(h);
}

TEST_F(TeKeyedFileTest, ResolutionOfTheFileGivesWayToTheDevice)
{
    // The word packs two 16-bit halves. Empty and extreme halves are tried, but also an ordinary
    // 144 by 144, since the target device's own resolution is taken whatever the file says.
    for (std::int32_t stored : {0, 0x7FFF0000, static_cast<std::int32_t>(0xFFFF0000u), 144 << 16 | 144}) {
        SCOPED_TRACE(stored);
        const TeMemHandle model = plainDocument();
        te_lock_document(model)->resolution = stored;
        te_unlock_document(model);
        TeMemHandle h = plainDocument();
        ASSERT_EQ(readInto(h, saved(model)), 0);
        TeDocument* d = te_lock_document(h);
        EXPECT_EQ(d->resolution, te_target_resolution(&d->target));
        te_unlock_document(h);
    }
}

TEST_F(TeKeyedFileTest, FormatsItemOfNoRecordsLeavesTheListsAlone)
{
    std::vector<Item> list = items(saved(styledDocument()));
    // These items hold the character formats, the paragraph formats and the fonts. A count of 0
    // with nothing but the end byte is a valid item, not a damaged one.
    for (std::int16_t key : {6, 7, 8}) {
        find(list, key)->value = 0;
        find(list, key)->data = "\x03";
    }
    TeMemHandle h = plainDocument();
    ASSERT_EQ(readInto(h, assemble(list)), 0);
    TeDocument* d = te_lock_document(h);
    EXPECT_EQ(te_record_count(d->charFormats), 1) << "the document's own default";
    // The bold run in the file named a format that is no longer there, so its index falls back to
    // 0.
    EXPECT_EQ(runs(d->charRuns).front().second, 0);
    te_unlock_document(h);
}

// What was read writes and reads back unchanged from the second round on (fuzzing findings).
TEST_F(TeKeyedFileTest, ReadingAgainChangesNothingMore)
{
    struct Row {
        const char* name;
        std::uint32_t attributes2;
    };
    // If the bits of the second row were still followed after the first read, the formats already
    // in the document would be kept beside the file's own and the lists would grow with each
    // round.
    const Row rows[] = {
        {"plain", 0},
        {"a file asking to keep the formats read before its own", 0x200 | 0x400 | 0x800},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Item> list = items(saved(styledDocument()));
        setSecondAttributes(list, r.attributes2);
        std::string bytes = assemble(list);
        // Two rounds let the document settle; the read after them must then save exactly the bytes
        // it was given.
        for (int round = 0; round < 2; ++round) {
            const TeMemHandle h = plainDocument();
            ASSERT_EQ(readInto(h, bytes), 0);
            bytes = saved(h);
        }
        const TeMemHandle last = plainDocument();
        ASSERT_EQ(readInto(last, bytes), 0);
        EXPECT_EQ(saved(last), bytes) << "no formats added on each read";
    }
}

// A file of a program of 16-bit text stores its font names as 16-bit texts of twice the length,
// with or without a byte-order mark: they are read back as the names of one byte per character.
TEST_F(TeKeyedFileTest, SixteenBitFontNamesAreReadAsBytes)
{
    struct Row {
        const char* name;
        std::uint16_t mark;  // 0: none
        int shift;           // where each character stands in its unit
    };
    const Row rows[] = {
        {"no mark", 0, 0},
        {"mark in the machine's order", 0xFFFE, 0},
        {"mark of exchanged bytes", 0xFEFF, 8},
    };
    const std::vector<Item> model = items(saved(styledDocument()));
    std::vector<TeFontEntry> fonts;
    {
        std::vector<Item> list = model;
        const Item* stored = find(list, 8);
        TeUnpacker u{};
        te_unpack_begin(&u, stored->data.data(), static_cast<std::int32_t>(stored->data.size()));
        // The item's value is its number of records, and the fonts are unpacked one after another
        // from the same position.
        fonts.resize(stored->value);
        for (TeFontEntry& font : fonts) {
            te_unpack_fields(&u, &font, te_font_fields(), kTeDocumentVersion);
        }
    }
    ASSERT_FALSE(fonts.empty());
    // With a mark in front just 63 characters fit into the 64 units. The last byte of the name
    // must be zero for nothing to be lost.
    ASSERT_EQ(fonts[0].name[63], 0);
    auto wide = [](const unsigned char* name, const Row& r) {
        std::vector<std::uint16_t> units;
        if (r.mark) {
            units.push_back(r.mark);
        }
        // The loop counts units and not characters, so the block comes out at 64 units with or
        // without the mark. Shifted by 8, 'A' is stored as 0x4100.
        for (int i = 0; units.size() < 64; ++i) {
            units.push_back(static_cast<std::uint16_t>(name[i] << r.shift));
        }
        return units;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Item> list = model;
        // This bit tells the reader that the file's font names are 16-bit texts.
        setSecondAttributes(list, 0x4000);
        const TeMemHandle data = te_new_memory(&pool, 1, 0, 0, false);
        TePacker p{};
        te_pack_begin(&p, data);
        // The fields are packed one by one so that the names can go out as blocks of 128 bytes
        // instead of 64, while the others are written as usual and in their order.
        for (const TeFontEntry& font : fonts) {
            const TeFieldList fields = te_font_fields();
            for (std::size_t i = 0; i < fields.count; ++i) {
                if (fields.fields[i].kind == kTeFieldBlock) {
                    const auto* name = reinterpret_cast<const unsigned char*>(&font) + fields.fields[i].offset;
                    te_pack_block(&p, wide(name, r).data(), 128);
                } else {
                    te_pack_fields(&p, &font, TeFieldList{&fields.fields[i], 1});
                }
            }
        }
        te_pack_finish(&p);
        // The packed bytes are copied into the item before the memory that holds them is given
        // back.
        find(list, 8)->data.assign(static_cast<const char*>(te_record_pointer(data, 0, false)),
                                   static_cast<std::size_t>(te_record_count(data)));
        te_dispose_memory(data);

        const TeMemHandle h = plainDocument();
        ASSERT_EQ(readInto(h, assemble(list)), 0);
        TeDocument* d = te_lock_document(h);
        ASSERT_EQ(te_record_count(d->fonts), static_cast<std::int32_t>(fonts.size()));
        const auto* read = static_cast<const TeFontEntry*>(te_record_pointer(d->fonts, 0, false));
        EXPECT_EQ(std::memcmp(read->name, fonts[0].name, 64), 0) << reinterpret_cast<const char*>(read->name);
        EXPECT_EQ(std::memcmp(read->altName, fonts[0].altName, 64), 0);
        EXPECT_EQ(d->attributes2 & 0x4000, 0u) << "the bit steered this read only";
        te_unlock_document(h);
    }
}

// A program's key-24 procedure hears of each font and format read, in that order, between a first
// and a last call; without one installed nothing is told.
TEST_F(TeKeyedFileTest, FontNoticeHearsOfEveryFontAndFormatRead)
{
    // One call of the procedure as the test saw it. The size is -1 when no record was passed,
    // which sets the first and last calls apart.
    struct Call {
        TeMemHandle verb;
        std::int32_t index;
        std::int32_t size;
        bool operator==(const Call&) const = default;
    };
    // Static for the same reason as before: the handler is a function pointer and its lambda
    // cannot capture.
    static std::vector<Call> calls;
    calls.clear();
    const std::string bytes = saved(styledDocument());
    ASSERT_EQ(readInto(plainDocument(), bytes), 0);
    EXPECT_TRUE(calls.empty());

    // The handler is set on the globals and not on a document, so the document made after it is
    // covered.
    te_set_key_handler(
        &globals, kTeKeyFontNotice,
        [](TeDocument*, std::int16_t, TeMemHandle verb, std::int32_t* value, const unsigned char* record,
           std::int32_t* length) -> std::uint16_t {
            calls.push_back({verb, *value, record ? *length : -1});
            return 1;
        },
        nullptr, nullptr, nullptr);
    const TeMemHandle h = plainDocument();
    ASSERT_EQ(readInto(h, bytes), 0);
    TeDocument* d = te_lock_document(h);
    std::vector<Call> want = {{0, 0, -1}};
    // The verbs do not rise in the order of the calls: fonts are told as 2 before the character
    // formats as 1, and the paragraph formats follow as 3.
    const std::pair<TeMemHandle, TeMemHandle> lists[] = {{2, d->fonts}, {1, d->charFormats}, {3, d->paraFormats}};
    for (const auto& [verb, list] : lists) {
        for (std::int32_t i = 0; i < te_record_count(list); ++i) {
            // The procedure is told the record size of the list, so the expected size is read from
            // the document's own lists.
            want.push_back({verb, i, te_record_size(list)});
        }
    }
    want.push_back({4, 0, -1});
    te_unlock_document(h);
    EXPECT_EQ(calls, want);
    // One font, two and two formats and the first and last calls make 7. The check keeps two short
    // lists that happen to agree from passing.
    EXPECT_GE(calls.size(), 7u) << "a font, two char formats and two para formats";
}

TEST_F(TeKeyedFileTest, ShortWriteIsAFailure)
{
    struct Failing {
        static std::uint16_t write(void*, int verb, std::int32_t* position, std::int32_t length, std::intptr_t)
        {
            // The first writes pass and move the position on. The failure comes once more than 100
            // bytes have been written, in the middle of the save and not at its start.
            if (verb == kTeFileHandle && *position > 100) {
                return kTeScratchIoFailed;
            }
            *position += length;
            return 0;
        }
    };
    std::int32_t position = 0;
    const TeMemHandle h = styledDocument();
    // The writer's own code must come back unchanged from the save.
    EXPECT_EQ(te_save_document(h, &position, nullptr, 0, Failing::write, 0, 0), kTeScratchIoFailed);
    EXPECT_EQ(te_lock_count(h), 0) << "the document is given back after a failed save";
}

} // namespace
