// The three process-wide pools of text facets the AV layers borrow from, their leases, and the pools' release at shut-down.
#include "QSAVTextObjectLease.h"

void ReleaseTextObjectPools()
{
    QSAVTextCalculatePool::GetPool().DeleteUnused();
    QSAVTextDrawPool::GetPool().DeleteUnused();
    QSAVTextEditPool::GetPool().DeleteUnused();
}
