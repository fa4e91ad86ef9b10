// The styled, read-only text view the Thesaurus dialog writes meanings into, with its clicks.
#pragma once

#include "QSAVMeaningsView.h"
#include "QSFontDesc.h"

#include <QTextEdit>

#include <functional>

// Paragraph ends ('\r') are block breaks, so every character of the text,
// paragraph ends included, is one position of the view. A click reports
// after the caret has moved; the release that ends a double click does not
// count as another click.
class QWMeaningsView : public QTextEdit, public QSAVMeaningsView {
public:
    explicit QWMeaningsView(QWidget* parent = nullptr);
    ~QWMeaningsView() override;

    void SetOnClick(std::function<void()> handler) { mOnClick = std::move(handler); }
    void SetOnDoubleClick(std::function<void()> handler) { mOnDoubleClick = std::move(handler); }
    // The arrow keys, as in a list: Down and Right go forward, Up and Left back.
    void SetOnArrow(std::function<void(bool forward)> handler) { mOnArrow = std::move(handler); }

    void ReplaceAllText(const std::string& text) override;
    void InsertText(const std::string& text) override;
    void ApplyFontDesc(const QSFontDesc& desc) override;
    void ApplyParagraphDesc(const QSParagraphDesc& desc) override;
    std::string GetText(std::int32_t start, std::int32_t end) override;
    QSGenericRange<std::int32_t> GetSelection() override;
    std::int32_t GetTextLength() override;
    void Select(std::int32_t start, std::int32_t end) override;
    void SuspendUpdates() override;
    void ResumeUpdates() override;
    void Redraw() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextCharFormat CurrentCharFormat() const;

    QSFontDesc mFont;
    std::int32_t mLeftIndent = 0;
    std::int32_t mFirstIndent = 0;
    int mSuspended = 0;
    bool mInDoubleClick = false;
    std::function<void()> mOnClick;
    std::function<void()> mOnDoubleClick;
    std::function<void(bool forward)> mOnArrow;
};
