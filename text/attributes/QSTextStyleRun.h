// One stretch of text with uniform character attributes: its range, font description and optional embedded object.
#pragma once

#include "QSCoreEmbeddedRef.h"
#include "QSFontDesc.h"
#include "QSGenericRange.h"
#include "QSStreamObject.h"
#include "QSValid.h"

#include <cstdint>
#include <memory>
#include <string>

class QSTextStyleRun : public QSValid, public QSStreamObject {
public:
    // Not valid, default description, the range without value, no embedded object.
    QSTextStyleRun();
    QSTextStyleRun(const QSFontDesc& desc, const QSGenericRange<int>& range);
    // The run shares the reference with its other holders.
    QSTextStyleRun(const QSFontDesc& desc, const QSGenericRange<int>& range,
                   std::shared_ptr<QSCoreEmbeddedRef> embeddedRef);
    QSTextStyleRun(const QSTextStyleRun&) = default;
    QSTextStyleRun& operator=(const QSTextStyleRun&) = default;
    ~QSTextStyleRun() override;

    // "Range", "FontDesc" (framed), "EmbedType", then "EmbeddedRef" (framed)
    // for a run that carries an embedded object.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    QSGenericRange<int> GetRange() const { return QSGenericRange<int>(mStart, mEnd); }
    void SetRange(const QSGenericRange<int>& range);
    std::int32_t GetEnd() const { return mEnd; }
    QSFontDesc GetFontDesc() const { return mFontDesc; }
    void SetFontDesc(const QSFontDesc& desc) { mFontDesc = desc; }
    // May be empty.
    std::shared_ptr<QSCoreEmbeddedRef> GetEmbeddedRef() const { return mEmbeddedRef; }
    // The reference's type name, or "Core No Embed" without one.
    std::string GetEmbedType() const;

    // Validity, description and range; the embedded objects are not compared.
    bool IsEqual(const QSTextStyleRun& other) const;

private:
    void ReadEmbeddedRef(QSIStream& stream, const std::string& type);

    QSFontDesc mFontDesc;
    std::int32_t mStart;
    std::int32_t mEnd;
    std::shared_ptr<QSCoreEmbeddedRef> mEmbeddedRef;
};
