// Writes a script's XML to a file in pieces as it is printed, never whole in memory.
#include "QWAVDocumentWriter.h"

#include "FreedMemory.h"
#include "QSAVConstants.h"
#include "QSAVDocument.h"
#include "QSAVScriptTooLarge.h"
#include "QSMemObject.h"
#include "QSXMLOStream.h"

#include <stdexcept>

namespace {

// The memory object the XML stream prints into, keeping nothing: each write
// goes on to the output at once. It only appends; a size asked for beyond
// what was written is a hint it has no use for, and what was handed on cannot
// be taken back (a failed writing leaves a file its caller discards).
class PassOnMemory : public QSMemObject {
public:
    explicit PassOnMemory(const QWAVDocumentWriter::Output& output) : mOutput(output) {}

    void Write(const void* bytes, std::int32_t count) override
    {
        if (count <= 0)
            return;
        mOutput(bytes, count);
        mWritten += count;
    }
    std::int32_t Read(void*, std::int32_t) override { throw std::logic_error("the document writer is write-only"); }
    bool IsAtEnd() const override { return true; }
    std::int32_t GetPosition() const override { return mWritten; }
    void SetPosition(std::int32_t position) override
    {
        if (position != mWritten)
            throw std::logic_error("the document writer only appends");
    }
    std::int32_t GetSize() const override { return mWritten; }
    void SetSize(std::int32_t) override {}
    void TruncateAtPosition() override {}
    void DeleteAtPosition(std::int32_t) override { throw std::logic_error("the document writer only appends"); }
    void InsertAtPosition(const void*, std::int32_t) override
    {
        throw std::logic_error("the document writer only appends");
    }

private:
    const QWAVDocumentWriter::Output& mOutput;
    std::int32_t mWritten = 0;
};

} // namespace

void QWAVDocumentWriter::Write(QSAVDocument& document, const Output& output)
{
    // Asked first: the file would be hundreds of megabytes, and the kept measure costs what changed since.
    QSAVScriptTooLarge::CheckSave(document);
    {
        PassOnMemory memory(output);
        QSXMLOStream xml(kAVDocumentRootElement, memory);
        document.WriteToStream(xml);
        xml.Close();
    }
    // The printing's own pieces lie freed between the script's blocks (some 30 MB for the
    // largest script): a save leaves the program holding what it held before.
    ReturnFreedMemory();
}
