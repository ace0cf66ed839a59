// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/util/buffered_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Keeps each write apart; fails every write from the `failFrom`-th on (0: none fails).
class WriteLog final : public IByteSink {
public:
    explicit WriteLog(std::size_t failFrom = 0) : m_nFailFrom(failFrom) {}
    // The piece is recorded before the count is compared, so a failing write is logged too; with
    // failFrom 1 the very first write fails.
    bool Write(const char* data, std::size_t size) override
    {
        writes.emplace_back(data, size);
        return m_nFailFrom == 0 || writes.size() < m_nFailFrom;
    }
    // Holds one entry per call, which lets the tests count writes as well as join their contents.
    std::vector<std::string> writes;

private:
    std::size_t m_nFailFrom;
};

// The 200 pieces come to 200490 bytes with their numbers. Three writes go out during the loop,
// each at least a block long, and Finish sends the rest as a fourth.
TEST(BufferedOutputTest, PiecesGoOnOnceABlockIsFullAndTheRestAtFinish)
{
    WriteLog log;
    BufferedOutput output(log);
    const std::string piece(1000, 'x');
    std::string all;
    for (int i = 0; i < 200; ++i) {
        output.Buffer() += piece + std::to_string(i);
        all += piece + std::to_string(i);
        output.Pass();
        // Never more than a block and a piece held.
        EXPECT_LT(output.Buffer().size(), BufferedOutput::kBlockBytes);
    }
    EXPECT_EQ(log.writes.size(), 3u);
    for (const std::string& write : log.writes)
        EXPECT_GE(write.size(), BufferedOutput::kBlockBytes);
    EXPECT_TRUE(output.Finish());
    ASSERT_EQ(log.writes.size(), 4u);
    std::string written;
    for (const std::string& write : log.writes)
        written += write;
    // Joined in order, the writes must give back the input with nothing lost, doubled or moved.
    EXPECT_EQ(written, all);
    // Nothing is left to write a second time.
    EXPECT_TRUE(output.Finish());
    EXPECT_EQ(log.writes.size(), 4u);
}

TEST(BufferedOutputTest, NothingGoesOnAfterAFailedWriteAndFinishReportsIt)
{
    WriteLog log(1);
    BufferedOutput output(log);
    for (int i = 0; i < 3; ++i) {
        // Each round fills a whole block, so the second and third would write again if the first
        // failure were not remembered.
        output.Buffer() += std::string(BufferedOutput::kBlockBytes, 'x');
        output.Pass();
    }
    EXPECT_EQ(log.writes.size(), 1u);
    EXPECT_FALSE(output.Finish());
    EXPECT_EQ(log.writes.size(), 1u);
}

} // namespace
} // namespace orlith
