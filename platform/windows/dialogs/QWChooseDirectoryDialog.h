// The choice of a folder: a prompt and a folder field with a browse button; a missing folder is made on OK.
#pragma once

#include "Dialog.h"
#include "QSChooseDirectoryDialogImp.h"
#include "QSDirectory.h"

#include <string>

class QWChooseDirectoryDialog : public mfc::Dialog, public QSChooseDirectoryDialogImp {
public:
    enum : int { kPrompt = 6507, kFolderEdit = 6531 };

    QWChooseDirectoryDialog(const QSDirectory& folder, const std::string& prompt, const std::string& caption);
    ~QWChooseDirectoryDialog() override;

    QSDirectory GetDirectory() override;
    // On OK a folder that does not exist is made with its missing parents; when
    // that fails the user is told and the answer is 1. An empty field names no
    // folder and answers 1 too.
    std::int32_t Run() override;

    const std::string& GetFolderText() const { return mFolderText; }

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;
    void DoDataExchange(mfc::DataExchange& dx) override;

private:
    void Browse();

    std::string mPrompt;
    std::string mFolderText;
};
