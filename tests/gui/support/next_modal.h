// SPDX-License-Identifier: GPL-3.0-or-later
// Acts on a modal window from inside its own loop, as a user would: Qt's own tests find the box
// with QApplication::activeModalWidget() and press its keys.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace splicora::test
{

// Runs Action on the next modal window of type Modal once it is up (looked for every 10 ms, for
// at most 20 s); Action closes it. Deleting the timer returned (gone once it has fired) stops the
// look-out, for a test that expects no window.
QPointer<QTimer> ActOnNextModal(const QMetaObject& Modal, std::function<void(QWidget&)> Action);

template <typename Modal>
QPointer<QTimer> ActOnNextModal(std::function<void(Modal&)> Action)
{
    return ActOnNextModal(Modal::staticMetaObject, [Action = std::move(Action)](QWidget& Window) {
        Action(static_cast<Modal&>(Window));
    });
}

} // namespace splicora::test
