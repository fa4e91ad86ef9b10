// What pagination asks of a field: its neighbours in the chain, its element and indents, its text as measured and where it is placed.
#pragma once

#include "QSAVLayoutField.h"
#include "QSAVTextMeasurer.h"
#include "QSParagraphDesc.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

class QSAVFieldRules;
class QSAVPaginatedScriptInterface;
class QSAVPaginationController;

// Pagination places fields through this base; the editing layer's field
// derives from it and keeps the chain, the focus and the editing. The walks
// end at the ends of the chain with none.
class QSAVPaginatedField : public QSAVLayoutField {
public:
    explicit QSAVPaginatedField(const QSAVDataItemHandle& handle) : QSAVLayoutField(handle) {}

    virtual QSAVPaginatedField* GetPreviousField() const = 0;
    virtual QSAVPaginatedField* GetNextField() const = 0;
    // The previous (next) field when it shows the same data item.
    QSAVPaginatedField* GetPreviousPiece() const override = 0;
    virtual QSAVPaginatedField* GetNextPiece() const = 0;
    // The last piece of the paragraph from this field on; the field itself when it has no next piece.
    virtual QSAVPaginatedField* GetLastPiece() = 0;
    QSAVPaginatedField* GetFirstPiece() override = 0;
    // The FieldID of the field's rules; -1 without rules.
    virtual std::int32_t GetFieldId() const = 0;
    virtual QSAVFieldRules* GetRules() const = 0;
    virtual bool IsBodyField() const = 0;
    virtual std::int32_t GetLeftIndent() = 0;
    virtual std::int32_t GetRightIndent() = 0;
    // Keys the requests of a repagination batch: it outlives no field.
    virtual std::int32_t GetSelectableID() const = 0;
    // None for a field that is not placed by pagination.
    virtual QSAVPaginationController* GetPaginationController() = 0;
    // The document container the field belongs to; none for a field made without one.
    virtual QSAVPaginatedScriptInterface* GetPaginatedScript() const = 0;
    // The start of the text the field shows, as pagination measures it: no
    // more than atMost of its characters, with what the field adds around
    // them and the settings they are laid out with.
    virtual QSAVMeasuredText GetMeasuredTextStart(std::int32_t atMost) const = 0;

    // The whole text the field shows, as pagination measures it.
    QSAVMeasuredText GetMeasuredText() const
    {
        return GetMeasuredTextStart(std::numeric_limits<std::int32_t>::max());
    }
    // The measurer's answer to a question about the shown text, asked with
    // its first characters, twice as many each time too few answer it: a
    // page of a paragraph hundreds of pages long costs about a page. 0 when
    // there is no answer even for the whole text.
    std::int32_t AskAboutShownText(
        const std::function<std::optional<std::int32_t>(const QSAVMeasuredText&)>& question) const;
    // Places the field through its controller; the next field to place, or none.
    QSAVPaginatedField* Paginate();
    // Lays the script out again from the first piece of the field's
    // paragraph, in one of the repagination modes; queued while the
    // container holds a repagination batch open.
    void RepaginateFrom(std::int32_t mode);
    // The page number of the paragraph's last piece that has a page; 0 when none has.
    std::int32_t LastPageIndex();
};

// The paragraph settings of the field's element, from its rules; none valid without text rules.
QSParagraphDesc RulesParagraphDesc(QSAVPaginatedField& field);
// The paragraph settings a field's text is laid out with: its element's,
// with those its data item sets itself over them; none valid for a field
// outside the body.
QSParagraphDesc EffectiveParagraphDesc(QSAVPaginatedField& field);
