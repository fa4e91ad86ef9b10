// The Layout dialog: header, footer and detailed header, scene boxes, the column separator and labels, hole punch, video column and character place.
#pragma once

#include "QSAVLayoutOptions.h"
#include "QWAVLayoutControls.h"
#include "QWAVFormatUndo.h"
#include "QWContextHelpDialog.h"

#include <functional>
#include <string>

class QSAVDocument;
class QSAVFormat;

// Works on the format the editing window shows. OK applies what changed as
// one undo step and rebuilds the window's fields; Cancel changes nothing.
class QWAVLayoutDialog : public QWContextHelpDialog {
public:
    static constexpr int kDialogId = 140;

    // The refresh runs around OK's change of the format and around its undo
    // and redo: it must find the windows it rebuilds when it runs.
    QWAVLayoutDialog(const std::string& formatName, QSAVDocument& document, QSAVFormat& format,
                     QWAVFormatRefresh refresh);
    ~QWAVLayoutDialog() override;

    const QWAVLayoutValues& GetValues() const { return mValues; }
    const mfc::HelpTable& GetHelpIDs() override;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;
    void OnOK() override;

private:

    std::string mName;
    QSAVDocument& mDocument;
    QSAVFormat& mFormat;
    QWAVFormatRefresh mRefresh;
    QSAVLayoutOptions mOpened;
    QWAVLayoutValues mValues;
};

// The view's Layout command; true when OK changed the layout.
bool RunLayoutDialog(const std::string& formatName, QSAVDocument& document, QSAVFormat& format,
                     const QWAVFormatRefresh& refresh, QWidget* parent = nullptr);
