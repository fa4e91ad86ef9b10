// The Reformat dialog's decisions.
#include "QWAVReformatControls.h"


std::string QWAVReformatControls::Label(const std::string& elementName, bool sceneStart)
{
    // The name is put in place of %s as text, never used as a format.
    std::string label = "Reformat %s as";
    label.replace(label.find("%s"), 2, elementName + (sceneStart ? " (Scene)" : ""));
    return label;
}
