// Acts on a modal window from inside its own loop, as a user would: Qt's own tests find the box
// with QApplication::activeModalWidget() and press its keys.
#pragma once

#include <QWidget>
#include <functional>

namespace splicora::test
{

// Runs Action on the next modal window of type Modal once it is up (looked for every 10 ms, for
// at most 20 s); Action closes it.
void OnNextModal(const QMetaObject& Modal, std::function<void(QWidget&)> Action);

template <typename Modal>
void OnNextModal(std::function<void(Modal&)> Action)
{
    OnNextModal(Modal::staticMetaObject,
                [Action = std::move(Action)](QWidget& Window) { Action(static_cast<Modal&>(Window)); });
}

} // namespace splicora::test
