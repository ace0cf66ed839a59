// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/desktop_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Checks what desktop registration writes below a data folder and which cache tools it asks to
// run. The fixture gives each test a fresh temporary folder and passes a launcher that notes the
// command line in m_launched in place of starting a tool. Tests register once or more, then
// compare the result flags, the files read back and the noted commands. A file that cannot be
// opened reads as empty, so its absence shows up as a failed content check.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DesktopRegistrationTest : public ::testing::Test {
protected:
    // An invalid QTemporaryDir has an empty path, and the relative names would then resolve
    // against the working directory. A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    DesktopRegistration::Result Register(const QString& program = QStringLiteral("/opt/orlith/bin/orlith"))
    {
        return DesktopRegistration::RegisterForUser(m_dir.path(), program,
                                                    [this](const QString& tool, const QStringList& arguments) {
                                                        // Tool and arguments are joined by single spaces, so
                                                        // one launch is one string, which the tests compare
                                                        // whole and in order.
                                                        m_launched << tool + QLatin1Char(' ') + arguments.join(' ');
                                                    });
    }

    QString Path(const char* relative) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(relative)); }

    QTemporaryDir m_dir;
    // Grows over all registrations in a test, so a test that registers twice clears it in between.
    QStringList m_launched;
};

TEST_F(DesktopRegistrationTest, WritesTheTypeTheEntryAndTheIconAndRefreshesTheCaches)
{
    const auto result = Register();
    EXPECT_TRUE(result.bWroteMimeType);
    EXPECT_TRUE(result.bWroteDesktopEntry);
    EXPECT_TRUE(result.bWroteIcon);
    EXPECT_FALSE(result.bFailed);

    const QString mime = QString::fromUtf8(ReadAll(Path("mime/packages/orlith-document.xml")));
    EXPECT_TRUE(mime.contains(QStringLiteral("type=\"application/x-orlith-document\"")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>Orlith Document</comment>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.orl\"/>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.ORL\"/>")));

    const QString entry = QString::fromUtf8(ReadAll(Path("applications/com.tollenmark.Orlith.desktop")));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The leading newline ties the key to the start of a line; a bare "Exec=" would also match
    // inside "TryExec=".
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=/opt/orlith/bin/orlith %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-orlith-document;\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=orlith\n")));
    EXPECT_FALSE(ReadAll(Path("icons/hicolor/scalable/apps/orlith.svg")).isEmpty());

    // The list comparison fixes the order too: the type's cache is refreshed before the entry's.
    EXPECT_EQ(m_launched, (QStringList{QStringLiteral("update-mime-database ") + Path("mime"),
                                       QStringLiteral("update-desktop-database ") + Path("applications")}));
}

TEST_F(DesktopRegistrationTest, ASecondRegistrationTouchesNothingAndRunsNothing)
{
    Register();
    // Taken before the second registration: rewriting the file with the same bytes would still
    // move this time.
    const QDateTime written = QFileInfo(Path("applications/com.tollenmark.Orlith.desktop")).lastModified();
    m_launched.clear();
    const auto again = Register();
    EXPECT_FALSE(again.WroteAnything());
    EXPECT_FALSE(again.bFailed);
    EXPECT_TRUE(m_launched.isEmpty());
    EXPECT_EQ(QFileInfo(Path("applications/com.tollenmark.Orlith.desktop")).lastModified(), written);
}

TEST_F(DesktopRegistrationTest, OnlyTheFileThatDiffersIsRewritten)
{
    Register();
    m_launched.clear();
    // The program moved: only the entry changes, and only its cache is refreshed.
    const auto moved = Register(QStringLiteral("/home/me/build/orlith"));
    // Neither the type nor the icon depends on the program's path, so both still match what is on
    // disk.
    EXPECT_FALSE(moved.bWroteMimeType);
    EXPECT_TRUE(moved.bWroteDesktopEntry);
    EXPECT_FALSE(moved.bWroteIcon);
    EXPECT_EQ(m_launched, QStringList{QStringLiteral("update-desktop-database ") + Path("applications")});

    // A damaged type file is put right.
    QFile damaged(Path("mime/packages/orlith-document.xml"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("<mime-info/>");
    damaged.close();
    // Registers with the moved path again, so that the damaged type file is the only difference
    // left to find.
    EXPECT_TRUE(Register(QStringLiteral("/home/me/build/orlith")).bWroteMimeType);
    EXPECT_EQ(ReadAll(Path("mime/packages/orlith-document.xml")), DesktopRegistration::MimeTypeText());
}

TEST_F(DesktopRegistrationTest, APathWithSpacesIsQuotedInTheEntry)
{
    const QString entry = DesktopRegistration::DesktopEntryText(QStringLiteral("/home/me/My Programs/orlith"));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/home/me/My Programs/orlith\" %f\n")));
    // TryExec holds a plain path, so the spaces stay unquoted here, unlike in Exec.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nTryExec=/home/me/My Programs/orlith\n")));
    // In Exec a percent sign starts a field code such as %f, so a literal one is doubled:
    // /opt/100%/orlith becomes /opt/100%%/orlith.
    EXPECT_TRUE(DesktopRegistration::DesktopEntryText(QStringLiteral("/opt/100%/orlith"))
                    .contains(QStringLiteral("\nExec=/opt/100%%/orlith %f\n")));
}

TEST_F(DesktopRegistrationTest, AFileThatCannotBeWrittenIsReportedAndTheOthersStillWritten)
{
    // A folder where the desktop entry should be.
    ASSERT_TRUE(QDir().mkpath(Path("applications/com.tollenmark.Orlith.desktop")));
    const auto result = Register();
    EXPECT_TRUE(result.bFailed);
    EXPECT_FALSE(result.bWroteDesktopEntry);
    EXPECT_TRUE(result.bWroteMimeType);
    EXPECT_TRUE(result.bWroteIcon);
    // No entry was written, so the applications cache is not refreshed; the type's still is.
    EXPECT_EQ(m_launched, QStringList{QStringLiteral("update-mime-database ") + Path("mime")});
}

TEST_F(DesktopRegistrationTest, OurEntryUnderItsEarlierNameGoesAndAnotherProgramsStays)
{
    // The file is closed and its text flushed when the lambda returns, before the next
    // registration reads it.
    const auto writeEntry = [this](const char* name, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(Path("applications")));
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // The old entry names another program path than the one registered, yet it still counts as
    // ours.
    writeEntry("applications/orlith.desktop",
               DesktopRegistration::DesktopEntryText(QStringLiteral("/old/orlith")).toUtf8());
    Register();
    EXPECT_FALSE(QFileInfo::exists(Path("applications/orlith.desktop")));

    writeEntry("applications/orlith.desktop", "[Desktop Entry]\nType=Application\nName=Another Orlith\nExec=other\n");
    Register();
    EXPECT_TRUE(QFileInfo::exists(Path("applications/orlith.desktop")));
}

TEST_F(DesktopRegistrationTest, TheRegisteredTypeIsOneTheMimeDatabaseToolAccepts)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    Register();
    // Register only noted the command, so the real tool is run here on the folder it filled.
    QProcess process;
    process.start(tool, {Path("mime")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The tool generates globs2 from the package files. Its lines begin with a weight, which the
    // check leaves out.
    const QString globs = QString::fromUtf8(ReadAll(Path("mime/globs2")));
    EXPECT_TRUE(globs.contains(QStringLiteral("application/x-orlith-document:*.orl")));
}

TEST_F(DesktopRegistrationTest, StartUpRegistrationGoesIntoTheUsersDataFolder)
{
    // qgetenv gives an empty array for a variable that is unset or empty; both are unset again
    // below. The restoring comes before the checks, so a failed one cannot leave the temporary
    // folder in the environment of later tests.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    // No folder is passed, so the environment variable alone leads the files into the temporary
    // one. This launcher notes the tool without its arguments.
    DesktopRegistration::RegisterIfUnknown([this](const QString& tool, const QStringList&) { m_launched << tool; });
    if (saved.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    EXPECT_TRUE(QFileInfo::exists(Path("mime/packages/orlith-document.xml")));
    EXPECT_TRUE(QFileInfo::exists(Path("applications/com.tollenmark.Orlith.desktop")));
    EXPECT_EQ(m_launched,
              (QStringList{QStringLiteral("update-mime-database"), QStringLiteral("update-desktop-database")}));
}

} // namespace
} // namespace orlith
