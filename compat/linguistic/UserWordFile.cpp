// Reading and rewriting the user-dictionary file.
#include "UserWordFile.h"

#include "AtomicFile.h"
#include "NativePath.h"
#include "PosixFile.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

namespace linguistic {
namespace {

// Keeps a writer's own words in two forms: mFileWords, the UTF-8 lines as stored, and mList, the
// same words in the dictionary's set for checking. Open fills both from the file. Add and Remove
// compare in the file form, write a changed copy through Store, and touch the two lists only after
// the write succeeds, so memory does not run ahead of the disk.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::vector<std::string> ParseUserWords(std::string_view bytes)
{
    std::vector<std::string> words;
    // The views point into the caller's buffer, which outlives them; remove_prefix moves only the
    // local view, not the text.
    std::unordered_set<std::string_view> seen;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        // Every carriage return at the end, so that what is read writes back
        // to a file that reads the same.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Editors put the mark at the start of the file; one that starts any
        // line is dropped too, since no word starts with it.
        while (line.starts_with(kByteOrderMark))
            line.remove_prefix(kByteOrderMark.size());
        // The insert succeeds only for a line not seen before, so "a\r\nb\na" gives "a" and "b".
        if (!line.empty() && seen.insert(line).second)
            words.emplace_back(line);
    }
    return words;
}

std::string FormatUserWords(const std::vector<std::string>& words)
{
    std::string bytes;
    for (const std::string& word : words)
        bytes.append(word).push_back('\n');
    return bytes;
}

UserWordFile::UserWordFile(std::string path, Charset charset)
    : mPath(std::move(path)), mCharset(charset), mList(charset)
{
}

std::unique_ptr<UserWordFile> UserWordFile::Open(const std::string& path, Charset charset)
{
    std::unique_ptr<UserWordFile> file(new UserWordFile(path, charset));
    std::string bytes;
    const kernel::FileError error = kernel::ReadWholeFile(path, bytes);
    // Only a missing file may pass as empty. Taking another error for an empty list would let the
    // next Add replace the writer's words with a single one.
    if (error.Failed() && error.code != ENOENT)
        return nullptr;
    file->mFileWords = ParseUserWords(bytes);
    // The list has no capacity limit, so Add cannot refuse a word here.
    for (const std::string& word : file->mFileWords)
        file->mList.Add(EncodeText(DecodeText(word, kCharsetUtf8), charset));
    return file;
}

std::string UserWordFile::ToFileText(const std::string& word) const
{
    return EncodeText(DecodeText(word, mCharset), kCharsetUtf8);
}

bool UserWordFile::Store(const std::vector<std::string>& fileWords)
{
    // The folder must exist before the file can be written into it.
    if (kernel::MakeFolderPath(kernel::FolderOf(mPath)).Failed())
        return false;
    return !kernel::ReplaceFileAtomically(mPath, FormatUserWords(fileWords)).Failed();
}

bool UserWordFile::Add(const std::string& word)
{
    // A line feed inside a word would read back as two words.
    if (word.empty() || word.find_first_of("\r\n") != std::string::npos)
        return false;
    const std::string stored = ToFileText(word);
    if (std::find(mFileWords.begin(), mFileWords.end(), stored) != mFileWords.end())
        return true;
    // The change is made on a copy, so a failed Store leaves both lists as they were.
    std::vector<std::string> next = mFileWords;
    next.push_back(stored);
    if (!Store(next))
        return false;
    mFileWords = std::move(next);
    mList.Add(word);
    return true;
}

bool UserWordFile::Remove(const std::string& word)
{
    const std::string stored = ToFileText(word);
    std::vector<std::string> next = mFileWords;
    const auto found = std::find(next.begin(), next.end(), stored);
    if (found == next.end())
        return false;
    // Erasing one element is enough, because ParseUserWords and Add both keep repeated words out.
    next.erase(found);
    if (!Store(next))
        return false;
    mFileWords = std::move(next);
    mList.Remove(word);
    return true;
}

std::vector<std::string> UserWordFile::GetWords() const
{
    std::vector<std::string> words;
    words.reserve(mFileWords.size());
    for (const std::string& word : mFileWords)
        words.push_back(EncodeText(DecodeText(word, kCharsetUtf8), mCharset));
    return words;
}

} // namespace linguistic
