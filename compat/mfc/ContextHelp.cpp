// Help topics, their texts and the pop-up that shows them.
#include "ContextHelp.h"

#include "Cp1252.h"
#include "MainWindow.h"

#include <QPoint>
#include <QWhatsThis>

#include <map>

namespace mfc {

// Maps a control id to a topic through the dialog's table, the topic to a text through one map
// shared by the whole program, and passes the text to the installed pop-up function, else to Qt. A
// miss at either lookup ends in the same fallback sentence.
const char kNoHelpTopicText[] = "No Help topic is associated with this item.";

namespace {

std::map<std::uint32_t, std::string>& HelpTexts()
{
    static std::map<std::uint32_t, std::string> texts;
    return texts;
}

HelpPopup& Popup()
{
    static HelpPopup popup;
    return popup;
}

void ShowPopup(const std::string& text, int x, int y)
{
    if (Popup()) {
        Popup()(text, x, y);
        return;
    }
    // Without a widget application there is nothing to draw on, so the text is dropped.
    if (HasWidgetApplication())
        QWhatsThis::showText(QPoint(x, y), cp1252::ToQString(text));
}

} // namespace

bool FindHelpTopic(const HelpTable& table, int controlId, std::uint32_t& topic)
{
    for (const HelpPair& pair : table) {
        // Both fields must be 0 to end the table: {0, 5} does not stop the search, and pairs after
        // {0, 0} are never reached.
        if (pair.controlId == 0 && pair.topic == 0)
            return false;
        if (pair.controlId == controlId) {
            topic = pair.topic;
            return true;
        }
    }
    return false;
}

void SetHelpText(std::uint32_t topic, const std::string& text) { HelpTexts()[topic] = text; }

std::string GetHelpText(std::uint32_t topic)
{
    const auto found = HelpTexts().find(topic);
    // Looked up with find, since operator[] would add an empty entry for each unknown topic.
    return found == HelpTexts().end() ? std::string() : found->second;
}

void ShowContextHelp(const HelpTable& table, const HelpRequest& request)
{
    std::uint32_t topic = 0;
    std::string text;
    if (request.controlId != 0 && FindHelpTopic(table, request.controlId, topic))
        text = GetHelpText(topic);
    ShowPopup(text.empty() ? std::string(kNoHelpTopicText) : text, request.screenX, request.screenY);
}

void SetHelpPopup(HelpPopup popup) { Popup() = std::move(popup); }

} // namespace mfc
