// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/arrangement_memory.h"

#include "core/outline/expand_collapse.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/settings.h"
#include "document_test_support.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace orlith {
namespace {

using test::TempFolder;
using test::WriteFileBytes;

// Checks how the arrangement of an outline's rows is stored beside a file stamp and replayed when
// the file is opened again. A stored value is 16 hex digits of the file's modification time, then
// one character per visible row: '0' plus bits for expanded (1), selected (2), caret (4) and top
// row (8). Tests either build a list and call RememberArrangement, or plant a value with
// SetConfiguration, then read the file into a list and restore. As the stamp must match, file
// times are set by hand through this helper. The last test compares the restore with a plain
// row-by-row model on random outlines.
void SetModificationTime(const std::string& path, std::int64_t seconds, long nanoseconds)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // value here.
    const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                               {static_cast<time_t>(seconds), nanoseconds}};
    // A fatal assertion returns from this function alone, so the calling test carries on after a
    // failure.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Each test gets a fresh fixture, so neither files nor stored arrangements pass from one test to
// the next.
class ArrangementMemoryTest : public ::testing::Test {
protected:
    // A file holding the outline `notation`, which reads back collapsed, with row 0 selected.
    std::string MakeFile(const std::string& name, const std::string& notation)
    {
        const std::string path = m_folder / name;
        WriteFileBytes(path, test::OutlineFileBytes(notation));
        // This must come after the write, which would set the time to now. The fixed time gives
        // the stamp 07F6E5D4C3B2BE01, which tests can then spell out.
        SetModificationTime(path, 928965777, 315994300);
        return path;
    }

    // Opens a file in the order the restore needs: the rows must be in the list before flags can
    // be applied to them by row number.
    void Read(const std::string& path, VisibleList& list)
    {
        ASSERT_FALSE(ReadOutline(test::ReadFileBytes(path), list).has_value());
        RestoreArrangement(m_store, list, path);
    }

    TempFolder m_folder;
    MemorySettingsStore m_store;
};

TEST_F(ArrangementMemoryTest, TheStampIsTheFileTimeCountLeastSignificantByteFirst)
{
    const std::string path = m_folder / "plan.orl";
    WriteFileBytes(path, "");
    // The stamp counts 100 ns intervals since 1601. For 1970 the count is 0x019DB1DED53E8000,
    // whose bytes written from the lowest up give 00 80 3E D5 DE B1 9D 01. One interval more
    // changes just the first pair of digits, to 01.
    const struct {
        std::int64_t seconds;
        long nanoseconds;
        const char* stamp;
    } cases[] = {
        {928965777, 315994300, "07F6E5D4C3B2BE01"},
        {0, 0, "00803ED5DEB19D01"}, // 1970 is 116444736000000000 intervals after 1601
        {0, 100, "01803ED5DEB19D01"},
        {0, 99, "00803ED5DEB19D01"}, // below the 100 ns unit
    };
    for (const auto& c : cases) {
        SetModificationTime(path, c.seconds, c.nanoseconds);
        EXPECT_EQ(FileStamp(path), c.stamp) << c.seconds << "s " << c.nanoseconds << "ns";
    }
}

TEST_F(ArrangementMemoryTest, ThereIsNoStampWithoutAReadableFile)
{
    EXPECT_EQ(FileStamp(""), "");
    EXPECT_EQ(FileStamp(m_folder / "missing.orl"), "");
    EXPECT_EQ(FileStamp(m_folder.Path()), ""); // a folder is not a file
}

TEST_F(ArrangementMemoryTest, NothingButARegularFileHasAStampAndNoneHoldsTheCaller)
{
    const test::SpecialFiles special(m_folder.Path());
    for (const std::string& path : special.All()) {
        // A well-formed entry is stored for the path, so a false HasArrangement can't simply come
        // from an empty store.
        Settings(m_store).SetConfiguration(path, "07F6E5D4C3B2BE01?");
        // Both variables start with values the checks below reject, so the lambda must really have
        // set them.
        std::string stamp = "unset";
        bool has = true;
        // Opening a special file can block, as with a FIFO that has no writer; the time limit
        // turns such a hang into a failure.
        ASSERT_TRUE(test::ReturnsInTime([&] {
            stamp = FileStamp(path);
            has = HasArrangement(m_store, path);
        })) << path
            << " held the caller";
        EXPECT_EQ(stamp, "") << path;
        EXPECT_FALSE(has) << path;
    }
}

// Row 0 is first expanded, selected, caret and top at once: 1 + 2 + 4 + 8 = 15, and '0' + 15 is
// '?'.
TEST_F(ArrangementMemoryTest, RememberStoresTheStampAndOneFlagCharacterPerRow)
{
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l B0l");
    VisibleList list;
    FillList(list, "A0e 'A1'1l B0l");
    list.SelectOnly(0);
    RememberArrangement(m_store, list, path);
    EXPECT_EQ(Settings(m_store).Configuration(path), "07F6E5D4C3B2BE01?00");

    list.SetSelected(2, true);
    list.SetCaretRow(2);
    list.SetTopRow(1);
    RememberArrangement(m_store, list, path);
    // Row 0 keeps expanded and selected (1 + 2 = 3), row 1 is the top row (8), and row 2 is
    // selected with the caret (2 + 4 = 6).
    EXPECT_EQ(Settings(m_store).Configuration(path), "07F6E5D4C3B2BE01386");
}

TEST_F(ArrangementMemoryTest, ReopeningRestoresExpandedSelectedCaretAndTopRows)
{
    const std::string path = MakeFile("plan.orl", "'R0'0l 'R1'0l 'R2'0l 'R3'0e 'C3'1e 'D3'2l 'R5'0l 'R6'0l");
    {
        // The inner scope ends this list before the file is opened again, so the arrangement can
        // come back through the store alone.
        VisibleList list;
        FillList(list, "'R0'0l 'R1'0l 'R2'0l 'R3'0e 'C3'1e 'D3'2l 'R5'0l 'R6'0l");
        CollapseAll(list);
        list.ItemAt(3)->Expand(list, 3);               // R3 shows C3, itself collapsed over D3
        list.ItemAt(0)->SetState(ItemState::Expanded); // an expanded leaf keeps its state
        // Row numbers count visible rows: with C3 shown at row 4 and D3 hidden, row 5 is R5.
        // SelectOnly moves the caret there too, as the check after reopening relies on.
        list.SelectOnly(5);
        list.SetTopRow(2);
        ASSERT_EQ(FormatList(list), "'R0'0e 'R1'0l 'R2'0l 'R3'0e 'C3'1c['D3'2l] 'R5'0l 'R6'0l");
        RememberArrangement(m_store, list, path);
    }
    VisibleList reopened;
    Read(path, reopened);
    // R0 is a plain leaf again: the expanded state set on it above has no effect after reopening.
    EXPECT_EQ(FormatList(reopened), "'R0'0l 'R1'0l 'R2'0l 'R3'0e 'C3'1c['D3'2l] 'R5'0l 'R6'0l");
    EXPECT_EQ(SelectedRows(reopened), "5");
    EXPECT_EQ(reopened.GetCaretRow(), 5);
    EXPECT_EQ(reopened.GetTopRow(), 2);
    EXPECT_TRUE(HasArrangement(m_store, path));
}

TEST_F(ArrangementMemoryTest, NestedBranchesAreRebuiltInRowOrder)
{
    const std::string path = MakeFile("plan.orl", "A0e B1e C2l D1l E0l");
    // Each flag counts rows as they stand once the earlier ones are applied. The first 1 expands
    // A, which makes B row 1; the second expands B, which makes C row 2; the third falls on the
    // leaf C and changes nothing.
    Settings(m_store).SetConfiguration(path, FileStamp(path) + "111");
    VisibleList list;
    Read(path, list);
    EXPECT_EQ(FormatList(list), "A0e B1e C2l D1l E0l");
}

TEST_F(ArrangementMemoryTest, AChangedFileRestoresNothing)
{
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l B0l");
    // With a matching stamp this would expand A and put the caret and the top row on A1, since '='
    // is '0' + 13, or 1 + 4 + 8.
    Settings(m_store).SetConfiguration(path, FileStamp(path) + "1=");
    SetModificationTime(path, 928965777, 315994400); // saved again by someone, 100 ns later
    VisibleList list;
    Read(path, list);
    EXPECT_EQ(FormatList(list), "A0c['A1'1l] B0l");
    // Row 0 is the selection that reading the file leaves, untouched by the restore.
    EXPECT_EQ(SelectedRows(list), "0");
    EXPECT_EQ(LoadArrangement(m_store, path), "");
    EXPECT_FALSE(HasArrangement(m_store, path));
}

TEST_F(ArrangementMemoryTest, StoredValuesThatDoNotMatchTheStampExactlyGiveNothing)
{
    const std::string path = MakeFile("plan.orl", "A0l");
    const std::string stamp = FileStamp(path);
    std::string lowerCase = stamp;
    for (char& c : lowerCase)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The stamp must be whole and in upper case. A stamp with no flags after it loads as empty,
    // the same as no entry at all.
    const std::pair<std::string, std::string> cases[] = {
        {stamp + "1", "1"}, {stamp, ""}, {stamp.substr(0, 15), ""}, {lowerCase + "1", ""}, {"", ""},
    };
    for (const auto& [stored, loaded] : cases) {
        Settings(m_store).SetConfiguration(path, stored);
        EXPECT_EQ(LoadArrangement(m_store, path), loaded) << stored;
        EXPECT_EQ(HasArrangement(m_store, path), !loaded.empty()) << stored;
    }
}

TEST_F(ArrangementMemoryTest, WithTheSettingOffNothingIsStoredOrRestored)
{
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l");
    Settings(m_store).SetConfiguration(path, FileStamp(path) + "1");
    Settings(m_store).SetRememberOutlineArrangement(false);
    VisibleList list;
    Read(path, list);
    EXPECT_EQ(FormatList(list), "A0c['A1'1l]");
    // Makes the list differ from the stored value: its two visible rows would be stored as two
    // characters, so the single "1" found below shows that nothing was written.
    list.ItemAt(0)->Expand(list, 0);
    RememberArrangement(m_store, list, path);
    EXPECT_EQ(Settings(m_store).Configuration(path), FileStamp(path) + "1");
}

TEST_F(ArrangementMemoryTest, ADocumentNeverSavedStoresNothing)
{
    VisibleList list;
    FillList(list, "A0e B1l");
    RememberArrangement(m_store, list, "");
    // A path with no file behind it has no stamp, so there is nothing to store the flags under.
    RememberArrangement(m_store, list, m_folder / "gone.orl");
    EXPECT_FALSE(m_store.Contains("Configurations", ""));
    EXPECT_FALSE(m_store.Contains("Configurations", m_folder / "gone.orl"));
}

TEST_F(ArrangementMemoryTest, ALongerStoredArrangementAppliesToTheExistingRowsOnly)
{
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l B0l");
    // Expanding A gives three rows, 0 to 2. The '?' flags start at row 4 and must neither select a
    // row nor move the caret or the top row.
    Settings(m_store).SetConfiguration(path, FileStamp(path) + "1000?????");
    VisibleList list;
    Read(path, list);
    EXPECT_EQ(FormatList(list), "A0e 'A1'1l B0l");
    // A restore with flags clears the old selection first, so row 0, selected by the read, doesn't
    // stay selected when its flag lacks bit 2.
    EXPECT_EQ(SelectedRows(list), "");
    EXPECT_EQ(list.GetTopRow(), 0);
}

TEST_F(ArrangementMemoryTest, CharactersOutsideTheDigitRangeApplyBitByBit)
{
    const std::string path = MakeFile("plan.orl", "A0e 'A1'1l B0e 'B1'1l");
    // 'A' is 48 + 17: expanded (and a bit no flag uses); '/' is 48 - 1, every bit set.
    Settings(m_store).SetConfiguration(path, FileStamp(path) + "A0/");
    VisibleList list;
    Read(path, list);
    EXPECT_EQ(FormatList(list), "A0e 'A1'1l B0e 'B1'1l");
    // Expanding A makes A1 row 1, so the third character falls on B at row 2 and sets all of its
    // flags.
    EXPECT_EQ(SelectedRows(list), "2");
    EXPECT_EQ(list.GetCaretRow(), 2);
    EXPECT_EQ(list.GetTopRow(), 2);
}

TEST_F(ArrangementMemoryTest, TheCaretRowIsScrolledIntoViewUnlessATopRowIsStored)
{
    const std::string path = MakeFile("plan.orl", "'R0'0l 'R1'0l 'R2'0l 'R3'0l 'R4'0l 'R5'0l 'R6'0l 'R7'0l 'R8'0l");
    // The first case scrolls to 7 - 3 + 1 = 5, so that rows 5 to 7 are shown.
    const std::pair<const char*, int> cases[] = {
        {"0000000"
         "6",
         5}, // caret on row 7 with three rows shown: it becomes the last of them
        {"0800000"
         "6",
         1},      // the stored top row wins
        {"4", 0}, // already in view
    };
    for (const auto& [flags, top] : cases) {
        Settings(m_store).SetConfiguration(path, FileStamp(path) + flags);
        VisibleList list;
        // The viewport has to be set before the restore, which needs the number of rows shown to
        // decide whether to scroll.
        list.SetViewport(3, true);
        Read(path, list);
        EXPECT_EQ(list.GetTopRow(), top) << flags;
    }
}

// The replay as written: nothing for no flags; else clear the selection, then expand, select and move the caret row by
// row on the live list, then set the top row.
void ReplayStepByStep(VisibleList& list, const std::string& flags)
{
    if (flags.empty())
        return;
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetSelected(row, false);
    // The top row is applied after the loop, so it overrides any scrolling done for the caret; if
    // several rows carry the bit, the last one wins.
    int top = -1;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const int row = static_cast<int>(i);
        COutlineListBoxItem* item = list.ItemAt(row);
        // Tested against the live list, since expanding a row earlier in the loop may have added
        // the row this flag belongs to.
        if (!item)
            continue;
        const auto f = static_cast<std::uint8_t>(flags[i] - '0');
        // Expanding comes as each row is reached, because it shifts the numbers of the rows that
        // later flags refer to.
        if (f & 1)
            item->Expand(list, row);
        if (f & 2)
            list.SetSelected(row, true);
        if (f & 4) {
            list.SetCaretRow(row);
            // Scrolls as little as needed: a caret above the view becomes the first row shown, one
            // below it the last. With no fully visible rows the second case is skipped.
            if (row < list.GetTopRow())
                list.SetTopRow(row);
            else if (list.GetFullyVisibleRows() > 0 && row >= list.GetTopRow() + list.GetFullyVisibleRows())
                list.SetTopRow(row - list.GetFullyVisibleRows() + 1);
        }
        if (f & 8)
            top = row;
    }
    if (top >= 0 && top < list.GetCount())
        list.SetTopRow(top);
}

// Puts the compared state into one string, so a mismatch shows both lists whole.
std::string Describe(const VisibleList& list)
{
    return FormatList(list) + " | sel " + SelectedRows(list) + " | caret " + std::to_string(list.GetCaretRow()) +
           " anchor " + std::to_string(list.GetAnchorRow()) + " top " + std::to_string(list.GetTopRow());
}

TEST_F(ArrangementMemoryTest, TheOnePassReplayGivesWhatTheStepByStepReplayGives)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Every row expanded over the deeper rows after it, the others leaves.
        std::vector<int> levels;
        const int rows = 1 + static_cast<int>(random() % 30);
        // The level changes by -2 to +1 and stops at 0, so a row is at most one level deeper than
        // the row before it.
        for (int i = 0; i < rows; ++i)
            levels.push_back(i == 0 ? 0 : std::max(0, levels.back() + static_cast<int>(random() % 4) - 2));
        std::string spec;
        for (int i = 0; i < rows; ++i) {
            const bool deeper = i + 1 < rows &&
                                levels[static_cast<std::size_t>(i) + 1] > levels[static_cast<std::size_t>(i)];
            spec += "'R" + std::to_string(i) + "'" + std::to_string(levels[static_cast<std::size_t>(i)]) +
                    (deeper ? "e " : "l ");
        }
        std::string flags;
        // Between 0 and 39 flags meet 1 to 30 rows, which covers empty, short and overlong
        // arrangements.
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            flags += static_cast<char>('0' + random() % 16);
        // The same path is used in each round, so the new file and the new entry replace the last
        // ones.
        const std::string path = MakeFile("random.orl", spec);
        Settings(m_store).SetConfiguration(path, FileStamp(path) + flags);

        VisibleList fast;
        VisibleList slow;
        // Zero is included, for a list that shows no full row.
        const int shown = static_cast<int>(random() % 6);
        for (VisibleList* list : {&fast, &slow}) {
            list->SetViewport(shown, false);
            ASSERT_FALSE(ReadOutline(test::ReadFileBytes(path), *list).has_value());
        }
        slow.SetTopRow(static_cast<int>(random() % 3));
        // Copies the top row that the slow list really took, so both replays start from the same
        // view.
        fast.SetTopRow(slow.GetTopRow());
        RestoreArrangement(m_store, fast, path);
        ReplayStepByStep(slow, flags);
        ASSERT_EQ(Describe(fast), Describe(slow)) << spec << " flags " << flags;
    }
}

} // namespace
} // namespace orlith
