// The script document: file header, script data, window records, element definitions and formats, and their stored form.
#pragma once

#include "QSAVDataMgr.h"
#include "QSAVElementList.h"
#include "QSAVFieldUpdater.h"
#include "QSAVFileHeader.h"
#include "QSAVFormat.h"
#include "QSAVHeaderItemIndex.h"
#include "QSAVUndoRecordMgrInterface.h"
#include "QSAVWindowData.h"
#include "QSDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSAVTextMetricsProvider;
class QSAVWindowInterface;
class QSCommandUIObject;
class QSPlatformDocument;

// The platform document that owns this document is attached by Initialize.
// When it also is a QSAVPlatformDocument, its editing windows are told about
// changes and asked for their records when saving; otherwise the document has
// no windows.
//
// Reading is all or nothing: the whole file is read aside and the document
// changes only once every value has been read, so a file that fails to read
// leaves the document as it was.
class QSAVDocument : public QSDocument, public QSAVFieldUpdater {
public:
    using FormatList = std::vector<std::unique_ptr<QSAVFormat>>;

    // The metrics give the built-in formats their line heights; they must
    // outlive the document.
    explicit QSAVDocument(QSAVTextMetricsProvider& metrics);
    // What measures text for the document's formats, for another document made beside it.
    QSAVTextMetricsProvider& GetTextMetrics() const { return mMetrics; }
    ~QSAVDocument() override;

    // Attaches the platform document, gives the document its message
    // dispatcher and fills it with the new-document content: fourteen
    // detailed-header rows, the page header and footer items, the eight
    // element definitions, the four built-in formats and one window record.
    virtual void Initialize(QSPlatformDocument* platformDocument);

    // Reads "FileHeader", "ScriptData", "WindowDataVector", "ElementVector",
    // "NumberOfFormats" and "Format_1" on. A data version above 15 is
    // QSFileVersionException. Files of view version 15 or less bring their
    // own formats (older ones than file version 3 get "Radio Format" and
    // "Linear Format" added); files of data version below 15 merge their
    // elements into the document's. A document left with fewer than four
    // formats gets the missing built-in ones, each at its built-in place, so
    // that every layout command finds its format. A script whose own file
    // would be larger than a script's file may be (read from a file that
    // holds it in fewer bytes than it is stored in) is QSAVScriptTooLarge.
    // Nothing changes before everything is read and measured.
    void ReadFromStream(QSIStream& stream) override;
    // The current header (IsStationery from the write-as-template flag), the
    // script data, a fresh record of every window, the elements and the
    // formats. The document is not changed: the modified flag is cleared by
    // the save once the file is on disk.
    void WriteToStream(QSOStream& stream) override;
    // What WriteToStream writes but the script's items (their count stays):
    // with the items' kept sizes, what the document's file takes.
    void WriteFrameToStream(QSOStream& stream);
    // The header at the stream's position names the AV file type.
    bool CanOpen(QSIStream& stream) override;
    // The pages of the first window; 0 without a window.
    std::int32_t GetPageCount() override;

    virtual std::string FormatPageNumber(std::int32_t number);
    // The leading decimal number of the text; 0 when there is none.
    virtual std::int32_t ParsePageNumber(const std::string& text);
    // 0 to the page count.
    virtual std::int32_t ClampPageNumber(std::int32_t number);

    // The field updates of the undo records reach every window in order.
    void BroadcastSceneToggled(const QSAVDataItemHandle& item) override;
    void BroadcastItemRemoved(const QSAVDataItemHandle& item) override;
    void BroadcastCreateFields(const QSAVDataItemHandle& item) override;
    void BroadcastPlaceSelection(const QSAVSelectionList& selection) override;
    QSAVDocumentContainer* GetFirstWindowContainer() override;

    QSAVDataMgr& GetDataMgr() { return mDataMgr; }
    QSAVHeaderItemIndex& GetHeaderItemIndex() { return mHeaderItemIndex; }
    // None until the editing layer gives the document its record manager;
    // until then undo groups record nothing.
    QSAVUndoRecordMgrInterface* GetUndoRecordMgr() const { return mUndoRecordMgr.get(); }
    void SetUndoRecordMgr(std::unique_ptr<QSAVUndoRecordMgrInterface> manager);
    void BeginUndoGroup(std::int32_t kind);
    void EndUndoGroup();
    // Also while the record manager's group is open.
    bool IsRecordingChange() const override;

    QSAVFileHeader GetFileHeader() const { return mFileHeader; }
    std::vector<QSAVWindowData> GetWindowDataVector() const { return mWindowData; }
    QSAVElementList GetElementList() const { return mElementList; }
    // Sets each given definition in order, replacing one of the same identifier.
    void AddElements(const QSAVElementList& elements);

    // The formats stay owned by the document.
    std::vector<QSAVFormat*> GetFormats() const;
    // Puts the document's own formats in the given order. Pointers the
    // document does not own, or names twice, are passed over; owned formats
    // left out are deleted.
    void SetFormats(const std::vector<QSAVFormat*>& formats);
    // The format of that name, else the first; an empty name stands for the
    // view name of the first window record. None without formats.
    QSAVFormat* FindFormat(const std::string& name) const;

    // The editing windows of the platform document, in its order.
    std::vector<QSAVWindowInterface*> GetWindows() const;
    // Every window drops its focus object without the lose-focus step.
    void ClearWindowFocus();
    // Focus is dropped first, so no focus object outlives the text it edits.
    void Undo();
    void Redo();
    void UpdateUndoCommand(const QSCommandUIObject& command) { OnUpdateUndo(command); }
    void UpdateRedoCommand(const QSCommandUIObject& command) { OnUpdateRedo(command); }
    // Every window hands the detailed-header labels to its format.
    void UpdateDetailedHeaderLabels();

private:
    void FillNewContent();
    // The script items of a new document: the detailed-header rows, the page header and the footer.
    static void FillNewItems(QSAVDataMgr& data);
    void CompleteBuiltInFormats(FormatList& formats);
    // What WriteToStream writes, of these parts.
    void WriteParts(QSOStream& stream, const QSStreamObject& data, const QSAVElementList& elements,
                    const FormatList& formats);
    std::unique_ptr<QSAVFormat> MakeBuiltInFormat(const std::string& name);

    QSAVTextMetricsProvider& mMetrics;
    std::unique_ptr<QSAVUndoRecordMgrInterface> mUndoRecordMgr;
    QSAVDataMgr mDataMgr;
    QSAVHeaderItemIndex mHeaderItemIndex;
    std::vector<QSAVWindowData> mWindowData;
    QSAVElementList mElementList;
    QSAVFileHeader mFileHeader;
    FormatList mFormats;
};
