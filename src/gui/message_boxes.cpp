// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include "qt_text.h"

#include <QApplication>
#include <QWidget>

namespace splicora
{

namespace
{

QMessageBox::Icon QtIcon(BoxIcon Icon)
{
    // Any value outside the four cases falls through to NoIcon.
    switch (Icon) {
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton QtButton(BoxAnswer Answer)
{
    // None has no Qt button, so it becomes NoButton.
    switch (Answer) {
    case BoxAnswer::Ok:
        return QMessageBox::Ok;
    case BoxAnswer::Yes:
        return QMessageBox::Yes;
    case BoxAnswer::No:
        return QMessageBox::No;
    case BoxAnswer::None:
        break;
    }
    return QMessageBox::NoButton;
}

BoxAnswer AnswerOf(QMessageBox::StandardButton Button)
{
    // Any other button, NoButton among them, reads as None.
    switch (Button) {
    case QMessageBox::Ok:
        return BoxAnswer::Ok;
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    default:
        return BoxAnswer::None;
    }
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxData& Data, QWidget* Owner)
{
    // YesNo gives Yes and No; every other value gives a single Ok.
    const QMessageBox::StandardButtons buttons =
        Data.Buttons == BoxButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    auto box = std::make_unique<QMessageBox>(QtIcon(Data.Icon), TextToQString(Data.Caption),
                                             BoxTextToQString(Data.Text), buttons, Owner);
    box->setDefaultButton(QtButton(Data.DefaultButton));
    // With only Ok, Esc answers Ok; a Yes/No box gets no escape button here.
    if (Data.Buttons == BoxButtons::Ok)
        box->setEscapeButton(QMessageBox::Ok);
    return box;
}

BoxAnswer ShowMessageBox(const MessageBoxData& Box)
{
    // Modal over the active window, or over the application when none is active.
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(Box, QApplication::activeWindow());
    // Application-modal: every window of the program is blocked, not just the owner.
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    auto* clicked = box->clickedButton();
    // clickedButton() is null when the box closes without a button, and the answer is then None.
    return clicked ? AnswerOf(box->standardButton(clicked)) : BoxAnswer::None;
}

} // namespace splicora
