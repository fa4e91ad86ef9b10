// Reads menu resources written as text.
#include "MenuResource.h"

#include <charconv>
#include <sstream>

namespace mfc {
namespace {

// Turns menu text into trees of items, one trimmed line at a time: Split cuts off the keyword and
// Parser acts on it, with the open MENU and its open POPUPs on a stack. Commands and separators go
// into the entry on top, and END moves a finished entry into its parent, or into the result map
// when it was the outermost.
std::string Trim(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only "\t" is decoded; a backslash before another character, or at the very end, is kept
        // as written.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 't') {
            out += '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool ParseId(const std::string& word, int& id)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, id);
    // The whole word must be consumed, so "12x" fails, as do an empty word and a number too large
    // for int.
    return result.ec == std::errc() && result.ptr == end;
}

// Splits "KEYWORD rest".
void Split(const std::string& line, std::string& keyword, std::string& rest)
{
    const std::size_t blank = line.find_first_of(" \t");
    keyword = line.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
}

class Parser {
public:
    explicit Parser(std::map<int, std::vector<MenuItem>>& menus) : mMenus(menus) {}

    bool Line(const std::string& keyword, const std::string& rest)
    {
        if (keyword == "MENU")
            return BeginMenu(rest);
        if (mStack.empty())
            return false;
        if (keyword == "POPUP") {
            MenuItem popup;
            popup.text = Unescape(rest);
            mStack.push_back(popup);
            return true;
        }
        if (keyword == "ITEM")
            return Item(rest);
        if (keyword == "SEPARATOR" && rest.empty()) {
            mStack.back().subItems.push_back(MenuItem::Separator());
            return true;
        }
        if (keyword == "END" && rest.empty())
            return End();
        return false;
    }

    bool Finished() const { return mStack.empty(); }

private:
    bool BeginMenu(const std::string& rest)
    {
        if (!mStack.empty() || !ParseId(rest, mMenuId))
            return false;
        // This entry without text stands for the MENU itself and collects its top-level items.
        mStack.emplace_back();
        return true;
    }

    bool Item(const std::string& rest)
    {
        std::string idText;
        std::string text;
        Split(rest, idText, text);
        MenuItem item;
        if (!ParseId(idText, item.id))
            return false;
        item.text = Unescape(text);
        mStack.back().subItems.push_back(item);
        return true;
    }

    bool End()
    {
        // Line has refused an empty stack already, so back() exists; it is moved out first because
        // pop_back destroys it.
        MenuItem done = std::move(mStack.back());
        mStack.pop_back();
        // With MENU 5, POPUP File, END, END, the first END puts File into the menu's entry and the
        // second stores the list under 5.
        if (mStack.empty())
            mMenus[mMenuId] = std::move(done.subItems);
        else
            mStack.back().subItems.push_back(std::move(done));
        return true;
    }

    std::map<int, std::vector<MenuItem>>& mMenus;
    std::vector<MenuItem> mStack;
    int mMenuId = 0;
};

} // namespace

bool ParseMenuResources(const std::string& text, std::map<int, std::vector<MenuItem>>& menus, std::string& error)
{
    // Collected apart, so a failed parse leaves the caller's menus as they were.
    std::map<int, std::vector<MenuItem>> parsed;
    Parser parser(parsed);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the reported number matches the text.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::string keyword;
        std::string rest;
        Split(line, keyword, rest);
        if (!parser.Line(keyword, rest)) {
            error = "line " + std::to_string(number);
            return false;
        }
    }
    if (!parser.Finished()) {
        error = "missing END";
        return false;
    }
    // A menu read here replaces one of the same id; the caller's others stay.
    for (auto& [id, items] : parsed)
        menus[id] = std::move(items);
    return true;
}

} // namespace mfc
