// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/painting_threads.h"

#include "support/under_asan.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace orlith {
namespace {

// The address space this process has mapped, from /proc (bytes).
rlim_t MappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

// Limits the address space to what is mapped now and `extra` bytes more.
bool LeaveAddressSpace(rlim_t extra)
{
    const rlim_t limit = MappedBytes() + extra;
    const struct rlimit bound {
        limit, limit
    };
    return ::setrlimit(RLIMIT_AS, &bound) == 0;
}

// A fill large enough for the painter to split over its threads, once no thread can be created
// any more (the address space left is less than a thread's stack), finishes on the threads
// started beforehand. Without them the painter would wait for good; the alarm ends the child.
TEST(PaintingThreadsDeathTest, ALargeFillFinishesOnceNoThreadCanBeCreated)
{
#ifdef ORLITH_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here leaves";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(20); // ends a child whose fill waits for good
            QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            if (StartPaintingThreads(2) != 2)
                std::_Exit(2);
            if (!LeaveAddressSpace(rlim_t{2} << 20))
                std::_Exit(3);
            QPainter painter(&image);
            // Blending, as a translucent colour needs, is what the painter splits.
            painter.fillRect(image.rect(), QColor(255, 0, 0, 128));
            painter.end();
            std::_Exit(image.pixelColor(800, 600).green() < 255 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace orlith
