// SPDX-License-Identifier: GPL-3.0-or-later
#include "enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace splicora
{

namespace
{

bool IsEnter(const QKeyEvent& Event)
{
    // The keypad's Enter carries the keypad modifier; any other modifier makes it another key.
    const Qt::KeyboardModifiers others = Event.modifiers() & ~Qt::KeypadModifier;
    return (Event.key() == Qt::Key_Return || Event.key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

class EnterPressesFocusedButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::KeyPress || !IsEnter(*static_cast<QKeyEvent*>(Event)))
            return false;
        // Push buttons and the picture buttons only: a check box does not take Enter as a click.
        auto* button = qobject_cast<QAbstractButton*>(Watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) ||
            !button->hasFocus() || !button->isEnabled())
            return false;
        // Held down, the key repeats; one press is one click.
        if (!static_cast<QKeyEvent*>(Event)->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void InstallEnterPressesFocusedButton(QApplication& Application)
{
    Application.installEventFilter(new EnterPressesFocusedButton(&Application));
}

} // namespace splicora
