// Command-update objects: the platform's over one update request of the framework, and the query that only records.
#pragma once

#include "QSCommand.h"

#include <cstdint>
#include <string>

namespace mfc {
class CmdUI;
}

// Lives for one update request; the request is borrowed. Undo and Redo get
// their shortcut text appended to any text set on them.
class QWCommandUIObject : public QSCommandUIObjectImp {
public:
    explicit QWCommandUIObject(mfc::CmdUI& request) : mRequest(request) {}
    ~QWCommandUIObject() override;

    void SetText(const std::string& text) override;
    void Enable(bool enable) override;
    void SetCheck(bool check) override;
    void SetRadio(bool radio) override;
    std::int32_t GetCommandID() override;

private:
    mfc::CmdUI& mRequest;
};

// Asks whether a command is available without touching any menu: the update
// operation's answers are recorded and read back afterwards.
class QSQueryCommandUIObject : public QSCommandUIObjectImp {
public:
    explicit QSQueryCommandUIObject(std::int32_t commandId = 0) : mCommandId(commandId) {}
    ~QSQueryCommandUIObject() override;

    void SetText(const std::string& text) override { mText = text; }
    void Enable(bool enable) override { mEnabled = enable; }
    void SetCheck(bool check) override { mChecked = check; }
    void SetRadio(bool radio) override { mRadio = radio; }
    std::int32_t GetCommandID() override { return mCommandId; }

    const std::string& GetText() const { return mText; }
    bool IsEnabled() const { return mEnabled; }
    bool IsChecked() const { return mChecked; }
    bool IsRadio() const { return mRadio; }

private:
    std::int32_t mCommandId;
    std::string mText;
    bool mEnabled = false;
    bool mChecked = false;
    bool mRadio = false;
};
