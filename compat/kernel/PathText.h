// File names where they meet people and Qt: a path put into the program's text, shown on screen, or named by a Qt string.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kernel {

// Qt's string of a path: its bytes decoded as the file system spells names
// (QFile::decodeName). Bytes that are not UTF-8 show as replacement characters.
QString PathToQString(std::string_view path);

// The path a Qt string names (QFile::encodeName). Qt cannot hold a name whose
// bytes are not UTF-8: it gives a replacement character for each such byte. A
// path holding one, when no file has that spelling, is looked up part by part
// in its folders, and a part that stands for exactly one name there takes that
// name's own bytes, so a file listed in a dialog as Qt shows it is the file
// opened or replaced.
std::string PathFromQString(const QString& path);

// A path (or a file name) put into Windows-1252 text, such as a message or a
// document's title, to be shown by TextToQString. Each name the code page holds
// exactly stands as that text, as before; any other (letters the code page
// lacks, an accent typed as a combining mark, bytes that are not UTF-8) is
// carried as its own bytes, written out in hex between the two code-page bytes
// 0x90 and 0x9D, which Windows leaves undefined and no text of the program uses.
std::string PathInText(std::string_view path);

// A text the writer typed, which the code page may not hold, put into
// Windows-1252 text (a message that quotes it) so that TextToQString shows it
// as typed: carried as PathInText carries a name.
std::string TypedTextInText(const QString& text);

// The path a text made by PathInText names. A text that does not come from it
// (a path stored by an earlier version, as Windows-1252 text) is read as that.
std::string PathFromText(std::string_view text);

// Windows-1252 text to Qt for the screen (messages, titles, labels): what it
// holds of PathInText shows as the file system spells the names. Everything
// else converts as cp1252::ToQString does.
QString TextToQString(std::string_view text);

} // namespace kernel
