// Small Hunspell and MyThes files written by the tests: one fixture language and its thesaurus.
// Header only, for the tests of the linguistic layer and the spelling layer.
#pragma once

#include <QDir>
#include <QFile>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A thesaurus entry: its word and its meaning lines "(pos)|head|word (kind term)|...".
using ThesaurusEntry = std::pair<std::string, std::vector<std::string>>;

inline void WriteFixtureFile(const std::string& path, const std::string& bytes)
{
    QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string ReadFixtureFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

// "<stem>.idx" and "<stem>.dat" in MyThes' form; entries in sorted order.
inline void WriteThesaurus(const std::string& folder, const std::string& stem,
                           const std::vector<ThesaurusEntry>& entries, const std::string& charset = "UTF-8")
{
    std::string data = charset + "\n";
    std::string index = charset + "\n" + std::to_string(entries.size()) + "\n";
    for (const auto& [word, meanings] : entries) {
        index += word + "|" + std::to_string(data.size()) + "\n";
        data += word + "|" + std::to_string(meanings.size()) + "\n";
        for (const std::string& meaning : meanings)
            data += meaning + "\n";
    }
    WriteFixtureFile(folder + stem + ".idx", index);
    WriteFixtureFile(folder + stem + ".dat", data);
}

// The fixture dictionary: a handful of UTF-8 words, "café" among them.
inline void WriteFixtureDictionary(const std::string& folder, const std::string& stem)
{
    WriteFixtureFile(folder + stem + ".aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    WriteFixtureFile(folder + stem + ".dic", "10\nthe\ncat\nsat\non\nmat\nhello\nworld\ncaf\xC3\xA9\ngo\nend\n");
}

// "bright" has two meanings; "brightness" one.
inline std::vector<ThesaurusEntry> FixtureThesaurusEntries()
{
    return {
        {"bright",
         {"(adj)|bright|brilliant (similar term)|shining|dull (antonym)",
          "(adj)|smart|intelligent|clever (related term)|thinker (generic term)"}},
        {"brightness", {"(noun)|brightness|light"}},
    };
}

// A language folder holding the fixture dictionary and thesaurus.
inline void WriteFixtureLanguage(const std::string& languageFolder)
{
    WriteFixtureDictionary(languageFolder, "xx_XX");
    WriteThesaurus(languageFolder, "th_xx_XX", FixtureThesaurusEntries());
}

} // namespace testsupport
