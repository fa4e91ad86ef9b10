// The area that gives every page its page body, which the multi-column body is placed in.
#pragma once

#include "QSAVContainerSpec.h"

inline constexpr const char kAVPaginationContextSpecTypeName[] = "QSAVPaginationContextContainerSpec";

class QSAVPaginationContextContainerSpec : public QSAVContainerSpec {
public:
    QSAVPaginationContextContainerSpec();
    ~QSAVPaginationContextContainerSpec() override;

    // Every page gets its page body, whatever WhichPages says.
    void CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker) override;
};
