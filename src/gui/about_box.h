// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: title, version, freeware note, copyright line and two links, built in code.
#pragma once

#include "about_lines.h"
#include "ports.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace splicora
{

class LinkLabel;

class AboutBox : public QDialog
{
    Q_OBJECT
public:
    // Links go to Links.
    AboutBox(QWidget* Owner, LinkPort& Links);

public slots:
    void OpenWebLink();
    void OpenEmailLink();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FitWidthToTexts();
    void PlaceLinksAfterCaptions();

    AboutLines lines;
    LinkPort& links;
    QPushButton* okButton = nullptr;
};

// Builds a fresh box, shows it modally over the active window and destroys it when it closes.
void ShowAbout(LinkPort& Links);

} // namespace splicora
