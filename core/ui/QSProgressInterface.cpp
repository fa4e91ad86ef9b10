// Following the progress notifications.
#include "QSProgressInterface.h"

#include "QSMessage.h"

namespace pm = QSProgressMessages;

// Turns progress notifications into calls on a display: a start gives the range and title, an
// increment moves it, and a stop ends it. Subscribe registers for all three names.
QSProgressInterface::~QSProgressInterface() { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

void QSProgressInterface::Subscribe()
{
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.AddObserver(this, pm::kStartProgress, nullptr);
    center.AddObserver(this, pm::kIncrementProgress, nullptr);
    center.AddObserver(this, pm::kStopProgress, nullptr);
}

// Must name the same three notifications as Subscribe, or the center would keep one registered.
void QSProgressInterface::Unsubscribe()
{
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.RemoveObserver(this, pm::kStartProgress);
    center.RemoveObserver(this, pm::kIncrementProgress);
    center.RemoveObserver(this, pm::kStopProgress);
}

void QSProgressInterface::Notify(QSNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == pm::kStartProgress) {
        // A matching name is not enough: a null message or one of another type fails the cast and
        // is ignored.
        if (auto* start = dynamic_cast<pm::QSStartProgressMessage*>(notification.message)) {
            Start(start->GetMinimum(), start->GetMaximum());
            SetText(start->GetTitle());
        }
    } else if (name == pm::kIncrementProgress) {
        if (auto* step = dynamic_cast<pm::QSIncrementProgressMessage*>(notification.message)) {
            // An amount of 5 is a place to go to for MoveTo, but a distance to add for Advance.
            if (step->IsPosition())
                MoveTo(step->GetAmount());
            else
                Advance(step->GetAmount());
            // A step without text leaves the current message alone, whereas a start passes even an
            // empty title on.
            if (!step->GetText().empty())
                SetText(step->GetText());
        }
    } else if (name == pm::kStopProgress) {
        Stop();
    }
}
