// The question before an automatic save, as the platform-independent code runs it.
#pragma once

#include <cstdint>

class QSAskBeforeAutosaveDlgImp {
public:
    QSAskBeforeAutosaveDlgImp() = default;
    QSAskBeforeAutosaveDlgImp(const QSAskBeforeAutosaveDlgImp&) = delete;
    QSAskBeforeAutosaveDlgImp& operator=(const QSAskBeforeAutosaveDlgImp&) = delete;
    virtual ~QSAskBeforeAutosaveDlgImp();

    // An alert result: 2 Yes, 3 No, 1 when closed with Escape.
    virtual std::int32_t Run() = 0;

    // What the two check boxes said when the dialog closed; false until then.
    bool GetKeepOnWithoutAsking() const { return mKeepOnWithoutAsking; }
    bool GetTurnOff() const { return mTurnOff; }

protected:
    bool mKeepOnWithoutAsking = false;
    bool mTurnOff = false;
};
