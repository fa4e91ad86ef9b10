// An independent reader agrees with the RTF export: LibreOffice Writer converts exported scripts to text
// and every element's text is found there, in script order.
#include "QSAVRTFExport.h"

#include "Cp1252.h"
#include "ExportTestSupport.h"
#include "ModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace exporttest;

namespace {

// What a word processor shows of kExportScript: the detailed header's labels
// and entries, then each element as the table shows it; a line break in a
// paragraph starts a new line.
const char* const kShownInOrder[] = {
    "Client:", "Acme {Films}", "Date:", "1 May", "Writer:", "Jo \\ Lee",
    "WIDE SHOT OF THE CITY", "JOHN:", "(softly)", "It's \"late\" {now} caf\xE9.", "Second line\nof dialogue",
    "CLOSE-UP", "\"NIGHT\"", "MARY:", "Hi.", "(aside)", "FINAL SHOT",
};

bool WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

std::string ReadUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

TEST(RTFExportLibreOffice, WriterFindsEveryElementInOrder)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-writer-nogui)";

    modeltest::StartModel();
    QSAVDataMgr data;
    Fill(data, kExportScript);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = {"three-columns", "two-columns"};
    ASSERT_TRUE(WriteFile(dir.filePath("three-columns.rtf"), ExportToBytes([&](QSOTextStream& out) {
                              return QSAVRTFExport(data, out, {false, true});
                          })));
    ASSERT_TRUE(WriteFile(dir.filePath("two-columns.rtf"), ExportToBytes([&](QSOTextStream& out) {
                              return QSAVRTFExport(data, out, {true, true});
                          })));

    // A profile and home of its own, so that the conversion neither reads nor
    // changes the user's LibreOffice settings.
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.filePath("home"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                            "--headless", "--norestore", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                            dir.filePath("out"), dir.filePath("three-columns.rtf"), dir.filePath("two-columns.rtf")});
    ASSERT_TRUE(process.waitForFinished(180000)) << process.readAll().toStdString();
    ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::string text = ReadUtf8File(dir.filePath("out/" + name + ".txt"));
        ASSERT_FALSE(text.empty());
        std::size_t at = 0;
        for (const char* shown : kShownInOrder) {
            const std::string want = cp1252::ToUtf8(shown);
            const std::size_t found = text.find(want, at);
            ASSERT_NE(found, std::string::npos) << "\"" << want << "\" after offset " << at << " of:\n" << text;
            at = found + want.size();
        }
    }
}
