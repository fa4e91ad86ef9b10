// The spell-check session's walk over the editing window's text fields, and its replacements through find and replace.
#include "QWAVSpellSessionWindow.h"

#include "QSAVDocumentContainer.h"
#include "QSAVFieldMessage.h"
#include "QSAVFindReplace.h"
#include "QSAVFocusMgr.h"
#include "QSAVSingleTextFieldSelectionContext.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "QWAVWindow.h"

#include <algorithm>

// Lets the spell-check session walk and change the text fields of the host's editing window.
// FieldOf makes one Field per text field on first use and keeps it in mFields, so that asking
// again gives the same object. A Field reaches the window through the adapter, which asks the host
// for it on every call. When a text field announces that it is going, Notify empties its Field and
// moves it to mGone, so a pointer the session still holds stays valid until the adapter itself
// goes. Replacements run through a find-and-replace object made for the one call.
class QWAVSpellSessionWindow::Field : public QSAVSpellSessionField {
public:
    Field(QWAVSpellSessionWindow& window, QSAVTextField& field) : mWindow(window), mField(&field) {}

    QSAVTextField* GetTextField() override { return mField; }
    QSAVSpellSessionField* GetNextField() override
    {
        return mField ? mWindow.FieldOf(mField->GetNextTextField()) : nullptr;
    }
    QSGenericRange<int> GetSelection() override
    {
        return mField ? mWindow.Window().GetSelectedRange(*mField) : QSGenericRange<int>();
    }
    std::int32_t GetTextEnd() override { return mField ? mField->GetTextLength() : 0; }
    std::int32_t GetPrefixLength() override { return 0; }
    void UseTextObject(const std::function<void(QSTextInterface& text)>& use) override
    {
        if (mField)
            mField->UseTextObject(use);
    }
    void SelectRange(const QSGenericRange<int>& range) override { mWindow.SelectRange(*this, range); }
    void TakeFocus() override { mWindow.TakeFocus(); }
    void Forget() { mField = nullptr; }

private:
    QWAVSpellSessionWindow& mWindow;
    QSAVTextField* mField;
};

QWAVSpellSessionWindow::QWAVSpellSessionWindow(QWAVWindow& host) : mHost(host)
{
    QSNotificationCenter::GetCenter().AddObserver(this, kAVFieldWillGoAwayName, nullptr);
}

QWAVSpellSessionWindow::~QWAVSpellSessionWindow()
{
    QSNotificationCenter::GetCenter().RemoveObserver(this, kAVFieldWillGoAwayName);
}

void QWAVSpellSessionWindow::Notify(QSNotification& notification)
{
    const auto* message = dynamic_cast<const QSAVFieldMessage*>(notification.message);
    if (!message || message->GetName() != kAVFieldWillGoAwayName)
        return;
    // Posted from the field's base destructor: its text-field part is gone, so
    // the objects are matched by address, never by casting the field.
    const auto found = std::find_if(mFields.begin(), mFields.end(), [&](const auto& entry) {
        // The map is keyed by the text-field pointer while the message carries the base pointer,
        // so a lookup by key would need the downcast. The scan converts each key to the base type
        // instead.
        return static_cast<const QSAVField*>(entry.first) == message->GetField();
    });
    if (found == mFields.end())
        return;
    found->second->Forget();
    mGone.push_back(std::move(found->second));
    // The entry has to go as well: a later text field may be created at the same address, and
    // FieldOf would then answer the emptied object instead of making a new one.
    mFields.erase(found);
}

bool QWAVSpellSessionWindow::HasWindow() const { return mHost.GetAVWindow() != nullptr; }

// HasWindow must hold before this is called, directly or through the methods below, because the
// host's pointer is dereferenced untested.
QSAVWindow& QWAVSpellSessionWindow::Window() const { return *mHost.GetAVWindow(); }

QSAVSpellSessionField* QWAVSpellSessionWindow::FieldOf(QSAVField* field)
{
    // The cast also covers a null field: it gives null, so callers can pass on whatever the window
    // or the previous field answered.
    auto* text = dynamic_cast<QSAVTextField*>(field);
    if (!text)
        return nullptr;
    // The lookup inserts an empty pointer for a text field not met before. Holding it by reference
    // lets the new object be stored in place, without a second lookup.
    std::unique_ptr<Field>& made = mFields[text];
    if (!made)
        made = std::make_unique<Field>(*this, *text);
    return made.get();
}

QSAVSpellSessionField* QWAVSpellSessionWindow::GetFirstSelectedField()
{
    return FieldOf(Window().GetBodyContext().GetFirstSelectedField());
}

QSAVSpellSessionField* QWAVSpellSessionWindow::GetLastSelectedField()
{
    return FieldOf(Window().GetBodyContext().GetLastSelectedField());
}

QSAVSpellSessionField* QWAVSpellSessionWindow::GetFirstTextField()
{
    // Fields of other kinds are stepped over, so the walk begins at the first field that holds
    // text, or nowhere if there is none.
    for (QSAVField* field = Window().GetFirstFieldOfContext(); field; field = field->GetNextField()) {
        if (auto* text = dynamic_cast<QSAVTextField*>(field))
            return FieldOf(text);
    }
    return nullptr;
}

void QWAVSpellSessionWindow::SelectRange(QSAVSpellSessionField& field, const QSGenericRange<int>& range)
{
    // A Field that has been emptied answers null here, and the window's selection then stays as it
    // is.
    if (QSAVTextField* text = field.GetTextField())
        Window().SelectRange(*text, range);
}

void QWAVSpellSessionWindow::ClearFocus() { Window().GetFocusManager().ClearFocus(); }

void QWAVSpellSessionWindow::TakeFocus()
{
    QSAVWindow& window = Window();
    window.ActivateSelectionContext(window.GetBodyContext(), true);
}

QSSpellCheckDocData* QWAVSpellSessionWindow::GetSpellCheckDocData()
{
    QSAVDocumentContainer* container = Window().GetDocumentContainer();
    return container ? &container->GetSpellCheckDocData() : nullptr;
}

bool QWAVSpellSessionWindow::ReplaceOccurrence(const std::string& replacement, const std::string& find,
                                               const QSAVFindOptions& options)
{
    return QSAVFindReplace(Window()).ReplaceOccurrence(replacement, find, options, false, false);
}

std::int32_t QWAVSpellSessionWindow::ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                                           const QSAVFindOptions& options)
{
    return QSAVFindReplace(Window()).ReplaceAllOccurrences(replacement, find, options, false);
}
