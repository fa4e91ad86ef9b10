// One column of a page's body: the fields placed in it are its children.
#pragma once

#include "QSAVContainer.h"
#include "QSMouseListener.h"

#include <cstdint>

class QSAVLayoutField;
class QSAVMultiColumnContainer;
class QSAVMultiColumnContainerSpec;

// Its frame comes from the stored column rectangle: columns on
// pages after the first are as much taller as the body is there.
class QSAVColumnContainer : public QSAVContainer, public QSMouseListener {
public:
    QSAVColumnContainer(QSAVMultiColumnContainer* body, QSAVMultiColumnContainerSpec& spec, std::int32_t columnIndex);
    ~QSAVColumnContainer() override;

    QSRect GetFrame() const override;
    void SetFrame(const QSRect&) override {}
    // Mouse down and the context menu are the body's.
    QSMouseListener* HandleMouseDown(QSMouseEvent& event) override;
    void HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice) override;

    std::int32_t GetColumnIndex() const { return mColumnIndex; }
    // The child field whose item comes first in the data list (last); on
    // equal positions the earlier (later) child; none without fields.
    QSAVLayoutField* FindFirstField() const;
    QSAVLayoutField* FindLastField() const;

private:
    QSAVMultiColumnContainer* Body() const;

    QSAVMultiColumnContainerSpec& mSpec;
    std::int32_t mColumnIndex;
};
