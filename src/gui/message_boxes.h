// The message boxes of the table drawn as Qt boxes, modal over the active window.
#pragma once

#include "message_box_table.h"
#include "ports.h"

#include <QMessageBox>
#include <QString>
#include <functional>

namespace splicora
{

// Shows Box and returns the button chosen.
BoxAnswer ShowMessageBox(const MessageBoxData& Box);

// The boxes port of the Qt front end.
class QtBoxes : public BoxPort
{
public:
    BoxAnswer ShowBox(const MessageBoxData& Box) override { return ShowMessageBox(Box); }
};

// The one instance the windows and the application object share.
QtBoxes& ApplicationBoxes();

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
