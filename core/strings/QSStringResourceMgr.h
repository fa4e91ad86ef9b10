// Named string lists loaded at start-up, and the identifiers that look texts up in them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A text of a named list: list name and index.
struct QSStringResID {
    std::string listName;
    std::int32_t index = 0;

    // The text with its escapes resolved; empty when there is none.
    std::string GetString() const;
};

// One loaded list. Strings are kept as read; escapes are resolved at lookup.
class QSStringResList {
public:
    QSStringResList() = default;
    virtual ~QSStringResList();

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const std::vector<std::string>& GetStrings() const { return mStrings; }
    void AddString(const std::string& text) { mStrings.push_back(text); }

private:
    std::string mName;
    std::vector<std::string> mStrings;
};

// Exists from the application object's start-up to its shut-down.
class QSStringResourceMgr {
public:
    // Loads every text file of the list source. A second manager while one
    // exists throws the plain string
    // "More than one QSStringResourceMgr cannot be created.".
    QSStringResourceMgr();
    QSStringResourceMgr(const QSStringResourceMgr&) = delete;
    QSStringResourceMgr& operator=(const QSStringResourceMgr&) = delete;
    virtual ~QSStringResourceMgr();

    static QSStringResourceMgr* GetInstance();

    // Searches the lists of that name in load order; empty when none has the index.
    std::string Lookup(const std::string& listName, std::int32_t index) const;
    std::size_t GetListCount() const { return mLists.size(); }

private:
    void LoadAll();
    void LoadList(const std::vector<std::string>& lines);

    std::vector<std::unique_ptr<QSStringResList>> mLists;
};

// The text of an identifier, empty when it is not found or no manager exists.
std::string GetResourceString(const QSStringResID& id);
// The same text, cut at its first NUL character.
std::string LoadResourceString(const QSStringResID& id);
