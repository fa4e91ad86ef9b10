// The progress dialog shown while a document opens, as the openers ask the platform layer for it.
#pragma once

#include <memory>
#include <string>

// A shown progress display; it follows the progress notifications and closes when destroyed.
class QSAVOpenProgress {
public:
    virtual ~QSAVOpenProgress() = default;
};

class QSAVOpenProgressFactory {
public:
    virtual ~QSAVOpenProgressFactory() = default;

    virtual std::unique_ptr<QSAVOpenProgress> ShowProgress(const std::string& title) = 0;
};
