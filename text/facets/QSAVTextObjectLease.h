// The three process-wide pools of text facets the AV layers borrow from, their leases, and the pools' release at shut-down.
#pragma once

#include "QSTextCalculate.h"
#include "QSTextDraw.h"
#include "QSTextEdit.h"
#include "QSTextFacetPool.h"

// Each lease borrows the lowest free slot of its pool at construction (BeginUse
// sets the facet's display mode) and returns it at the end of its scope, also
// when an exception leaves the scope: EndUse wipes the facet, detaches it from
// its paint surface and lets its updates run again.
using QSAVTextCalculatePool = QSTextFacetPool<QSTextCalculate>;
using QSAVTextDrawPool = QSTextFacetPool<QSTextDraw>;
using QSAVTextEditPool = QSTextFacetPool<QSTextEdit>;

using QSAVTextObjectLease = QSTextFacetLease<QSTextCalculate>;
using QSAVTextDrawLease = QSTextFacetLease<QSTextDraw>;
using QSAVTextEditLease = QSTextFacetLease<QSTextEdit>;

// At the application's shut-down: the facets not lent out are deleted. A slot
// still lent out keeps its place, so the index its lease holds still names it.
void ReleaseTextObjectPools();
