// A combo box of the simple style: an edit box over a list that is always shown.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QLineEdit;
class QListWidget;

// Qt's combo box only drops its list down. Choosing a row copies it into the
// edit box; a double click on a row is reported after the copy.
class QWSimpleComboBox : public QWidget {
public:
    explicit QWSimpleComboBox(QWidget* parent = nullptr);
    ~QWSimpleComboBox() override;

    // Empties the list and the edit box, as the Windows control does.
    void ResetContent();
    void AddString(const std::string& text);
    int GetCount() const;
    std::string GetString(int index) const;
    // Windows-1252 text of the edit box.
    std::string GetText() const;
    void SetText(const std::string& text);
    void SelectAllText();

    // Typing in the edit box (not SetText).
    void SetOnEditChanged(std::function<void()> handler) { mOnEditChanged = std::move(handler); }
    void SetOnDoubleClick(std::function<void()> handler) { mOnDoubleClick = std::move(handler); }

    QLineEdit& Edit() const { return *mEdit; }
    QListWidget& List() const { return *mList; }

private:
    QLineEdit* mEdit;
    QListWidget* mList;
    std::function<void()> mOnEditChanged;
    std::function<void()> mOnDoubleClick;
};
