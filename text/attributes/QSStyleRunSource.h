// What a style-run iterator walks: a text that answers the style run at any offset.
#pragma once

#include "QSTextStyleRun.h"

#include <cstdint>

class QSStyleRunSource {
public:
    virtual ~QSStyleRunSource() = default;
    // The run containing the offset; an empty run past the text's end.
    virtual QSTextStyleRun GetStyleRunAt(std::int32_t offset) = 0;
};
