// The RTF import: paragraphs and table rows of an RTF file become the elements of a new script.
#pragma once

#include "QSAVFileImport.h"
#include "QSAVMultiColumnImportWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSAVReadProgress;
class QSAVRTFRow;
class QSAVRTFTable;

// True when the file starts with "{\rtf"; otherwise the user is told that the
// file is not a compatible RTF file. The file layer's exception when it cannot be read.
bool IsRTFFile(const QSFile& file);

// Paragraphs are typed by their text (a cue, a parenthetical, else a video
// description that starts a scene). Table rows map by their number of cells:
// one cell is a paragraph; two are video and audio; three are video,
// character and dialogue; four or more are a detailed-header row when the
// first and third cells end in a colon, or when the row stands where this
// program's own export puts the detailed header (rows of four cells ahead of
// the column headings), and otherwise go by the column mapping the user
// chooses in the mapping window (for this row, or for the rows of the same
// width that follow). All formatting is dropped.
class QSAVRTFImport : public QSAVFileImport {
public:
    // Import's answers.
    static constexpr std::int32_t kNothingRead = 0;
    static constexpr std::int32_t kImported = 1;
    static constexpr std::int32_t kCancelled = 2;

    QSAVRTFImport(QSAVDocument& document, const QSFile& file);
    ~QSAVRTFImport() override;

    // Replaces the document's script data by the file's and completes its
    // header items. What was added before a cancel stays. The document is
    // marked modified unless the file held nothing; a file cut off before any
    // script text holds nothing. Throws QSAVScriptTooLarge, before the document
    // changes, for a file larger than a script may be built from or one of
    // more paragraphs than a script may hold, and after, for a script whose
    // own file would be larger than a script's file may be (the caller
    // discards the document); and QSCancelledException, before it changes
    // too, when the writer cancels the reading.
    std::int32_t Import() override;
    bool AtEnd() override { return true; }
    // After Import: the file ended inside an RTF group, as a file cut off does.
    bool EndedInsideAGroup() const { return mEndedInsideAGroup; }

private:
    using Lines = std::vector<std::string>;

    void AddItem(const std::string& text, const std::string& element, bool startsScene);
    void AddHeaderItem(const std::string& text, const std::string& element);
    void ImportParagraph(const std::string& text);
    // False when the user cancelled. The table's last row is the one the file
    // was cut off in, and declares the cells of a detailed-header row, when
    // cutInHeaderRow is set.
    bool ImportTable(const QSAVRTFTable& table, bool cutInHeaderRow);
    void ImportVideoAndAudio(const Lines& video, const Lines& audio);
    void ImportVideoCharacterAndDialogue(const Lines& video, const Lines& character, const Lines& dialogue);
    // Four cells: label, entry, label, entry.
    void ImportHeaderRow(const std::vector<std::string>& cells);
    bool ImportWideRow(const QSAVRTFRow& row);
    void ImportRowWithMapping(const QSAVRTFRow& row, const std::vector<std::string>& mapping);

    void MadeOne();

    // The import's progress dialog, while it is shown.
    std::unique_ptr<QSAVOpenProgress> mShown;
    // The making of the script's items after the reading: its progress, the file's size, the
    // paragraphs and table rows made so far and in all.
    struct Making {
        QSAVReadProgress* progress = nullptr;
        std::int64_t size = 0;
        std::int64_t made = 0;
        std::int64_t pieces = 0;
    };
    Making mMaking;
    std::vector<std::string> mRememberedMapping;
    QSAVMultiColumnImportWindow mMappingWindow;
    bool mEndedInsideAGroup = false;
    std::int32_t mScriptItems = 0; // items of the script's body added, header items not counted
    // What was read last ends inside the detailed header: the text of a cell cut
    // off after it is the rest of a header row, not script text.
    bool mInsideCutHeader = false;
};
