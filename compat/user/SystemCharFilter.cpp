// Keeping Alt and a character out of text boxes.
#include "SystemCharFilter.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

namespace user {

namespace {

bool TypesWithAlt(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    return held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}

// Whatever takes typed text says so when asked, as it does the input method.
bool TakesText(QObject& receiver)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(&receiver, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

class SystemCharFilter::Filter : public QObject {
public:
    Filter() { qGuiApp->installEventFilter(this); }
    ~Filter() override { qGuiApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !TypesWithAlt(static_cast<const QKeyEvent&>(*event)))
            return false;
        // A list takes typed letters too (it jumps to the item they start),
        // and the list a text box completes from (a file name's) holds the
        // keys while it shows and hands them to the text box itself, past
        // every filter, with the focus on the list or on the text box alike:
        // they are kept back here.
        return TakesText(*watched) || watched->inherits("QAbstractItemView");
    }
};

SystemCharFilter::SystemCharFilter() : mFilter(std::make_unique<Filter>()) {}

SystemCharFilter::~SystemCharFilter() = default;

} // namespace user
