// What the core document asks of the platform's document object: views, modified flag and title.
#pragma once

#include <string>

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
};
