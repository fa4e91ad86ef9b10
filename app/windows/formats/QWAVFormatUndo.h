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

// What the windows over the document do around a change of one of its
// formats: their fields hold the format's rules and page areas, so they let
// go of them before the change and make them again after it.
struct QWAVFormatRefresh {
    std::function<void()> release;
    std::function<void()> rebuild;

    void Release() const
    {
        if (release)
            release();
    }
    void Rebuild() const
    {
        if (rebuild)
            rebuild();
    }
};

// The format is found by name when the step is applied, so a step never
// reaches a format the document no longer has. The refresh runs around each
// undo and redo; it must find the windows it rebuilds at that moment.
class QWAVFormatUndo : public QSUndoObject {
public:
    QWAVFormatUndo(QSAVDocument& document, std::string formatName, QWAVFormatState state, std::string name,
                   QWAVFormatRefresh refresh);

    QSUndoObject* Apply() override;
    std::string GetName() override { return mName; }

private:
    QSAVDocument& mDocument;
    std::string mFormatName;
    QWAVFormatState mState;
    std::string mName;
    QWAVFormatRefresh mRefresh;
};

// Runs a dialog's change of the format. When the change answers true, it
// becomes one undo step under the name, the document is marked modified and
// the refresh rebuilds; answers what the change answered. A change that
// replaces the format's rules or page areas releases the fields first.
bool ChangeFormat(QSAVDocument& document, QSAVFormat& format, const std::string& undoName,
                  const std::function<bool()>& change, const QWAVFormatRefresh& refresh);
