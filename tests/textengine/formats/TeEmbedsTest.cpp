// Tests of embedded objects: items, their formats in the text, sharing, release and their file items.
#include "TeEditing.h"
#include "TeKeyedFixture.h"

namespace {

// Follows embedded objects from creation through insertion, sharing and deletion to saving and
// reading back. Each object is an item reached by a memory handle, and the text shows it as the
// two characters "[]" whose character format refers to the item. A static callback counts the
// engine's requests in shared counters, which are reset before each test. The file tests save a
// document, split the bytes into keyed items, change or drop the stored object, and read the
// result into a new document.
class TeEmbedsTest : public TeKeyedTest {
protected:
    struct Calls {
        int disposed = 0;
        int written = 0;
        int read = 0;
        std::string readBack;
    };

    // The callback is a static function with no fixture object to reach, so the counters live in a
    // static that outlasts each test.
    static Calls& calls()
    {
        static Calls c;
        return c;
    }

    void SetUp() override
    {
        TeKeyedTest::SetUp();
        calls() = Calls{};
        // The inserts below pass the callback themselves, but reading a file passes none, so it is
        // registered with the globals too.
        te_set_embed_callback(&globals, callback, nullptr);
    }

    // Counts what the engine asks and keeps the application's bytes in the item's own data.
    static std::int32_t callback(TeDocument* d, TeEmbedItem* item, int type, int verb, std::int32_t app,
                                 std::intptr_t first, std::intptr_t second)
    {
        // A dispose is only counted here and then falls through to the default callback at the
        // end. Writing and reading return 0 at once and never reach the default.
        if (verb == kTeEmbedDispose) {
            ++calls().disposed;
        } else if (verb == kTeEmbedWriteData) {
            ++calls().written;
            const auto handle = static_cast<TeMemHandle>(first);
            // The record is sized before its pointer is taken, since resizing may move the block.
            // The three bytes carry no terminating zero, so the count alone gives their length.
            te_set_record_count(handle, 3);
            std::memcpy(te_record_pointer(handle, 0, false), "app", 3);
            return 0;
        } else if (verb == kTeEmbedReadData) {
            ++calls().read;
            // For this verb the first value is the address of the bytes and the second is their
            // length.
            calls().readBack.assign(reinterpret_cast<const char*>(first), static_cast<std::size_t>(second));
            return 0;
        }
        return te_default_embed_callback(d, item, type, verb, app, first, second);
    }

    // The length of the string, without its terminating zero, becomes both the size of the copied
    // data and the item's user value, so "shared" gives 6.
    TeMemHandle embedOf(const char* data, std::uint32_t flags = 0)
    {
        return te_new_embed(&pool, kTeEmbedAppData, data, static_cast<std::int32_t>(std::strlen(data)), flags, 0, 7,
                            false);
    }

    static TeEmbedItem* item(TeMemHandle embed) { return static_cast<TeEmbedItem*>(te_record_pointer(embed, 0, false)); }

    // Follows the handle in the item's data field, where the record count is the number of bytes.
    // It suits items made by embedOf, whose data is a block of its own.
    static std::string dataOf(TeMemHandle embed)
    {
        const auto data = static_cast<TeMemHandle>(item(embed)->data);
        return std::string(static_cast<const char*>(te_record_pointer(data, 0, false)),
                           static_cast<std::size_t>(te_record_count(data)));
    }

    // The object is found only through the character format at the offset; plain text gives the
    // null handle.
    static TeMemHandle embedAt(TeDocument* d, std::int32_t offset)
    {
        return te_format_embed(te_char_format_at(d, offset));
    }

    // A document of the text with the object inserted at the offset.
    TeMemHandle textWithEmbed(const std::string& content, std::int32_t at, TeMemHandle embed)
    {
        const TeMemHandle h = plainDocument();
        TeDocument* d = te_lock_document(h);
        putText(d, content);
        // The insertion takes the handle rather than the pointer, so the document is unlocked
        // before it.
        te_unlock_document(h);
        // EXPECT is used because ASSERT can only stand in a function that returns void, and this
        // one returns the handle.
        EXPECT_EQ(te_insert_embed(h, embed, at, 0, callback, 9, 0), 0);
        return h;
    }

    // The eleven numbers that open a stored object (marker, version, type word, sizes, user value,
    // application value, data and second data), to change one, and the item put together again.
    static std::vector<std::int32_t> openingNumbers(const std::string& data, std::string* rest)
    {
        TeUnpacker u{};
        te_unpack_begin(&u, data.data(), static_cast<std::int32_t>(data.size()));
        std::vector<std::int32_t> numbers;
        // The order matters to the callers: index 2 is the type word, 3 to 6 are the four sizes,
        // and 7 is the user value.
        for (int i = 0; i < 11; ++i) {
            numbers.push_back(te_unpack_number(&u));
        }
        *rest = data.substr(static_cast<std::size_t>(u.consumed));
        return numbers;
    }

    // Reverses openingNumbers. The numbers are packed afresh, so a changed one may take more or
    // fewer bytes, and the rest simply follows wherever they end.
    std::string withOpeningNumbers(const std::vector<std::int32_t>& numbers, const std::string& rest)
    {
        std::string head = packed(numbers);
        head.pop_back();  // the end tag: the rest follows
        return head + rest;
    }
};

TEST_F(TeEmbedsTest, ApplicationDataIsCopiedAndSizedEmbedsTakeTheirRectangle)
{
    const TeMemHandle data = embedOf("page 3");
    EXPECT_EQ(dataOf(data), "page 3");
    EXPECT_EQ(item(data)->version, kTeEmbedVersion);
    EXPECT_EQ(te_memory_id(data), te_memory_id(static_cast<TeMemHandle>(item(data)->data))) << "data belongs to the item";

    // The rectangle's order is top, left, bottom, right, so this one is 100 high and 40 wide.
    const TeRect size{0, 0, 100, 40};
    // 0x150000 is 21 in 16.16 fixed point, a percentage: 21 percent of the height 100 gives the
    // descent 21.
    const TeMemHandle frame = te_new_embed(&pool, 0, &size, 0, 0, 0x150000, 0, true);
    EXPECT_EQ(item(frame)->width, 40);
    EXPECT_EQ(item(frame)->height, 100);
    EXPECT_EQ(item(frame)->descent, 21) << "21 percent of the height";
    EXPECT_EQ(item(frame)->margins[2], 1);
    EXPECT_EQ(item(frame)->useCount, 1);
    te_release_embed(nullptr, data);
    te_release_embed(nullptr, frame);
    EXPECT_EQ(calls().disposed, 0) << "created without the application's callback";
}

TEST_F(TeEmbedsTest, InsertedEmbedIsTwoCharactersOfOneUnit)
{
    const TeMemHandle embed = embedOf("page");
    // Offset 5 lies between the two blanks, so one blank is left on each side of the brackets.
    const TeMemHandle h = textWithEmbed("Page  of", 5, embed);
    TeDocument* d = te_lock_document(h);
    EXPECT_EQ(text(d), "Page [] of");
    ASSERT_EQ(embedAt(d, 5), embed);
    EXPECT_EQ(embedAt(d, 6), embed);
    EXPECT_EQ(embedAt(d, 7), kTeNullHandle) << "typing after it is plain text";
    const TeCharFormat* format = te_char_format_at(d, 5);
    EXPECT_EQ(format->unitValue, 1);
    const unsigned char pair[] = {'[', ']'};
    // The two calls differ only in the index within the pair, 0 and then 1, and the hook must give
    // the opening and the closing bracket different classes.
    EXPECT_EQ(format->hooks.charClass(d, nullptr, pair, 5, 0, 2, 0, 0xFFFFFFFF), 0x0806u);
    EXPECT_EQ(format->hooks.charClass(d, nullptr, pair, 5, 0, 2, 1, 0xFFFFFFFF), 0x1036u);
    // Both characters carry the object, yet it has one use: uses are not counted by character.
    EXPECT_EQ(item(embed)->useCount, 1);
    te_unlock_document(h);

    // Deleting its characters drops the format and with it the only use.
    const TeRange both{5, 7};
    // The end is exclusive, so 5 to 7 takes both brackets. The use count falls from 1 to 0, and
    // the item is disposed of through its callback.
    te_delete_text(h, &both, 1, 0);
    EXPECT_EQ(calls().disposed, 1);
}

TEST_F(TeEmbedsTest, EqualEmbedsThatShareBecomeOneItem)
{
    // Both items carry the share flag and equal data, the condition under which the second
    // insertion falls back on the first item.
    const TeMemHandle first = embedOf("same", kTeEmbedShare);
    const TeMemHandle second = embedOf("same", kTeEmbedShare);
    const TeMemHandle h = textWithEmbed("ab", 0, first);
    // The text is "[]ab" by now, so offset 3 lies just after the "a". The handle in second must
    // not be used after this call, because its item is disposed of.
    ASSERT_EQ(te_insert_embed(h, second, 3, 0, callback, 9, 0), 0);
    TeDocument* d = te_lock_document(h);
    EXPECT_EQ(text(d), "[]a[]b");
    EXPECT_EQ(embedAt(d, 3), first);
    // Two insertions leave two uses on the one item that remains.
    EXPECT_EQ(item(first)->useCount, 2);
    EXPECT_EQ(calls().disposed, 1) << "the second item went";
    te_unlock_document(h);
}

TEST_F(TeEmbedsTest, SharedEmbedIsStoredOnceAndBoundToEveryFormat)
{
    const TeMemHandle embed = embedOf("shared");
    const TeMemHandle h = textWithEmbed("x", 1, embed);
    TeDocument* d = te_lock_document(h);
    makeBold(d, 1, 2);  // "[" bold, "]" plain: two formats, one object
    EXPECT_EQ(item(embed)->useCount, 2);
    te_unlock_document(h);

    const std::string bytes = saved(h);
    std::vector<Item> list = items(bytes);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const Item& i) { return i.key == kTeKeyEmbed; }), 1);
    // The application is asked for its data once for the object, not once for each of the two
    // formats.
    EXPECT_EQ(calls().written, 1);

    const TeMemHandle back = plainDocument();
    ASSERT_EQ(readInto(back, bytes), 0);
    TeDocument* b = te_lock_document(back);
    EXPECT_EQ(text(b), "x[]");
    const TeMemHandle read = embedAt(b, 1);
    ASSERT_NE(read, kTeNullHandle);
    // Reading makes a new item for the new document, and both formats are bound to it through the
    // stored marker, which restores the count of 2.
    EXPECT_NE(read, embed);
    EXPECT_EQ(embedAt(b, 2), read);
    EXPECT_EQ(item(read)->useCount, 2);
    EXPECT_EQ(dataOf(read), "shared");
    EXPECT_EQ(item(read)->userValue, 6);
    EXPECT_EQ(calls().readBack, "app");
    te_unlock_document(back);

    // Markers are places, not addresses: reading and saving again gives the same bytes.
    const std::string again = saved(back);
    const TeMemHandle third = plainDocument();
    ASSERT_EQ(readInto(third, again), 0);
    // The second save is compared with the third, so what is checked is that a document made by
    // reading saves to a stable form.
    EXPECT_EQ(saved(third), again);
}

TEST_F(TeEmbedsTest, WhatAFileSaysOfAnEmbedIsChecked)
{
    std::vector<Item> list = items(saved(textWithEmbed("x", 1, embedOf("four"))));
    Item* stored = find(list, kTeKeyEmbed);
    ASSERT_NE(stored, nullptr);

    // A length that claims more than the data holds is taken from the data.
    std::string rest;
    std::vector<std::int32_t> numbers = openingNumbers(stored->data, &rest);
    // The user value also serves as the length of the data. The file now claims 0x7FFFFFFF bytes
    // where 4 are stored, and the reader must come back with 4.
    numbers[7] = 0x7FFFFFFF;  // the user value
    stored->data = withOpeningNumbers(numbers, rest);
    const TeMemHandle back = plainDocument();
    ASSERT_EQ(readInto(back, assemble(list)), 0);
    TeDocument* b = te_lock_document(back);
    EXPECT_EQ(item(embedAt(b, 1))->userValue, 4);
    te_unlock_document(back);

    // A format whose marker names no stored object loses it.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Item& i) { return i.key == kTeKeyEmbed; }),
               list.end());
    const TeMemHandle bare = plainDocument();
    ASSERT_EQ(readInto(bare, assemble(list)), 0);
    TeDocument* e = te_lock_document(bare);
    EXPECT_EQ(embedAt(e, 1), kTeNullHandle);
    // Besides the reference to the object, these flag bits must go, or the format would still be
    // marked as if it had one.
    EXPECT_EQ(te_char_format_at(e, 1)->flags & 0x2004u, 0u);
    te_unlock_document(bare);
}

TEST_F(TeEmbedsTest, OtherTypesKeepWhatTheFileStoredForThem)
{
    std::vector<Item> list = items(saved(textWithEmbed("x", 1, embedOf("four"))));
    Item* stored = find(list, kTeKeyEmbed);
    std::string rest;
    std::vector<std::int32_t> numbers = openingNumbers(stored->data, &rest);
    // Only the opening numbers are kept from the saved object. What openingNumbers put in rest is
    // dropped, and the parts below take its place.
    numbers[2] = 5;  // a bitmap, with a picture record and bits this engine does not draw
    // The explicit lengths are needed because the strings hold zero bytes, at which a plain
    // constructor would stop. The literals are split so that a hex escape does not take in the
    // digit after it.
    const std::string tail = std::string("\x01" "1\x81\xC1\x03", 5) + std::string("\x00" "3,abc", 6) + "\x02-7\x03";
    const std::string margins = std::string("\x01" "1\xC1\x03", 4);
    // The length in front of a block of bytes is hexadecimal: 2C announces the 44 zeros here, and
    // E the 14 of the next block.
    const std::string area = std::string("\x00" "2C,", 4) + std::string(44, '\0');
    const std::string frame = std::string("\x00" "E,", 3) + std::string(14, '\0');
    stored->data = withOpeningNumbers(numbers, margins + area + frame + tail);
    const std::string bytes = assemble(list);
    const TeMemHandle back = plainDocument();
    ASSERT_EQ(readInto(back, bytes), 0);
    const std::string again = saved(back);
    std::vector<Item> written = items(again);
    const std::string kept = find(written, kTeKeyEmbed)->data;
    // Only the last 15 bytes, the length of tail, are compared, so the parts before them may be
    // written in another form.
    EXPECT_EQ(kept.substr(kept.size() - tail.size()), tail) << "its own data goes back as it came";
}

} // namespace
