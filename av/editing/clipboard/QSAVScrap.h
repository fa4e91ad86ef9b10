// The unit of cut, copy, paste and drag in the editing window: a small script of its own and how it is to be pasted.
#pragma once

class QSAVDataMgr;
class QSMemObject;
class QSTypeCode;

// A scrap travels in flavours named by type codes (clipboard formats); each
// flavour is written into and read from a memory object.
class QSAVScrap {
public:
    QSAVScrap() = default;
    QSAVScrap(const QSAVScrap&) = delete;
    QSAVScrap& operator=(const QSAVScrap&) = delete;
    virtual ~QSAVScrap() = default;

    virtual bool ProvidesFlavor(const QSTypeCode& type) const = 0;
    virtual void ReadFlavor(const QSTypeCode& type, QSMemObject& memory) = 0;
    virtual void WriteFlavor(const QSTypeCode& type, QSMemObject& memory) const = 0;

    virtual QSAVDataMgr& GetDataMgr() = 0;
    // false: into the caret's paragraph as text; true: as whole paragraphs.
    virtual void SetPasteMode(bool wholeParagraphs) = 0;
};
