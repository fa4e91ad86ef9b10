// The core application object: start-up and shut-down of the core services and the idle turn.
#include "QSApp.h"

#include "QSDialogFactory.h"
#include "QSException.h"
#include "QSFontSubstitutionStore.h"
#include "QSIdleHandler.h"
#include "QSIdleTasks.h"
#include "QSStringResourceMgr.h"

#include <exception>
#include <iostream>

namespace {

QSApp* gApp = nullptr;

std::string DescribeFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const QSException& e) {
        return e.GetMessage();
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& text) {
        return text;
    } catch (...) {
        return "Unknown error";
    }
}

// Stored data that cannot be read must not stop the program: the user is
// told, and the built-in defaults stay in force.
void ReportStoredDataFailure(const std::string& what, std::exception_ptr failure) {
    const std::string detail = DescribeFailure(failure);
    if (QSDialogFactory::GetInstance()) {
        ShowAlert(what, detail, 0, QSDialogType::Warning, 0, "", "");
        return;
    }
    std::cerr << what << ' ' << detail << '\n';
}

template <class Step>
void RunStoredDataStep(const std::string& what, Step step) {
    try {
        step();
    } catch (...) {
        ReportStoredDataFailure(what, std::current_exception());
    }
}

} // namespace

QSApp::QSApp() {
    if (gApp)
        throw std::string("More than one application object cannot be created.");
    gApp = this;
}

QSApp::~QSApp() {
    if (gApp == this)
        gApp = nullptr;
}

QSApp* QSApp::GetApp() { return gApp; }

void QSApp::OnIdle() {
    RunDueIdleTasks();
    QSIdleHandler::RunAll();
}

void QSApp::RefreshSystemColors() {}

void QSApp::Startup() {
    if (mStarted)
        return;
    mTransitionState = 0;
    try {
        OnStartup();
    } catch (...) {
        ReleaseCoreServices();
        mTransitionState = 2;
        throw;
    }
    mStarted = true;
    mTransitionState = 2;
}

void QSApp::Shutdown() {
    if (!mStarted)
        return;
    mTransitionState = 1;
    try {
        OnShutdown();
    } catch (...) {
        // A hook that failed half-way must not leave the core services behind,
        // or the next start-up could not make them again.
        ReleaseCoreServices();
        mStarted = false;
        mTransitionState = 2;
        throw;
    }
    mStarted = false;
    mTransitionState = 2;
}

void QSApp::OnStartup() {
    mStringResourceMgr = std::make_unique<QSStringResourceMgr>();
    if (QSFontSubstitutionStore* store = QSFontSubstitutionStore::GetInstance()) {
        RunStoredDataStep("The stored font substitutions could not be read.",
                          [store] { store->LoadFromPreferences(); });
    }
}

void QSApp::OnShutdown() {
    if (QSFontSubstitutionStore* store = QSFontSubstitutionStore::GetInstance()) {
        RunStoredDataStep("The font substitutions could not be saved.",
                          [store] { store->SaveToPreferences(); });
    }
    ReleaseCoreServices();
}

void QSApp::ReleaseCoreServices() { mStringResourceMgr.reset(); }
