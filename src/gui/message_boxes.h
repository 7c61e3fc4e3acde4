// The program's four message boxes and the application's standard error box.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>

namespace splicora
{

void ShowError(const QString& Text);
void ShowInformation(const QString& Text);
void ShowWarning(const QString& Text);
// Yes and No; No is the default button unless YesByDefault. True exactly when the user chose Yes.
bool AskQuestion(const QString& Text, bool YesByDefault);
// The application's box for an error that ended an operation: the message with the full-stop
// rule applied, the application title as caption, an error icon.
void ShowStandardError(const QString& Message);

// Core texts are UTF-8 with CR LF line breaks.
QString FromCore(const std::string& Text);

// Test hook: a queued answer makes the next box return it at once, without showing anything.
// Every box answered that way is recorded, so tests can check what would have been shown.
namespace MessageBoxHook
{
struct ShownBox {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Caption;
    QString Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
};
void setNextAnswer(QMessageBox::StandardButton Answer);
int pendingAnswers();
QList<ShownBox> takeShownBoxes();
// While set, a box without a queued answer is built as usual and handed to Inspect instead of
// being run modally; what Inspect clicks is the box's answer.
void setInspector(std::function<void(QMessageBox&)> Inspect);
void reset();
} // namespace MessageBoxHook

} // namespace splicora
