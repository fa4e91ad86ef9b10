// A dialog factory for tests: records every alert, answers a fixed result, and makes the progress updater a test asks for.
#pragma once

#include "QSDialogFactory.h"
#include "QSProgressUpdater.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class RecordingDialogFactory : public QSDialogFactory {
public:
    struct Alerted {
        std::string message;
        std::string detail;
        std::int32_t alertType;
        std::int32_t dialogCode;
    };

    QSProgressUpdaterImp* NewProgressUpdater() override { return makeUpdater ? makeUpdater() : nullptr; }
    std::int32_t Alert(const std::string& message, const std::string& detail, std::int32_t alertType,
                       const QSDialogType& dialogType, const std::string&, const std::string&) override
    {
        alerts.push_back({message, detail, alertType, dialogType.GetCode()});
        return answer;
    }

    std::vector<Alerted> alerts;
    std::int32_t answer = kAlertResultOK;
    std::function<QSProgressUpdaterImp*()> makeUpdater;
};
