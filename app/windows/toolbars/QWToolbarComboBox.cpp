// The toolbar combo box over QComboBox: control messages, placement over its button, and its input.
#include "QWToolbarComboBox.h"

#include "QWToolbarButton.h"

#include "CmdUI.h"
#include "CommandTarget.h"
#include "Cp1252.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Case-insensitive, as the combo box's own search is.
int FindPrefix(const QComboBox& combo, const QString& prefix, int after)
{
    // The search begins at the item after the given one and wraps round to end on it: with 5 items
    // and after = 3 the order is 4, 0, 1, 2, 3. An empty box skips the loop, so the modulo never
    // sees zero.
    const int count = combo.count();
    for (int step = 1; step <= count; ++step) {
        const int index = (after + step) % count;
        if (combo.itemText(index).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

// The update request of a combo box: enabling it and setting its text.
class ComboCmdUI : public mfc::CmdUI {
public:
    ComboCmdUI(QComboBox& combo, int id, bool customizing) : CmdUI(id), mCombo(combo), mCustomizing(customizing) {}

protected:
    // While customizing, an enable request still leaves the box disabled.
    void DoEnable(bool enable) override { mCombo.setEnabled(enable && !mCustomizing); }
    // A combo box has no checked or radio state, so both requests are dropped.
    void DoSetCheck(int) override {}
    void DoSetRadio(bool) override {}
    // The text being typed is left alone until the box loses the focus.
    void DoSetText(const std::string& text) override
    {
        const QString shown = cp1252::ToQString(text);
        if (mCombo.currentText() != shown && !mCombo.hasFocus())
            mCombo.setEditText(shown);
    }

private:
    QComboBox& mCombo;
    bool mCustomizing;
};

} // namespace

QWComboBox::QWComboBox(QWToolbarComboBox& owner, QWidget* parent) : QComboBox(parent), mOwner(owner)
{
    // This must come first: the line edit used below exists only in an editable box.
    setEditable(true);
    // Enter accepts the text; it does not add it to the list.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
}

QWComboBox::~QWComboBox() = default;

bool QWComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        // The line edit covers most of the box and gets these presses itself, so they would not
        // reach mousePressEvent. Returning true keeps a press that was taken from the edit.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return HandlePress(*static_cast<QMouseEvent*>(event), *lineEdit());
        // The edit has the keyboard focus of an editable box; its Enter is the box's.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter is reported but not consumed; the event goes on to the base class and the edit
            // still handles it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                mOwner.NotifyEnter();
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void QWComboBox::showPopup()
{
    // The host is called before the base class opens the list, so items it adds are there when the
    // list appears.
    if (mOwner.GetHost().dropDown)
        mOwner.GetHost().dropDown(mOwner.GetCommandId());
    QComboBox::showPopup();
}

void QWComboBox::mousePressEvent(QMouseEvent* event)
{
    // A press that was not taken goes on to the base class, which opens the list as usual.
    if (!HandlePress(*event, *this))
        QComboBox::mousePressEvent(event);
}

bool QWComboBox::HandlePress(QMouseEvent& event, QWidget& receiver)
{
    if (event.button() == Qt::RightButton)
        return true;
    // Other buttons, a host without a drag handler and a box without a parent leave the press to
    // the normal handling.
    if (event.button() != Qt::LeftButton || !mOwner.GetHost().pressForDrag || !parentWidget())
        return false;
    // The press may come from the edit or from the box, so it is mapped from whichever received
    // it. With the box at x = 100 in the parent and the edit at 3 in the box, x = 10 in the edit
    // becomes 113.
    const QPoint here = receiver.mapTo(parentWidget(), event.position().toPoint());
    return mOwner.GetHost().pressForDrag(here.x(), here.y(), (event.modifiers() & Qt::AltModifier) != 0);
}

QWToolbarComboBox::QWToolbarComboBox(int buttonIndex, std::int32_t commandId, int width, QWidget* parent,
                                     Host host)
    : QWToolbarControl(buttonIndex), mCommandId(commandId), mWidth(width), mCombo(new QWComboBox(*this, parent)),
      mHost(std::move(host))
{
    mCombo->setFixedWidth(std::max(width, 1));
    // This signal is sent for a choice by the user and not for setCurrentIndex, so a selection
    // made by message does not run the command.
    QObject::connect(mCombo, &QComboBox::activated, mCombo, [this](int) {
        if (mHost.command)
            mHost.command(mCommandId, *this);
    });
    mCombo->show();
}

// The pointer becomes null when the parent window has already deleted the box, and deleting null
// does nothing.
QWToolbarComboBox::~QWToolbarComboBox() { delete mCombo.data(); }

// Answers list messages in the manner of a native combo box: positions and counts as the result,
// -1 for failure. A message without its text or rectangle skips the part that needs it. Apart from
// the window's own destruction, the box must exist when this is called.
std::intptr_t QWToolbarComboBox::HandleMessage(const QWControlMessage& message)
{
    switch (message.code) {
    case kMsgGetText:
        if (std::string* text = message.Text())
            *text = cp1252::FromQString(mCombo->currentText());
        return 0;
    case kMsgGetCurSel:
        return mCombo->currentIndex();
    case kMsgAddString:
        if (const std::string* text = message.Text())
            mCombo->addItem(cp1252::ToQString(*text));
        return mCombo->count() - 1;
    case kMsgInsertString: {
        const std::string* text = message.Text();
        if (!text)
            return -1;
        // A position outside the list means the end: with 4 items, both -1 and 9 insert at 4.
        const int at = message.first < 0 || message.first > mCombo->count() ? mCombo->count()
                                                                            : static_cast<int>(message.first);
        mCombo->insertItem(at, cp1252::ToQString(*text));
        return at;
    }
    case kMsgResetContent:
        mCombo->clear();
        return 0;
    case kMsgSelectString: {
        const std::string* text = message.Text();
        if (!text || mCombo->count() == 0)
            return -1;
        const int after = message.first < 0 || message.first >= mCombo->count() ? -1
                                                                                : static_cast<int>(message.first);
        // A start of -1 is turned into the last item, so that the search wraps and begins at item
        // 0. A valid start searches from the item after it.
        const int found = FindPrefix(*mCombo, cp1252::ToQString(*text), after < 0 ? mCombo->count() - 1 : after);
        if (found >= 0)
            mCombo->setCurrentIndex(found);
        return found;
    }
    case kMsgMoveControl:
        // The index is updated even when no rectangle comes with the message, so the control keeps
        // following its button.
        SetButtonIndex(static_cast<int>(message.first));
        if (const gdi::Rect* rect = message.Rect())
            MoveTo(*rect);
        mCombo->lineEdit()->deselect();
        mCombo->update();
        return 0;
    default:
        return 0;
    }
}

void QWToolbarComboBox::NotifyEnter()
{
    // Enter has a command of its own, apart from the box's id, so the host can tell typed text
    // from a choice in the list.
    if (mHost.command)
        mHost.command(kComboEnterCommand, *this);
}

std::int32_t QWToolbarComboBox::GetKind() const { return QWToolbarButton::kComboBox; }

void QWToolbarComboBox::MoveTo(const gdi::Rect& buttonRect)
{
    const int height = mCombo->sizeHint().height();
    // The rectangle's width is ignored in favour of the width given at construction. A box 20 high
    // on a button with top 2 and height 22 goes to 2 + (22 - 20) / 2 = 3; a box taller than the
    // button sticks out above and below.
    mCombo->setGeometry(buttonRect.left, buttonRect.top + (buttonRect.Height() - height) / 2, mWidth, height);
}

void QWToolbarComboBox::Enable(bool enable) { mCombo->setEnabled(enable); }

// The edit inside the box has no texts of its own, so its hover reaches the box's.
void QWToolbarComboBox::SetHelpTexts(const std::string& tooltip, const std::string& prompt)
{
    // The box may already have gone with its toolbar's window.
    if (!mCombo)
        return;
    mCombo->setToolTip(cp1252::ToQString(tooltip));
    mCombo->setStatusTip(cp1252::ToQString(prompt));
}

void QWToolbarComboBox::UpdateCommandUI(mfc::CommandRouter& router, bool customizing)
{
    ComboCmdUI ui(*mCombo, mCommandId, customizing);
    router.Update(ui);
    // DoEnable runs just when a handler asks for it; this disables the box while customizing even
    // if none does.
    if (customizing)
        mCombo->setEnabled(false);
}

int SelectComboBoxString(const std::string& text, QComboBox& comboBox)
{
    if (comboBox.count() == 0)
        return -1;
    // Passing the last index makes the search start at item 0 and cover the list once.
    const int found = FindPrefix(comboBox, cp1252::ToQString(text), comboBox.count() - 1);
    if (found >= 0)
        comboBox.setCurrentIndex(found);
    return found;
}
