// The Elements dialog's model: a working copy of a format's field rules that replaces them only when the writer confirms.
#pragma once

#include "QSAVElementList.h"
#include "QSAVElementSettings.h"
#include "QSAVFieldRulesMgr.h"

#include <cstdint>
#include <string>

class QSAVFormat;

class QSAVElementsModel {
public:
    // Copies the format's rules (every rules class must have its creator
    // registered) and the document's element list.
    QSAVElementsModel(QSAVFieldRulesMgr& formatRules, const QSAVElementList& elements);
    QSAVElementsModel(const QSAVElementsModel&) = delete;
    QSAVElementsModel& operator=(const QSAVElementsModel&) = delete;
    ~QSAVElementsModel();

    // Every rules object of the copy: body, page header and footer, detailed header.
    std::int32_t GetElementCount() const;
    // The view of the index-th rules object of the copy; outside the list, a view of nothing.
    QSAVElementSettings GetElementSettings(std::int32_t index);
    // The format's rules become the copy's, in the copy's order.
    QSAVFieldRulesMgr& ApplyToFormat();
    // Name and size of every font of the copy; styles and colours stay.
    void ApplyFontToAll(const std::string& fontName, std::int32_t size);
    // Where the left indent of the index-th element is measured from in the format.
    std::string GetIndentHelpText(const QSAVFormat& format, std::int32_t index);

private:
    QSAVElementList mElements;
    QSAVFieldRulesMgr mWorkingRules;
    QSAVFieldRulesMgr* mFormatRules;
};
