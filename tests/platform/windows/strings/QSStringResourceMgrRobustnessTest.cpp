// Damaged string-list files: lines are split and parsed whatever the bytes, and every look-up answers.
#include "MutationSweep.h"
#include "QSStringListSource.h"
#include "QSStringResourceMgr.h"
#include "QWStringListSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// One list file held in memory, split into lines as the Resources folder's files are.
class TextListSource : public QSStringListSource {
public:
    explicit TextListSource(std::string text) : mText(std::move(text)) {}
    std::vector<std::string> ListFiles() override { return {"list.txt"}; }
    // The file name is ignored because ListFiles offers a single file. The text goes through the
    // real SplitLines, so damaged line ends are part of what is tested.
    bool ReadLines(const std::string&, std::vector<std::string>& lines) override
    {
        lines = SplitLines(mText);
        return true;
    }

private:
    std::string mText;
};

void LoadAndLookUpEverything(const std::string& name, const std::string& text)
{
    SCOPED_TRACE(name);
    TextListSource source(text);
    // The manager is given no source, so the test relies on the newly built one being the current
    // instance. The source must be declared before the manager, which also makes it outlive the
    // manager.
    ASSERT_EQ(QSStringListSource::GetInstance(), &source);
    QSStringResourceMgr manager;
    // The count stays 1 whatever the damage, even for a text with no name line or with two, as in
    // the sample below.
    ASSERT_EQ(manager.GetListCount(), 1u);
    // Every name line the damage made names a list; the first indexes of each, and one past them.
    const std::vector<std::string> lines = SplitLines(text);
    std::set<std::string> listNames = {""};
    for (const std::string& line : lines) {
        // Lines are not checked for "##", so ordinary lines also yield names, many of which no
        // list has. The size check matters: substr(2) throws on a line shorter than two
        // characters.
        if (line.size() >= 2)
            listNames.insert(line.substr(2));
    }
    // Indexes start at 0, so the line count itself is past the end. The cap of 16 keeps a text of
    // thousands of lines from multiplying the look-ups.
    const auto last = static_cast<std::int32_t>(std::min<std::size_t>(lines.size(), 16));
    for (const std::string& listName : listNames) {
        for (std::int32_t index = -1; index <= last; ++index) {
            const std::string found = GetResourceString({listName, index});
            // Undoing escapes can shorten a text but must not lengthen it, so no answer may exceed
            // the whole file.
            EXPECT_LE(found.size(), text.size());
            LoadResourceString({listName, index});
        }
    }
}

} // namespace

TEST(QSStringResourceMgrRobustness, DamagedListFilesLoadAndAnswer)
{
    // One text covers both kinds of line end, a comment, an empty line, known and unknown escapes,
    // a backslash before a line end, a lone "#", a second name line and a last line without an
    // end.
    const std::string sample = "##Core\r\n// comment\r\n\r\nA\\tB\\\\C\\n\r\nends with a backslash\\\r\n#\r\n"
                               "##Renamed\nlast\\q";
    LoadAndLookUpEverything("the sample itself", sample);
    testsupport::ForEachMutation(sample, LoadAndLookUpEverything, 1000);
}

TEST(QSStringResourceMgrRobustness, HandMadeListFiles)
{
    struct Row {
        const char* name;
        std::string text;
    };
    // The third row makes 4000 empty lines. The s suffix in the fourth keeps the NUL bytes inside
    // the literal, which would otherwise end at the first one.
    const Row rows[] = {
        {"only a backslash", "\\"},
        {"a name line without a name", "##"},
        {"only line ends", std::string(2000, '\n') + std::string(2000, '\r')},
        {"NUL bytes everywhere", std::string(32, '\0') + "\n##\0\n\\\0"s},
        {"a line of a hundred thousand backslashes", std::string(100000, '\\')},
    };
    for (const Row& r : rows)
        LoadAndLookUpEverything(r.name, r.text);
}
