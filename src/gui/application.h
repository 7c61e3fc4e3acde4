// SPDX-License-Identifier: GPL-3.0-or-later
// The application object. Its title is the caption of the standard error box, which shows any
// exception an event handler lets escape, so that none ever crosses into Qt's event loop. It also
// sets up what every window shares: the program's font, Qt's texts in the system's language and
// Enter on a focused button.
#pragma once

#include "message_boxes.h"

#include <QApplication>

namespace splicora
{

class SplicoraApplication : public QApplication
{
    Q_OBJECT
public:
    SplicoraApplication(int& argc, char** argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    QtBoxes errorBoxes;
};

} // namespace splicora
