// What the core document asks of the platform's document object: views, modified flag, title, status text, saving and window state.
#pragma once

#include "QSPageFormatState.h"
#include "QSWindowState.h"

#include <string>

class QSDocument;
class QSFileSpec;

// The first five operations are what every platform document must give. The
// others have answers for a platform document without windows or files: no
// status bar, no window to describe, no page setup, and saving refused with
// QSUnimplementedException rather than reported as done.
class QSPlatformDocument {
public:
    QSPlatformDocument() = default;
    QSPlatformDocument(const QSPlatformDocument&) = delete;
    QSPlatformDocument& operator=(const QSPlatformDocument&) = delete;
    virtual ~QSPlatformDocument();

    virtual void UpdateAllViews() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool IsModified() = 0;
    virtual std::string GetTitle() = 0;
    virtual void SetTitle(const std::string& title) = 0;

    virtual void SetStatusText(const std::string& text);
    virtual void RestoreStatusText();
    // The Save command.
    virtual void Save();
    virtual QSWindowState GetWindowState();
    virtual void SetWindowState(const QSWindowState& state);
    virtual QSPageFormatState GetPageFormatState();
    virtual void SetPageFormatState(const QSPageFormatState& state);
    // Writes a copy to the file; the document keeps its own file and path.
    virtual void SaveAs(const QSFileSpec& spec);
    virtual QSDocument* GetCoreDocument();
    // Saves to the file, which becomes the document's file.
    virtual void SaveToFile(const QSFileSpec& spec);
};
