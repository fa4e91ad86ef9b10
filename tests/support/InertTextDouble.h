// A text interface that answers every question with nothing and ignores every change; doubles override what their test asks.
#pragma once

#include "QSFontDesc.h"
#include "QSGraphics.h"
#include "QSPaintSurface.h"
#include "QSStyleSheetID.h"
#include "QSTextInterface.h"

#include <cstdint>
#include <string>

namespace testsupport {

// Stands in for a text that is empty and never changes: queries give zero, false, null or
// default-made values, and changes are dropped. It keeps no state, so calls may come in any order
// and a setter never affects what a getter later answers. A derived double overrides only the
// methods its test depends on.
class InertTextDouble : public QSTextInterface {
public:
    bool GetStateFlag() override { return false; }
    std::int32_t GetLength() override { return 0; }
    std::string GetText(const QSRangeSpec&, bool, bool) override { return {}; }
    void ReplaceText(const std::string&, const QSRangeSpec&, bool, bool) override {}
    char GetCharAt(const QSPositionSpec&) override { return 0; }
    void DeleteText(const QSRangeSpec&) override {}
    QSGenericRange<int> InsertTextFrom(QSTextInterface&, const QSRangeSpec&) override { return {}; }
    QSFontDesc GetFontDesc(const QSRangeSpec&) override { return QSFontDesc(); }
    // False whatever the arguments, as no font is ever applied.
    bool SetFontDesc(const QSFontDesc&, const QSRangeSpec&, bool) override { return false; }
    QSStyleSheetID GetStyleSheetID(const QSRangeSpec&) override { return QSStyleSheetID(); }
    void DefineParagraphStyle(const QSFontSpec&, QSParagraphDesc&) override {}
    void ApplyParagraphStyle(const QSStyleSheetID&, const QSPositionSpec&) override {}
    // The cast gives the null a type, so that the constructor taking a QSGraphicsImp pointer is
    // chosen. The result has no implementation behind it, so a test that draws needs its own
    // override.
    QSGraphics CreateGraphics() override { return QSGraphics(static_cast<QSGraphicsImp*>(nullptr)); }
    QSGenericRange<int> ResolveRange(const QSRangeSpec&) override { return {}; }
    std::int32_t ResolvePosition(const QSPositionSpec&) override { return 0; }
    void SetSelection(const QSRangeSpec&, bool) override {}
    void Invalidate() override {}
    void SuspendUpdates() override {}
    void ResumeUpdates(bool) override {}
    // Suspensions are not counted: this stays false even between SuspendUpdates and ResumeUpdates.
    bool AreUpdatesSuspended() override { return false; }
    QSPaintSurface GetPaintSurface() override { return QSPaintSurface(); }
    void SetPaintSurface(const QSPaintSurface&) override {}
    // Null even after SetDrawPrepMgr was given a manager, as the pointer is not kept.
    QSDrawPrepMgr* GetDrawPrepMgr() override { return nullptr; }
    void SetDrawPrepMgr(QSDrawPrepMgr*) override {}
    void SetMouseListener(QSTextMouseListener*) override {}
    void SetActive(bool) override {}
    bool IsActive() override { return false; }
    QSGenericRange<int> PasteFromMemory(QSMemObject&, const QSRangeSpec&) override { return {}; }
    QSGenericRange<int> InsertText(const std::string&, const QSRangeSpec&) override { return {}; }
    void Idle() override {}
};

} // namespace testsupport
