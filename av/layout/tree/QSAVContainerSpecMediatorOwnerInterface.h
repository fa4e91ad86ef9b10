// What the owner of a container-specification mediator is told: that the specifications of its pages changed.
#pragma once

class QSAVContainerSpecMediatorOwnerInterface {
public:
    virtual ~QSAVContainerSpecMediatorOwnerInterface() = default;

    // Called at the end of every adjustment, nested ones included.
    virtual void SpecsChanged() = 0;
};
