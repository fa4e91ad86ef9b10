// Tests of the keyed format's packing: number texts, folded repeats, blocks, item headers, damage.
#include "TeKeyedPacking.h"
#include "TeTestEngine.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Pins the packed form byte by byte, then reads packed data back. Elements describe the input;
// pack() runs them through one packer, from begin through numbers and blocks to finish, and
// returns the bytes. The first test compares those bytes, and the round trip feeds them to an
// unpacker. Damaged input is written by hand instead, since the packer would not produce it. Item
// headers are a separate fixed-width text and use neither the packer nor the unpacker.
class TeKeyedPackingTest : public TeEngineTest {
protected:
    // A block uses only bytes, and a number only tag and value; pack() looks at block to decide
    // which.
    struct Element {
        bool block;
        std::uint8_t tag;
        std::int32_t value;
        std::string bytes;
    };

    Bytes pack(const std::vector<Element>& elements)
    {
        // Records of one byte make the record count below equal to the length in bytes.
        const TeMemHandle data = te_new_memory(&pool, 1, 0, 0, false);
        TePacker p{};
        te_pack_begin(&p, data);
        for (const Element& e : elements) {
            if (e.block) {
                te_pack_block(&p, e.bytes.data(), static_cast<std::int32_t>(e.bytes.size()));
            } else {
                te_pack_number(&p, e.tag, e.value);
            }
        }
        // Finishing writes the closing 0x03, so even an empty list packs to one byte.
        te_pack_finish(&p);
        const auto* at = static_cast<const unsigned char*>(te_record_pointer(data, 0, false));
        // The bytes are copied out before the memory they lie in is disposed of.
        Bytes out(at, at + te_record_count(data));
        te_dispose_memory(data);
        return out;
    }

    static Element n16(std::int32_t v) { return Element{false, kTePack16, v, {}}; }
    static Element n32(std::int32_t v) { return Element{false, kTePack32, v, {}}; }
    static Element block(std::string b) { return Element{true, 0, 0, std::move(b)}; }
};

TEST_F(TeKeyedPackingTest, PacksNumbersRepeatsAndBlocks)
{
    struct Row {
        const char* name;
        std::vector<Element> elements;
        Bytes want;
    };
    // A number is its tag, then hex text. One repeat is 0x81; a longer run is 0xC1 and a count of
    // the repeats after the first, so four fives give '5', 0xC1, 0x03. That 0x03 is a count, while
    // the last byte of each row is the end tag. A block is 0x00, its length, a comma and the raw
    // bytes.
    const Row rows[] = {
        {"four equal values and -1", {n16(5), n16(5), n16(5), n16(5), n16(-1)},
         {0x01, '5', 0xC1, 0x03, 0x01, '-', '1', 0x03}},
        {"five equal zeros", {n16(0), n16(0), n16(0), n16(0), n16(0)}, {0x01, '0', 0xC1, 0x04, 0x03}},
        {"two equal sevens", {n16(7), n16(7)}, {0x01, '7', 0x81, 0x03}},
        {"minus one", {n16(-1)}, {0x01, '-', '1', 0x03}},
        {"wide number in upper-case hex", {n32(0x20001)}, {0x02, '2', '0', '0', '0', '1', 0x03}},
        {"most negative", {n32(INT32_MIN)}, {0x02, '-', '8', '0', '0', '0', '0', '0', '0', '0', 0x03}},
        {"empty block packs nothing", {n16(1), block(""), n16(1)}, {0x01, '1', 0x81, 0x03}},
        {"block keeps the repeat state", {n16(9), block("ab"), n16(9)}, {0x01, '9', 0x00, '2', ',', 'a', 'b', 0x81, 0x03}},
        {"a block of repeat-like bytes is not folded",
         {block(std::string("\x81\x81\x81\x81", 4))},
         {0x00, '4', ',', 0x81, 0x81, 0x81, 0x81, 0x03}},
        {"nothing but the end", {}, {0x03}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(pack(r.elements), r.want);
    }
}

TEST_F(TeKeyedPackingTest, UnpacksWhatWasPackedAndNothingBeyond)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < 300; ++i) {
        // From 0 to 6 the value is 0, one run of seven; 7 gives -7. Near a step, 98 gives -98, 99
        // gives 1 and 100 gives 2.
        values.push_back(i % 7 == 0 ? -i : i / 50);  // long runs of repeats, broken by negatives
    }
    std::vector<Element> elements;
    for (std::int32_t v : values) {
        elements.push_back(n32(v));
    }
    elements.push_back(block("tail"));
    const Bytes packed = pack(elements);
    TeUnpacker u{};
    te_unpack_begin(&u, packed.data(), static_cast<std::int32_t>(packed.size()));
    // Four bytes for each of the 300 wide numbers and four for "tail". Asking for the size
    // consumes nothing, as the loop below still reads from the first number.
    EXPECT_EQ(te_unpack_rest_size(&u), 300 * 4 + 4);
    for (std::int32_t v : values) {
        ASSERT_EQ(te_unpack_number(&u), v);
    }
    EXPECT_EQ(te_unpack_number(&u), 0) << "a block stands next: no number";
    char tail[8] = {};
    // The field takes two bytes but the result is the full length. The zeros in tail end the
    // string after "ta".
    EXPECT_EQ(te_unpack_block_into(&u, tail, 2), 4) << "the whole block is passed over";
    EXPECT_EQ(std::string(tail), "ta") << "but only what the field holds is copied";
    EXPECT_EQ(te_unpack_number(&u), 0);
    EXPECT_EQ(te_unpack_number(&u), 0) << "the end tag is never consumed";
    EXPECT_FALSE(u.damaged);
}

TEST_F(TeKeyedPackingTest, DamagedDataIsMarkedAndNeverOverread)
{
    struct Row {
        const char* name;
        std::string data;
        bool damaged;
    };
    // Lengths are given because a leading zero byte would end a plain C string. Some literals are
    // split because \x takes in every hex digit that follows: "\x01" "5" is two bytes, "\x015" one
    // escape.
    const Row rows[] = {
        {"block longer than the data", std::string("\x00" "FF,ab", 6), true},
        {"block length too long for 32 bits", std::string("\x00" "1FFFFFFFFF,", 12), true},
        {"block without its comma", std::string("\x00" "2ab", 4), true},
        {"number text of nine digits", std::string("\x02" "123456789", 10), true},
        {"magnitude beyond the most negative", std::string("\x02-80000001", 10), true},
        {"run count at the very end", std::string("\x01" "5\xC1", 3), false},
        {"sound block", std::string("\x00" "2,ab\x03", 6), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeUnpacker u{};
        te_unpack_begin(&u, r.data.data(), static_cast<std::int32_t>(r.data.size()));
        char field[4] = {};
        // Asking for a number and then a block in each round tries both readers on whatever stands
        // next, and goes on after the data has run out. The mark is checked only afterwards, so it
        // must still be set then.
        for (int i = 0; i < 4; ++i) {
            te_unpack_number(&u);
            te_unpack_block_into(&u, field, sizeof field);
        }
        EXPECT_EQ(u.damaged, r.damaged);
        EXPECT_GE(u.left, 0);
    }
}

TEST_F(TeKeyedPackingTest, ItemHeadersAreTwentyUpperCaseHexDigits)
{
    char header[kTeItemHeaderBytes];
    te_encode_item_header(header, -1, 6, 0x20001);
    // Four digits of key (FFFF for -1), eight of length and eight of value. The header has no
    // terminator, so the string needs its size.
    EXPECT_EQ(std::string(header, kTeItemHeaderBytes), "FFFF0000000600020001");
    std::int16_t key = 0;
    std::uint32_t length = 0;
    std::uint32_t value = 0;
    ASSERT_TRUE(te_decode_item_header(header, &key, &length, &value));
    EXPECT_EQ(key, -1);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(value, 0x20001u);
    // Each text has the full twenty characters, so one wrong character alone must cause the
    // refusal: a lower-case letter, a blank, a G or a minus sign.
    for (const char* bad : {"fFFF0000000600020001", "FFFF 000000600020001", "FFFF000000060002000G",
                            "-FFF0000000600020001"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(te_decode_item_header(bad, &key, &length, &value));
    }
}

} // namespace
