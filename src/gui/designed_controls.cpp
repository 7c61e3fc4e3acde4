// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_controls.h"

#include "elided_path_label.h"
#include "link_label.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <vector>

namespace splicora
{

namespace
{

// A bevel drawn as a sunken line along its bottom edge.
class BottomBevel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Draws two one-pixel lines across the full width: dark two rows above the bottom, light on
    // the last row. With a height of 10, dark is at y 8 and light at y 9.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, height() - 2, width() - 1, height() - 2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

// A name such as open gives :/icons/open.svg for the normal state and :/icons/open_disabled.svg,
// which Qt shows while the button is disabled. An empty QSize lets each file serve any size.
QIcon TwoStateIcon(const QString& Picture)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.svg").arg(Picture), QSize(), QIcon::Normal);
    icon.addFile(QStringLiteral(":/icons/%1_disabled.svg").arg(Picture), QSize(), QIcon::Disabled);
    return icon;
}

// Design size of a button picture, in pixels at 96 DPI.
constexpr int PictureSize = 24;

// Window becomes the parent and owner of the new widget. The grid kinds, the video area and any
// kind not listed here leave the switch and give nullptr.
QWidget* MakeWidget(const ControlDesign& Design, const QString& Caption, QWidget* Window)
{
    switch (Design.Kind) {
    case ControlKind::Label:
    case ControlKind::ProgramIcon: {
        auto* label = new QLabel(Caption, Window);
        // Plain text, so a caption holding '<' is never taken as rich text.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::PathLabel:
        // Caption is unused; the path is given later through SetPath.
        return new ElidedPathLabel(Window);
    case ControlKind::LinkLabel:
        return new LinkLabel(Caption, Window);
    case ControlKind::PictureButton: {
        auto* button = new QToolButton(Window);
        button->setText(Caption);
        button->setIcon(TwoStateIcon(QString::fromLatin1(Design.Picture)));
        button->setIconSize(QSize(PictureSize, PictureSize));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Strong focus lets Tab reach the button, so Enter can press it through the application's
        // Enter filter.
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    }
    case ControlKind::Button:
        return new QPushButton(Caption, Window);
    case ControlKind::TextBox:
        return new QLineEdit(Caption, Window);
    case ControlKind::Rule:
        return new BottomBevel(Window);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(Window);
        // Values run from 0 to 100, with no percentage drawn on the bar.
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::PositionBar: {
        auto* bar = new QSlider(Qt::Horizontal, Window);
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case ControlKind::SourceGrid:
    case ControlKind::TitleSetGrid:
    case ControlKind::VideoArea:
        // Breaks out to the nullptr below.
        break;
    }
    return nullptr;
}

} // namespace

// The enabled state and placement apply only to a widget that was made; a null result is returned
// as it is.
QWidget* MakeDesignedControl(const ControlDesign& Design, const QString& Caption, QWidget* Window)
{
    QWidget* control = MakeWidget(Design, Caption, Window);
    if (control) {
        control->setEnabled(Design.Enabled);
        PlaceDesignedControl(control, Design);
    }
    return control;
}

void PlaceDesignedControl(QWidget* Control, const ControlDesign& Design)
{
    Control->setObjectName(QString::fromLatin1(Design.Name));
    const FontDesign& font = Design.Font;
    // With no size, bold or underline, the control keeps the font it inherits from the window.
    if (font.Points || font.Bold || font.Underline) {
        // Only what the design names; face and size otherwise come from the window.
        QFont own;
        if (font.Points)
            own.setPointSize(font.Points);
        if (font.Bold)
            own.setBold(true);
        if (font.Underline)
            own.setUnderline(true);
        // resolve fills each attribute own left unset from the control's present font. The face
        // stays the window's, and only the named attributes change.
        Control->setFont(own.resolve(Control->font()));
    }
    const DesignPlace& place = Design.Place;
    // Only the top-left comes from the design; adjustSize sizes the control to its text in the
    // font set above, so Width and Height go unused.
    if (Design.FitsText) {
        Control->move(place.Left, place.Top);
        Control->adjustSize();
    } else {
        Control->setGeometry(place.Left, place.Top, place.Width, place.Height);
    }
}

// Links each control to the next in TabOrder: for A, B, C it sets A to B, then B to C. Zero or one
// control sets nothing.
void ApplyDesignedTabOrder(QWidget* Window, const WindowDesign& Design)
{
    const std::vector<const ControlDesign*> ordered = Design.TabOrder();
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(Window->findChild<QWidget*>(QString::fromLatin1(ordered[i - 1]->Name)),
                             Window->findChild<QWidget*>(QString::fromLatin1(ordered[i]->Name)));
}

} // namespace splicora
