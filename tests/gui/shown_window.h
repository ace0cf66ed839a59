// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: a main window brought up the way each of them needs it, and the
// buttons of the dialogs they answer.

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace orlith {

/// Shows `window` at 800 x 600 and waits until it is exposed. Call it as
/// ASSERT_NO_FATAL_FAILURE(ShowForTest(window)) so that a window never exposed ends the test.
inline void ShowForTest(QWidget& window)
{
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

/// The push button of `dialog` whose text is `text` (mnemonic included), or null.
inline QPushButton* ButtonWithText(QWidget* dialog, const char* text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

} // namespace orlith
