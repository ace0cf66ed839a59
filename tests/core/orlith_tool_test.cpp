// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built orlith-tool as a real process on real files in a temporary folder.

#include "core/format/outline_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/special_files.h"

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks the tool's command-line contract: the exit status, both output streams, and the files a
// command writes or leaves alone. A test puts its inputs in the fixture's folder, starts the tool
// through Run or RunLimited, and compares the returned ToolRun and the files read back with exact
// expected strings. One small outline, kept as file bytes, as JSON and as exported text, ties the
// formats together, so a change of spelling in one of them shows up in several tests. Status 1
// stands for a failed operation and 2 for wrong usage, except in search, where 1 means nothing was
// found and 2 covers errors.
extern char** environ;

namespace orlith {
namespace {

namespace fs = std::filesystem;

// What one finished process left behind. Run and RunLimited fill it after the process has ended,
// so both streams are complete. RunLimited adds one value to exitCode, -2 for a tool that was
// still running when the time was up.
struct ToolRun {
    int exitCode; ///< the exit status, or -1 when the tool did not exit normally (a crash)
    std::string out;
    std::string err;
};

// Takes unsigned values so that a table can hold bytes above 0x7F and character literals without a
// cast on each one. The result is a counted std::string, so zero bytes in the middle are kept,
// where a plain string literal passed as a C string would end at the first of them.
std::string Bytes(std::initializer_list<unsigned> values)
{
    std::string bytes;
    for (unsigned value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Two rows: Plans (text Q3, collapsed, hiding the leaves Budget and Staff) and the leaf Notes.
const std::string kWorkedExample = Bytes({
    0x02, 0x00, 0x00, 0x00, 0x05, 0x50, 0x6C, 0x61, 0x6E, 0x73, 0x02, 0x00, 0x00, 0x00, 0x02, 0x51, 0x33,
    0x00, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x13, 0x00, 0x43, 0x4F, 0x75, 0x74, 0x6C, 0x69, 0x6E,
    0x65, 0x4C, 0x69, 0x73, 0x74, 0x42, 0x6F, 0x78, 0x49, 0x74, 0x65, 0x6D, 0x06, 0x42, 0x75, 0x64, 0x67,
    0x65, 0x74, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x80, 0x05, 0x53,
    0x74, 0x61, 0x66, 0x66, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x05, 0x4E, 0x6F, 0x74, 0x65, 0x73, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
});

// The same outline in the exact spelling the tool prints: keys in a fixed order, two spaces per
// nesting step, empty text and empty hidden lists written out, and a newline at the end. It serves
// as expected output and also as input, so both directions are held to it.
const std::string kWorkedExampleJson =
    "{\"rows\": [\n"
    "  {\"title\": \"Plans\", \"text\": \"Q3\", \"level\": 0, \"state\": \"collapsed\", \"hidden\": [\n"
    "    {\"title\": \"Budget\", \"text\": \"\", \"level\": 1, \"state\": \"leaf\", \"hidden\": []},\n"
    "    {\"title\": \"Staff\", \"text\": \"\", \"level\": 1, \"state\": \"leaf\", \"hidden\": []}\n"
    "  ]},\n"
    "  {\"title\": \"Notes\", \"text\": \"\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n"
    "]}\n";

// A JSON outline of one row whose hidden items nest `depth` levels deep.
std::string NestedJson(int depth)
{
    // A depth of 2 gives two collapsed items titled d, one inside the other, around the leaf
    // titled bottom: depth + 1 items in all, in a single row.
    std::string json = "{\"rows\": [";
    // The remainder keeps the level within 0 to 65535 at any depth: level 65536 becomes 0 and
    // level 300000 becomes 37856. Without it, a very deep outline could be refused for a level out
    // of range instead of for its nesting, and the tests of the nesting limit would check the
    // wrong thing.
    for (int level = 0; level < depth; ++level)
        json += "{\"title\": \"d\", \"level\": " + std::to_string(level % 65536) +
                ", \"state\": \"collapsed\", \"hidden\": [";
    json += "{\"title\": \"bottom\", \"level\": " + std::to_string(depth % 65536) + ", \"state\": \"leaf\"}";
    // Each pass closes the hidden array and the item object opened by one pass of the first loop,
    // so both loops must run the same number of times.
    for (int level = 0; level < depth; ++level)
        json += "]}";
    json += "]}";
    return json;
}

class OrlithToolTest : public ::testing::Test {
protected:
    // Gives each test a folder of its own, so tests can reuse file names and run side by side. A
    // failed assertion here is fatal, and the test body is then skipped.
    void SetUp() override
    {
        // The six X characters are required by mkdtemp, which overwrites them in place with the
        // unique part of the name. That is why the pattern is a modifiable string, and why the
        // finished path is read back from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "orlith-tool-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // Removes the folder with whatever a test left in it, so tests need no clean-up of their own.
    void TearDown() override { fs::remove_all(m_dir); }

    // Builds the name without touching the disk, so it serves just as well for outputs yet to be
    // written and for files that are meant to be missing.
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    // Replaces an existing file of that name and returns the full path, ready to be passed as an
    // argument.
    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before its path reaches the tool. Binary mode keeps the bytes as
        // given.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    // A file that cannot be opened reads as an empty string. Tests that need to know whether an
    // output exists therefore ask fs::exists or compare the folder listing.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Runs the tool; with a `wrapper` (a program and its arguments) the tool runs under it.
    ToolRun Run(const std::vector<std::string>& args, const std::vector<std::string>& wrapper = {}) const
    {
        // The streams go to files and not to pipes, because the output is read after the process
        // has ended: a pipe would fill up and block a tool that prints a lot, such as the dump
        // with 131070 spaces of indent. The files lie in the test folder and are removed before
        // returning, so Listing does not show them.
        const std::string outPath = (m_dir / ".stdout").string();
        const std::string errPath = (m_dir / ".stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These opens happen in the child, in place of its descriptors 1 and 2; the test's own
        // output is not affected. Standard input is not redirected, so the tool inherits the one
        // of the test.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The wrapper comes first and the tool's path follows as an argument to it. With an empty
        // wrapper the tool itself is argv[0], so the spawn below can use argvStrings[0] in both
        // cases.
        std::vector<std::string> argvStrings = wrapper;
        argvStrings.push_back(ORLITH_TOOL_PATH);
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        // Holds pointers into argvStrings, which must not grow or change from here on: a
        // reallocation would leave these pointers dangling.
        std::vector<char*> argv;
        for (std::string& arg : argvStrings)
            argv.push_back(arg.data());
        // The argument list must end with a null pointer, as for any exec call.
        argv.push_back(nullptr);

        pid_t pid = 0;
        // posix_spawn does not search PATH, so a wrapper has to be named by its full path, as
        // /bin/sh is below. The child gets the environment of the test process.
        const int spawned = posix_spawn(&pid, argvStrings[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // This check is not fatal, so the function still returns a result; the caller then sees
        // exit code -1.
        EXPECT_EQ(spawned, 0) << "cannot start " << ORLITH_TOOL_PATH;
        int status = 0;
        // After a failed spawn there is no child and pid means nothing, so there is nothing to
        // wait for.
        if (spawned == 0)
            ::waitpid(pid, &status, 0);
        // The spawn result is tested first because status is still 0 when nothing ran, and 0 would
        // decode as a normal exit with status 0. A process ended by a signal is not WIFEXITED and
        // gives -1. Under a wrapper this is the status of the wrapper. The braces evaluate from
        // left to right, and both files are read before they are removed.
        ToolRun run{spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
        fs::remove(outPath);
        fs::remove(errPath);
        return run;
    }

    // Runs the tool as Run does, but in a child limited to `addressSpace` bytes of memory and to
    // files of `fileSize` bytes (0: no limit; a write past it fails with EFBIG), and gives up on
    // it after a minute: exit code -2 is a tool that did not end.
    ToolRun RunLimited(const std::vector<std::string>& args, rlim_t addressSpace = 0, rlim_t fileSize = 0) const
    {
        const std::string outPath = (m_dir / ".stdout").string();
        const std::string errPath = (m_dir / ".stderr").string();
        // The arguments are prepared before the fork, so that the child has no memory to allocate
        // between fork and exec.
        std::vector<std::string> argvStrings{ORLITH_TOOL_PATH};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : argvStrings)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // fork is used here instead of posix_spawn because the limits have to be set in the child,
        // between fork and exec. The limits then carry over to the tool, while the test process
        // stays unlimited.
        const pid_t pid = ::fork();
        // The child leaves this block through execv or, if that fails, through _exit with 127. It
        // must not return, or a second copy of the test program would go on running the tests;
        // _exit also skips the exit handlers and stream flushes that belong to the parent.
        if (pid == 0) {
            // O_CLOEXEC closes these two descriptors when the tool starts. The copies that dup2
            // makes as 1 and 2 do not inherit the flag and stay open.
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (addressSpace != 0) {
                // Sets the soft and the hard limit together, so that an ordinary process cannot
                // raise the soft one again.
                const rlimit limit{addressSpace, addressSpace};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            if (fileSize != 0) {
                // Writing past this limit normally raises SIGXFSZ, which ends the process. An
                // ignored signal stays ignored across exec, so the tool sees a failed write
                // instead and has to report it itself.
                const rlimit limit{fileSize, fileSize};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            }
            ::execv(ORLITH_TOOL_PATH, argv.data());
            ::_exit(127);
        }
        // Reached in the parent alone. A failed fork is recorded here, and the loop below is then
        // skipped because pid is not positive.
        EXPECT_GT(pid, 0);
        int status = 0;
        bool ended = false;
        // Polls 600 times with a tenth of a second between tries, which makes the minute. WNOHANG
        // returns 0 while the child still runs and its pid once it has ended, so a quick tool
        // costs at most one short sleep after its end.
        for (int waited = 0; pid > 0 && waited < 600 && !ended; ++waited) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                ::usleep(100 * 1000);
        }
        // Ends a tool that hangs and then collects it, so that neither a running process nor a
        // zombie outlives the test.
        if (pid > 0 && !ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        // The timeout is tested first: the status collected after the kill describes the kill and
        // not the tool. A failed fork also ends up as -2, since ended was never set.
        ToolRun run{!ended ? -2 : WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
        fs::remove(outPath);
        fs::remove(errPath);
        return run;
    }

    // The files of the test folder, to see that no temporary file is left behind.
    std::vector<std::string> Listing() const
    {
        // Names of everything directly in the folder, with subfolders and names that start with a
        // dot included, so a leftover temporary file shows whatever it is called.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // A directory iterator has no defined order, so the names are sorted for comparison with a
        // fixed list. The order is by byte value, and the expected lists have to follow it.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Set in SetUp, so it must not be used in constructors. The files that a test names without a
    // path of their own lie under it.
    fs::path m_dir;
};

// The two counts differ on purpose: the rows are Plans and Notes, while the items also include
// Budget and Staff, hidden in Plans.
TEST_F(OrlithToolTest, CheckCountsTheRowsAndEveryItemOfTheWorkedExample)
{
    const ToolRun run = Run({"check", WriteFile("example.orl", kWorkedExample)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "ok: 2 rows, 4 items\n");
    EXPECT_EQ(run.err, "");
}

// Both a file of no bytes at all and one of four zero bytes open as an outline without rows. The
// second is also what the tool itself writes for an empty outline.
TEST_F(OrlithToolTest, CheckReadsEmptyFilesAsEmptyOutlines)
{
    for (const std::string& bytes : {std::string(), std::string(4, '\0')}) {
        const ToolRun run = Run({"check", WriteFile("empty.orl", bytes)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "ok: 0 rows, 0 items\n") << bytes.size() << " bytes";
    }
}

TEST_F(OrlithToolTest, CheckReportsBadFilesWithTheProgramsMessages)
{
    // Each damaged copy keeps the full length and differs from the worked example in one byte, so
    // the refusal comes from that byte and not from missing data.
    std::string schemaTwo = kWorkedExample;
    schemaTwo[0x17] = 0x02;
    std::string otherClass = kWorkedExample;
    otherClass[0x1B] = 'X';
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {kWorkedExample.substr(0, 50), "Unexpected file format.\n"},
        {kWorkedExample.substr(0, 3), "Unexpected file format.\n"},
        {schemaTwo, "Unexpected file format.\n"},
        {otherClass, "Unexpected file format.\n"},
    };
    // The message stands alone, without the file name that the JSON and file errors carry.
    // Standard output has to stay empty, so a script cannot take a damaged file for a good one.
    for (const Case& c : cases) {
        const ToolRun run = Run({"check", WriteFile("bad.orl", c.bytes)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

// Each line holds the state, the quoted title and the size of the text in UTF-8 bytes, indented by
// two spaces per level. Plans shows 2 for its text Q3, and items without text show 0. Hidden items
// are listed too, right after the item that hides them.
TEST_F(OrlithToolTest, DumpListsEveryItemInOutlineOrder)
{
    const ToolRun run = Run({"dump", WriteFile("example.orl", kWorkedExample)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "collapsed \"Plans\" 2\n"
                       "  leaf \"Budget\" 0\n"
                       "  leaf \"Staff\" 0\n"
                       "leaf \"Notes\" 0\n");
}

TEST_F(OrlithToolTest, DumpJsonGivesTheWholeOutline)
{
    const ToolRun run = Run({"dump", "--json", WriteFile("example.orl", kWorkedExample)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, kWorkedExampleJson);
    EXPECT_EQ(run.err, "");
}

// A full circle through JSON has to return the identical file, which shows that the JSON form
// loses nothing of this outline.
TEST_F(OrlithToolTest, ConvertOrlToJsonAndBackGivesTheSameBytes)
{
    const std::string orl = WriteFile("example.orl", kWorkedExample);
    ASSERT_EQ(Run({"convert", orl, PathOf("example.json")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("example.json")), kWorkedExampleJson);
    // The output name ends in .ORL in capitals: the format is told from the extension without
    // regard to case.
    ASSERT_EQ(Run({"convert", PathOf("example.json"), PathOf("again.ORL")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("again.ORL")), kWorkedExample);
    // Besides the three expected files nothing may remain, so a temporary file used while writing
    // has to be gone after success.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"again.ORL", "example.json", "example.orl"}));
}

TEST_F(OrlithToolTest, NonAsciiTitlesAndCrlfTextsRoundTrip)
{
    const std::string json =
        "{\"rows\": [\n"
        "  {\"title\": \"é\", \"text\": \"a\\r\\nb\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []},\n"
        "  {\"title\": \"€\", \"text\": \"\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []},\n"
        "  {\"title\": \"日本\", \"text\": \"日本\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n"
        "]}\n";
    // é and € fit the 8-bit code page; 日本 does not and is stored as 16-bit characters.
    const std::string expectedOrl = Bytes({
        0x03, 0x00, 0x00, 0x00, 0x01, 0xE9, 0x04, 0x00, 0x00, 0x00, 0x04, 'a',  0x0D, 0x0A, 'b',
        0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 0xE5, 0x65, 0x2C, 0x67, 0x04, 0x00, 0x00,
        0x00, 0xFF, 0xFE, 0xFF, 0x02, 0xE5, 0x65, 0x2C, 0x67, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
    });
    // The expected bytes cover both ways of storing a string in one file, and the way back has to
    // give the JSON unchanged, with the line break in the text still CR LF.
    ASSERT_EQ(Run({"convert", WriteFile("in.json", json), PathOf("out.orl")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("out.orl")), expectedOrl);
    ASSERT_EQ(Run({"convert", PathOf("out.orl"), PathOf("back.json")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("back.json")), json);
    // The sizes count UTF-8 bytes and not stored bytes or characters: a, CR, LF and b make 4, and
    // the two Japanese characters take three bytes each, which makes 6.
    EXPECT_EQ(Run({"dump", PathOf("out.orl")}).out, "leaf \"é\" 4\nleaf \"€\" 0\nleaf \"日本\" 6\n");
}

// Values that the named states and ordinary levels do not cover have to pass through unchanged:
// the highest level and state, a state without a name, a child whose level is not one more than
// its parent's, and null for an empty slot among the hidden items.
TEST_F(OrlithToolTest, EveryLevelStateAndEmptySlotSurvivesTheJson)
{
    const std::string json =
        "{\"rows\": [\n"
        "  {\"title\": \"\", \"text\": \"\", \"level\": 65535, \"state\": 65535, \"hidden\": []},\n"
        "  {\"title\": \"odd\", \"text\": \"\\\"\\\\\\t\\u0001\", \"level\": 0, \"state\": 7, \"hidden\": [\n"
        "    null,\n"
        "    {\"title\": \"kept\", \"text\": \"\", \"level\": 9, \"state\": \"expanded\", \"hidden\": [\n"
        "      null\n"
        "    ]}\n"
        "  ]}\n"
        "]}\n";
    ASSERT_EQ(Run({"convert", WriteFile("in.json", json), PathOf("out.orl")}).exitCode, 0);
    EXPECT_EQ(Run({"dump", "--json", PathOf("out.orl")}).out, json);
    // The items counted are the untitled row, odd and kept. The two empty slots are not items and
    // do not count.
    EXPECT_EQ(Run({"check", PathOf("out.orl")}).out, "ok: 2 rows, 3 items\n");
    // Two spaces for each of the 65535 levels, 131070 in all.
    std::string indent(2 * 65535, ' ');
    // A state without a name is printed as its number. An empty slot has no level of its own and
    // is indented one step deeper than its parent: 2 spaces below odd at level 0, and 20 below
    // kept at level 9, which has 18 itself. The text of odd is a quote, a backslash, a tab and one
    // control character, hence 4.
    EXPECT_EQ(Run({"dump", PathOf("out.orl")}).out, indent + "65535 \"\" 0\n"
                                                             "7 \"odd\" 4\n"
                                                             "  (empty slot)\n"
                                                             "                  expanded \"kept\" 0\n"
                                                             "                    (empty slot)\n");
}

TEST_F(OrlithToolTest, DumpQuotesATitleAsTheJsonFormDoes)
{
    // A lone surrogate of a 16-bit title and the short escapes: the list stays valid UTF-8 and
    // shows each title as `dump --json` does.
    const std::string json =
        "{\"rows\": [\n"
        "  {\"title\": \"a\\bb\\fc\\ud800\\\"\", \"text\": \"\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n"
        "]}\n";
    ASSERT_EQ(Run({"convert", WriteFile("in.json", json), PathOf("out.orl")}).exitCode, 0);
    EXPECT_EQ(Run({"dump", "--json", PathOf("out.orl")}).out, json);
    // The quoted title is the same as in the JSON above, escape for escape; the 0 after it is the
    // size of the empty text.
    EXPECT_EQ(Run({"dump", PathOf("out.orl")}).out, "leaf \"a\\bb\\fc\\ud800\\\"\" 0\n");
}

// A child of an expanded row is a row of its own at a deeper level and not an entry in hidden. The
// file therefore has 2 rows and 2 items, and reading it must not move the child into its parent.
TEST_F(OrlithToolTest, RowsStoredExpandedStayExpanded)
{
    const std::string json =
        "{\"rows\": [\n"
        "  {\"title\": \"parent\", \"text\": \"\", \"level\": 0, \"state\": \"expanded\", \"hidden\": []},\n"
        "  {\"title\": \"child\", \"text\": \"\", \"level\": 1, \"state\": \"leaf\", \"hidden\": []}\n"
        "]}\n";
    ASSERT_EQ(Run({"convert", WriteFile("in.json", json), PathOf("out.orl")}).exitCode, 0);
    EXPECT_EQ(Run({"check", PathOf("out.orl")}).out, "ok: 2 rows, 2 items\n");
    EXPECT_EQ(Run({"dump", PathOf("out.orl")}).out, "expanded \"parent\" 0\n  leaf \"child\" 0\n");
    EXPECT_EQ(Run({"dump", "--json", PathOf("out.orl")}).out, json);
}

TEST_F(OrlithToolTest, JsonIsReadInAnyKeyOrderWithTextAndHiddenOptional)
{
    // Converting JSON to JSON shows what the reader fills in: a missing text becomes an empty
    // string and a missing hidden an empty list, and the keys come out in the tool's own order.
    const std::string json = R"({"rows": [{"state": "leaf", "level": 0, "title": "only"}]})";
    ASSERT_EQ(Run({"convert", WriteFile("in.json", json), PathOf("out.json")}).exitCode, 0);
    EXPECT_EQ(
        ReadFile(PathOf("out.json")),
        "{\"rows\": [\n  {\"title\": \"only\", \"text\": \"\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n]}\n");
    // An outline without rows is valid input and becomes the four zero bytes that check accepts as
    // empty.
    ASSERT_EQ(Run({"convert", WriteFile("empty.json", "{\"rows\": []}"), PathOf("empty.orl")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("empty.orl")), std::string(4, '\0'));
}

TEST_F(OrlithToolTest, BadJsonIsReportedWithItsLineAndColumn)
{
    struct Case {
        std::string json;
        int line;
        int column;
    };
    // Lines and columns count from 1, and input that ends too early is reported one column past
    // its last character: the second case has 10 characters and fails at column 11. In the first
    // case x is at column 18; counting é as its two bytes would give 19.
    const Case cases[] = {
        {"{\"rows\": [\n  {\"title\": \"é\", x}\n]}", 2, 18}, // é is one column
        {"{\"rows\": [", 1, 11},
        {"", 1, 1},
        {"{\"rows\": []}\n\n  }", 3, 3},
        {"{\"rows\": [{\"title\": \"a\xFF\"}]}", 1, 23}, // not UTF-8
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("bad.json", c.json);
        const ToolRun run = Run({"convert", path, PathOf("out.orl")});
        EXPECT_EQ(run.exitCode, 1);
        const std::string expected = path + ": invalid JSON at line " + std::to_string(c.line) + ", column " +
                                     std::to_string(c.column) + ": ";
        // Just the start of the message is compared, up to the position, so the wording of the
        // reason that follows may change freely.
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
        // The tag that nlohmann/json puts into its exception texts must not reach the user.
        EXPECT_EQ(run.err.find("[json.exception"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(PathOf("out.orl")));
    }
}

TEST_F(OrlithToolTest, JsonOfTheWrongShapeIsReportedWithThePath)
{
    // The level and state that an item needs, added to the cases that test something else, so that
    // each of them has a single fault.
    const std::string leaf = R"("level": 0, "state": "leaf")";
    struct Case {
        std::string json;
        std::string message;
    };
    // Each message names the place, then what was expected, then what was found. Arrays and
    // objects are named by kind, while strings and numbers are shown as written. Null is accepted
    // among hidden items but not among rows, so the expected part differs between the two.
    const Case cases[] = {
        {R"([])", "the top level: expected an object {\"rows\": [...]}, found an array"},
        {R"({})", "the top level: missing \"rows\""},
        {R"({"rows": [], "extra": 1})", "the top level: unknown key \"extra\""},
        {R"({"strings": "loose", "rows": []})", "strings: expected \"exact\", found \"loose\""},
        {R"({"strings": "exact", "strings": "exact", "rows": []})", "the top level: \"strings\" is given twice"},
        {R"({"rows": {}})", "rows: expected an array, found an object"},
        {R"({"rows": [null]})", "rows[0]: expected an item object, found null"},
        {R"({"rows": [{"title": "a", )" + leaf + R"(}, 5]})", "rows[1]: expected an item object, found 5"},
        {R"({"rows": [{"level": 0, "state": "leaf"}]})", "rows[0]: missing \"title\""},
        {R"({"rows": [{"title": "a", "level": 0}]})", "rows[0]: missing \"state\""},
        {R"({"rows": [{"title": "a", "titel": "b", )" + leaf + "}]}", "rows[0]: unknown key \"titel\""},
        {R"({"rows": [{"title": 1, )" + leaf + "}]}", "rows[0].title: expected a string, found 1"},
        {R"({"rows": [{"title": "a", "text": null, )" + leaf + "}]}", "rows[0].text: expected a string, found null"},
        {R"({"rows": [{"title": "a", "hidden": [{"title": "b", "level": "1", "state": "leaf"}], )" + leaf + "}]}",
         "rows[0].hidden[0].level: expected a whole number from 0 to 65535, found \"1\""},
        {R"({"rows": [{"title": "a", "level": 65536, "state": "leaf"}]})",
         "rows[0].level: expected a whole number from 0 to 65535, found 65536"},
        {R"({"rows": [{"title": "a", "level": -1, "state": "leaf"}]})",
         "rows[0].level: expected a whole number from 0 to 65535, found -1"},
        {R"({"rows": [{"title": "a", "level": 1.5, "state": "leaf"}]})",
         "rows[0].level: expected a whole number from 0 to 65535, found 1.5"},
        {R"({"rows": [{"title": "a", "level": 0, "state": "open"}]})",
         "rows[0].state: expected \"collapsed\", \"expanded\", \"leaf\" or a whole number from 0 to 65535, found \"open\""},
        {R"({"rows": [{"title": "a", "level": 0, "state": 65536}]})",
         "rows[0].state: expected \"collapsed\", \"expanded\", \"leaf\" or a whole number from 0 to 65535, found 65536"},
        {R"({"rows": [{"title": "a", "hidden": {}, )" + leaf + "}]}",
         "rows[0].hidden: expected an array, found an object"},
        {R"({"rows": [{"title": "a", "hidden": [null, [1]], )" + leaf + "}]}",
         "rows[0].hidden[1]: expected an item object or null, found an array"},
    };
    // The whole of standard error has to match, so a second message or a changed word fails. The
    // input name repeats from case to case, as each write replaces the last one, and no output
    // file may appear for any of them.
    for (const Case& c : cases) {
        const std::string path = WriteFile("shape.json", c.json);
        const ToolRun run = Run({"convert", path, PathOf("out.orl")});
        EXPECT_EQ(run.exitCode, 1) << c.json;
        EXPECT_EQ(run.err, path + ": " + c.message + "\n") << c.json;
        EXPECT_FALSE(fs::exists(PathOf("out.orl")));
    }
}

TEST_F(OrlithToolTest, ADeepPathIsShortenedInTheMessage)
{
    // All items have level 0 here: the nesting comes from the hidden lists, and the level is not
    // checked against it. The fault sits in the innermost item, below 20 hidden lists.
    std::string json = "{\"rows\": [";
    for (int i = 0; i < 20; ++i)
        json += R"({"title": "d", "level": 0, "state": "collapsed", "hidden": [)";
    json += R"({"title": "bottom", "level": "x", "state": "leaf"})";
    for (int i = 0; i < 20; ++i)
        json += "]}";
    json += "]}";
    const std::string path = WriteFile("deep.json", json);
    const ToolRun run = Run({"convert", path, PathOf("out.orl")});
    EXPECT_EQ(run.exitCode, 1);
    // The message keeps the row with its first 3 hidden steps and the last 4, and counts the rest:
    // 3 + 13 + 4 makes the 20 nested steps.
    EXPECT_EQ(run.err, path + ": rows[0].hidden[0].hidden[0].hidden[0].(13 more levels).hidden[0].hidden[0]"
                              ".hidden[0].hidden[0].level: expected a whole number from 0 to 65535, found \"x\"\n");
}

TEST_F(OrlithToolTest, TheDeepestNestingTheReaderAcceptsConvertsBothWays)
{
    // The item at the bottom adds one to the count, so the nesting limit allows kMaxNestingDepth +
    // 1 items in one branch.
    const std::string json = WriteFile("deep.json", NestedJson(kMaxNestingDepth));
    ASSERT_EQ(Run({"convert", json, PathOf("deep.orl")}).exitCode, 0);
    EXPECT_EQ(Run({"check", PathOf("deep.orl")}).out,
              "ok: 1 rows, " + std::to_string(kMaxNestingDepth + 1) + " items\n");
    ASSERT_EQ(Run({"convert", PathOf("deep.orl"), PathOf("deep2.json")}).exitCode, 0);
    ASSERT_EQ(Run({"convert", PathOf("deep2.json"), PathOf("deep2.orl")}).exitCode, 0);
    // Compared through EXPECT_TRUE because EXPECT_EQ would print both long files when they differ.
    EXPECT_TRUE(ReadFile(PathOf("deep2.orl")) == ReadFile(PathOf("deep.orl")));
}

TEST_F(OrlithToolTest, JsonNestedDeeperThanTheReaderAcceptsIsRefused)
{
    // Tests the first depth past the limit, where an error by one would show, and one far beyond
    // it. The levels in the input wrap at 65536, so they stay valid and the nesting is the one
    // thing wrong.
    for (int depth : {kMaxNestingDepth + 1, 300000}) {
        const std::string path = WriteFile("deep.json", NestedJson(depth));
        const ToolRun run = Run({"convert", path, PathOf("deep.orl")});
        EXPECT_EQ(run.exitCode, 1) << depth;
        EXPECT_EQ(run.err, path + ": hidden items are nested more than 65535 levels deep\n");
        EXPECT_FALSE(fs::exists(PathOf("deep.orl")));
    }
}

TEST_F(OrlithToolTest, FileErrorsAreReportedWithTheFileName)
{
    const std::string example = WriteFile("example.orl", kWorkedExample);
    // Folders with the names of an input and an output: the extension is accepted, and the command
    // fails when it comes to use the path.
    fs::create_directory(PathOf("folder.orl"));
    fs::create_directory(PathOf("taken.json"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Files that do not exist, folders, and paths that lead through a regular file or a folder
    // that does not exist each have their own message. The name in it is the one given on the
    // command line, for inputs and outputs alike.
    const Case cases[] = {
        {{"check", PathOf("missing.orl")}, PathOf("missing.orl") + " was not found."},
        {{"dump", PathOf("missing.orl")}, PathOf("missing.orl") + " was not found."},
        {{"convert", PathOf("missing.json"), PathOf("x.orl")}, PathOf("missing.json") + " was not found."},
        {{"check", PathOf("folder.orl")}, PathOf("folder.orl") + " is a folder, not a file."},
        {{"check", example + "/inside.orl"}, example + "/inside.orl contains an invalid path."},
        {{"convert", example, PathOf("taken.json")}, PathOf("taken.json") + " is a folder, not a file."},
        {{"convert", example, PathOf("no/such/folder.json")},
         PathOf("no/such/folder.json") + " contains an invalid path."},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // After all the failed commands the folder holds what the test put there, with no x.orl and no
    // temporary file.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"example.orl", "folder.orl", "taken.json"}));
}

TEST_F(OrlithToolTest, AnythingButARegularFileIsRefusedAtOnce)
{
    // Has to live until the loop is done, since the loop uses the paths it provides.
    const test::SpecialFiles special(m_dir.string());
    for (const std::string& path : special.All()) {
        const std::string what = path == special.directory
                                     ? " is a folder, not a file.\n"
                                     : " is not a regular file: it is a device, a named pipe or a socket.\n";
        for (const char* command : {"check", "dump"}) {
            // RunLimited is used for its time limit: opening a named pipe without a writer can
            // block for good, and that would show up here as exit code -2 instead of hanging the
            // whole test run.
            const ToolRun run = RunLimited({command, path});
            EXPECT_EQ(run.exitCode, 1) << command << " " << path;
            EXPECT_EQ(run.err, path + what);
        }
        // The link gives the special file a name with an extension that convert accepts, so the
        // command gets as far as the file itself. The message names the link and not its target.
        const std::string json = path + ".json";
        fs::create_symlink(path, json); // convert tells the format by the name
        const ToolRun run = RunLimited({"convert", json, PathOf("out.orl")});
        EXPECT_EQ(run.exitCode, 1) << json;
        EXPECT_EQ(run.err, json + what);
        // Removes the link and leaves the special file it points to.
        fs::remove(json);
    }
    EXPECT_FALSE(fs::exists(PathOf("out.orl")));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro of its own and Clang through __has_feature.
// Both are reduced to this one macro for the tests that limit the address space.
#define ORLITH_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has an #if of its own because a compiler without __has_feature could not parse
// it, even behind a defined() check in the same condition.
#define ORLITH_UNDER_ASAN 1
#endif
#endif

TEST_F(OrlithToolTest, FilesAndOutlinesTooLargeForTheMemoryLeftFailWithAMessage)
{
#ifdef ORLITH_UNDER_ASAN
    // GTEST_SKIP returns from the test, so nothing after it runs in such a build.
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    // 256 MiB, the address space for the whole process: its code and libraries as well as its
    // data.
    constexpr rlim_t kLimit = 256ull * 1024 * 1024;
    // A file larger than the limit, without taking the disk: its room is never found.
    const std::string large = PathOf("large.orl");
    {
        // Opening the stream creates the empty file, and the temporary is closed before the next
        // line stretches the file to 512 MiB. The added part is a hole that reads as zeros and
        // takes up no blocks on file systems that support this.
        std::ofstream(large, std::ios::binary).flush();
        fs::resize_file(large, 2 * kLimit);
    }
    ToolRun run = RunLimited({"check", large}, kLimit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Failed to open document.\n");

    // A JSON outline that fits as text but not once parsed as well.
    const std::string title(4 * 1024 * 1024, 'a');
    std::string json = "{\"rows\": [";
    // Forty titles of 4 MiB make about 160 MiB of text, which fits under the limit of 256 MiB. A
    // second copy of the titles after parsing would bring it to about 320 MiB, which does not.
    for (int row = 0; row < 40; ++row)
        json += std::string(row == 0 ? "" : ",") + "{\"title\": \"" + title + "\", \"level\": 0, \"state\": \"leaf\"}";
    json += "]}";
    const std::string big = WriteFile("big.json", json);
    run = RunLimited({"convert", big, PathOf("big.orl")}, kLimit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Out of memory.\n");
    EXPECT_FALSE(fs::exists(PathOf("big.orl")));
    // Without the limit the same file converts.
    run = RunLimited({"convert", big, PathOf("big.orl")});
    // Shows that the failure above came from the limit and not from the outline.
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(OrlithToolTest, AConvertWhoseWriteFailsPartWayLeavesTheFileAsItWas)
{
    // The document is written to the new file block by block; a write past the file-size limit
    // fails once a megabyte is out.
    constexpr rlim_t kLimit = 1024 * 1024;
    // The title alone is three times the limit, so the write is certain to fail before the
    // document is complete.
    const std::string title(3 * kLimit, 'a');
    // The test process writes this file itself, without a limit. Reading it is not limited either,
    // because the file-size limit applies to writing.
    const std::string big = WriteFile("big.json", "{\"rows\": [{\"title\": \"" + title +
                                                      "\", \"level\": 0, \"state\": \"leaf\"}]}");
    // The output already exists with valid content, so the test can tell an untouched file from
    // one that was cut short.
    const std::string out = WriteFile("out.orl", kWorkedExample);
    const ToolRun run = RunLimited({"convert", big, out}, 0, kLimit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "An unknown error occurred while accessing " + out + ".\n");
    // The old content survives the failed write, and the listing after it shows that the partly
    // written file was removed too.
    EXPECT_EQ(ReadFile(out), kWorkedExample);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"big.json", "out.orl"}));
    // Without the limit the same outline is written whole.
    ASSERT_EQ(RunLimited({"convert", big, out}).exitCode, 0);
    // With 3 MiB of title the file has 3145728 + 22 = 3145750 bytes.
    EXPECT_EQ(ReadFile(out).size(), title.size() + 22); // count, length prefixes, level, state, hidden
}

TEST_F(OrlithToolTest, ConvertReplacesAnExistingFileAndKeepsItsPermissions)
{
    const std::string out = WriteFile("out.orl", "old content");
    // Read and write for the owner and read for the group, 0640: a combination that a newly
    // created file would not usually get, so a replacement with default permissions is noticed.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Run({"convert", WriteFile("in.json", kWorkedExampleJson), out}).exitCode, 0);
    EXPECT_EQ(ReadFile(out), kWorkedExample);
    // The mask leaves the nine read, write and execute bits and drops the special ones from the
    // comparison.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A failed conversion leaves the old file as it was.
    ASSERT_EQ(Run({"convert", WriteFile("bad.json", "{"), out}).exitCode, 1);
    EXPECT_EQ(ReadFile(out), kWorkedExample);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.json", "in.json", "out.orl"}));
}

TEST_F(OrlithToolTest, UsageErrorsExitWith2AndHelpWith0)
{
    const std::string example = WriteFile("example.orl", kWorkedExample);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string outStart; ///< what standard output starts with
        std::string err;      ///< the first line of standard error
    };
    // Errors go to standard error with status 2, and help that was asked for goes to standard
    // output with status 0. Help is also given when its option follows a complete command line, as
    // in the dump case.
    const Case cases[] = {
        {{}, 2, "", "orlith-tool: expected a COMMAND"},
        {{"frobnicate"}, 2, "", "orlith-tool: unknown command 'frobnicate'"},
        {{"--frobnicate"}, 2, "", "orlith-tool: unknown option '--frobnicate'"},
        {{"check"}, 2, "", "orlith-tool check: expected one FILE"},
        {{"check", example, example}, 2, "", "orlith-tool check: expected one FILE"},
        {{"dump", "--xml", example}, 2, "", "orlith-tool dump: unknown option '--xml'"},
        {{"check", "--json", example}, 2, "", "orlith-tool check: unknown option '--json'"},
        {{"convert", example}, 2, "", "orlith-tool convert: expected IN and OUT"},
        {{"convert", example, PathOf("out.txt")},
         2,
         "",
         "orlith-tool convert: cannot tell the format of '" + PathOf("out.txt") + "': use .orl, .json or .opml"},
        {{"help", "frobnicate"}, 2, "", "orlith-tool help: unknown command 'frobnicate'"},
        {{"help"}, 0, "Usage: orlith-tool COMMAND", ""},
        {{"--help"}, 0, "Usage: orlith-tool COMMAND", ""},
        {{"-h"}, 0, "Usage: orlith-tool COMMAND", ""},
        {{"help", "check"}, 0, "Usage: orlith-tool check FILE", ""},
        {{"check", "--help"}, 0, "Usage: orlith-tool check FILE", ""},
        {{"dump", example, "-h"}, 0, "Usage: orlith-tool dump [--json] FILE", ""},
        {{"convert", "--help"}, 0, "Usage: orlith-tool convert IN OUT", ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        // The first argument labels a failure; the empty command line has none and needs a label
        // of its own.
        const std::string what = c.args.empty() ? "(no arguments)" : c.args[0];
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        // For the error cases outStart is empty, which matches any output. Just the first line of
        // standard error is compared, since a usage hint may follow it.
        EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << what;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err) << what;
        if (c.exitCode == 0) {
            // A help page has to explain the exit status, as scripts depend on it.
            EXPECT_NE(run.out.find("Exit status"), std::string::npos) << what;
        }
    }
    EXPECT_FALSE(fs::exists(PathOf("out.txt")));
}

TEST_F(OrlithToolTest, ADoubleDashLetsAFileNameStartWithADash)
{
    WriteFile("-h.orl", kWorkedExample);
    const std::string previous = fs::current_path().string();
    // The tool has to get the bare name, as a full path would begin with a slash and not with a
    // dash. The working directory belongs to the whole process and is inherited by the tool, so it
    // is changed for this one run and put back before the checks.
    fs::current_path(m_dir);
    // Without the double dash the name would be read as options, beginning with -h for help.
    const ToolRun run = Run({"check", "--", "-h.orl"});
    fs::current_path(previous);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "ok: 2 rows, 4 items\n");
}

// "-" is standard input or output, fed and read through real pipes by a shell.
TEST_F(OrlithToolTest, ADashReadsStandardInputAndWritesStandardOutput)
{
    const std::string example = WriteFile("example.orl", kWorkedExample);
    ASSERT_EQ(Run({"convert", example, PathOf("example.json")}).exitCode, 0);
    const std::string json = ReadFile(PathOf("example.json"));
    // The result for the named file serves as the expected output for the pipes, so this test does
    // not depend on the details of the Markdown form.
    const std::string markdown = Run({"export", "--format", "markdown", example}).out;
    ASSERT_FALSE(markdown.empty());
    // Calls the tool as the last command of a pipeline, whose status the shell passes on, so the
    // exit code is the tool's and not that of cat. The shift drops the tool's path, and the quoted
    // $@ hands on the remaining arguments one by one, even with spaces in them.
    const auto piped = [this](const std::string& input, const std::vector<std::string>& args) {
        // The shell's $0 is the input and $1 the tool, which Run puts after the wrapper.
        return Run(args, {"/bin/sh", "-c", "tool=$1; shift; cat \"$0\" | \"$tool\" \"$@\"", input});
    };
    // A dash has no extension to tell a format from. Input without --from is read as an outline
    // file, and convert is told the other format with --to or --from.
    const struct {
        std::string input;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {example, {"check", "-"}, "ok: 2 rows, 4 items\n"},
        {example, {"export", "--format", "markdown", "-", "-"}, markdown},
        {example, {"convert", "--to", "json", "-", "-"}, json},
        {PathOf("example.json"), {"convert", "--from", "json", "-", "-"}, kWorkedExample},
        {PathOf("example.json"), {"export", "-f", "markdown", "--from=json", "-"}, markdown},
    };
    for (const auto& c : cases) {
        const ToolRun run = piped(c.input, c.args);
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    ASSERT_EQ(Run({"convert", "--to", "json", example, "-"}).out, json);

    // Nine bytes break off inside the first row, and damaged input from a pipe gives the same
    // message as a damaged file.
    const ToolRun damaged = piped(WriteFile("short.orl", kWorkedExample.substr(0, 9)), {"check", "-"});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.err, "Unexpected file format.\n");
}

TEST_F(OrlithToolTest, ShortOptionsAndAbbreviationsMeanTheirLongOptionsAndTheVersionIsPrinted)
{
    const std::string example = WriteFile("example.orl", kWorkedExample);
    // Pairs of command lines that have to print the same. They cover a short option, an
    // unambiguous beginning of a long one given after the file, and grouped short options where
    // the last one takes the next argument as its value.
    const struct {
        std::vector<std::string> shortForm;
        std::vector<std::string> longForm;
    } cases[] = {
        {{"dump", "-j", example}, {"dump", "--json", example}},
        {{"dump", example, "--js"}, {"dump", "--json", example}},
        {{"export", "-nf", "markdown", example}, {"export", "--numbers", "--format=markdown", example}},
        {{"search", "-tw", "plans", example}, {"search", "--titles", "--whole-word", "plans", example}},
    };
    for (const auto& c : cases) {
        const ToolRun shortRun = Run(c.shortForm);
        SCOPED_TRACE(c.shortForm[1]);
        // Two command lines refused alike would also print the same nothing, so this check and the
        // one for empty output make sure that the command really ran.
        EXPECT_NE(shortRun.exitCode, 2) << shortRun.err;
        EXPECT_EQ(shortRun.out, Run(c.longForm).out);
        EXPECT_FALSE(shortRun.out.empty());
    }

    for (const char* option : {"--version", "-V"}) {
        const ToolRun version = Run({option});
        EXPECT_EQ(version.exitCode, 0);
        // The build passes in ORLITH_VERSION. The first line of the output has to be the name and
        // that version, nothing more.
        EXPECT_EQ(version.out.substr(0, version.out.find('\n')), std::string("orlith-tool ") + ORLITH_VERSION);
        EXPECT_NE(version.out.find("GPLv3+"), std::string::npos);
    }
    const ToolRun unknown = Run({"dump", "-x", example});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "orlith-tool dump: unknown option '-x'");
    // The option stands last on the line, so no argument is left to be its value.
    const ToolRun missing = Run({"export", example, "--format"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "orlith-tool export: --format needs a value");
}

TEST_F(OrlithToolTest, LoneSurrogatesSurviveJsonAsEscapesBothWays)
{
    // A title of 16-bit characters: a lone low surrogate, a pair, a lone high surrogate.
    const std::string orl = Bytes({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x04, 0x00, 0xDC, 0x3D, 0xD8, 0x00, 0xDE,
                                   0x00, 0xD8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00});
    // The two lone halves have no valid UTF-8 form and have to be written as escapes, while the
    // complete pair becomes the four bytes of its character. The literal is split where it suits
    // the line; the pieces form one string.
    const std::string json = "{\"rows\": [\n  {\"title\": \"\\udc00\xF0\x9F\x98\x80\\ud800\", \"text\": \"\", "
                             "\"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n]}\n";
    ASSERT_EQ(Run({"convert", WriteFile("in.orl", orl), PathOf("out.json")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("out.json")), json);
    const ToolRun back = Run({"convert", PathOf("out.json"), PathOf("back.orl")});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    // The way back restores the identical file, so the escapes stand for exactly the 16-bit values
    // they came from.
    EXPECT_TRUE(ReadFile(PathOf("back.orl")) == orl);
    // Escapes in either case, and a pair written as two escapes, read the same way.
    const std::string upper =
        "{\"rows\": [{\"title\": \"\\uDC00\\uD83D\\uDE00\\uD800\", \"level\": 0, \"state\": \"leaf\"}]}";
    ASSERT_EQ(Run({"convert", WriteFile("upper.json", upper), PathOf("upper.orl")}).exitCode, 0);
    EXPECT_TRUE(ReadFile(PathOf("upper.orl")) == orl);
}

TEST_F(OrlithToolTest, HostileJsonIsRefusedWithAMessageNeverACrash)
{
    struct Case {
        const char* name;
        std::string json;
        std::string messageStart;
    };
    const std::string deepArrays = "{\"rows\": [" + std::string(1000000, '[') + "]}";
    std::string hugeBadArray = "{\"rows\": [{\"title\": \"a\", \"level\": 0, \"state\": \"leaf\", \"hidden\": [";
    // A million valid entries come before the faulty one, so the index in the expected message is
    // 1000000.
    for (int i = 0; i < 1000000; ++i)
        hugeBadArray += "null,";
    hugeBadArray += "1]}]}";
    // The columns can be counted in the inputs: in the case with the trailing comma the closing
    // brace is character 13, where a key should stand, and in the one with the leading zero the
    // digit 1 is character 36. Input nested without end is refused at its beginning: a second
    // opening brace at column 2 is already wrong, because an object has to start with a key.
    const Case cases[] = {
        // Refused at the first bracket that is not an item, without reading on.
        {"deep_arrays", deepArrays, "rows[0]: expected an item object, found an array"},
        {"deep_objects", std::string(1000000, '{'), "invalid JSON at line 1, column 2: "},
        {"huge_array_bad_at_its_end", hugeBadArray,
         "rows[0].hidden[1000000]: expected an item object or null, found 1"},
        {"raw_surrogate_bytes", "{\"rows\": [{\"title\": \"\xED\xA0\x80\"}]}", "invalid JSON at line 1, column 22: "},
        {"trailing_comma", "{\"rows\": [],}", "invalid JSON at line 1, column 13: "},
        {"leading_zero", "{\"rows\": [{\"title\": \"a\", \"level\": 01, \"state\": \"leaf\"}]}",
         "invalid JSON at line 1, column 36: "},
        {"duplicate_key", "{\"rows\": [{\"title\": \"a\", \"title\": \"b\", \"level\": 0, \"state\": \"leaf\"}]}",
         "rows[0]: \"title\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("hostile.json", c.json);
        const ToolRun run = Run({"convert", path, PathOf("out.orl")});
        EXPECT_EQ(run.exitCode, 1);
        // The 2 is for the colon and space between the path and the message; the comparison ends
        // where messageStart ends.
        EXPECT_EQ(run.err.substr(0, path.size() + 2 + c.messageStart.size()), path + ": " + c.messageStart) << run.err;
        EXPECT_FALSE(fs::exists(PathOf("out.orl")));
    }
}

TEST_F(OrlithToolTest, EveryTruncationOfAJsonOutlineIsRefused)
{
    const std::string json = "{\"rows\": [{\"title\": \"\\u00e9\\ud83d\\ude00x\", \"text\": \"a\\r\\n\", \"level\": 0, "
                             "\"state\": \"collapsed\", \"hidden\": [null, {\"title\": \"b\", \"level\": 1, "
                             "\"state\": 2}]}, {\"title\": \"c\", \"level\": 0, \"state\": \"leaf\"}]}";
    // The complete outline has to convert first. Otherwise the cuts below could fail for a reason
    // that has nothing to do with the cut.
    ASSERT_EQ(Run({"convert", WriteFile("whole.json", json), PathOf("whole.orl")}).exitCode, 0);
    for (std::size_t size = 0; size < json.size(); ++size) {
        const ToolRun run = Run({"convert", WriteFile("cut.json", json.substr(0, size)), PathOf("cut.orl")});
        EXPECT_EQ(run.exitCode, 1) << size;
        EXPECT_NE(run.err.find(": invalid JSON at line 1, column "), std::string::npos) << size << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(PathOf("cut.orl")));
}

TEST_F(OrlithToolTest, TheShippedSampleIsTheConversionOfItsJson)
{
    // Not found through __FILE__, which is relative when the compiler cache rewrites paths.
    const std::string samples = std::string(ORLITH_SAMPLES_DIR) + "/";
    ASSERT_EQ(Run({"convert", samples + "sample.json", PathOf("sample.orl")}).exitCode, 0);
    EXPECT_TRUE(ReadFile(PathOf("sample.orl")) == ReadFile(samples + "sample.orl"));
    // Checks the other direction as well: the sample's JSON has to be in the exact spelling that
    // dump prints, so an edit of either sample file calls for an update of the other.
    EXPECT_EQ(Run({"dump", "--json", samples + "sample.orl"}).out, ReadFile(samples + "sample.json"));
}

// Projects (stored expanded) > Garden (collapsed) > Roses, then Kitchen, then the row Notes.
const std::string kSearchJson =
    "{\"rows\": [\n"
    "  {\"title\": \"Projects\", \"level\": 0, \"state\": \"expanded\"},\n"
    "  {\"title\": \"Garden\", \"level\": 1, \"state\": \"collapsed\", \"hidden\": [\n"
    "    {\"title\": \"Roses\", \"text\": \"Prune in March.\", \"level\": 2, \"state\": \"leaf\"}]},\n"
    "  {\"title\": \"Kitchen tiles\", \"text\": \"marching orders\", \"level\": 1, \"state\": \"leaf\"},\n"
    "  {\"title\": \"Notes \\\"march\\\"\", \"level\": 0, \"state\": \"leaf\"}\n"
    "]}\n";

// Adds one outline to the fixture, converted by the tool itself, so these tests also depend on
// JSON input working.
class OrlithToolSearchTest : public OrlithToolTest {
protected:
    void SetUp() override
    {
        // Comes first because PathOf and WriteFile need the folder that it creates.
        OrlithToolTest::SetUp();
        m_file = PathOf("search.orl");
        ASSERT_EQ(Run({"convert", WriteFile("search.json", kSearchJson), m_file}).exitCode, 0);
    }
    // The converted outline that the searches run on.
    std::string m_file;
};

TEST_F(OrlithToolSearchTest, SearchPrintsEachHitWithItsPathInOutlineOrder)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* out;
    };
    // By default the word is found within longer words, in titles and texts, and in either case.
    // The options narrow this down: --whole-word drops marching, --match-case leaves the text with
    // a capital March, and --titles leaves the one title. Words in quotes form a phrase. Hits
    // inside collapsed items are found too, and finding nothing gives status 1 with no output at
    // all.
    const Case cases[] = {
        {{"march"}, 0, "Projects/Garden/Roses\nProjects/Kitchen tiles\nNotes \"march\"\n"},
        {{"--whole-word", "march"}, 0, "Projects/Garden/Roses\nNotes \"march\"\n"},
        {{"--match-case", "March"}, 0, "Projects/Garden/Roses\n"},
        {{"--titles", "march"}, 0, "Notes \"march\"\n"},
        {{"--titles-and-text", "tiles orders"}, 1, ""}, // spread between title and text
        {{"--any-word", "tiles orders"}, 0, "Projects/Kitchen tiles\n"},
        {{"\"in march\""}, 0, "Projects/Garden/Roses\n"},
        {{"--", "-x"}, 1, ""},
        {{"zebra"}, 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"search"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The file comes last, after the query, which in one case follows a double dash because it
        // starts with a dash.
        args.push_back(m_file);
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, "") << c.args.back();
    }
}

TEST_F(OrlithToolSearchTest, SearchJsonGivesTitleLevelAndAncestors)
{
    // Whole words leave out Kitchen tiles, whose text has marching. The ancestors run from the top
    // down, and the item itself is not among them.
    const ToolRun run = Run({"search", "--json", "--whole-word", "march", m_file});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "[\n"
                       "  {\"title\": \"Roses\", \"level\": 2, \"ancestors\": [\"Projects\", \"Garden\"]},\n"
                       "  {\"title\": \"Notes \\\"march\\\"\", \"level\": 0, \"ancestors\": []}\n"
                       "]\n");
    // Finding nothing still prints a complete JSON array, so a program can parse the output in
    // both cases; the status tells them apart.
    const ToolRun none = Run({"search", "--json", "zebra", m_file});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "[]\n");
}

TEST_F(OrlithToolSearchTest, SearchErrorsExitWith2)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string missing = PathOf("missing.orl");
    // Failures that give status 1 in other commands, such as a missing or damaged file, give 2
    // here, because 1 is taken by a search without hits. A query of blanks or of empty quotes has
    // no words and counts as an error, not as a search that found nothing.
    const Case cases[] = {
        {{"search", "   ", m_file}, "Please enter word(s) to search for\n"},
        {{"search", "\"\"", m_file}, "Please enter word(s) to search for\n"},
        {{"search", "march", missing}, missing + " was not found.\n"},
        {{"search", "march", WriteFile("bad.orl", kWorkedExample.substr(0, 9))}, "Unexpected file format.\n"},
        {{"search", "march"},
         "orlith-tool search: expected QUERY and FILE\nRun 'orlith-tool search --help' for usage.\n"},
        {{"search", "--regex", "march", m_file},
         "orlith-tool search: unknown option '--regex'\nRun 'orlith-tool search --help' for usage.\n"},
        {{"search", "--titles", "--titles-and-text", "march", m_file},
         "orlith-tool search: --titles and --titles-and-text exclude each other\n"
         "Run 'orlith-tool search --help' for usage.\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    const ToolRun help = Run({"search", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: orlith-tool search"), std::string::npos);
    // The general help has to list the command with its arguments.
    EXPECT_NE(Run({"--help"}).out.find("search QUERY FILE"), std::string::npos);
}

TEST_F(OrlithToolTest, SearchOutOfMemoryExitsWith2NotAsNothingFound)
{
#ifdef ORLITH_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    constexpr rlim_t kLimit = 256ull * 1024 * 1024;
    // Every item of a branch 60,000 deep is a hit, and each keeps the path of its ancestors: far
    // more than the limit, although the file itself is small.
    const std::string deep = PathOf("deep.orl");
    // 60,000 levels stay below the limit of 65535, so the conversion succeeds and the memory can
    // run out in the search alone. The hits are the 60,000 items titled d, with 0 to 59,999
    // ancestors: about 1.8 billion path entries in all, which even at one byte each is far beyond
    // 256 MiB.
    ASSERT_EQ(Run({"convert", WriteFile("deep.json", NestedJson(60000)), deep}).exitCode, 0);
    ToolRun run = RunLimited({"search", "d", deep}, kLimit);
    // Status 1 would tell a script that the search was completed without a hit, so running out of
    // memory must not end that way.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Out of memory.\n");

    const std::string large = PathOf("large.orl");
    {
        std::ofstream(large, std::ios::binary).flush();
        // 512 MiB without content, twice what the process may use. The message is the one check
        // gives for such a file, but the status is the 2 of search errors.
        fs::resize_file(large, 2 * kLimit);
    }
    run = RunLimited({"search", "d", large}, kLimit);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Failed to open document.\n");
}

} // namespace
} // namespace orlith

namespace orlith {
namespace {

// Plans (text Q3, hiding Budget and Staff) and Notes, as Export writes them with every row selected.
const std::string kWorkedExampleText = "1. Plans\r\n\r\nQ3\r\n\r\n    1.1. Budget\r\n    1.2. Staff\r\n2. Notes\r\n";

TEST_F(OrlithToolTest, ExportTextIsTheProgramsExportOfEveryRow)
{
    const std::string orl = WriteFile("example.orl", kWorkedExample);
    const ToolRun run = Run({"export", orl});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kWorkedExampleText);
    // Without numbers the indent goes as well, and the items follow each other at the left margin.
    EXPECT_EQ(Run({"export", "--format=text", "--no-numbers", orl}).out,
              "Plans\r\n\r\nQ3\r\n\r\nBudget\r\nStaff\r\nNotes\r\n");
    ASSERT_EQ(Run({"export", "--format", "text", orl, PathOf("out.txt")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("out.txt")), kWorkedExampleText);
    // A single row without children is the lone selected leaf: never numbered.
    const std::string leaf = WriteFile(
        "leaf.json", "{\"rows\": [{\"title\": \"Only\", \"text\": \"a\\nb\", \"level\": 0, \"state\": \"leaf\"}]}");
    // The input is JSON, told by its extension: export reads it without a conversion first. The
    // line feed in the text comes out as CR LF, like the other line ends.
    EXPECT_EQ(Run({"export", leaf}).out, "Only\r\n\r\na\r\nb\r\n\r\n");
}

TEST_F(OrlithToolTest, ExportWritesEveryFormat)
{
    const std::string orl = WriteFile("example.orl", kWorkedExample);
    // Markdown and OPML are compared whole. Numbers have to be asked for in Markdown, where text
    // export has them by default. There the dot after a single number is escaped, because a number
    // and a dot at the start of an item would begin an ordered list; 1.1. has no such meaning and
    // stays as it is.
    const struct {
        std::vector<std::string> options;
        std::string out;
    } cases[] = {
        {{"--format", "markdown"}, "- Plans\n\n  Q3\n\n  - Budget\n  - Staff\n- Notes\n"},
        {{"--format", "markdown", "--numbers"},
         "- 1\\. Plans\n\n  Q3\n\n  - 1.1. Budget\n  - 1.2. Staff\n- 2\\. Notes\n"},
        {{"--format", "opml"},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n<head>\n<title>example</title>\n"
         "<expansionState></expansionState>\n</head>\n"
         "<body>\n<outline text=\"Plans\" _note=\"Q3\">\n<outline text=\"Budget\"/>\n<outline text=\"Staff\"/>\n"
         "</outline>\n<outline text=\"Notes\"/>\n</body>\n</opml>\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"export"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(orl);
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // options[1] is the name of the format, which labels a failure.
        EXPECT_EQ(run.out, c.out) << c.options[1];
    }
    // The page is checked at a few places and not as a whole, so its styling can change without
    // touching this test. The title comes from the file name without its extension.
    const ToolRun html = Run({"export", "--format", "html", orl});
    EXPECT_EQ(html.exitCode, 0);
    EXPECT_EQ(html.out.substr(0, 16), "<!DOCTYPE html>\n");
    EXPECT_NE(html.out.find("<title>example</title>"), std::string::npos);
    EXPECT_NE(html.out.find("<li><span class=\"title\">Budget</span>"), std::string::npos);
    // A format that does not exist and a missing argument are usage errors with status 2.
    EXPECT_EQ(Run({"export", "--format", "pdf", orl}).exitCode, 2);
    EXPECT_EQ(Run({"export"}).exitCode, 2);
    EXPECT_EQ(Run({"export", PathOf("missing.orl")}).err, PathOf("missing.orl") + " was not found.\n");
}

TEST_F(OrlithToolTest, OpmlRoundTripsThroughExportAndConvert)
{
    const std::string json =
        "{\"rows\": [\n"
        "  {\"title\": \"<&>\\\"'\", \"text\": \"a\\r\\nb\\rc\\nd\\t\", \"level\": 0, \"state\": \"expanded\", \"hidden\": []},\n"
        "  {\"title\": \"caf\xC3\xA9\", \"text\": \"  \\r\\n\\r\\n\", \"level\": 1, \"state\": \"leaf\", \"hidden\": []},\n"
        "  {\"title\": \"\", \"text\": \"]]>\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n"
        "]}\n";
    // The strings hold what XML is apt to alter: markup characters, both kinds of quotes, line
    // breaks, a tab, leading blanks and the sequence that ends a CDATA section. They have to
    // survive as attribute values.
    ASSERT_EQ(Run({"export", "--format", "opml", WriteFile("in.json", json), PathOf("out.opml")}).exitCode, 0);
    ASSERT_EQ(Run({"convert", PathOf("out.opml"), PathOf("back.json")}).exitCode, 0);
    // The JSON is another program's, so its lone CR and LF were read as CR LF; the export wrote
    // the outline as it opens, every branch closed, and it comes back so.
    const std::string imported =
        "{\"rows\": [\n"
        "  {\"title\": \"<&>\\\"'\", \"text\": \"a\\r\\nb\\r\\nc\\r\\nd\\t\", \"level\": 0, \"state\": \"collapsed\", "
        "\"hidden\": [\n"
        "    {\"title\": \"caf\xC3\xA9\", \"text\": \"  \\r\\n\\r\\n\", \"level\": 1, \"state\": \"leaf\", \"hidden\": []}\n"
        "  ]},\n"
        "  {\"title\": \"\", \"text\": \"]]>\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n"
        "]}\n";
    EXPECT_EQ(ReadFile(PathOf("back.json")), imported);
    ASSERT_EQ(Run({"convert", PathOf("out.opml"), PathOf("back.orl")}).exitCode, 0);
    // The child row has moved into its collapsed parent, so 2 rows are left while the number of
    // items is still 3.
    EXPECT_EQ(Run({"check", PathOf("back.orl")}).out, "ok: 2 rows, 3 items\n");
}

TEST_F(OrlithToolTest, ADumpWhoseStringsImportWouldChangeSaysTheyAreExactAndRoundTripsByteForByte)
{
    // Files may hold lone LFs and CRs in texts and line breaks and tabs in titles.
    ItemArray rows;
    // The items are built directly with the library, because JSON without the marker would have
    // its line ends and titles adjusted on import, and the file could not be made that way.
    rows.push_back(std::make_unique<COutlineListBoxItem>("tab\there", 0));
    rows[0]->SetText("lf\nonly\rcr");
    rows[0]->SetState(ItemState::Leaf);
    rows.push_back(std::make_unique<COutlineListBoxItem>("two\r\nlines", 0));
    rows[1]->SetState(ItemState::Leaf);
    const std::string orl = EncodeOutlineRows(rows);
    const ToolRun dump = Run({"dump", "--json", WriteFile("bare.orl", orl)});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(
        dump.out,
        "{\"strings\": \"exact\", \"rows\": [\n"
        "  {\"title\": \"tab\\there\", \"text\": \"lf\\nonly\\rcr\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []},\n"
        "  {\"title\": \"two\\r\\nlines\", \"text\": \"\", \"level\": 0, \"state\": \"leaf\", \"hidden\": []}\n"
        "]}\n");
    // The marker at the top of the dump makes the import leave the strings alone, so the file
    // comes back byte for byte.
    ASSERT_EQ(Run({"convert", WriteFile("bare.json", dump.out), PathOf("again.orl")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("again.orl")), orl);
    // JSON to JSON has to keep the marker as well; without it, the next import would change the
    // strings.
    ASSERT_EQ(Run({"convert", PathOf("bare.json"), PathOf("again.json")}).exitCode, 0);
    EXPECT_EQ(ReadFile(PathOf("again.json")), dump.out);
}

TEST_F(OrlithToolTest, JsonFromAnotherProgramTakesTheDocumentsLineEndsAndOneLineTitles)
{
    // Without the marker a lone LF or CR in a text becomes CR LF, and an empty line stays an empty
    // line. In titles a tab or a line break becomes one space, and CR LF counts as one break: the
    // hidden title turns into x y with a single space.
    const std::string json = R"({"rows": [{"title": "a\tb\nc", "text": "line1\nline2\n\npara2\rcr", )"
                             R"("level": 0, "state": "leaf", "hidden": [{"title": "x\r\ny", "text": "p\nq", )"
                             R"("level": 1, "state": "leaf"}]}]})";
    ASSERT_EQ(Run({"convert", WriteFile("other.json", json), PathOf("out.orl")}).exitCode, 0);
    EXPECT_EQ(Run({"dump", "--json", PathOf("out.orl")}).out,
              "{\"rows\": [\n"
              "  {\"title\": \"a b c\", \"text\": \"line1\\r\\nline2\\r\\n\\r\\npara2\\r\\ncr\", \"level\": 0, "
              "\"state\": \"leaf\", \"hidden\": [\n"
              "    {\"title\": \"x y\", \"text\": \"p\\r\\nq\", \"level\": 1, \"state\": \"leaf\", \"hidden\": []}\n"
              "  ]}\n"
              "]}\n");
    // The text export prints each line apart, as the program prints the opened outline.
    EXPECT_EQ(Run({"export", "--no-numbers", PathOf("out.orl")}).out,
              "a b c\r\n\r\nline1\r\nline2\r\n\r\npara2\r\ncr\r\n\r\nx y\r\n\r\np\r\nq\r\n\r\n");
}

TEST_F(OrlithToolTest, AnOpmlFileWithoutItsOutlineIsRefusedWithItsNameAndWhatIsMissing)
{
    // A file with the right root but no body has no position to point at, while a wrong root is
    // reported with its line and column. The body inside the second file does not help, as the
    // root is checked.
    const struct {
        const char* name;
        const char* bytes;
        std::string error;
    } cases[] = {
        {"head-only.opml", "<?xml version=\"1.0\"?>\n<opml version=\"2.0\"><head><title>t</title></head></opml>\n",
         ": there is no <body> element in <opml>\n"},
        {"feed.opml", "<rss version=\"2.0\"><channel><body/></channel></rss>",
         ": line 1, column 1: not an OPML file: the root element is <rss>, not <opml>\n"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteFile(c.name, c.bytes);
        const ToolRun run = Run({"convert", path, PathOf("out.orl")});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, path + c.error) << c.name;
        EXPECT_FALSE(fs::exists(PathOf("out.orl"))) << c.name;
    }
}

TEST_F(OrlithToolTest, HostileOpmlIsRefusedWithBoundedMemory)
{
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY l0 \"lol\">\n";
    // Each entity refers ten times to the one before, so the last would expand to a billion copies
    // of the first, about three gigabytes from a small file.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<opml><body><outline text=\"&l9;\"/></body></opml>\n";
    std::string deep = "<opml><body>";
    // The elements are left open, a million of them. The missing end tags do not matter, since the
    // nesting limit is reached long before the end of the input.
    for (int i = 0; i < 1000000; ++i)
        deep += "<outline text=\"x\">";
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"laughs.opml", laughs, ": line 2, column 16: a document type declaration is not accepted in OPML\n"},
        {"deep.opml", deep, ": line 1, column 1179643: outline elements are nested more than 65535 deep\n"},
        {"utf8.opml", "<opml><body><outline text=\"\xC0\x80\"/></body></opml>",
         ": line 1, column 28: not well-formed (invalid token)\n"},
    };
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<std::string> limited; // the sanitizer's shadow memory does not fit any limit
#else
    // Gives the tool 256 MiB of address space. prlimit sets the limit and then becomes the tool,
    // so the exit status is the tool's own.
    const std::vector<std::string> limited{"/usr/bin/prlimit", "--as=268435456", "--"};
#endif
    for (const auto& c : cases) {
        const std::string path = WriteFile(c.name, c.bytes);
        // On a system without prlimit the same checks run without a memory limit.
        const ToolRun run = Run({"convert", path, PathOf("out.orl")},
                                fs::exists("/usr/bin/prlimit") ? limited : std::vector<std::string>{});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, path + c.error) << c.name;
        EXPECT_FALSE(fs::exists(PathOf("out.orl"))) << c.name;
    }
}

TEST_F(OrlithToolTest, ConvertAndExportReadMarkdownAndCherryTreeFilesByExtensionOrByFrom)
{
    const std::string data = std::string(ORLITH_TEST_DATA_DIR) + "/";
    // The expected listings, where the number after each title is the size of the item's text in
    // UTF-8 bytes. The XML and the database file of the same document share one listing, so the
    // two readers have to agree.
    const std::string plans = "expanded \"Plans\" 88\n  leaf \"Café ☕ notes\" 29\n  expanded \"Script\" 26\n"
                              "    leaf \"Deeper\" 0\nleaf \"Attachments\" 33\nleaf \"Two lines\" 0\n";
    const std::string notes = "expanded \"Work\" 63\n  expanded \"Projects\" 0\n    expanded \"Garden shed\" 0\n"
                              "      leaf \"Buy timber\" 18\n      leaf \"Ask Ann about the roof\" 0\n"
                              "    expanded \"Website\" 0\n      leaf \"Pick a theme\" 0\n"
                              "      leaf \"Write the *about* page\" 0\n  leaf \"Reading\" 58\nleaf \"Home\" 35\n";
    // Copies under names that say nothing, for --from.
    fs::copy_file(data + "cherrytree/plans.ctb", PathOf("plans.bin"));
    fs::copy_file(data + "markdown/notes.md", PathOf("NOTES.MARKDOWN"));
    const struct {
        std::vector<std::string> args;
        std::string dump;
    } cases[] = {
        {{"convert", data + "cherrytree/plans.ctd", PathOf("out.orl")}, plans},
        {{"convert", data + "cherrytree/plans.ctb", PathOf("out.orl")}, plans},
        {{"convert", "--from", "ctb", PathOf("plans.bin"), PathOf("out.orl")}, plans},
        {{"convert", data + "markdown/notes.md", PathOf("out.orl")}, notes},
        {{"convert", PathOf("NOTES.MARKDOWN"), PathOf("out.orl")}, notes},
        {{"convert", "--from=md", data + "markdown/notes.md", PathOf("out.orl")}, notes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        // Removes the result of the case before, so the dump below cannot show an old file.
        fs::remove(PathOf("out.orl"));
        const ToolRun run = Run(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Run({"dump", PathOf("out.orl")}).out, c.dump);
    }

    const ToolRun fromXml = Run({"export", data + "cherrytree/plans.ctd"});
    const ToolRun fromDatabase = Run({"export", "--from", "ctb", PathOf("plans.bin")});
    EXPECT_EQ(fromXml.exitCode, 0) << fromXml.err;
    const std::string start = "1. Plans\r\n\r\nGoals for the third quarter:\r\n[image]\r\nBudget below.\r\n"
                              "[table]\r\nDone.\r\nprint(\"hi\")\r\nx = 1\r\n\r\n    1.1. Caf";
    // The comparison stops within a word, before its first character outside ASCII. The start
    // covers what has no counterpart in plain text: images and tables appear as words in brackets.
    EXPECT_EQ(fromXml.out.substr(0, start.size()), start);
    // The export of the database has to equal that of the XML file in full, although just its
    // start is checked above.
    EXPECT_EQ(fromDatabase.out, fromXml.out);
}

TEST_F(OrlithToolTest, CherryTreeFilesThatCannotBeReadAndReadOnlyOutputsAreRefused)
{
    const std::string data = std::string(ORLITH_TEST_DATA_DIR) + "/";
    const std::string cycle = data + "cherrytree/cycle.ctb";
    // Ends while both elements are still open. The text has 27 characters, so the parser reports
    // the missing rest at column 28.
    const std::string broken = WriteFile("broken.ctd", "<cherrytree><node name=\"a\">");
    const std::string foreign = WriteFile("foreign.ctb", "<cherrytree/>");
    // Content that cannot be read gives status 1, and a format that cannot be written or told
    // gives 2. The file notes.txt does not exist, yet the complaint is about its format: the
    // formats are settled before any file is opened.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"convert", cycle, PathOf("out.orl")},
         1,
         cycle + ": not a CherryTree document: its tree has a cycle through node 3\n"},
        {{"export", broken}, 1, broken + ": line 1, column 28: no element found\n"},
        {{"convert", foreign, PathOf("out.json")},
         1,
         foreign + ": not a CherryTree document: it is not an SQLite database\n"},
        {{"convert", data + "markdown/notes.md", PathOf("out.ctd")},
         2,
         "orlith-tool convert: cannot write '" + PathOf("out.ctd") +
             "': use .orl, .json or .opml (export writes Markdown)\n"},
        {{"convert", "--to", "md", data + "markdown/notes.md", "-"},
         2,
         "orlith-tool convert: cannot write '-': use .orl, .json or .opml (export writes Markdown)\n"},
        {{"convert", PathOf("notes.txt"), PathOf("out.orl")},
         2,
         "orlith-tool convert: cannot tell the format of '" + PathOf("notes.txt") +
             "': use .orl, .json, .opml, .md, .ctd or .ctb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Compares the first line together with its newline; where a usage hint follows, it is
        // left out.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(fs::exists(PathOf("out.orl")));
    EXPECT_FALSE(fs::exists(PathOf("out.ctd")));
}

} // namespace
} // namespace orlith
