// Named string lists loaded at start-up, and the identifiers that look texts up in them.
#include "QSStringResourceMgr.h"

#include "QSFileTypeTable.h"
#include "QSStringListSource.h"
#include "QSStringUtils.h"

#include <exception>

namespace {

// Reads the string lists once, in the manager's constructor, and answers lookups from memory
// afterwards. Each readable text file becomes one list of raw lines; Lookup picks a list by name
// and resolves escapes only in the string it returns. The list source must exist before the
// manager is made, because nothing is loaded later. The manager registers itself in this pointer,
// through which the free lookup functions reach it.
QSStringResourceMgr* gStringResourceMgr = nullptr;

bool IsTextFile(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return false;
    // The last dot decides, and lower-casing lets "a.b.TXT" match as "txt".
    std::string extension = fileName.substr(dot + 1);
    MakeLower(extension);
    return GetFileKindForExtension(extension) == kFileKindText;
}

// Backslash escapes: \\ \n \r \t; any other escaped character is dropped
// with its backslash, and so is a backslash at the end.
std::string ResolveEscapes(const std::string& stored) {
    std::string text;
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\\') {
            text += stored[i];
            continue;
        }
        // Consumes the escaped character together with its backslash, so in \\n the two
        // backslashes give one and the n stays a plain letter.
        if (++i == stored.size())
            break;
        switch (stored[i]) {
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        default: break;
        }
    }
    return text;
}

} // namespace

QSStringResList::~QSStringResList() = default;

QSStringResourceMgr::QSStringResourceMgr() {
    if (gStringResourceMgr)
        throw std::string("More than one QSStringResourceMgr cannot be created.");
    LoadAll();
    // Set only after loading: if LoadAll throws, the destructor does not run and the pointer would
    // be left dangling.
    gStringResourceMgr = this;
}

QSStringResourceMgr::~QSStringResourceMgr() {
    if (gStringResourceMgr == this)
        gStringResourceMgr = nullptr;
}

QSStringResourceMgr* QSStringResourceMgr::GetInstance() { return gStringResourceMgr; }

// A missing folder or an unreadable file only means fewer lists: every
// lookup in a missing list answers the empty string.
void QSStringResourceMgr::LoadAll() {
    QSStringListSource* source = QSStringListSource::GetInstance();
    if (!source)
        return;
    std::vector<std::string> files;
    try {
        files = source->ListFiles();
    } catch (const std::exception&) {
        return;
    }
    for (const std::string& fileName : files) {
        if (!IsTextFile(fileName))
            continue;
        std::vector<std::string> lines;
        try {
            if (!source->ReadLines(fileName, lines))
                continue;
        } catch (const std::exception&) {
            continue;
        }
        LoadList(lines);
    }
}

void QSStringResourceMgr::LoadList(const std::vector<std::string>& lines) {
    auto list = std::make_unique<QSStringResList>();
    for (const std::string& line : lines) {
        // Skipped lines take no index. The lines "##Core", "Zero", "// note", "One" give a list
        // named "Core" with Zero at 0 and One at 1.
        if (line.empty())
            continue;
        if (line.size() == 1)
            list->AddString(line);
        else if (line.compare(0, 2, "//") == 0)
            continue;
        else if (line.compare(0, 2, "##") == 0)
            list->SetName(line.substr(2));
        else
            list->AddString(line);
    }
    mLists.push_back(std::move(list));
}

std::string QSStringResourceMgr::Lookup(const std::string& listName, std::int32_t index) const {
    for (const auto& list : mLists) {
        if (list->GetName() != listName)
            continue;
        const auto& strings = list->GetStrings();
        // If this list is too short, the search goes on with the same index in the next list of
        // that name. With lists of 3 and 5 strings, index 1 comes from the first and index 4 from
        // the second.
        if (index >= 0 && static_cast<std::size_t>(index) < strings.size())
            return ResolveEscapes(strings[static_cast<std::size_t>(index)]);
    }
    return std::string();
}

std::string QSStringResID::GetString() const { return GetResourceString(*this); }

std::string GetResourceString(const QSStringResID& id) {
    const QSStringResourceMgr* mgr = QSStringResourceMgr::GetInstance();
    return mgr ? mgr->Lookup(id.listName, id.index) : std::string();
}

std::string LoadResourceString(const QSStringResID& id) {
    const std::string text = GetResourceString(id);
    // Without a NUL, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\0'));
}
