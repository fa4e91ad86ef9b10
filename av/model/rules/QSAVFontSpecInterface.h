// How dialogs and commands reach the font of a rules object.
#pragma once

#include "QSFontSpec.h"

class QSAVFontSpecInterface {
public:
    virtual ~QSAVFontSpecInterface() = default;
    virtual QSFontSpec GetFontSpec() const = 0;
    virtual void SetFontSpec(const QSFontSpec& spec) = 0;
};
