// The private clipboard format's registration and the process-wide numbering of editing windows.
#include "QSAVScrapFlavors.h"

#include "QWClipboard.h"

#include <map>

namespace {

QSTypeCode& RegisteredFormat()
{
    static QSTypeCode format;
    return format;
}

struct WindowNumbers {
    std::map<const void*, std::uint32_t> byWindow;
    std::uint32_t next = 1;
};

WindowNumbers& Numbers()
{
    static WindowNumbers numbers;
    return numbers;
}

} // namespace

void RegisterAVScrapFlavors() { RegisteredFormat() = QWClipboard::RegisterFormat(kAVScrapClipboardFormatName); }

QSTypeCode GetAVScrapClipboardFormat()
{
    if (RegisteredFormat().GetCode() == 0)
        RegisterAVScrapFlavors();
    return RegisteredFormat();
}

QSTypeCode GetAVPlainTextFormat() { return QSTypeCode(kAVPlainTextFormat); }

std::uint32_t GetWindowIdentity(const void* window)
{
    if (!window)
        return 0;
    WindowNumbers& numbers = Numbers();
    const auto found = numbers.byWindow.find(window);
    if (found != numbers.byWindow.end())
        return found->second;
    // Wrapping past 2^32 windows in one run is not a case worth a free list; skip 0 only.
    if (numbers.next == 0)
        numbers.next = 1;
    const std::uint32_t number = numbers.next++;
    numbers.byWindow.emplace(window, number);
    return number;
}

void ForgetWindowIdentity(const void* window) { Numbers().byWindow.erase(window); }
