// SPDX-License-Identifier: GPL-3.0-or-later
#include "next_modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace splicora::test
{

QPointer<QTimer> ActOnNextModal(const QMetaObject& Modal, std::function<void(QWidget&)> Action)
{
    auto* poller = new QTimer(qApp);
    // Held by a shared pointer so that every copy of the lambda reads the same start time.
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poller, &QTimer::timeout, poller, [poller, waited, &Modal, Action = std::move(Action)] {
        QWidget* window = QApplication::activeModalWidget();
        const bool up = window && window->isVisible() && Modal.cast(window);
        // Polling goes on until the window is up or 20 s have passed. On a timeout the timer stops
        // and Action is skipped.
        if (!up && waited->elapsed() < 20000)
            return;
        poller->stop();
        // deleteLater rather than delete, because the timer is still inside its own timeout
        // signal; the returned QPointer then turns null.
        poller->deleteLater();
        if (up)
            Action(*window);
    });
    poller->start(10);
    return poller;
}

} // namespace splicora::test
