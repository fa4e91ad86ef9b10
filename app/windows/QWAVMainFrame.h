// The AV editor's main frame: toolbars and their buttons, the window timer, the spelling command, help and the status-pane defaults.
#pragma once

#include "QSAVSpellSessionSite.h"
#include "QWMainFrame.h"

#include <QTimer>

#include <memory>

class CTavrinAVView;
class QSAVSpellSession;
class QSAVWindow;
class QWAVSpellCheckDialog;

class QWAVMainFrame : public QWMainFrame, public QSAVActiveWindowLocator {
public:
    static constexpr int kTimerMilliseconds = 2000;

    QWAVMainFrame();
    ~QWAVMainFrame() override;

    // The toolbar manager with the button catalogue and the four predefined toolbars.
    void BuildButtonCatalogue() override;
    // At start-up: placement and status bar, then the stored toolbar layout.
    void ShowMainFrame(int showCommand);

    // The spell session's view of the active editing window; none while no
    // script view is active or no adapter for it exists.
    QSAVSpellSessionWindow* GetActiveWindow() override { return nullptr; }
    CTavrinAVView* GetActiveAVView() const;
    QSAVWindow* GetActiveAVWindow() const;

    void OnSpelling();
    void OnHelp();
    QWAVSpellCheckDialog* GetSpellingDialog() const { return mSpelling.get(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void MapFrameCommands();

    std::unique_ptr<QSAVSpellSession> mSession;
    std::unique_ptr<QWAVSpellCheckDialog> mSpelling;
    QTimer mTimer;
};
