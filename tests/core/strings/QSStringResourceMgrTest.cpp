// Named string lists: file syntax, escapes, lookup order, and what happens when files are missing.
#include "CoreServiceDoubles.h"
#include "QSStringResourceMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Checks how QSStringResourceMgr builds its lists from text files and how GetResourceString looks
// strings up. The tests fill a fake source before making the manager, and the free lookup
// functions take no manager: they work through the one that exists, so without one the lookup
// gives an empty text. A list name and an index form the key, and files that share a name are
// searched one after another with the same index.
TEST(QSStringResourceMgr, ParsesListFiles) {
    FakeStringListSource source;
    source.AddFile("core.txt", {"##Core", "// a comment", "", "A\\tB", "x"});
    source.AddFile("second.TXT", {"##Core", "s0", "s1", "s2"});
    source.AddFile("nameless.txt", {"/", "#", "plain"});
    source.AddFile("renamed.txt", {"##First", "one", "##Second", "two"});
    source.AddFile("notes.rtf", {"##Core", "never loaded"});
    source.AddFile("noextension", {"##Core", "never loaded"});
    source.AddUnreadableFile("locked.txt");
    source.AddFile("escapes.txt", {"##Esc", "a\\qb", "ends\\", "c:\\\\dir", "l1\\nl2\\r", std::string("nul\0cut", 7)});
    QSStringResourceMgr mgr;

    struct Row {
        const char* name;
        std::string list;
        std::int32_t index;
        std::string want;
    };
    // Index 2 lies past the two strings of core.txt and is used unchanged in second.TXT, so it
    // gives s2 and not s0.
    const Row rows[] = {
        {"escape resolved at lookup", "Core", 0, "A\tB"},
        {"comment and empty line skipped", "Core", 1, "x"},
        {"index past the first file continues in the second", "Core", 2, "s2"},
        {"index past every file", "Core", 5, ""},
        {"negative index", "Core", -1, ""},
        {"one-character lines are strings, even / and #", "", 0, "/"},
        {"one-character hash line", "", 1, "#"},
        {"file without a name line", "", 2, "plain"},
        {"later name line renames the whole list", "Second", 0, "one"},
        {"earlier name is gone", "First", 0, ""},
        {"names compare exactly", "core", 0, ""},
        {"unknown escape drops both characters", "Esc", 0, "ab"},
        {"trailing backslash dropped", "Esc", 1, "ends"},
        {"doubled backslash", "Esc", 2, "c:\\dir"},
        {"line feed and carriage return", "Esc", 3, "l1\nl2\r"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetResourceString({r.list, r.index}), r.want);
    }
    // core, second, nameless, renamed and escapes count; the extension is matched without regard
    // to case.
    EXPECT_EQ(mgr.GetListCount(), 5u) << "only readable text files give lists";
    EXPECT_EQ(GetResourceString({"Esc", 4}).size(), 7u);
    // GetResourceString keeps the NUL and the bytes after it; LoadResourceString stops there.
    EXPECT_EQ(LoadResourceString({"Esc", 4}), "nul");
}

TEST(QSStringResourceMgr, OneManagerAtATime) {
    auto mgr = std::make_unique<QSStringResourceMgr>();
    try {
        QSStringResourceMgr second;
        ADD_FAILURE() << "a second manager was made";
    } catch (const std::string& text) {
        // The constructor throws a std::string, which a handler for std::exception would miss.
        EXPECT_EQ(text, "More than one QSStringResourceMgr cannot be created.");
    }
    // The failed attempt must leave the first manager registered.
    EXPECT_EQ(QSStringResourceMgr::GetInstance(), mgr.get());
    mgr.reset();
    EXPECT_EQ(QSStringResourceMgr::GetInstance(), nullptr);
    EXPECT_NO_THROW(QSStringResourceMgr again);
}

TEST(QSStringResourceMgr, MissingSourcesGiveEmptyTexts) {
    struct Row {
        const char* name;
        bool haveSource;
        bool folderMissing;
    };
    const Row rows[] = {{"no list source", false, false}, {"no Resources folder", true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Declared before the manager, so it is destroyed after it.
        std::unique_ptr<FakeStringListSource> source;
        if (r.haveSource) {
            source = std::make_unique<FakeStringListSource>();
            source->SetFolderMissing(r.folderMissing);
        }
        QSStringResourceMgr mgr;
        EXPECT_EQ(mgr.GetListCount(), 0u);
        EXPECT_EQ(GetResourceString({"Core", 0}), "");
    }
    // The managers of the loop are gone by now, so the lookup finds no instance.
    EXPECT_EQ(GetResourceString({"Core", 0}), "") << "no manager at all";
}
