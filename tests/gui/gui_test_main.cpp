// SPDX-License-Identifier: GPL-3.0-or-later
// The main of orlith_gui_tests: one QApplication for every test, on the offscreen platform
// unless the caller chose another, so the tests run without a display. Started with the
// start-up child switch, it is one start-up of the program instead (startup_child.h).

#include "startup_child.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], orlith::test::kStartupChildSwitch) == 0)
        return orlith::test::RunStartupChild(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
