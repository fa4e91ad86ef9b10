// One undo step for a change a dialog makes to a format of the document: the format's rules and page layout as they were.
#pragma once

#include "QSAVFieldRulesMgr.h"
#include "QSUndoObject.h"

#include <functional>
#include <string>

class QSAVDocument;
class QSAVFormat;

// What of a format the Elements and Layout dialogs change.
struct QWAVFormatState {
    QSAVFieldRulesMgr rules;
    std::string pageSpec;  // the page layout in the binary stream form

    static QWAVFormatState Capture(const QSAVFormat& format);
    void RestoreInto(QSAVFormat& format) const;
};

// The format is found by name when the step is applied, so a step never
// reaches a format the document no longer has. The refresh runs after each
// undo and redo; it must find the windows it rebuilds at that moment.
class QWAVFormatUndo : public QSUndoObject {
public:
    QWAVFormatUndo(QSAVDocument& document, std::string formatName, QWAVFormatState state, std::string name,
                   std::function<void()> refresh);

    QSUndoObject* Apply() override;
    std::string GetName() override { return mName; }

private:
    QSAVDocument& mDocument;
    std::string mFormatName;
    QWAVFormatState mState;
    std::string mName;
    std::function<void()> mRefresh;
};

// Runs a dialog's change of the format. When the change answers true, it
// becomes one undo step under the name, the document is marked modified and
// the refresh runs; answers what the change answered.
bool ChangeFormat(QSAVDocument& document, QSAVFormat& format, const std::string& undoName,
                  const std::function<bool()>& change, const std::function<void()>& refresh);
