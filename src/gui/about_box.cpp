#include "about_box.h"

#include "link_label.h"
#include "platform.h"
#include "program_font.h"
#include "qt_text.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <exception>

namespace splicora
{

namespace
{

std::function<void(TFAbout&)>& aboutInspector()
{
    static std::function<void(TFAbout&)> inspect;
    return inspect;
}

QLabel* addLabel(QWidget* Box, const QString& Name, const QString& Text, int Left, int Top)
{
    auto* label = new QLabel(Text, Box);
    label->setObjectName(Name);
    label->setTextFormat(Qt::PlainText);
    label->move(Left, Top);
    label->adjustSize();
    return label;
}

QFont boldFont(int PointSize)
{
    QFont font;
    font.setPointSize(PointSize);
    font.setBold(true);
    return font;
}

int copyrightYear()
{
    try {
        // QFileInfo reports the times of a link's target.
        const QFileInfo executable(PathToQString(platform::ExecutablePath()));
        const QDateTime written = executable.lastModified();
        if (written.isValid())
            return written.toLocalTime().date().year();
    } catch (const std::exception&) {
        // Falls back to this year below.
    }
    return QDate::currentDate().year();
}

QPixmap applicationPicture()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/splicora.svg"));
    return icon.pixmap(32, 32);
}

} // namespace

TFAbout::TFAbout(QWidget* Owner)
    : QDialog(Owner), FLines(MakeAboutLines(ExecutableVersionText(), copyrightYear()))
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(TextToQString(FLines.Caption));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(ProgramFont());

    QLabel* label1 = addLabel(this, QStringLiteral("Label1"), QString(), 64, 16);
    label1->setFont(boldFont(14));
    label1->setText(TextToQString(FLines.Title));
    label1->adjustSize();

    QLabel* label2 = addLabel(this, QStringLiteral("Label2"), QString(), 64, 45);
    label2->setFont(boldFont(10));
    label2->setText(TextToQString(FLines.Version));
    label2->adjustSize();

    addLabel(this, QStringLiteral("Label3"), TextToQString(FLines.Freeware), 64, 72);
    addLabel(this, QStringLiteral("Label4"), TextToQString(FLines.Copyright), 64, 96);

    QLabel* webCaption = addLabel(this, QStringLiteral("Label5"), TextToQString(FLines.WebCaption), 64, 116);
    auto* web = new TLinkLabel(TextToQString(FLines.WebAddress), this);
    web->setObjectName(QStringLiteral("Label6"));
    web->move(104, 116);
    web->adjustSize();
    connect(web, &TLinkLabel::clicked, this, &TFAbout::WebClick);

    QLabel* mailCaption =
        addLabel(this, QStringLiteral("Label7"), TextToQString(FLines.EmailCaption), 64, 136);
    auto* mail = new TLinkLabel(TextToQString(FLines.EmailAddress), this);
    mail->setObjectName(QStringLiteral("Label8"));
    mail->move(104, 136);
    mail->adjustSize();
    connect(mail, &TLinkLabel::clicked, this, &TFAbout::EmailClick);

    placeLinksAfterCaptions(webCaption, web, mailCaption, mail);

    FOkButton = new QPushButton(TextToQString(FLines.OkButton), this);
    FOkButton->setObjectName(QStringLiteral("Button1"));
    FOkButton->setGeometry(96, 168, 75, 25);
    FOkButton->setDefault(true);
    connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(16, 16, 32, 32);
    const QPixmap picture = applicationPicture();
    image->setPixmap(picture);
    if (!picture.isNull())
        image->resize(picture.deviceIndependentSize().toSize());

    fitWidthToTexts();
    FOkButton->setFocus();
}

void TFAbout::fitWidthToTexts()
{
    // Long texts in a wide font would run past the right edge: the box grows instead, and the
    // button keeps its place relative to the middle.
    int right = 0;
    for (const QLabel* label : findChildren<QLabel*>())
        right = std::max(right, label->geometry().x() + label->width());
    const int width = std::max(ClientWidth, right + 16);
    setFixedSize(width, ClientHeight);
    FOkButton->move(96 + (width - ClientWidth) / 2, 168);
}

void TFAbout::placeLinksAfterCaptions(QLabel* WebCaption, QLabel* Web, QLabel* EmailCaption, QLabel* Email)
{
    // The links start where the table puts them, or after a caption that a wide font made longer.
    const int left = std::max(
        {104, WebCaption->x() + WebCaption->width() + 4, EmailCaption->x() + EmailCaption->width() + 4});
    Web->move(left, Web->y());
    Email->move(left, Email->y());
}

void TFAbout::WebClick()
{
    OpenLinkText(TextToQString(WebLinkTarget(FLines)));
}

void TFAbout::EmailClick()
{
    OpenLinkText(TextToQString(EmailLinkTarget(FLines)));
}

void TFAbout::keyPressEvent(QKeyEvent* Event)
{
    // The OK button is the cancel button too: Esc closes with OK, like Enter.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        FOkButton->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void ShowAbout()
{
    // Owned by the application: centred over the main window, the active one.
    TFAbout box(QApplication::activeWindow());
    if (aboutInspector()) {
        aboutInspector()(box);
        return;
    }
    box.exec();
}

namespace AboutBoxHook
{

void setInspector(std::function<void(TFAbout&)> Inspect)
{
    aboutInspector() = std::move(Inspect);
}

void reset()
{
    aboutInspector() = nullptr;
}

} // namespace AboutBoxHook

} // namespace splicora
