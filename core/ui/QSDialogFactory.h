// Alerts: the dialog types, the platform's dialog factory and ShowAlert.
#pragma once

#include "QSAbstractSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

class QSProgressUpdaterImp;

// The kind of a message box; the code is the platform's icon style.
class QSDialogTypeImp {
public:
    explicit QSDialogTypeImp(std::int32_t code) : mCode(code) {}
    virtual ~QSDialogTypeImp();

    std::int32_t GetCode() const { return mCode; }
    // Code 1 makes the text-input dialog accept numbers only.
    bool IsNumeric() const { return mCode == 1; }

private:
    std::int32_t mCode;
};

class QSDialogType {
public:
    explicit QSDialogType(std::shared_ptr<QSDialogTypeImp> imp) : mImp(std::move(imp)) {}

    std::int32_t GetCode() const { return mImp ? mImp->GetCode() : 0; }
    bool IsNumeric() const { return mImp && mImp->IsNumeric(); }

    static const QSDialogType Stop;         // code 16
    static const QSDialogType Information;  // code 64
    static const QSDialogType Warning;      // code 48
    static const QSDialogType Question;     // code 32

private:
    std::shared_ptr<QSDialogTypeImp> mImp;
};

// The result of the platform's text-input dialog.
struct QSInputDialogResult {
    std::int32_t button = 0;
    std::string text;
};

// Alert types and results as ShowAlert passes and returns them.
enum QSAlertType : std::int32_t { kAlertOK = 0, kAlertOKCancel = 1, kAlertYesNo = 2, kAlertYesNoCancel = 3 };
enum QSAlertResult : std::int32_t { kAlertResultOK = 0, kAlertResultCancel = 1, kAlertResultYes = 2, kAlertResultNo = 3 };

// Made by the platform layer at start-up; shows every message box of the system.
class QSDialogFactory : public QSAbstractSingleton<QSDialogFactory> {
public:
    ~QSDialogFactory() override;

    // A new status-bar progress updater, owned by the caller.
    virtual QSProgressUpdaterImp* NewProgressUpdater() = 0;
    // A message box with message and detail, or a two-button dialog when
    // either label is set; answers a QSAlertResult.
    virtual std::int32_t Alert(const std::string& message, const std::string& detail,
                               std::int32_t alertType, const QSDialogType& dialogType,
                               const std::string& firstLabel, const std::string& secondLabel) = 0;
};

// Shows an alert through the dialog factory. Without a factory (no user to
// ask) nothing is shown and the answer is the one that goes no further:
// OK for an OK alert, No for Yes/No, Cancel otherwise.
std::int32_t ShowAlert(const std::string& message, const std::string& detail,
                       std::int32_t alertType, const QSDialogType& dialogType, std::int32_t unused,
                       const std::string& firstLabel, const std::string& secondLabel);
