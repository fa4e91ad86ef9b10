// Reports the progress of a long operation straight to the platform's progress display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The platform object keeps the nesting count, the maximum and the last
// position shown, and throttles the display.
class QSProgressUpdaterImp {
public:
    QSProgressUpdaterImp() = default;
    QSProgressUpdaterImp(const QSProgressUpdaterImp&) = delete;
    QSProgressUpdaterImp& operator=(const QSProgressUpdaterImp&) = delete;
    virtual ~QSProgressUpdaterImp();

    // Counts a level; only the outermost starts the display (none when quiet).
    virtual void Begin(const std::string& title, std::int32_t first, std::int32_t maximum, bool quiet) = 0;
    virtual void Update(std::int32_t position) = 0;
    virtual void End() = 0;
};

// Without a dialog factory there is no display and every call does nothing.
class QSProgressUpdater {
public:
    QSProgressUpdater();

    void Begin(const std::string& title, std::int32_t first, std::int32_t maximum, bool quiet);
    void SetPosition(std::int32_t position);
    void End();

private:
    std::unique_ptr<QSProgressUpdaterImp> mImp;
};
