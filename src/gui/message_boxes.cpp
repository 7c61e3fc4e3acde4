#include "message_boxes.h"

#include "core_text.h"
#include "dialog_texts.h"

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

QMessageBox::StandardButton showBox(QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
                                    QMessageBox::StandardButtons Buttons,
                                    QMessageBox::StandardButton DefaultButton)
{
    if (!queuedAnswers().isEmpty()) {
        shownBoxes().append({Icon, Caption, Text, Buttons, DefaultButton});
        return queuedAnswers().dequeue();
    }
    // Modal over the active window, or over the application when none is active.
    QMessageBox box(Icon, Caption, Text, Buttons, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(DefaultButton);
    if (Buttons == QMessageBox::Ok)
        box.setEscapeButton(QMessageBox::Ok);
    if (boxInspector())
        boxInspector()(box);
    else
        box.exec();
    auto* clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

QString caption(DialogSlot Slot)
{
    return QString::fromUtf8(DialogText(Slot));
}

} // namespace

QString FromCore(const std::string& Text)
{
    QString text = FromUtf8(Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void ShowError(const QString& Text)
{
    showBox(QMessageBox::Critical, caption(dtErrorCaption), Text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowInformation(const QString& Text)
{
    showBox(QMessageBox::Information, caption(dtInformationCaption), Text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowWarning(const QString& Text)
{
    showBox(QMessageBox::Warning, caption(dtWarningCaption), Text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskQuestion(const QString& Text, bool YesByDefault)
{
    const auto answer =
        showBox(QMessageBox::Question, caption(dtQuestionCaption), Text, QMessageBox::Yes | QMessageBox::No,
                YesByDefault ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void ShowStandardError(const QString& Message)
{
    const std::string text = StandardErrorText(Message.toStdString());
    showBox(QMessageBox::Critical, QApplication::applicationName(), FromCore(text), QMessageBox::Ok,
            QMessageBox::Ok);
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
