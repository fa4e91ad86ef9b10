// How container specifications give a new page its areas without the model knowing the page classes.
#pragma once

#include <cstdint>

class QSAVComplexAVHeaderContainerSpec;
class QSAVHeaderFooterContainerSpec;
class QSAVMultiColumnContainerSpec;

// Implemented by the page being built. A specification calls it only for a
// page its WhichPages admits (the page body on every page).
class QSAVPageAreaMakerInterface {
public:
    virtual ~QSAVPageAreaMakerInterface() = default;

    // A new page body, replacing any earlier one.
    virtual void MakePageBody() = 0;
    // The multi-column body inside the page body; nothing on a page without one.
    virtual void MakeMultiColumnBody(QSAVMultiColumnContainerSpec& spec) = 0;
    // The header or footer field, made by the rules of that field identifier
    // when they are header/footer rules, for the first item of the area's ID.
    virtual void MakeHeaderFooterField(QSAVHeaderFooterContainerSpec& spec, std::int32_t fieldID) = 0;
    virtual void MakeDetailedHeader(QSAVComplexAVHeaderContainerSpec& spec) = 0;
};
