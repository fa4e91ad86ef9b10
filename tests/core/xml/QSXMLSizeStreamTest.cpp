// Tests of the XML size count: the bytes it counts are the bytes the XML output stream prints.
#include "QSXMLSizeStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace streamtest;

namespace {

// One named value of a persistent object, of any kind the streams write.
struct Value {
    // Generator draws a kind as a number below 11, or below 10 to leave out objects, so kObject
    // has to stay last and a new kind means changing those two limits.
    enum Kind { kText, kNumber, kFlag, kChar, kBytes, kRect, kRange, kStrings, kByteStrings, kRangeTwice, kObject };
    // The constructor leaves inside empty; Object and Generator fill it afterwards.
    Value(std::string n, Kind k, std::string t = {}, std::int32_t x = 0, std::vector<std::string> s = {})
        : name(std::move(n)), kind(k), text(std::move(t)), number(x), strings(std::move(s))
    {
    }
    std::string name;
    Kind kind = kText;
    std::string text;
    std::int32_t number = 0;
    std::vector<std::string> strings;
    std::vector<Value> inside;
};

// Writes the value as one named item. An object calls this again for each inner value between its
// own begin and end, so the nesting of items follows the nesting of values.
void Write(QSOStream& stream, const Value& v)
{
    stream.BeginNamedItem(v.name);
    switch (v.kind) {
    case Value::kText: stream.WriteString(v.text); break;
    case Value::kNumber: stream.WriteInt32(v.number); break;
    // Even numbers are true: 0 writes true and 1 writes false.
    case Value::kFlag: stream.WriteBool(v.number % 2 == 0); break;
    // An empty text has no first character to take, so 'x' stands in for it.
    case Value::kChar: stream.WriteChar(v.text.empty() ? 'x' : v.text[0]); break;
    case Value::kBytes: stream.WriteByteString(v.text); break;
    case Value::kRect: stream.WriteRect(QSRect(v.number, -v.number, 7, v.number / 3)); break;
    case Value::kRange: stream.WriteRange(QSGenericRange<int>(v.number, INT32_MIN)); break;
    case Value::kStrings: stream.WriteStringVector(v.strings); break;
    case Value::kByteStrings: stream.WriteByteStringVector(v.strings); break;
    case Value::kRangeTwice:
        // The second range replaces the attributes of the first.
        stream.WriteRange(QSGenericRange<int>(1, 2));
        stream.WriteRange(QSGenericRange<int>(v.number, 123456));
        break;
    case Value::kObject:
        for (const Value& inner : v.inside)
            Write(stream, inner);
        break;
    }
    stream.EndNamedItem();
}

// The root object handed to both the counter and the printer. Only writing matters here, so
// reading leaves the values as they are.
struct Written : QSStreamObject {
    std::vector<Value> values;
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream& stream) const override
    {
        for (const Value& v : values)
            Write(stream, v);
    }
};

// A new counter for each object keeps sizes from adding up across calls. The root name must be the
// one Printed uses, since its tags are part of the file.
std::int64_t Counted(const Written& object)
{
    QSXMLSizeStream counter;
    counter.WriteObject(object);
    return counter.GetFileSize("AV");
}

// The size is made signed so that it compares with the count without mixing signed and unsigned.
std::int64_t Printed(const Written& object)
{
    return static_cast<std::int64_t>(testsupport::WriteXmlDocument("AV", object).size());
}

Value Text(const std::string& name, const std::string& text) { return Value{name, Value::kText, text}; }

Value Of(const std::string& name, Value::Kind kind, std::int32_t number = 0)
{
    Value v{name, kind};
    v.number = number;
    return v;
}

Value Object(const std::string& name, std::vector<Value> inside)
{
    Value v{name, Value::kObject};
    v.inside = std::move(inside);
    return v;
}

// The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would never
// end. The first byte is zero, which a std::string keeps as it goes by length.
std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// A text of white space alone that holds a line break: the printer lets it stand for a line break of its own.
bool IsLineBreakSpace(const std::string& text)
{
    // "\n  " qualifies; "  " has no line break, "a\n" has a letter, and the empty text is excluded
    // first.
    return !text.empty() && text.find_first_not_of(" \t\r\n") == std::string::npos &&
           text.find_first_of("\r\n") != std::string::npos;
}

// Builds objects from a seed, so a failing one can be made again from its number. The
// distribution's results may differ between standard libraries, so a seed names the same object
// only with the same library.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : mRandom(seed) {}

    Written Make(bool lineBreakSpaces)
    {
        mLineBreakSpaces = lineBreakSpaces;
        Written object;
        object.values = Values(0);
        return object;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }

    std::string Bytes()
    {
        static const std::string spaces = " \t\r\n";
        // One text in four is empty outright; the rest have 0 to 39 bytes.
        const int size = Below(4) == 0 ? 0 : Below(40);
        const bool spaceOnly = Below(6) == 0;
        std::string text;
        for (int i = 0; i < size; ++i)
            text += spaceOnly ? spaces[static_cast<std::size_t>(Below(4))] : static_cast<char>(Below(256));
        // Clearing comes after all the draws, so both modes use up the same random numbers and one
        // seed gives the same object but for these texts. The text itself is tested, not
        // spaceOnly, because random bytes can also happen to be a lone line break.
        if (!mLineBreakSpaces && IsLineBreakSpace(text))
            text.clear();
        return text;
    }

    std::vector<Value> Values(int depth)
    {
        std::vector<Value> values;
        // The root gets 1 to 6 values, a nested object 0 to 3, so empty objects occur too.
        const int count = Below(depth == 0 ? 6 : 4) + (depth == 0 ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            const std::string name = "Value" + std::to_string(Below(1000));
            // At depth 4 the limit of 10 leaves out kObject, which ends the recursion.
            const auto kind = static_cast<Value::Kind>(Below(depth < 4 ? 11 : 10));
            // Braces evaluate their arguments from left to right, so the text is drawn before the
            // number. With parentheses the order would be open and a seed could give different
            // objects.
            Value v{name, kind, Bytes(), static_cast<std::int32_t>(mRandom())};
            // The strings are drawn for every kind, though only the two vector kinds write them.
            for (int s = Below(4); s > 0; --s)
                v.strings.push_back(Bytes());
            if (kind == Value::kObject)
                v.inside = Values(depth + 1);
            values.push_back(std::move(v));
        }
        return values;
    }

    std::mt19937 mRandom;
    // When false, texts that IsLineBreakSpace accepts are emptied, which the exact comparison
    // relies on.
    bool mLineBreakSpaces = false;
};

class QSXMLSizeStreamTest : public ::testing::Test {
protected:
    void SetUp() override { StartXml(); }
};

} // namespace

TEST_F(QSXMLSizeStreamTest, CountsWhatThePrinterPrints)
{
    const struct Row {
        const char* name;
        std::vector<Value> values;
    } rows[] = {
        {"nothing", {}},
        {"an empty text", {Text("Empty", "")}},
        {"every byte of the code page", {Text("Bytes", EveryByte())}},
        {"control characters alone, which the tree drops", {Text("Controls", "\x01\x02\x1F")}},
        {"markup characters", {Text("Markup", "a<b>&c\"d'e\r\n\tf")}},
        {"a control character as a character", {Of("Char", Value::kChar), Text("Bell", "\a")}},
        {"numbers", {Of("Zero", Value::kNumber, 0), Of("Low", Value::kNumber, INT32_MIN), Of("High", Value::kNumber, INT32_MAX)}},
        {"flags", {Of("True", Value::kFlag, 0), Of("False", Value::kFlag, 1)}},
        {"bytes and no bytes", {Value{"Bytes", Value::kBytes, EveryByte()}, Value{"None", Value::kBytes, ""}}},
        {"attributes", {Of("Frame", Value::kRect, -12345), Of("Range", Value::kRange, 99)}},
        {"attributes set twice", {Of("Range", Value::kRangeTwice, -7)}},
        {"an attribute value with markup", {Value{"Marked", Value::kByteStrings, "", 0, {"\"<&>\t\n\r"}}}},
        {"string vectors", {Value{"Strings", Value::kStrings, "", 0, {"one", "", "\x93two\x94", EveryByte()}},
                            Value{"None", Value::kStrings}}},
        {"nested objects", {Object("Outer", {Object("Middle", {Object("Inner", {Text("Deep", "text")}), Object("Empty", {})}),
                                             Of("After", Value::kNumber, 5)})}},
        {"a name beyond ASCII", {Text("Caf\xE9", "x")}},
    };
    // No row holds a text of white space alone with a line break, so equality can be asked of all
    // of them. A failed expectation does not stop the loop, and the trace names its row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Written object;
        object.values = r.values;
        EXPECT_EQ(Counted(object), Printed(object));
    }
}

// Objects of every kind of value, nested, with texts of any bytes: the count is the printed size,
// and never below it where a text of white space lets the printer save a line break.
TEST_F(QSXMLSizeStreamTest, CountsRandomObjectsExactlyAndNeverBelow)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator plain(seed);
        const Written exact = plain.Make(false);
        EXPECT_EQ(Counted(exact), Printed(exact));
        // A second generator with the same seed starts the draws afresh, so this object matches
        // the exact one except for the white space texts kept in it.
        Generator spaced(seed);
        const Written bounded = spaced.Make(true);
        EXPECT_GE(Counted(bounded), Printed(bounded));
    }
}

// The most bytes one element of a level takes is what that element adds to the file, its line
// and indentation included: at the first level and deeper, whichever of its siblings comes first.
TEST_F(QSXMLSizeStreamTest, TheLargestElementOfALevelIsWhatItAddsToTheFile)
{
    const Value small = Object("Small", {Text("T", "ab")});
    // Holds every byte and a nested object, so its size includes escaped text and deeper
    // indentation.
    const Value large = Object("Large", {Text("T", EveryByte()), Object("Inner", {Of("N", Value::kNumber, -42)})});
    const auto written = [](std::vector<Value> values) {
        Written object;
        object.values = std::move(values);
        return object;
    };
    for (const bool largeFirst : {false, true}) {
        SCOPED_TRACE(largeFirst ? "the large one first" : "the small one first");
        // Both orders are tried, so a measure that kept just the first or the last element would
        // fail in one of them.
        const std::vector<Value> both = largeFirst ? std::vector<Value>{large, small} : std::vector<Value>{small, large};
        for (const std::int32_t level : {1, 2}) {
            SCOPED_TRACE("level " + std::to_string(level));
            // At the second level the two stand in an object of their own.
            const Written all = level == 1 ? written(both) : written({Object("Holder", both)});
            // The small element stays, so the parent holds an element in both documents and the
            // difference in size is the large element alone.
            const Written withoutLarge = level == 1 ? written({small}) : written({Object("Holder", {small})});
            QSXMLSizeStream counter;
            // The level is set before the object is written, as the measuring happens during the
            // writing. Level 1 is the elements directly under the root; level 2 is those inside
            // Holder.
            counter.MeasureLargestAt(level);
            counter.WriteObject(all);
            EXPECT_EQ(counter.GetLargest(), Printed(all) - Printed(withoutLarge));
        }
    }
}
