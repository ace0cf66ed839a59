// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/qsettings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace orlith {
namespace {

// Checks a settings store that keeps sections of named strings and integers in a file through
// QSettings. The tests cover how names are escaped, how values come back, when writes reach the
// disk, how two stores or two processes see each other's writes, and what happens when the path
// cannot be written. Many tests write with one store and read with a second one opened on a copy
// of the file, so that the result comes from the disk and not from memory. The two environment
// variables carry the path and the value from a parent test to the child process it starts.
constexpr char kChildFileVariable[] = "ORLITH_TEST_CHILD_SETTINGS_FILE";
constexpr char kChildValueVariable[] = "ORLITH_TEST_CHILD_SETTINGS_VALUE";

// Gives each test a temporary folder of its own, so file names such as Orlith.conf can repeat from
// test to test.
class QSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Only joins the names and creates nothing, so a test can also name a file or folder that must
    // not exist.
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // A file that cannot be opened gives the same empty result as an empty file, so callers
    // compare with text that is not empty.
    QByteArray Contents(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A copy of the file under a new name, so that a store opened on it parses what is on disk
    // instead of sharing the original's in-process cache.
    QString CopyOf(const QString& path, const QString& name) const
    {
        const QString copy = PathOf(name);
        // QFile::copy does not overwrite, so each copy in a test needs a new name. The check is an
        // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(QFile::copy(path, copy));
        return copy;
    }

    // Removes the folder and its contents when the fixture is destroyed, which is after the stores
    // local to the test body are gone.
    QTemporaryDir m_dir;
};

// The order is fixed, so a test can number the names while writing and expect the same numbers
// while reading. The name with a NUL inside is built with its length, 3 + 1 + 6 = 10 bytes,
// because a plain literal would end after "nul".
const std::vector<std::string>& AwkwardNames()
{
    // Each must come back as itself, apart from every other: names that differ only in case or
    // in what looks like escaping included.
    static const std::vector<std::string> names = {
        "AutoSave",
        "/home/anna/notes/plans.orl",
        "C:\\Users\\Anna\\My Documents\\plans.orl",
        "\\\\server\\share\\x.orl",
        "a=b",
        "semi;colon",
        "#hash",
        "[bracket]",
        "with space",
        " leading",
        "trailing ",
        "  ",
        "",
        "%",
        "%25",
        "%2F",
        "a//b/",
        "/",
        "\\",
        "quote\"d",
        "comma, list",
        "@Invalid()",
        "line\nbreak\r\n",
        "tab\there",
        "General",
        "general",
        "na\xC3\xAFve/\xE6\x97\xA5\xE6\x9C\xAC.orl",
        "caf\xC3\xA9",
        "Caf\xC3\xA9",
        std::string("nul\0inside", 10),
        "\xFF\xFE not UTF-8 \x80",
    };
    return names;
}

TEST(QSettingsStoreNamesTest, EncodingKeepsPlainTextAndEscapesTheRest)
{
    // An escape is a percent sign and two upper-case hex digits for one byte, so the two UTF-8
    // bytes C3 A9 give %C3%A9. Slash and backslash are escaped because QSettings takes them as
    // separators in a key. The empty name becomes a lone "%", which cannot be mistaken for a real
    // percent sign, since that one is written "%25".
    const std::pair<std::string, QString> cases[] = {
        {"AutoSave", "AutoSave"},
        {"Recent File List", "Recent File List"},
        {"C:\\Notes\\a b.orl", "C:%5CNotes%5Ca b.orl"},
        {"/home/a.orl", "%2Fhome%2Fa.orl"},
        {"", "%"},
        {"%", "%25"},
        {"a=b;c#d", "a=b;c#d"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\n\x7F", "%0A%7F"},
    };
    for (const auto& [name, encoded] : cases) {
        SCOPED_TRACE(name);
        // Both directions are compared with a fixed text, because a round trip alone would also
        // pass if encoder and decoder shared the same mistake.
        EXPECT_EQ(QSettingsStore::EncodeName(name), encoded);
        EXPECT_EQ(QSettingsStore::DecodeName(encoded), name);
    }
}

TEST(QSettingsStoreNamesTest, EveryByteRoundTrips)
{
    std::string all;
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const QString encoded = QSettingsStore::EncodeName(all);
    // A separator left in the encoded name would make QSettings split it into a group and a key.
    EXPECT_FALSE(encoded.contains(QLatin1Char('/')));
    EXPECT_FALSE(encoded.contains(QLatin1Char('\\')));
    EXPECT_EQ(QSettingsStore::DecodeName(encoded), all);
    for (const std::string& name : AwkwardNames())
        EXPECT_EQ(QSettingsStore::DecodeName(QSettingsStore::EncodeName(name)), name);
}

TEST(QSettingsStoreNamesTest, DecodingKeepsAStrayPercentSign)
{
    EXPECT_EQ(QSettingsStore::DecodeName("100%"), "100%");
    EXPECT_EQ(QSettingsStore::DecodeName("%4"), "%4");
    // "zz" is not hex, so that percent sign stays as text, and decoding goes on behind it: %41 is
    // still read as "A".
    EXPECT_EQ(QSettingsStore::DecodeName("%zz%41"), "%zzA");
}

TEST_F(QSettingsStoreTest, AwkwardNamesRoundTripThroughTheFile)
{
    const QString path = PathOf("Orlith.conf");
    // "General" is among the sections because the INI format of QSettings uses that heading for
    // keys outside any group. The empty name and "a/b\c" show that sections need the same escaping
    // as entry names.
    const std::vector<std::string> sections = {"Configurations", "Recent File List", "General", "", "a/b\\c", "%"};
    {
        QSettingsStore store(path);
        for (const std::string& section : sections) {
            int number = 0;
            for (const std::string& name : AwkwardNames()) {
                // Each name in a section gets its own number, so two names that ended up under one
                // key would show as a wrong number. The first name, for example, holds "text 1",
                // and its "#int" twin holds 1.
                ++number;
                store.WriteProfileString(section, name, "text " + std::to_string(number));
                store.WriteProfileInt(section, name + "#int", number);
            }
        }
    }
    QSettingsStore reread(CopyOf(path, "copy.conf"));
    for (const std::string& section : sections) {
        int number = 0;
        for (const std::string& name : AwkwardNames()) {
            ++number;
            SCOPED_TRACE("[" + section + "] " + name);
            // Neither default can be an expected value, as the numbers start at 1, so a lost entry
            // cannot pass as a found one.
            EXPECT_EQ(reread.GetProfileString(section, name, "missing"), "text " + std::to_string(number));
            EXPECT_EQ(reread.GetProfileInt(section, name + "#int", -1), number);
        }
    }
    EXPECT_EQ(reread.GetProfileString("Configurations", "Missing", "default"), "default");
}

TEST_F(QSettingsStoreTest, StringValuesRoundTripThroughTheFile)
{
    // Many of these mean something in an INI file of QSettings: a comma separates list elements, a
    // leading "@" marks an encoded type, and quotes, semicolons and outer spaces are part of the
    // syntax. The last two look like numbers and must still come back as the same text.
    const std::vector<std::string> values = {
        "",
        " lead",
        "trail ",
        "a, b, c",
        "\"quoted\"",
        "@Invalid()",
        "@@",
        "line1\r\nline2",
        "tab\tbed",
        "semi;colon=eq#hash",
        "\\back\\slash/",
        "\xC3\xBCn\xC3\xAF\xC2\xA9 \xE6\x97\xA5\xE6\x9C\xAC",
        "search words\n1\n0\n0\n1\n0",
        "12",
        "-7",
    };
    const QString path = PathOf("values.conf");
    {
        QSettingsStore store(path);
        for (std::size_t i = 0; i < values.size(); ++i)
            store.WriteProfileString("Search", "MRUSearchItem" + std::to_string(i + 1), values[i]);
    }
    QSettingsStore reread(CopyOf(path, "copy.conf"));
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        // The default differs from all the values, which tells a stored empty string from an entry
        // that was lost.
        EXPECT_EQ(reread.GetProfileString("Search", "MRUSearchItem" + std::to_string(i + 1), "missing"), values[i]);
    }
}

TEST_F(QSettingsStoreTest, FixedNamesAreReadableInTheFile)
{
    const QString path = PathOf("Orlith.conf");
    QSettingsStore store(path);
    store.WriteProfileInt("Settings", "AutoSaveMinutes", 20);
    store.WriteProfileString("Margins", "Left", "0.500000");
    // Read while the store is still open, so the writes must be on disk without the store being
    // destroyed. The search text joins heading and entry, which also fixes that the entry stands
    // directly below its section.
    const QByteArray contents = Contents(path);
    EXPECT_TRUE(contents.contains("[Settings]\nAutoSaveMinutes=20\n")) << contents.constData();
    EXPECT_TRUE(contents.contains("[Margins]\nLeft=0.500000\n")) << contents.constData();
}

TEST_F(QSettingsStoreTest, IntegersAndStringsKeepTheirMeaning)
{
    // isInt selects the write call and which of intValue and stringValue is used; the other one is
    // a filler. Both expected values are checked for each case, as each entry is read as a number
    // and as a string.
    struct Case {
        const char* name;
        bool isInt;
        std::int32_t intValue;
        std::string stringValue;
        std::int32_t expectedInt;
        std::string expectedString;
    };
    // A string counts as a number only if it is digits with an optional minus and fits in 32 bits:
    // "-2147483648" is just INT_MIN, while "2147483648" is one above INT_MAX and gives the default
    // 99. A leading space, a plus sign, a decimal point or trailing text gives the default too.
    const Case cases[] = {
        {"zero", true, 0, "", 0, "0"},
        {"negative", true, -13, "", -13, "-13"},
        {"max", true, INT_MAX, "", INT_MAX, "2147483647"},
        {"min", true, INT_MIN, "", INT_MIN, "-2147483648"},
        {"digits", false, 0, "12", 12, "12"},
        {"negative digits", false, 0, "-2147483648", INT_MIN, "-2147483648"},
        {"word", false, 0, "abc", 99, "abc"},
        {"empty", false, 0, "", 99, ""},
        {"leading space", false, 0, " 12", 99, " 12"},
        {"trailing text", false, 0, "12px", 99, "12px"},
        {"plus sign", false, 0, "+12", 99, "+12"},
        {"decimal", false, 0, "12.0", 99, "12.0"},
        {"too large", false, 0, "2147483648", 99, "2147483648"},
        {"far too large", false, 0, "99999999999999999999", 99, "99999999999999999999"},
    };
    const QString path = PathOf("types.conf");
    {
        QSettingsStore store(path);
        for (const Case& c : cases) {
            if (c.isInt)
                store.WriteProfileInt("Types", c.name, c.intValue);
            else
                store.WriteProfileString("Types", c.name, c.stringValue);
        }
        // The same checks run twice, because an INI file does not keep the type of a value: the
        // writing store may still hold an integer where a store that parsed the file finds text.
        // Both must answer alike.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("same store: ") + c.name);
            EXPECT_EQ(store.GetProfileInt("Types", c.name, 99), c.expectedInt);
            EXPECT_EQ(store.GetProfileString("Types", c.name, "default"), c.expectedString);
        }
    }
    QSettingsStore reread(CopyOf(path, "copy.conf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("from the file: ") + c.name);
        EXPECT_EQ(reread.GetProfileInt("Types", c.name, 99), c.expectedInt);
        EXPECT_EQ(reread.GetProfileString("Types", c.name, "default"), c.expectedString);
    }
    EXPECT_EQ(reread.GetProfileInt("Types", "missing", 42), 42);
    EXPECT_EQ(reread.GetProfileString("Types", "missing", "default"), "default");
    EXPECT_EQ(reread.GetProfileInt("Missing section", "zero", 42), 42);
}

TEST_F(QSettingsStoreTest, ReadsOfAMissingFileGiveDefaultsAndCreateNothing)
{
    // The folder "never" does not exist either, so the checks below show that reading creates
    // neither the file nor its folder.
    const QString path = PathOf("never/written.conf");
    QSettingsStore store(path);
    EXPECT_EQ(store.GetProfileInt("Settings", "AutoSave", 7), 7);
    EXPECT_EQ(store.GetProfileString("Settings", "StartupFileName", "none"), "none");
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(PathOf("never")));
}

TEST_F(QSettingsStoreTest, WritesReachTheDiskAtOnce)
{
    const QString path = PathOf("Orlith.conf");
    QSettingsStore store(path);
    store.WriteProfileInt("Settings", "AutoSave", 1);
    // The copy is taken while the first store is alive, so a write put off until its destructor
    // would be missed here.
    QSettingsStore copy(CopyOf(path, "copy.conf"));
    EXPECT_EQ(copy.GetProfileInt("Settings", "AutoSave", 0), 1);
}

TEST_F(QSettingsStoreTest, TheWritesOfABatchReachTheDiskTogetherWhenItEnds)
{
    const QString path = PathOf("Orlith.conf");
    QSettingsStore store(path);
    // Written before the batch, so the file already holds an entry that the batch will remove.
    store.WriteProfileString("Recent File List", "File9", "/old.orl");
    {
        // The batch lasts as long as this object, so the closing brace of the block is what sends
        // the writes to the disk.
        const SettingsWriteBatch outer(store);
        store.WriteProfileInt("Settings", "AutoSave", 1);
        {
            // Batches nest: the end of the inner one must not write anything while the outer one
            // is open.
            const SettingsWriteBatch inner(store);
            store.RemoveSection("Recent File List");
            store.WriteProfileString("Recent File List", "File1", "/a.orl");
        }
        // Still in the outer batch: this process reads its writes, the file holds none of them.
        EXPECT_EQ(store.GetProfileInt("Settings", "AutoSave", 0), 1);
        EXPECT_EQ(store.GetProfileString("Recent File List", "File9", "none"), "none");
        QSettingsStore before(CopyOf(path, "before.conf"));
        EXPECT_EQ(before.GetProfileInt("Settings", "AutoSave", 0), 0);
        EXPECT_EQ(before.GetProfileString("Recent File List", "File9", ""), "/old.orl");
    }
    QSettingsStore after(CopyOf(path, "after.conf"));
    EXPECT_EQ(after.GetProfileInt("Settings", "AutoSave", 0), 1);
    EXPECT_EQ(after.GetProfileString("Recent File List", "File1", ""), "/a.orl");
    // The removal and the new File1 arrive together, although the store itself is still open.
    EXPECT_EQ(after.GetProfileString("Recent File List", "File9", "none"), "none");
}

TEST_F(QSettingsStoreTest, TwoStoresOnOneFileSeeEachOthersWrites)
{
    const QString path = PathOf("Orlith.conf");
    QSettingsStore first(path);
    QSettingsStore second(path);
    first.WriteProfileInt("Settings", "AutoSave", 1);
    EXPECT_EQ(second.GetProfileInt("Settings", "AutoSave", 0), 1);
    // The other direction, with a name that contains slashes.
    second.WriteProfileString("Configurations", "/home/anna/a.orl", "arrangement");
    EXPECT_EQ(first.GetProfileString("Configurations", "/home/anna/a.orl", ""), "arrangement");
}

// Through a symbolic link QSettings keeps a second, separate copy of the file in memory, just as
// another process would: each store must notice the other's writes on disk. Same-size values
// written back and forth as fast as possible are the hard case.
TEST_F(QSettingsStoreTest, StoresThatShareOnlyTheDiskSeeEachOthersWrites)
{
    const QString path = PathOf("Orlith.conf");
    const QString link = PathOf("link.conf");
    ASSERT_TRUE(QFile::link(path, link));
    QSettingsStore first(path);
    QSettingsStore second(link);
    first.WriteProfileInt("Settings", "AutoSave", 0);
    ASSERT_EQ(second.GetProfileInt("Settings", "AutoSave", -1), 0);
    // Misses are counted and checked once, so a failure reports how many of the 200 rounds were
    // stale.
    int missed = 0;
    // Odd rounds write 1 through the first store and even rounds write 0 through the second. The
    // value flips each time, so a stale read gives the opposite of what was written.
    for (int round = 1; round <= 200; ++round) {
        QSettingsStore& writer = round % 2 ? first : second;
        QSettingsStore& reader = round % 2 ? second : first;
        writer.WriteProfileInt("Settings", "AutoSave", round % 2);
        if (reader.GetProfileInt("Settings", "AutoSave", -1) != round % 2)
            ++missed;
    }
    EXPECT_EQ(missed, 0);
    // Round 200 is even, so 0 is the last value written.
    EXPECT_EQ(QSettingsStore(CopyOf(path, "copy.conf")).GetProfileInt("Settings", "AutoSave", -1), 0);
}

// Run only as the child process of the next test.
TEST(QSettingsStoreChildTest, DISABLED_WritesTheValueItIsGiven)
{
    const QString path = qEnvironmentVariable(kChildFileVariable);
    // Stops a run without the variable, for example when all disabled tests are switched on by
    // hand, before a store is opened on an empty path.
    ASSERT_FALSE(path.isEmpty());
    QSettingsStore store(path);
    store.WriteProfileInt("Settings", "AutoSaveMinutes", qEnvironmentVariableIntValue(kChildValueVariable));
}

TEST_F(QSettingsStoreTest, AnotherProcessesWritesAreSeenAtTheNextRead)
{
    const QString path = PathOf("Orlith.conf");
    QSettingsStore store(path);
    store.WriteProfileInt("Settings", "AutoSaveMinutes", 10);
    // All values have two digits, so the file keeps its size from one write to the next and a
    // change cannot be noticed by size alone.
    for (const int value : {20, 30, 40, 10}) {
        QProcess child;
        // Starts from this process's environment, so the child runs under the same conditions with
        // only the two variables added.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildFileVariable, path);
        environment.insert(kChildValueVariable, QString::number(value));
        child.setProcessEnvironment(environment);
        // The child is this same test program, limited by the filter to the disabled test that
        // does the write.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=QSettingsStoreChildTest.*"});
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAll().constData();
        // The store has been open since before the child started, so it must notice that the file
        // has changed.
        EXPECT_EQ(store.GetProfileInt("Settings", "AutoSaveMinutes", -1), value);
    }
}

TEST_F(QSettingsStoreTest, WriteToAFolderIsIgnored)
{
    const QString path = PathOf("Orlith.conf");
    // Creates a folder with the name of the settings file, so the store has nothing it can open or
    // replace.
    ASSERT_TRUE(QDir().mkpath(path));
    QSettingsStore store(path);
    EXPECT_EQ(store.GetProfileInt("Settings", "AutoSave", 5), 5);
    store.WriteProfileInt("Settings", "AutoSave", 1);
    store.WriteProfileString("Settings", "StartupFileName", "/tmp/a.orl");
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(QDir(path).isEmpty());
    // The value never reached the disk; this run still holds it.
    EXPECT_EQ(store.GetProfileInt("Settings", "AutoSave", 5), 1);
    EXPECT_EQ(store.GetProfileString("Settings", "StartupFileName", ""), "/tmp/a.orl");
}

TEST_F(QSettingsStoreTest, WriteBelowAFileIsIgnored)
{
    const QString blocker = PathOf("Tollenmark");
    {
        // The block closes the file, so its text is on disk before the store is opened.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    // The parent of this path is a regular file, so no folder can be made for the settings file.
    const QString path = blocker + "/Orlith.conf";
    QSettingsStore store(path);
    store.WriteProfileInt("Settings", "ShowToolbar", 0);
    EXPECT_EQ(Contents(blocker), "not a folder");
    // The default is 1, so a 0 can only be the value the store holds in memory.
    EXPECT_EQ(store.GetProfileInt("Settings", "ShowToolbar", 1), 0);
}

TEST(QSettingsStoreUserTest, UserStoreIsTheOrlithFileOfTollenmark)
{
    // Uses the constructor without a path and asks only for the file name. Nothing is written, so
    // the settings of the user who runs the test stay as they are.
    QSettingsStore store;
#if defined(Q_OS_WIN)
    EXPECT_TRUE(store.FileName().endsWith("Software\\Tollenmark\\Orlith")) << store.FileName().toStdString();
#elif !defined(Q_OS_MACOS)
    EXPECT_TRUE(store.FileName().endsWith("/Tollenmark/Orlith.conf")) << store.FileName().toStdString();
#endif
}

} // namespace
} // namespace orlith
