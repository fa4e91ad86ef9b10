// The abstract text every text user holds: text, character and paragraph attributes, selection, updates and drawing.
#pragma once

#include "QSGenericRange.h"
#include "QSNotificationCenter.h"
#include "QSPaintSurface.h"

#include <cstdint>
#include <memory>
#include <string>

class QSDrawPrepMgr;
class QSFontDesc;
class QSFontSpec;
class QSGraphics;
class QSMemObject;
class QSParagraphDesc;
class QSPositionSpec;
class QSRangeSpec;
class QSStyleSheetID;
class QSTextMouseListener;

// Its QSSubject part is the sender of the text's notifications ("Text Changed",
// "Selection Changed", "Font Changed" and the others).
class QSTextInterface : public QSSubject {
public:
    QSTextInterface() = default;
    QSTextInterface(const QSTextInterface&) = delete;
    QSTextInterface& operator=(const QSTextInterface&) = delete;
    ~QSTextInterface() override;

    virtual bool GetStateFlag() = 0;
    virtual std::int32_t GetLength() = 0;
    // The bytes of the range; with case styles, as displayed (all capitals, all lower case);
    // without embed marks, the "[]" of each embed removed.
    virtual std::string GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks) = 0;
    // keepFont: the new text takes the font of the replaced text's start.
    virtual void ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw) = 0;
    // The character as displayed; a blank at the end of the text.
    virtual char GetCharAt(const QSPositionSpec& position) = 0;
    virtual void DeleteText(const QSRangeSpec& range) = 0;
    // Copies the other text, with its formats, over the range; the inserted range.
    virtual QSGenericRange<int> InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range) = 0;
    // Attributes that differ over the range are not valid.
    virtual QSFontDesc GetFontDesc(const QSRangeSpec& range) = 0;
    // Applies the valid attributes; true when anything was applied.
    virtual bool SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo) = 0;
    virtual QSStyleSheetID GetStyleSheetID(const QSRangeSpec& range) = 0;
    // Creates or changes the named styles of the description's style-sheet id (a new id is written back).
    virtual void DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc) = 0;
    virtual void ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position) = 0;
    virtual QSGraphics CreateGraphics() = 0;
    virtual QSGenericRange<int> ResolveRange(const QSRangeSpec& range) = 0;
    virtual std::int32_t ResolvePosition(const QSPositionSpec& position) = 0;
    virtual void SetSelection(const QSRangeSpec& range, bool redraw) = 0;
    virtual void Invalidate() = 0;
    // Suspensions nest; the outermost resume with redraw draws the text once.
    virtual void SuspendUpdates() = 0;
    virtual void ResumeUpdates(bool redraw) = 0;
    virtual bool AreUpdatesSuspended() = 0;
    virtual QSPaintSurface GetPaintSurface() = 0;
    virtual void SetPaintSurface(const QSPaintSurface& surface) = 0;
    virtual QSDrawPrepMgr* GetDrawPrepMgr() = 0;
    // Not owned: called before and after every drawing or edit.
    virtual void SetDrawPrepMgr(QSDrawPrepMgr* manager) = 0;
    virtual void SetMouseListener(QSTextMouseListener* listener) = 0;
    // The hilite state: an active text shows its selection and caret.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() = 0;
    // Reads a scrap from the memory object and pastes it over the range.
    virtual QSGenericRange<int> PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range) = 0;
    virtual QSGenericRange<int> InsertText(const std::string& text, const QSRangeSpec& range) = 0;
    virtual void Idle() = 0;
};

// The character at the offset as the text shows it (capitals and lower-case
// styles applied); a blank at the end of the text or when there is none.
char GetTextCharacterAt(QSTextInterface& text, std::int32_t offset);
