// Reads the Layout dialog's options out of a format and converts the format to new ones: areas shown, body flags, columns.
#pragma once

#include "QSAVLayoutOptions.h"

#include <string>

class QSAVBodyTextFieldRules;
class QSAVComplexAVHeaderContainerSpec;
class QSAVFieldRules;
class QSAVFormat;
class QSAVHeaderFooterContainerSpec;
class QSAVMultiColumnContainerSpec;

// Works on the format in place (not owned). A format without a body, or
// without rules for Character, Dialogue or Parenthetical, is converted as far
// as it has them.
class QSAVLayoutSettings {
public:
    explicit QSAVLayoutSettings(QSAVFormat& format) : mFormat(format) {}

    QSAVLayoutOptions GetCurrentOptions() const;
    // Applies what differs between the options the dialog opened with and the
    // ones it closes with; true when anything changed. Resetting the columns
    // lays out the last one for the hole-punch setting the format ends with.
    bool ApplyOptions(const QSAVLayoutOptions& current, const QSAVLayoutOptions& wanted);

    // The shown Video rules are body rules (hidden rules show nothing).
    bool IsVideoShown() const;
    // Video has a body column no audio element shares.
    bool IsVideoInOwnColumn() const;
    // Video's own column takes at least a third of the body's width.
    bool IsWideVideoColumn() const;
    // The first rules of the element, hidden ones too.
    QSAVFieldRules* FindRulesByElementMapping(const std::string& elementID) const;

private:
    QSAVHeaderFooterContainerSpec* GetPageArea(int n) const;
    QSAVComplexAVHeaderContainerSpec* GetDetailedHeader() const;
    QSAVMultiColumnContainerSpec* GetBody() const;
    QSAVFieldRules* FindShownRules(const std::string& elementID) const;
    QSAVBodyTextFieldRules* FindBodyRules(const std::string& elementID) const;
    bool ApplyPageAreas(const QSAVLayoutOptions& current, const QSAVLayoutOptions& wanted);
    bool ApplyBodyFlags(const QSAVLayoutOptions& current, const QSAVLayoutOptions& wanted);
    void SetColumns(const QSAVLayoutOptions& wanted);
    void MoveAudioRules(bool characterInline);
    void OffsetLastColumn(bool holePunch);
    void CentreColumnLabels();

    QSAVFormat& mFormat;
};
