// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orlith {

/// Runs `answer` once a modal dialog of type T is up, polling so that it also finds a dialog
/// opened after the current one closes. The answer must close the dialog.
template <typename T>
void WhenModal(std::function<void(T*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto deadline = std::make_shared<int>(4000); // about 20 s
    QObject::connect(timer, &QTimer::timeout, [timer, answer, deadline] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr && --*deadline > 0)
            return;
        timer->stop();
        timer->deleteLater();
        ASSERT_NE(dialog, nullptr) << "no modal " << T::staticMetaObject.className();
        answer(dialog);
    });
    timer->start();
}

} // namespace orlith
