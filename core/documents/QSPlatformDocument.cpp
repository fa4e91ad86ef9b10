// What the core document asks of the platform's document object, with the answers of a document without windows or files.
#include "QSPlatformDocument.h"

#include "QSException.h"

QSPlatformDocument::~QSPlatformDocument() = default;

void QSPlatformDocument::SetStatusText(const std::string&) {}

void QSPlatformDocument::RestoreStatusText() {}

void QSPlatformDocument::Save() { throw QSUnimplementedException("This document cannot be saved"); }

QSWindowState QSPlatformDocument::GetWindowState() { return QSWindowState(); }

void QSPlatformDocument::SetWindowState(const QSWindowState&) {}

QSPageFormatState QSPlatformDocument::GetPageFormatState() { return QSPageFormatState(); }

void QSPlatformDocument::SetPageFormatState(const QSPageFormatState&) {}

void QSPlatformDocument::SaveAs(const QSFileSpec&) { throw QSUnimplementedException("This document cannot be saved"); }

QSDocument* QSPlatformDocument::GetCoreDocument() { return nullptr; }

void QSPlatformDocument::SaveToFile(const QSFileSpec&)
{
    throw QSUnimplementedException("This document cannot be saved");
}
