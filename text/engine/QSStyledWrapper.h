// The owner of one styled-text engine document: its stored form in the core's binary streams and the range questions it answers.
#pragma once

#include "QSRangeSpecAccessor.h"
#include "QSStreamObject.h"
#include "TeDrawTarget.h"
#include "TeMemory.h"

#include <cstdint>

class QSPaintSurface;

// Stored as the engine's own keyed items, the data of its embeds and the
// terminator item, then whatever WriteExtraData adds; nothing in between.
class QSStyledWrapper : public QSStreamObject, public QSRangeSpecAccessor {
public:
    // A new empty document, inactive, owned by the wrapper. The engine must be set up.
    QSStyledWrapper();
    // Wraps a document; a borrowed one is never disposed and never points back at the wrapper.
    QSStyledWrapper(TeMemHandle document, bool borrowed);
    QSStyledWrapper(const QSStyledWrapper&) = delete;
    QSStyledWrapper& operator=(const QSStyledWrapper&) = delete;
    ~QSStyledWrapper() override;

    // A damaged engine part is "Corrupted file"; the document is then left as it was.
    void ReadFromStream(QSIStream& stream) override;
    // An engine failure throws QSFileException with the engine's code; the extra data is then not written.
    void WriteToStream(QSOStream& stream) const override;
    // Every stored attribute of other, the extra data included; nothing when other is this.
    virtual void CopyFrom(const QSStyledWrapper& other);
    bool IsBorrowed() const { return mBorrowed; }
    TeMemHandle GetDocument() const { return mDocument; }

    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetLineBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetContainerRange(std::int32_t index) override;
    QSGenericRange<int> GetSelectionRange() override;
    QSGenericRange<int> GetTextRange() override;
    std::int32_t ResolvePosition(const QSPositionSpec& position) override;
    std::int32_t GetOffsetAtPoint(const QSPoint& point) override;
    QSGenericRange<int> GetVisibleRange() override;
    // The byte at the offset; 0 outside the text.
    char GetCharAt(std::int32_t offset) override;

    std::int32_t GetTextLength() const;
    // A blank, a carriage return or punctuation (Windows-1252 classes); false outside the text.
    bool IsWordBreakAt(std::int32_t offset);

protected:
    virtual void BeginWrite() const {}
    virtual void EndWrite() const {}
    virtual void BeginRead() {}
    // Points the document back at its wrapper again and makes it inactive; runs after
    // every read, failed ones included.
    virtual void EndRead();
    virtual void ReadExtraData(QSIStream&) {}
    virtual void WriteExtraData(QSOStream&) const {}

private:
    void Attach();

    TeMemHandle mDocument = kTeNullHandle;
    bool mBorrowed = false;
};

// Locks an engine document for the scope: the record does not move while it is held.
class QSStyledDocLock {
public:
    explicit QSStyledDocLock(TeMemHandle document);
    QSStyledDocLock(const QSStyledDocLock&) = delete;
    QSStyledDocLock& operator=(const QSStyledDocLock&) = delete;
    ~QSStyledDocLock();
    TeDocument* operator->() const { return mRecord; }
    TeDocument* Get() const { return mRecord; }

private:
    TeMemHandle mDocument;
    TeDocument* mRecord;
};

// A stream object passed through the engine as a block of bytes (embedded objects keep their references this way).
void ReadObjectFromEngineMemory(QSStreamObject& object, TeMemHandle memory);
// A new engine block holding the object's stored form, owned by the caller.
TeMemHandle WriteObjectToEngineMemory(const QSStreamObject& object);
// A drawing target for the window of the surface (a window that is also a gdi::WindowHost), or
// the engine's default device when the surface has none; the caller owns the copy.
void InitDrawTargetForSurface(const QSPaintSurface& surface, TeDrawTarget& target);
