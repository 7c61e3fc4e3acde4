// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "designed_controls.h"
#include "link_label.h"
#include "program_font.h"
#include "qt_text.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace splicora
{

namespace
{

// The picture for the box is the application's window icon if one is set, else the bundled SVG. It
// is rendered for a 32 by 32 logical size.
QPixmap ApplicationPicture()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/splicora.svg"));
    // The pixmap may carry a device pixel ratio above 1. The constructor sizes the label by its
    // device-independent size, so it still takes 32 by 32 logical pixels.
    return icon.pixmap(32, 32);
}

} // namespace

// Links is kept by reference, so the port must outlive the box. Controls are made first, then the
// links are moved, then the width is fitted, because each step reads geometry the one before set.
AboutBox::AboutBox(QWidget* Owner, LinkPort& Links)
    : QDialog(Owner), lines(ExecutableAboutLines()), links(Links)
{
    const WindowDesign& design = AboutBoxDesign();
    setObjectName(QString::fromLatin1(design.Name));
    // The title bar keeps the system menu and close button but has no minimize or maximize, and
    // Windows offers no resize border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(TextToQString(lines.Caption));
    // This is the design's size; FitWidthToTexts may widen it once every label has its final
    // place.
    setFixedSize(design.ClientWidth, design.ClientHeight);
    setFont(ProgramFont(design));

    // Each control takes its text by role from lines. DesignedControl later finds it again by its
    // design name.
    for (const ControlDesign& control : design.Controls)
        MakeDesignedControl(control, TextToQString(AboutText(lines, control.Role)), this);
    connect(DesignedControl<LinkLabel>(this, design, about_role::WebLink), &LinkLabel::clicked, this,
            &AboutBox::OpenWebLink);
    connect(DesignedControl<LinkLabel>(this, design, about_role::EmailLink), &LinkLabel::clicked, this,
            &AboutBox::OpenEmailLink);
    // The captions must already exist and be sized to their text, since their right edges decide
    // where the links go.
    PlaceLinksAfterCaptions();

    // Kept for FitWidthToTexts, which moves it, and for keyPressEvent, which clicks it.
    okButton = DesignedControl<QPushButton>(this, design, about_role::Ok);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* image = DesignedControl<QLabel>(this, design, about_role::ProgramIcon);
    const QPixmap picture = ApplicationPicture();
    image->setPixmap(picture);
    // A null pixmap leaves the icon label at its designed size.
    if (!picture.isNull())
        image->resize(picture.deviceIndependentSize().toSize());

    // Runs last, so the moved links and the resized icon are measured where they finally stand.
    FitWidthToTexts();
    okButton->setFocus();
}

// The furthest right edge of any label decides the width: a label at x 80 that is 300 wide gives
// right 380, which FitAboutBox turns into a client width and OK's left.
void AboutBox::FitWidthToTexts()
{
    // Long texts in a wide font would run past the right edge: the box grows instead.
    int right = 0;
    // findChildren searches all descendants, so every QLabel on the box counts.
    for (const QLabel* label : findChildren<QLabel*>())
        right = std::max(right, label->geometry().x() + label->width());
    const AboutFit fit = FitAboutBox(right);
    setFixedSize(fit.ClientWidth, AboutBoxDesign().ClientHeight);
    // Only the left edge changes; OK keeps its designed height.
    okButton->move(fit.OkLeft, okButton->y());
}

// Both links start in one column after the wider caption. Captions ending at 90 and 110 put both
// links at AboutLinkLeft(110).
void AboutBox::PlaceLinksAfterCaptions()
{
    const WindowDesign& design = AboutBoxDesign();
    int captions = 0;
    for (int role : {about_role::WebCaption, about_role::EmailCaption}) {
        const auto* caption = DesignedControl<QLabel>(this, design, role);
        captions = std::max(captions, caption->x() + caption->width());
    }
    for (int role : {about_role::WebLink, about_role::EmailLink}) {
        auto* link = DesignedControl<QLabel>(this, design, role);
        link->move(AboutLinkLeft(captions), link->y());
    }
}

void AboutBox::OpenWebLink()
{
    // The target comes from the same lines the box shows; opening it is the port's job.
    links.OpenLink(WebLinkTarget(lines));
}

void AboutBox::OpenEmailLink()
{
    links.OpenLink(EmailLinkTarget(lines));
}

// QDialog rejects on Esc. Clicking OK emits clicked, which is connected to accept, so exec returns
// Accepted. Esc with any modifier goes to QDialog's own handling.
void AboutBox::keyPressEvent(QKeyEvent* Event)
{
    // The OK button is the cancel button too: Esc closes with OK, like Enter.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        okButton->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void ShowAbout(LinkPort& Links)
{
    // Owned by the application: centred over the main window, the active one.
    AboutBox box(QApplication::activeWindow(), Links);
    // Blocks in a nested event loop until the box closes; the result is not read.
    box.exec();
}

} // namespace splicora
