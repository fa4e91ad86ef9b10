// The core application object: start-up and shut-down of the core services and the idle turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QSDocument;
class QSStringResourceMgr;

class QSApp {
public:
    // Registers the one instance; a second one throws the plain string
    // "More than one application object cannot be created.".
    QSApp();
    QSApp(const QSApp&) = delete;
    QSApp& operator=(const QSApp&) = delete;
    // Does not run the shut-down hook: a subclass that needs it calls Shutdown first.
    virtual ~QSApp();

    static QSApp* GetApp();

    virtual std::string GetDefaultFontName() = 0;
    virtual std::uint32_t GetDataFileSignature() = 0;
    virtual std::uint32_t GetAltDataFileSignature() = 0;
    // Runs the due timed idle tasks, then every idle handler once.
    virtual void OnIdle();
    // Captures the system colours again. The colour table lives above the
    // core, so the layer that owns it overrides this.
    virtual void RefreshSystemColors();
    virtual QSDocument* GetActiveDocument() = 0;
    // An application-wide yes/no question; no part of the system relies on its answer.
    virtual bool QueryAppFlag() = 0;

    // Runs the start-up hook once. When the hook fails the failure propagates,
    // what the base hook made is released and the object is not started.
    void Startup();
    // Runs the shut-down hook once after a start-up; otherwise does nothing.
    void Shutdown();

    bool IsStarted() const { return mStarted; }
    // 0 while the start-up hook runs, 1 while the shut-down hook runs, 2 otherwise.
    std::int32_t GetTransitionState() const { return mTransitionState; }

protected:
    // Overrides call the base version first.
    virtual void OnStartup();
    // Overrides do their own work first and call the base version last.
    virtual void OnShutdown();

private:
    void ReleaseCoreServices();

    bool mStarted = false;
    std::int32_t mTransitionState = 2;
    std::unique_ptr<QSStringResourceMgr> mStringResourceMgr;
};
