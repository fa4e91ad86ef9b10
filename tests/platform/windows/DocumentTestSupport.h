// A platform document of plain text for the tests of opening, holding and saving files, and a folder to keep them in.
#pragma once

#include "Archive.h"
#include "AtomicFile.h"
#include "File.h"
#include "PosixFile.h"
#include "QSDocument.h"
#include "QSFileSpec.h"
#include "QWDirectorySpec.h"
#include "QWDocument.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>

namespace doctest {

class TextCore : public QSDocument {
public:
    void ReadFromStream(QSIStream&) override {}
    void WriteToStream(QSOStream&) override {}
    bool CanOpen(QSIStream&) override { return true; }
    std::int32_t GetPageCount() override { return 1; }
};

// Its content is written to the file as it stands, in pieces of the given
// size; a piece writer may stand in for each write.
class TextDocument : public QWDocument {
public:
    TextDocument() : QWDocument(std::make_unique<TextCore>())
    {
        GetCoreDocument()->AttachPlatformDocument(this);
    }
    QSDocument& Core() { return *GetCoreDocument(); }

    // Opens the file as the document's own and gives it new, unsaved content.
    bool OpenAndEdit(const std::string& path, const std::string& newContent)
    {
        if (!OnOpenDocument(path))
            return false;
        SetPathName(path, false);
        content = newContent;
        SetModified(true);
        return true;
    }

    std::string content;
    std::size_t pieceSize = 1 << 20;
    std::function<void(std::size_t written)> afterPiece;  // may throw to fail the save
    bool failWriting = false;

protected:
    void Serialize(mfc::Archive& archive) override
    {
        QWDocument::Serialize(archive);
        mfc::File& file = archive.GetFile();
        if (archive.IsLoading()) {
            content.assign(static_cast<std::size_t>(file.GetLength()), '\0');
            content.resize(static_cast<std::size_t>(file.Read(content.data(), file.GetLength())));
            return;
        }
        if (failWriting)
            throw mfc::FileException(mfc::FileException::hardIO, EIO, file.GetFilePath());
        for (std::size_t at = 0; at < content.size(); at += pieceSize) {
            const std::size_t n = std::min(pieceSize, content.size() - at);
            file.Write(content.data() + at, static_cast<std::int64_t>(n));
            if (afterPiece)
                afterPiece(at + n);
        }
    }
};

class Folder {
public:
    std::string Path(const std::string& name) const { return mDir.path().toStdString() + "/" + name; }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        kernel::ReplaceFileAtomically(Path(name), bytes, kernel::SafeSaveFile::Permissions::KeepTarget);
        return Path(name);
    }

    // A file spec in the folder; the file-system factory must exist.
    QSFileSpec Spec(const std::string& name) const
    {
        return QSFileSpec(QSDirectorySpec(std::make_unique<QWDirectorySpec>(mDir.path().toStdString())), name);
    }

    std::string Read(const std::string& name) const
    {
        std::string bytes;
        kernel::ReadWholeFile(Path(name), bytes);
        return bytes;
    }

    // Every entry, hidden ones included: a save must leave nothing of its own.
    QStringList Entries() const
    {
        return QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir mDir;
};

// Another program holding the file open for writing, with writing denied to others.
inline std::unique_ptr<mfc::File> HoldForWriting(const std::string& path)
{
    auto file = std::make_unique<mfc::File>();
    if (!file->Open(path, mfc::File::modeReadWrite | mfc::File::shareDenyWrite))
        return nullptr;
    return file;
}

} // namespace doctest
