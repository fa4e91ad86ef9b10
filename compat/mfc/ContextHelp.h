// Pop-up help for the controls of dialogs, from the program's own texts in place of a help file.
#pragma once

#include "Dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mfc {

// A dialog's help table: which topic each control's help shows.
struct HelpPair {
    int controlId;
    std::uint32_t topic;
};
using HelpTable = std::vector<HelpPair>;

// The control's topic; the lookup stops at a {0, 0} pair, as a help table ends. False when absent.
bool FindHelpTopic(const HelpTable& table, int controlId, std::uint32_t& topic);

// The program's help texts by topic, registered by the dialogs that use them.
void SetHelpText(std::uint32_t topic, const std::string& text);
// Empty for a topic without text.
std::string GetHelpText(std::uint32_t topic);

// What shows for a control without a topic, or a topic without text.
extern const char kNoHelpTopicText[];

// Shows the control's help text as a pop-up at the request's point. F1, "?"
// and a right click all show the same pop-up.
void ShowContextHelp(const HelpTable& table, const HelpRequest& request);

// Where the pop-up goes; tests record it. Null restores the pop-up window.
using HelpPopup = std::function<void(const std::string& text, int screenX, int screenY)>;
void SetHelpPopup(HelpPopup popup);

} // namespace mfc
