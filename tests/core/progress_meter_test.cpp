// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/progress_meter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Drives ProgressMeter with a clock set by hand and a sink that stores every text it is shown, so
// each test decides exactly how much time passes between calls. A test sets m_nNow, calls
// BeforeItem with the items done and the total, then compares the whole recorded vector, so a
// surplus report fails just as a missing one does. ProgressMeter::Text is checked on its own,
// since it needs neither clock nor sink.
class FakeClock final : public IClock {
public:
    std::uint32_t TickCount() override { return m_nNow; }
    std::uint32_t m_nNow = 0;
};

class RecordingSink final : public IProgressSink {
public:
    void ShowProgressText(const std::string& text) override { m_texts.push_back(text); }
    std::vector<std::string> m_texts;
};

TEST(ProgressMeterTest, SaveReportsZeroAtItsFirstItemThenAtMostOncePerSecond)
{
    FakeClock clock;
    RecordingSink sink;
    ProgressMeter meter(clock, &sink);

    clock.m_nNow = 50000;
    meter.BeforeItem(ProgressKind::Saving, 0, 4);
    // 999 ms after the report at 50000, so both calls stay silent; at 51000 the second is full and
    // 3 of 4 gives 75%.
    clock.m_nNow = 50999;
    meter.BeforeItem(ProgressKind::Saving, 1, 4);
    meter.BeforeItem(ProgressKind::Saving, 2, 4);
    clock.m_nNow = 51000;
    meter.BeforeItem(ProgressKind::Saving, 3, 4);
    // Only 500 ms after the report at 51000, so even the finished count goes unreported; the same
    // call at 52600 does report.
    clock.m_nNow = 51500;
    meter.BeforeItem(ProgressKind::Saving, 4, 4);
    clock.m_nNow = 52600;
    meter.BeforeItem(ProgressKind::Saving, 4, 4);

    const std::vector<std::string> expected = {
        "Saving file:  0% complete",
        "Saving file:  75% complete",
        "Saving file:  100% complete",
    };
    EXPECT_EQ(sink.m_texts, expected);
}

TEST(ProgressMeterTest, TheLastReportCarriesOverToTheNextOperation)
{
    FakeClock clock;
    RecordingSink sink;
    ProgressMeter meter(clock, &sink);

    clock.m_nNow = 3000;
    meter.BeforeItem(ProgressKind::Saving, 0, 1);
    clock.m_nNow = 3400; // an open right after the save: still within the second
    meter.BeforeItem(ProgressKind::Opening, 10, 100);
    // The second counts from the save's report at 3000, not from the silent call at 3400, so both
    // kinds share one time.
    clock.m_nNow = 4000;
    meter.BeforeItem(ProgressKind::Opening, 60, 100);

    const std::vector<std::string> expected = {"Saving file:  0% complete", "Opening file:  60% complete"};
    EXPECT_EQ(sink.m_texts, expected);
}

TEST(ProgressMeterTest, TickCountersThatWrapStillMeasureTheSecond)
{
    FakeClock clock;
    RecordingSink sink;
    ProgressMeter meter(clock, &sink);

    // This is 256 ticks before the wrap and 0x2E7 is 743, so unsigned subtraction gives 256 + 743
    // = 999.
    clock.m_nNow = 0xFFFFFF00u;
    meter.BeforeItem(ProgressKind::Opening, 1, 2);
    clock.m_nNow = 0x000002E7u; // 999 ms later
    meter.BeforeItem(ProgressKind::Opening, 1, 2);
    clock.m_nNow = 0x000002E8u; // 1000 ms later
    meter.BeforeItem(ProgressKind::Opening, 2, 2);

    const std::vector<std::string> expected = {"Opening file:  50% complete", "Opening file:  100% complete"};
    EXPECT_EQ(sink.m_texts, expected);
}

TEST(ProgressMeterTest, NoReportWithinTheFirstSecondOfTheClock)
{
    FakeClock clock;
    RecordingSink sink;
    ProgressMeter meter(clock, &sink);
    // A new meter behaves as if it had last reported at tick 0, so even the first item stays
    // silent here.
    clock.m_nNow = 999;
    meter.BeforeItem(ProgressKind::Saving, 0, 1);
    EXPECT_TRUE(sink.m_texts.empty());
}

TEST(ProgressMeterTest, TextTruncatesThePercentageAndShowsZeroWhenUnknown)
{
    struct Case {
        ProgressKind kind;
        std::int64_t done;
        std::int64_t total;
        const char* expected;
    };
    const Case cases[] = {
        {ProgressKind::Saving, 1, 3, "Saving file:  33% complete"},
        {ProgressKind::Saving, 2, 3, "Saving file:  66% complete"},
        {ProgressKind::Saving, 3, 3, "Saving file:  100% complete"},
        {ProgressKind::Opening, 0, 0, "Opening file:  0% complete"},
        {ProgressKind::Opening, -1, -1, "Opening file:  0% complete"},
        {ProgressKind::Opening, 5, -1, "Opening file:  0% complete"},
        {ProgressKind::Opening, -1, 5, "Opening file:  0% complete"},
        // Large files do not overflow the multiplication.
        {ProgressKind::Opening, 3000000000LL, 4000000000LL, "Opening file:  75% complete"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressMeter::Text(c.kind, c.done, c.total), c.expected) << c.done << "/" << c.total;
}

} // namespace
} // namespace orlith
