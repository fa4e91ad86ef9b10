// Rules of fields that show text: the element's font, paragraph settings and tab stops.
#pragma once

#include "QSAVFieldRules.h"
#include "QSAVFontSpecInterface.h"
#include "QSAVParagraphSpec.h"
#include "QSAVParagraphSpecInterface.h"
#include "QSFontSpec.h"
#include "QSTabStop.h"

#include <vector>

class QSAVTextFieldRules : public QSAVFieldRules, public QSAVFontSpecInterface, public QSAVParagraphSpecInterface {
public:
    // The default font, all paragraph values 0, no tab stops.
    QSAVTextFieldRules();
    QSAVTextFieldRules(const QSFontSpec& fontSpec, const QSAVParagraphSpec& paragraphSpec,
                       const std::string& elementMapping, std::int32_t fieldID, std::int32_t parentFieldID,
                       bool keepWithChildren);
    QSAVTextFieldRules(const QSAVTextFieldRules&) = default;
    QSAVTextFieldRules& operator=(const QSAVTextFieldRules&) = default;
    ~QSAVTextFieldRules() override;

    // The rules' values, then "FontSpec" and "ParagraphSpec". After reading,
    // the font name is replaced by the installed font to use for it. Tab stops
    // are never stored.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // True for the rules of page headers and footers.
    virtual bool IsHeaderFooterRules() const = 0;

    QSFontSpec GetFontSpec() const override { return mFontSpec; }
    void SetFontSpec(const QSFontSpec& spec) override { mFontSpec = spec; }
    QSAVParagraphSpec GetParagraphSpec() const override { return mParagraphSpec; }
    void SetParagraphSpec(const QSAVParagraphSpec& spec) override { mParagraphSpec = spec; }

    std::vector<QSTabStop> GetTabStops() const { return mTabStops; }
    void SetTabStops(const std::vector<QSTabStop>& stops) { mTabStops = stops; }

private:
    QSFontSpec mFontSpec;
    QSAVParagraphSpec mParagraphSpec;
    std::vector<QSTabStop> mTabStops;
};
