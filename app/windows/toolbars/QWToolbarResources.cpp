// Reading the toolbar data built into the program.
#include "QWToolbarResources.h"

#include "QSStringResource.h"
#include "QWToolbarControlData.h"
#include "QWToolbarMgr.h"
#include "QWStringResourceFactory.h"

#include <QFile>
#include <QKeySequence>
#include <QString>

#include <sstream>

namespace {

// Turns text data embedded as Qt resources into the tables the toolbars, shortcuts, menus and
// command texts are built from. The line-based loaders take cleaned lines from DataLines and parse
// each with a rule of its own, passing over lines that lack the expected fields.
// SetUpDefaultToolbars hands the toolbar tables to the manager in a fixed order, because toolbars
// are made from the catalogue. Prompts and tooltips are two halves of one text, cut from a table
// that is read at the first request and then kept.
constexpr char kToolbarData[] = ":/app_windows/Toolbars.txt";
constexpr char kAcceleratorData[] = ":/app_windows/Accelerators.txt";
constexpr char kCommandStringData[] = ":/app_windows/CommandStrings.txt";
constexpr char kButtonBitmap[] = ":/app_windows/ToolbarButtons.xpm";

// A file that cannot be opened gives no lines, so callers end with empty tables instead of an
// error. Blank lines and those starting with # are dropped, which is why callers may look at
// line[0] without checking the length.
std::vector<std::string> DataLines(const char* path)
{
    QFile file(QString::fromLatin1(path));
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    std::istringstream in(file.readAll().toStdString());
    for (std::string line; std::getline(in, line);) {
        // The file is opened without text translation, so CRLF endings leave a carriage return
        // here. It goes before the empty test, or a blank line would count as data.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

// The text of a numbered string, from the program's table even before the string service runs.
std::string StringText(std::int32_t id)
{
    // The table is held in a local because the fallback passed below points into one of its
    // strings.
    const QWStringTable core = QWStringResourceFactory::CoreStringTable();
    const auto found = core.find(id);
    return GetNumberedText(id, found == core.end() ? "" : found->second.c_str());
}

// Any word not listed, a misspelt one included, makes a plain button.
QWToolbarButton::Kind KindNamed(const std::string& name)
{
    if (name == "combo")
        return QWToolbarButton::kComboBox;
    if (name == "separator")
        return QWToolbarButton::kSeparator;
    if (name == "dropdown")
        return QWToolbarButton::kDropDown;
    return QWToolbarButton::kButton;
}

// The section decides how the fields are read; lines before the first header or under an unknown
// one add nothing.
void ReadToolbarLine(const std::string& section, std::istringstream& fields, QWToolbarResources& resources)
{
    if (section == "[buttons]") {
        std::int32_t category = 0, command = 0, image = -1;
        std::string kind;
        // All four fields must be present. A line "7 32909 4 combo" gives command 32909 with image
        // 4 as a combo box, its category being the text of string 7.
        if (fields >> category >> command >> image >> kind)
            resources.catalogue.emplace_back(StringText(category), command, image, KindNamed(kind));
    } else if (section == "[controls]") {
        std::int32_t command = 0, width = 0;
        if (fields >> command >> width)
            resources.controlWidths[command] = width;
    } else if (section == "[toolbars]") {
        QWDefaultToolbar toolbar;
        std::string shown;
        if (!(fields >> toolbar.nameString >> shown))
            return;
        // Any word other than "visible" makes the toolbar hidden.
        toolbar.visible = shown == "visible";
        // Takes ids until the line ends or a field is no number: "7 visible 10 11 x 12" gives
        // commands 10 and 11.
        for (std::int32_t command = 0; fields >> command;)
            toolbar.commandIds.push_back(command);
        resources.toolbars.push_back(std::move(toolbar));
    }
}

} // namespace

QWToolbarResources LoadToolbarResources()
{
    QWToolbarResources resources;
    std::string section;
    for (const std::string& line : DataLines(kToolbarData)) {
        if (line[0] == '[') {
            // The brackets stay, as ReadToolbarLine compares the whole header.
            section = line;
            continue;
        }
        std::istringstream fields(line);
        ReadToolbarLine(section, fields, resources);
    }
    return resources;
}

std::vector<mfc::Accel> LoadDefaultAccelerators()
{
    std::vector<mfc::Accel> table;
    for (const std::string& line : DataLines(kAcceleratorData)) {
        std::istringstream fields(line);
        std::int32_t command = 0;
        std::string keys;
        // The keys are read as one word, so a shortcut is written without spaces, as in
        // "Ctrl+Shift+S".
        if (!(fields >> command >> keys))
            continue;
        const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keys), QKeySequence::PortableText);
        mfc::Accel accel;
        // Only the first key combination of a sequence is used. The empty test must come first,
        // since sequence[0] needs an entry.
        if (!sequence.isEmpty() && mfc::AccelFromQtKey(sequence[0].toCombined(), static_cast<std::uint16_t>(command), accel))
            table.push_back(accel);
    }
    return table;
}

std::map<std::int32_t, std::string> LoadCommandStrings()
{
    std::map<std::int32_t, std::string> strings;
    for (const std::string& line : DataLines(kCommandStringData)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string text = line.substr(tab + 1);
        // A line of the file cannot hold a real line break, so the text spells it as a backslash
        // and an n. Each pass removes one such pair, which ends the loop.
        for (std::size_t at; (at = text.find("\\n")) != std::string::npos;)
            text.replace(at, 2, "\n");
        strings[std::stoi(line.substr(0, tab))] = text;
    }
    return strings;
}

std::string GetToolbarButtonBitmap() { return kButtonBitmap; }

void SetUpDefaultToolbars(QWToolbarMgr& manager, QWToolbarFrame& frame)
{
    const QWToolbarResources resources = LoadToolbarResources();
    // Data already registered for a command is kept, so a width given here does not replace it.
    for (const auto& [command, width] : resources.controlWidths)
        manager.RegisterControlData(command, std::make_unique<QWToolbarControlData>(width));
    // This must precede the loop below: AddToolbar looks its commands up in the catalogue.
    manager.SetCatalogue(resources.catalogue, frame);
    // The last two arguments make each toolbar docked and not the user's own, so DeleteToolbar
    // leaves it alone.
    for (const QWDefaultToolbar& toolbar : resources.toolbars)
        manager.AddToolbar(StringText(toolbar.nameString), toolbar.commandIds, toolbar.visible, true, false);
}

std::map<int, std::vector<mfc::MenuItem>> LoadMenuResources()
{
    std::map<int, std::vector<mfc::MenuItem>> menus;
    QFile file(QStringLiteral(":/app_windows/Menus.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return menus;
    const QByteArray bytes = file.readAll();
    std::string error;
    mfc::ParseMenuResources(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), menus, error);
    return menus;
}

namespace {

// The command's text from the program's command strings, read once; the string service's where they have none.
std::string CommandText(std::int32_t command)
{
    static const std::map<std::int32_t, std::string> strings = LoadCommandStrings();
    const auto found = strings.find(command);
    // An entry with an empty text still counts as found; the string service is asked only when the
    // command has no entry.
    return found != strings.end() ? found->second : GetNumberedText(command, "");
}

} // namespace

std::string GetCommandPrompt(std::int32_t command)
{
    const std::string text = CommandText(command);
    // Without a line break find gives npos, and substr then returns the whole text as the prompt.
    return text.substr(0, text.find('\n'));
}

std::string GetCommandTooltip(std::int32_t command)
{
    const std::string text = CommandText(command);
    const std::size_t lineBreak = text.find('\n');
    // The test is needed because npos + 1 wraps to 0, which would return the prompt as the
    // tooltip. Only the first break divides the text; later ones stay in the tooltip.
    return lineBreak == std::string::npos ? std::string() : text.substr(lineBreak + 1);
}
