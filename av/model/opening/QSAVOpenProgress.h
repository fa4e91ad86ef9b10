// The progress dialog shown while a document opens, as the openers ask the platform layer for it.
#pragma once

#include <memory>
#include <string>

class QSFile;

// A shown progress display; it follows the progress notifications and closes when destroyed.
class QSAVOpenProgress {
public:
    virtual ~QSAVOpenProgress() = default;
};

class QSAVOpenProgressFactory {
public:
    virtual ~QSAVOpenProgressFactory() = default;

    virtual std::unique_ptr<QSAVOpenProgress> ShowProgress(const std::string& title) = 0;

    // The display of the file's open, titled "Opening " and the file's name; none without a factory.
    static std::unique_ptr<QSAVOpenProgress> ShowOpening(QSAVOpenProgressFactory* factory, const QSFile& file);
};
