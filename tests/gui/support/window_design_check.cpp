// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_design_check.h"

#include "elided_path_label.h"
#include "link_label.h"
#include "source_grid.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace splicora::test
{

namespace
{

// Maps each kind to the Qt class its widget must have. Label and ProgramIcon share QLabel, Button
// takes any QAbstractButton (so a QToolButton passes too), and Rule takes any widget. A value
// outside the switch gives false.
bool IsOfKind(const QWidget* Control, ControlKind Kind)
{
    switch (Kind) {
    case ControlKind::Label:
    case ControlKind::ProgramIcon:
        return qobject_cast<const QLabel*>(Control) != nullptr;
    case ControlKind::PathLabel:
        return qobject_cast<const ElidedPathLabel*>(Control) != nullptr;
    case ControlKind::LinkLabel:
        return qobject_cast<const LinkLabel*>(Control) != nullptr;
    case ControlKind::PictureButton:
        return qobject_cast<const QToolButton*>(Control) != nullptr;
    case ControlKind::Button:
        return qobject_cast<const QAbstractButton*>(Control) != nullptr;
    case ControlKind::SourceGrid:
        return qobject_cast<const SourceGrid*>(Control) != nullptr;
    case ControlKind::TitleSetGrid:
        return qobject_cast<const QTreeWidget*>(Control) != nullptr;
    case ControlKind::TextBox:
        return qobject_cast<const QLineEdit*>(Control) != nullptr;
    case ControlKind::ProgressBar:
        return qobject_cast<const QProgressBar*>(Control) != nullptr;
    case ControlKind::Rule:
        return true;
    case ControlKind::VideoArea:
        return qobject_cast<const QGraphicsView*>(Control) != nullptr;
    case ControlKind::PositionBar:
        return qobject_cast<const QSlider*>(Control) != nullptr;
    }
    return false;
}

// Only labels and buttons show text here; any other widget, such as a text box, gives an empty
// string.
QString ShownText(const QWidget* Control)
{
    if (const auto* label = qobject_cast<const QLabel*>(Control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(Control))
        return button->text();
    return {};
}

// A failing QVERIFY2 or QCOMPARE only returns from this function, so the caller must look at
// QTest::currentTestFailed to stop.
void CheckControl(QWidget* Window, const WindowDesign& Design, const ControlDesign& Expected,
                  const DesignCheckOptions& Options)
{
    const QString name = QString::fromLatin1(Expected.Name);
    auto* control = Window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QVERIFY2(IsOfKind(control, Expected.Kind), qPrintable(name));
    // A caller's Place function overrides the table, e.g. for a button moved right when the window
    // has grown wider.
    const DesignPlace place = Options.Place ? Options.Place(Expected) : Expected.Place;
    // A control that fits its text is checked only by its top-left corner, and by being at least
    // as wide as its text's advance and one line high. Other controls must match the table's
    // rectangle exactly.
    if (Expected.FitsText) {
        QCOMPARE(control->pos(), QPoint(place.Left, place.Top));
        QVERIFY2(control->width() >= control->fontMetrics().horizontalAdvance(ShownText(control)),
                 qPrintable(name));
        QVERIFY2(control->height() >= control->fontMetrics().height(), qPrintable(name));
    } else if (Expected.Kind != ControlKind::ProgramIcon) { // the icon takes its picture's size
        QCOMPARE(control->geometry(), QRect(place.Left, place.Top, place.Width, place.Height));
    }
    // Text boxes and path labels hold text set at run time, so their captions are not compared.
    if (Expected.Kind != ControlKind::TextBox && Expected.Kind != ControlKind::PathLabel)
        QCOMPARE(ShownText(control),
                 Options.Caption ? Options.Caption(Expected) : QString::fromUtf8(Expected.Caption));
    // An '&' may only appear in a label's text; any other control's shown text must have none.
    QVERIFY2(!ShownText(control).contains(u'&') || qobject_cast<QLabel*>(control), qPrintable(name));
    QCOMPARE(control->isEnabled(), Expected.Enabled);

    const QFont font = control->font();
    QCOMPARE(font.family(), QString::fromLatin1(Design.FontFace));
    // A size given in points is compared in points. Otherwise the window's pixel size applies,
    // because a font set in pixels reports -1 from pointSize.
    if (Expected.Font.Points)
        QCOMPARE(font.pointSize(), Expected.Font.Points);
    else
        QCOMPARE(font.pixelSize(), Design.FontPixels);
    QCOMPARE(font.bold(), Expected.Font.Bold);
    QCOMPARE(font.underline(), Expected.Font.Underline);
    if (Expected.Kind == ControlKind::LinkLabel) {
        QCOMPARE(control->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
    }
}

} // namespace

void CheckAgainstDesign(QWidget* Window, const WindowDesign& Design, const DesignCheckOptions& Options)
{
    // An unset or empty variable skips this check; with 2, for example, the window must report a
    // ratio of exactly 2.0.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!scale.isEmpty())
        QCOMPARE(Window->devicePixelRatioF(), scale.toDouble());
    QCOMPARE(Window->objectName(), QString::fromLatin1(Design.Name));
    for (const ControlDesign& control : Design.Controls) {
        CheckControl(Window, Design, control, Options);
        // Stops at the first failing control, so one fault does not bury the log under follow-on
        // failures.
        if (QTest::currentTestFailed())
            return;
    }
}

QStringList DesignedTabOrder(const WindowDesign& Design)
{
    QStringList names;
    // Disabled controls are dropped because Tab skips them; the order itself comes from the
    // table's TabOrder.
    for (const ControlDesign* control : Design.TabOrder())
        if (control->Enabled)
            names.append(QString::fromLatin1(control->Name));
    return names;
}

} // namespace splicora::test
