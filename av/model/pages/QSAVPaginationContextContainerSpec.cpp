// The area that gives every page its page body, which the multi-column body is placed in.
#include "QSAVPaginationContextContainerSpec.h"

#include "QSAVPageAreaMakerInterface.h"

QSAVPaginationContextContainerSpec::QSAVPaginationContextContainerSpec()
{
    SetTypeName(kAVPaginationContextSpecTypeName);
}

QSAVPaginationContextContainerSpec::~QSAVPaginationContextContainerSpec() = default;

void QSAVPaginationContextContainerSpec::CreateContainers(std::int32_t, QSAVPageAreaMakerInterface& maker)
{
    maker.MakePageBody();
}
