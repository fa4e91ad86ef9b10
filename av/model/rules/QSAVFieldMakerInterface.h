// How rules make the fields of the editing window without the model knowing the field classes.
#pragma once

class QSAVBodyTextFieldRules;
class QSAVDataItemHandle;
class QSAVDetailedHeaderTextFieldRules;
class QSAVField;
class QSAVHeaderFooterTextFieldRules;

// Implemented by the document container of an editing window. Each rules
// class picks the maker of its own kind of field; the new field follows the
// previous one (none for the first) and belongs to the caller, which
// deletes it (the field classes are not known here).
class QSAVFieldMakerInterface {
public:
    virtual ~QSAVFieldMakerInterface() = default;

    virtual QSAVField* MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                                                     QSAVField* previous) = 0;
    virtual QSAVField* MakeHeaderFooterField(QSAVHeaderFooterTextFieldRules& rules,
                                                             const QSAVDataItemHandle& handle,
                                                             QSAVField* previous) = 0;
    virtual QSAVField* MakeHeaderEntryField(QSAVDetailedHeaderTextFieldRules& rules,
                                                            const QSAVDataItemHandle& handle,
                                                            QSAVField* previous) = 0;
};
