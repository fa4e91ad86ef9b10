// The idle spell checker of a document's window: marks the misspelt words of the fields the writer can see.
#pragma once

#include "QSGenericRange.h"
#include "QSIdleHandler.h"
#include "QSNotificationCenter.h"
#include "QSSpellCheckEngineImp.h"

#include <optional>

class QSAVDocumentSpellerSite;
class QSAVField;
class QSTextInterface;

// The marks are the adornment style of the text runs: -1 on a misspelt word,
// 0 elsewhere; the spelling underliner draws them. One idle turn checks the
// focused field and one more field, going round the visible part of the
// chain; with automatic checking off, the turns take the marks away instead.
// The word at the caret of the focused field is left alone while it is typed.
class QSAVDocumentSpeller : public QSIdleHandler, public QSObserver {
public:
    explicit QSAVDocumentSpeller(QSAVDocumentSpellerSite& site);
    QSAVDocumentSpeller(const QSAVDocumentSpeller&) = delete;
    QSAVDocumentSpeller& operator=(const QSAVDocumentSpeller&) = delete;
    ~QSAVDocumentSpeller() override;

    void OnIdle() override;
    // Lets go of the field checked last when it goes away.
    void Notify(QSNotification& notification) override;

    QSAVField* GetCursor() const { return mCursor; }

private:
    // The next field to check, round the visible part of the chain; none ends the turn.
    QSAVField* NextVisibleField();
    // Each answers whether the field's text changed in a way its layout must see.
    bool CheckField(QSAVField& field, bool focused);
    bool CheckText(QSTextInterface& text, const QSSpellWordContext& leading,
                   const std::optional<QSGenericRange<int>>& selection, bool& marksChanged);
    bool ClearMarks(QSAVField& field);
    static void Changed(QSAVField& field);

    QSAVField* mCursor = nullptr;
    QSAVDocumentSpellerSite& mSite;
};
