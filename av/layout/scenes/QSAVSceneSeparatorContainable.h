// The one-point line drawn across the body above the first field of a scene.
#pragma once

#include "QSAVContainable.h"

class QSAVSceneSeparatorInterface;

// Lies in the body of the page that shows its field; the body that fits the
// field moves it there, redraws it when it moved and sets its flags from the format each time.
class QSAVSceneSeparatorContainable : public QSAVContainable {
public:
    QSAVSceneSeparatorContainable(QSAVSceneSeparatorInterface* field, QSAVContainer* parent);
    ~QSAVSceneSeparatorContainable() override;

    void Draw(QSGraphics& graphics, const QSRect& update) override;
    void Print(QSGraphics& graphics) override;
    // A line across the whole parent, one point above the field; empty without a parent.
    QSRect GetFrame() const override;
    void SetFrame(const QSRect&) override {}

    void SetPrintFlag(bool print) { mPrint = print; }
    void SetDrawFlag(bool draw) { mDraw = draw; }
    bool GetPrintFlag() const { return mPrint; }
    bool GetDrawFlag() const { return mDraw; }

private:
    void DrawLineAlong(QSGraphics& graphics, const QSRect& bounds) const;

    QSAVSceneSeparatorInterface* mField;
    bool mPrint = true;
    bool mDraw = true;
};
