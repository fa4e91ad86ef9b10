// The spell-check session's view of the host's editing window and of its text fields.
#pragma once

#include "QSAVSpellSessionSite.h"
#include "QSNotificationCenter.h"

#include <map>
#include <memory>
#include <vector>

class QSAVField;
class QSAVTextField;
class QSAVWindow;
class QWAVWindow;

// One field object per text field, kept while the adapter lives, so the
// session can compare the objects it is given. A text field that goes (a
// replacement can lay pages out again) leaves its object empty: the session
// may still hold it, and it then reaches no field and ends the walk there. The host replaces its editing
// window when the content is replaced; the view makes a new adapter then.
// The fields' offsets and text objects are the shown text, prefix included,
// so the prefix length is 0 and every offset means the same to both sides.
class QWAVSpellSessionWindow : public QSAVSpellSessionWindow, public QSObserver {
public:
    explicit QWAVSpellSessionWindow(QWAVWindow& host);
    ~QWAVSpellSessionWindow() override;

    bool HasWindow() const;

    QSAVSpellSessionField* GetFirstSelectedField() override;
    QSAVSpellSessionField* GetLastSelectedField() override;
    QSAVSpellSessionField* GetFirstTextField() override;
    void SelectRange(QSAVSpellSessionField& field, const QSGenericRange<int>& range) override;
    void ClearFocus() override;
    QSSpellCheckDocData* GetSpellCheckDocData() override;
    bool ReplaceOccurrence(const std::string& replacement, const std::string& find,
                           const QSAVFindOptions& options) override;
    std::int32_t ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                       const QSAVFindOptions& options) override;

    // The field object of a text field, none for none or another kind of field.
    QSAVSpellSessionField* FieldOf(QSAVField* field);
    QSAVWindow& Window() const;
    void TakeFocus();
    // "Field will go away.": the field's object lets go of it.
    void Notify(QSNotification& notification) override;

private:
    class Field;

    QWAVWindow& mHost;
    std::map<QSAVTextField*, std::unique_ptr<Field>> mFields;
    std::vector<std::unique_ptr<Field>> mGone;
};
