// The Layout dialog's settings of one format, as a plain record of flags.
#pragma once

// Every flag has a getter and a setter; the last two describe the format
// and are never applied.
class QSAVLayoutOptions {
public:
    // All false.
    void Clear() { *this = QSAVLayoutOptions(); }

    bool GetShowHeader() const { return mShowHeader; }
    void SetShowHeader(bool value) { mShowHeader = value; }
    bool GetShowFooter() const { return mShowFooter; }
    void SetShowFooter(bool value) { mShowFooter = value; }
    bool GetShowDetailedHeader() const { return mShowDetailedHeader; }
    void SetShowDetailedHeader(bool value) { mShowDetailedHeader = value; }
    // On every page rather than the first only.
    bool GetDetailedHeaderOnAllPages() const { return mDetailedHeaderOnAllPages; }
    void SetDetailedHeaderOnAllPages(bool value) { mDetailedHeaderOnAllPages = value; }
    bool GetShowSceneBoxes() const { return mShowSceneBoxes; }
    void SetShowSceneBoxes(bool value) { mShowSceneBoxes = value; }
    bool GetPrintSceneBoxes() const { return mPrintSceneBoxes; }
    void SetPrintSceneBoxes(bool value) { mPrintSceneBoxes = value; }
    bool GetShowColumnSeparator() const { return mShowColumnSeparator; }
    void SetShowColumnSeparator(bool value) { mShowColumnSeparator = value; }
    bool GetPrintColumnSeparator() const { return mPrintColumnSeparator; }
    void SetPrintColumnSeparator(bool value) { mPrintColumnSeparator = value; }
    bool GetShowColumnLabels() const { return mShowColumnLabels; }
    void SetShowColumnLabels(bool value) { mShowColumnLabels = value; }
    bool GetOffsetForHolePunch() const { return mOffsetForHolePunch; }
    void SetOffsetForHolePunch(bool value) { mOffsetForHolePunch = value; }
    // Wide rather than narrow.
    bool GetWideVideoColumn() const { return mWideVideoColumn; }
    void SetWideVideoColumn(bool value) { mWideVideoColumn = value; }
    // Character in a column of its own left of Dialogue rather than above it.
    bool GetCharacterInlineWithDialogue() const { return mCharacterInlineWithDialogue; }
    void SetCharacterInlineWithDialogue(bool value) { mCharacterInlineWithDialogue = value; }
    bool GetVideoInOwnColumn() const { return mVideoInOwnColumn; }
    void SetVideoInOwnColumn(bool value) { mVideoInOwnColumn = value; }
    bool GetVideoShown() const { return mVideoShown; }
    void SetVideoShown(bool value) { mVideoShown = value; }

    bool operator==(const QSAVLayoutOptions&) const = default;

private:
    bool mShowHeader = false;
    bool mShowFooter = false;
    bool mShowDetailedHeader = false;
    bool mDetailedHeaderOnAllPages = false;
    bool mShowSceneBoxes = false;
    bool mPrintSceneBoxes = false;
    bool mShowColumnSeparator = false;
    bool mPrintColumnSeparator = false;
    bool mShowColumnLabels = false;
    bool mOffsetForHolePunch = false;
    bool mWideVideoColumn = false;
    bool mCharacterInlineWithDialogue = false;
    bool mVideoInOwnColumn = false;
    bool mVideoShown = false;
};
