// Named messages: the base, the plain named message and the progress messages.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A message's kind is its name; receivers compare names.
class QSMessage {
public:
    QSMessage() = default;
    virtual ~QSMessage();

    virtual std::string GetName() const = 0;
};

class QSGenericMessage : public QSMessage {
public:
    explicit QSGenericMessage(const std::string& name) : mName(name) {}
    ~QSGenericMessage() override;

    std::string GetName() const override { return mName; }

private:
    std::string mName;
};

// The progress messages by which long operations drive a progress display.
// The last three names have no message class: they are posted by name on the
// global notification centre, without sender.
namespace QSProgressMessages {

inline constexpr const char kStartProgress[] = "Start Progress";
inline constexpr const char kIncrementProgress[] = "Increment Progress";
inline constexpr const char kStopProgress[] = "Stop Progress";
inline constexpr const char kStartStatusBarProgress[] = "Start StatusBar Progress";
inline constexpr const char kStopStatusBarProgress[] = "Stop StatusBar Progress";

class QSStartProgressMessage : public QSMessage {
public:
    QSStartProgressMessage(const std::string& title, std::pair<std::int32_t, std::int32_t> range)
        : mTitle(title), mMinimum(range.first), mMaximum(range.second) {}
    ~QSStartProgressMessage() override;

    std::string GetName() const override { return kStartProgress; }
    const std::string& GetTitle() const { return mTitle; }
    std::int32_t GetMinimum() const { return mMinimum; }
    std::int32_t GetMaximum() const { return mMaximum; }

private:
    std::string mTitle;
    std::int32_t mMinimum;
    std::int32_t mMaximum;
};

// A step: the amount of work done since the last message, added to the steps
// before it. Made by Position instead, where the work stands, counted from 0
// as the steps are: a pass that knows its place says so, and the display
// moves there. A display whose Cancel was pressed marks the step it gets
// cancelled, which tells the work that posted it to stop (PostStep).
class QSIncrementProgressMessage : public QSMessage {
public:
    QSIncrementProgressMessage(std::int32_t amount, const std::string& text)
        : mText(text), mAmount(amount) {}
    static QSIncrementProgressMessage Position(std::int32_t position, const std::string& text)
    {
        return QSIncrementProgressMessage(position, text, true);
    }
    ~QSIncrementProgressMessage() override;

    std::string GetName() const override { return kIncrementProgress; }
    const std::string& GetText() const { return mText; }
    std::int32_t GetAmount() const { return mAmount; }
    bool IsPosition() const { return mPosition; }
    void Cancel() { mCancelled = true; }
    bool IsCancelled() const { return mCancelled; }

private:
    QSIncrementProgressMessage(std::int32_t amount, const std::string& text, bool position)
        : mText(text), mAmount(amount), mPosition(position) {}

    std::string mText;
    std::int32_t mAmount;
    bool mPosition = false;
    bool mCancelled = false;
};

// Posts the step on the global notification centre, without sender; throws
// QSCancelledException when a progress display marked it cancelled. Work that
// can be stopped posts its steps so and leaves what it changed as it was when
// the exception reaches the command that started it.
void PostStep(QSIncrementProgressMessage& step);

} // namespace QSProgressMessages
