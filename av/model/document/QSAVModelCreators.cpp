// Start-up registration of the creators of the model's classes that are stored by class name.
#include "QSAVModelCreators.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterTextFieldRules.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"
#include "QSDynamicStreamObject.h"

void RegisterAVModelCreators()
{
    // The registry borrows the creators: they live for the whole run.
    static QSTypedStreamObjectCreator<QSAVPaginationContextContainerSpec> paginationContext(
        kAVPaginationContextSpecTypeName);
    static QSTypedStreamObjectCreator<QSAVHeaderFooterContainerSpec> headerFooter(kAVHeaderFooterSpecTypeName);
    static QSTypedStreamObjectCreator<QSAVMultiColumnContainerSpec> multiColumn(kAVMultiColumnSpecTypeName);
    static QSTypedStreamObjectCreator<QSAVComplexAVHeaderContainerSpec> detailedHeader(kAVComplexHeaderSpecTypeName);
    static QSTypedStreamObjectCreator<QSAVBodyTextFieldRules> bodyRules(kAVBodyRulesTypeName);
    static QSTypedStreamObjectCreator<QSAVHeaderFooterTextFieldRules> headerFooterRules(kAVHeaderFooterRulesTypeName);
    static QSTypedStreamObjectCreator<QSAVDetailedHeaderTextFieldRules> detailedHeaderRules(
        kAVDetailedHeaderRulesTypeName);
    // Body rules of earlier releases: read as body rules and written back under the old name.
    static QSTypedStreamObjectCreator<QSAVBodyTextFieldRules> oldBodyRules(kAVOldBodyRulesTypeName);

    const struct {
        const char* typeName;
        QSDynamicStreamObjectCreator* creator;
    } creators[] = {
        {kAVPaginationContextSpecTypeName, &paginationContext},
        {kAVHeaderFooterSpecTypeName, &headerFooter},
        {kAVMultiColumnSpecTypeName, &multiColumn},
        {kAVComplexHeaderSpecTypeName, &detailedHeader},
        {kAVBodyRulesTypeName, &bodyRules},
        {kAVHeaderFooterRulesTypeName, &headerFooterRules},
        {kAVDetailedHeaderRulesTypeName, &detailedHeaderRules},
        {kAVOldBodyRulesTypeName, &oldBodyRules},
    };
    for (const auto& entry : creators)
        RegisterDynamicStreamObjectCreator(entry.typeName, entry.creator);
}
