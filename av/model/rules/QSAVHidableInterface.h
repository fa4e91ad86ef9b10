// An element that a format can hide.
#pragma once

class QSAVHidableInterface {
public:
    virtual ~QSAVHidableInterface() = default;
    virtual bool IsHidden() const = 0;
    virtual void SetHidden(bool hidden) = 0;
};
