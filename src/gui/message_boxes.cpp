#include "message_boxes.h"

#include "qt_text.h"

#include <QApplication>
#include <QQueue>
#include <QWidget>

namespace splicora
{

namespace
{

QQueue<QMessageBox::StandardButton>& queuedAnswers()
{
    static QQueue<QMessageBox::StandardButton> answers;
    return answers;
}

QList<MessageBoxHook::ShownBox>& shownBoxes()
{
    static QList<MessageBoxHook::ShownBox> boxes;
    return boxes;
}

std::function<void(QMessageBox&)>& boxInspector()
{
    static std::function<void(QMessageBox&)> inspect;
    return inspect;
}

QMessageBox::Icon qtIcon(BoxIcon Icon)
{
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

QMessageBox::StandardButton qtButton(BoxAnswer Answer)
{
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

BoxAnswer answerOf(QMessageBox::StandardButton Button)
{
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

BoxAnswer ShowMessageBox(const MessageBoxData& Box)
{
    const QMessageBox::Icon icon = qtIcon(Box.Icon);
    const QString caption = TextToQString(Box.Caption);
    const QString text = BoxTextToQString(Box.Text);
    const QMessageBox::StandardButtons buttons =
        Box.Buttons == BoxButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    const QMessageBox::StandardButton defaultButton = qtButton(Box.DefaultButton);
    if (!queuedAnswers().isEmpty()) {
        shownBoxes().append({icon, caption, text, buttons, defaultButton});
        return answerOf(queuedAnswers().dequeue());
    }
    // Modal over the active window, or over the application when none is active.
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(defaultButton);
    if (Box.Buttons == BoxButtons::Ok)
        box.setEscapeButton(QMessageBox::Ok);
    if (boxInspector())
        boxInspector()(box);
    else
        box.exec();
    auto* clicked = box.clickedButton();
    return clicked ? answerOf(box.standardButton(clicked)) : BoxAnswer::None;
}

QtBoxes& ApplicationBoxes()
{
    static QtBoxes boxes;
    return boxes;
}

namespace MessageBoxHook
{

void setNextAnswer(QMessageBox::StandardButton Answer)
{
    queuedAnswers().enqueue(Answer);
}

int pendingAnswers()
{
    return static_cast<int>(queuedAnswers().size());
}

QList<ShownBox> takeShownBoxes()
{
    return std::exchange(shownBoxes(), {});
}

void setInspector(std::function<void(QMessageBox&)> Inspect)
{
    boxInspector() = std::move(Inspect);
}

void reset()
{
    boxInspector() = nullptr;
    queuedAnswers().clear();
    shownBoxes().clear();
}

} // namespace MessageBoxHook

} // namespace splicora
