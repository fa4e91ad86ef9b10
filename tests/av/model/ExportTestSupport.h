// Helpers of the export and import tests: script fixtures, exports into memory, a stream that fails, fixture files.
#pragma once

#include "FileBytes.h"
#include "QSAVDataMgr.h"
#include "QSAVExport.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSOTextStream.h"
#include "QSStreamIMP.h"
#include "StoredBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace exporttest {

// Element and text of each item, in list order.
using Script = std::vector<std::pair<std::string, std::string>>;

inline void Fill(QSAVDataMgr& list, const Script& script)
{
    for (const auto& [type, text] : script)
        list.AppendItem(QSAVDataItem(type, text));
}

inline Script Contents(QSAVDataMgr& list)
{
    Script script;
    for (QSAVDataItemHandle h = list.GetItemAt(0); h.IsValid(); h = h.Next())
        script.emplace_back(h.GetType(), h.GetText());
    return script;
}

// Rows with every element, rows missing their video, character or dialogue,
// two videos in a row, a script ending in a video; texts with braces, a
// backslash, curly quotes, a letter above 127 and a line break.
inline const Script kExportScript = {
    {"QSHDR", "Page header"},
    {"QSFTR", ""},
    {"QSHL", "Client:"},
    {"QSHV", "Acme {Films}"},
    {"QSHL", "Date:"},
    {"QSHV", "1 May"},
    {"QSHL", "Writer:"},
    {"QSHV", "Jo \\ Lee"},
    {"V", "wide shot of the city"},
    {"C", "john"},
    {"P", "softly"},
    {"D", "It\x92s \x93late\x94 {now} caf\xE9."},
    {"D", "Second line\nof dialogue"},
    {"V", "close-up"},
    {"V", "\x93night\x94"},
    {"C", "mary"},
    {"D", "Hi."},
    {"P", "aside"},
    {"V", "final shot"},
};

// A stream that takes a fixed number of bytes and then fails as a full disk does.
class FailingStream : public QSStreamIMP {
public:
    explicit FailingStream(std::size_t room) : mRoom(room) {}
    std::int32_t GetPosition() const override { return static_cast<std::int32_t>(mPosition); }
    void SetPosition(std::int32_t position) override { mPosition = static_cast<std::size_t>(position); }
    std::int32_t GetSize() const override { return static_cast<std::int32_t>(bytes.size()); }
    // The size grows before a write; the room is used up by the bytes written.
    void SetSize(std::int32_t size) override { bytes.resize(std::min(static_cast<std::size_t>(size), mWritten)); }
    void Write(const void* data, std::int32_t count) override
    {
        if (mPosition + static_cast<std::size_t>(count) > mRoom)
            throw QSDiskFullException(ENOSPC);
        bytes.resize(std::max(bytes.size(), mPosition + static_cast<std::size_t>(count)));
        std::memcpy(bytes.data() + mPosition, data, static_cast<std::size_t>(count));
        mPosition += static_cast<std::size_t>(count);
        mWritten = std::max(mWritten, mPosition);
    }
    std::string bytes;

private:
    std::size_t mRoom;
    std::size_t mPosition = 0;
    std::size_t mWritten = 0;
};

// The bytes an export writes; the export must succeed.
template <class MakeExport>
std::string ExportToBytes(MakeExport make)
{
    QSMemObject memory;
    QSOTextStream out(memory);
    auto exporter = make(out);
    const QSAVExportResult result = exporter.Export();
    EXPECT_TRUE(result.written) << result.failure;
    return testsupport::Contents(memory);
}

// Every room short of the whole export fails with the stream's message; the whole size succeeds.
template <class MakeExport>
void ExpectFailuresReported(const std::string& whole, MakeExport make)
{
    const std::size_t rooms[] = {0, 1, whole.size() / 2, whole.size() - 1, whole.size()};
    for (std::size_t room : rooms) {
        SCOPED_TRACE("room " + std::to_string(room));
        FailingStream stream(room);
        QSOTextStream out(stream);
        auto exporter = make(out);
        const QSAVExportResult result = exporter.Export();
        EXPECT_EQ(result.written, room == whole.size());
        EXPECT_EQ(result.failure.empty(), result.written);
        EXPECT_EQ(whole.compare(0, stream.bytes.size(), stream.bytes), 0);
    }
}

inline std::string FixturePath(const std::string& name)
{
    return std::string(TAVRIN_SOURCE_DIR) + "/tests/av/model/data/" + name;
}

inline std::string ReadFixture(const std::string& name)
{
    return testsupport::ReadAll(FixturePath(name));
}

} // namespace exporttest
