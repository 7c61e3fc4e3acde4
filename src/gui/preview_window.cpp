// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_window.h"

#include "designed_controls.h"
#include "media_stack.h"
#include "piece_device.h"
#include "program_font.h"
#include "qt_text.h"
#include "window_placement.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

namespace splicora
{

namespace
{

// A click anywhere on the bar moves the handle there, as in every player, not a page at a time.
class JumpingSliderStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        if (Hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

std::optional<PreviewKey> KeyOf(const QKeyEvent& Event)
{
    if (Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (Event.key()) {
    case Qt::Key_Space:
        return PreviewKey::Space;
    case Qt::Key_Left:
        return PreviewKey::Left;
    case Qt::Key_Right:
        return PreviewKey::Right;
    case Qt::Key_Home:
        return PreviewKey::Home;
    case Qt::Key_Escape:
        return PreviewKey::Escape;
    }
    return std::nullopt;
}

// Room around the notice's text, and between it and the video area's edges.
constexpr int NoticePadding = 12;
constexpr int NoticeMargin = 16;

} // namespace

// Builds every designed control, hand-building the video area as a graphics view, then stacks the
// picture, the notice band and the notice text in its scene and wires the signals. The closing
// calls keep an order: start and shape are set before StartPlayer, because StartPlayer reads
// start.Outcome and the nativeSizeChanged handler reads start.Picture; the Show calls then draw
// whatever state StartPlayer left.
PreviewWindow::PreviewWindow(const PreviewSubject& Subject, QWidget* Owner) : QDialog(Owner), subject(Subject)
{
    const WindowDesign& design = PreviewWindowDesign();
    setObjectName(QString::fromLatin1(design.Name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(PathToQString(PreviewWindowCaption(subject.Name)));
    setFont(ProgramFont(design));
    setMinimumSize(design.MinClientWidth, design.MinClientHeight);
    resize(design.ClientWidth, design.ClientHeight);

    // scene is created only in this branch, and the code below uses scene and picture without a
    // check, so the design must hold a VideoArea control; every other control is made from its
    // design alone.
    for (const ControlDesign& control : design.Controls) {
        if (control.Kind == ControlKind::VideoArea) {
            scene = new QGraphicsScene(this);
            scene->setBackgroundBrush(Qt::black);
            videoArea = new QGraphicsView(scene, this);
            videoArea->setFrameShape(QFrame::NoFrame);
            videoArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            videoArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            videoArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            videoArea->setFocusPolicy(Qt::NoFocus);
            PlaceDesignedControl(videoArea, control);
            continue;
        }
        MakeDesignedControl(control, {}, this);
    }
    // Runs once all controls exist, so every control named in the design can be found.
    ApplyDesignedTabOrder(this, design);
    playPause = DesignedControl<QPushButton>(this, design, preview_role::PlayPause);
    positionBar = DesignedControl<QSlider>(this, design, preview_role::PositionBar);
    timeText = DesignedControl<QLabel>(this, design, preview_role::TimeText);
    timeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A style of its own: a proxy owns its base style, which must not be the application's.
    auto* sliderStyle = new JumpingSliderStyle;
    // setStyle does not take ownership, so parenting the style to the bar deletes it along with
    // the bar.
    sliderStyle->setParent(positionBar);
    positionBar->setStyle(sliderStyle);
    // Values are milliseconds of the player's position; the range stays 0..0 until ShowPosition
    // learns a duration.
    positionBar->setRange(0, 0);
    // Clicks no longer page, but keys the filter lets through, such as Page Up and Page Down,
    // still move the bar by a page step; the single step of 1000 moves it one second.
    positionBar->setPageStep(static_cast<int>(PreviewStepMs));
    positionBar->setSingleStep(1000);

    // The picture stretched to the rectangle the header's aspect ratio gives: Qt draws the storage
    // shape otherwise (720:576 for 4:3 and 16:9 alike).
    picture = new QGraphicsVideoItem;
    // The item fills exactly the size FitPicture gives it, and FitPicture has already worked out
    // the letterboxed rectangle.
    picture->setAspectRatioMode(Qt::IgnoreAspectRatio);
    scene->addItem(picture);
    // Band and text start empty at the origin; ShowNotice sets their text and visibility, and
    // FitPicture places them.
    noticeBack = scene->addRect(QRectF(), Qt::NoPen, QBrush(QColor(0, 0, 0, 176)));
    noticeText = scene->addText(QString());
    noticeText->setDefaultTextColor(Qt::white);
    QFont noticeFont = font();
    // pixelSize() is -1 for a font set in points, hence the fallback of 16; for example, an 11
    // pixel window font gives 11 * 3 / 2 = 16 by integer division.
    noticeFont.setPixelSize(font().pixelSize() > 0 ? font().pixelSize() * 3 / 2 : 16);
    noticeText->setFont(noticeFont);
    QTextOption centred(Qt::AlignCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    noticeText->document()->setDefaultTextOption(centred);
    // The picture stays at z 0, so the band draws over it and the text over the band.
    noticeBack->setZValue(1);
    noticeText->setZValue(2);

    connect(playPause, &QPushButton::clicked, this, &PreviewWindow::TogglePlay);
    // valueChanged fires both for the user's moves and for ShowPosition's own setRange and
    // setValue; the flag keeps the latter from seeking the player back to where it already is.
    connect(positionBar, &QSlider::valueChanged, this, [this](int Value) {
        if (!followingPlayer)
            SeekTo(Value);
    });
    connect(picture, &QGraphicsVideoItem::nativeSizeChanged, this, [this](const QSizeF& Size) {
        // Streams without a header the probe could read take the frames' own shape.
        if (!DisplayShape(start.Picture).Width) {
            // The frame's own size becomes the shape, and the picture is refitted at once.
            shape = FrameShape(qRound(Size.width()), qRound(Size.height()));
            FitPicture();
        }
    });
    // Filters the dialog and every child widget that exists now, the view's viewport included, so
    // the keys reach eventFilter whichever control has the focus; widgets made later are not
    // covered.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    videoArea->viewport()->installEventFilter(this);

    // Started by StartPlayer and stopped by any loaded, end, invalid or error report; if none
    // comes within LoadTimeoutMs, the stream counts as not playable and the player is torn down.
    loadTimer.setSingleShot(true);
    loadTimer.setInterval(LoadTimeoutMs);
    connect(&loadTimer, &QTimer::timeout, this, [this] {
        Report(PreviewOutcome::NotPlayable);
        StopPlayer();
    });

    start = CheckPreviewSubject(subject);
    shape = DisplayShape(start.Picture);
    StartPlayer();
    ShowNotice();
    ShowPlaying();
    ShowPosition();
}

// Stops the timer and disconnects the player before the members are destroyed, so no player signal
// reaches a half-destroyed window.
PreviewWindow::~PreviewWindow()
{
    StopPlayer();
}

void PreviewWindow::StartPlayer()
{
    if (start.Outcome != PreviewOutcome::None) {
        Report(start.Outcome);
        return;
    }
    // Qt's player fails in its constructor without GStreamer's base plug-ins: look first.
    const std::vector<MissingElement> missing = MissingMediaElements();
    // Each early return leaves player null, which TogglePlay, SeekTo, Act and ShowPlaying all
    // treat as having nothing to play.
    if (Lacks(missing, ElementUse::Core)) {
        Report(PreviewOutcome::MissingDecoder, MissingElementsText(missing));
        return;
    }
    // Qt 6.4's ffmpeg back end fails without a sound device; GStreamer plays either way.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    // Created only after the back-end variable is set, since the player picks its back end when it
    // is constructed.
    player = std::make_unique<QMediaPlayer>();
    audio = std::make_unique<QAudioOutput>();
    player->setAudioOutput(audio.get());
    player->setVideoOutput(picture);
    connect(player.get(), &QMediaPlayer::mediaStatusChanged, this, &PreviewWindow::ShowStatus);
    connect(player.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error Error, const QString&) {
                // The player clears its error on a later play(); our notice keeps the first.
                if (Error != QMediaPlayer::NoError)
                    ShowError(Error);
            });
    connect(player.get(), &QMediaPlayer::positionChanged, this, &PreviewWindow::ShowPosition);
    connect(player.get(), &QMediaPlayer::durationChanged, this, &PreviewWindow::ShowPosition);
    connect(player.get(), &QMediaPlayer::playbackStateChanged, this, &PreviewWindow::ShowPlaying);

    // Without pieces the file is read directly. With pieces, an opened PieceDevice serves the
    // bytes, and the path's URL only names the source.
    if (subject.Pieces.empty()) {
        player->setSource(QUrl::fromLocalFile(PathToQString(subject.Path)));
    } else {
        device = std::make_unique<PieceDevice>(subject.Pieces);
        device->open(QIODevice::ReadOnly);
        player->setSourceDevice(device.get(), QUrl::fromLocalFile(PathToQString(subject.Path)));
    }
    // Started before play(), so a load that never reports any status still ends at the timeout.
    loadTimer.start();
    player->play();
}

// Can run more than once: after the first time player is null, and only the timer stop happens.
// Disconnecting first keeps signals emitted during teardown away from ShowStatus and ShowError,
// and the player goes before audio and device, so it no longer reads from the device.
void PreviewWindow::StopPlayer()
{
    loadTimer.stop();
    if (!player)
        return;
    player->disconnect(this);
    // Deleting the player stops it; stop() first would wait a second on a pipeline that failed.
    player.reset();
    audio.reset();
    device.reset();
    // With player null, this disables the button and the bar.
    ShowPlaying();
}

// This is the sink of the scene's video item, which exists for the window's whole life; the player
// renders into it while it exists.
QVideoSink* PreviewWindow::VideoSink() const
{
    return picture->videoSink();
}

// Scene coordinates equal the view's, because FitPicture starts the scene rectangle at 0,0 and the
// view aligns top-left.
QRectF PreviewWindow::PictureRect() const
{
    return QRectF(picture->pos(), picture->size());
}

// ShowNotice hides the text item whenever the notice has no text, so this returns empty then.
QString PreviewWindow::NoticeText() const
{
    return noticeText->isVisible() ? noticeText->toPlainText() : QString();
}

bool PreviewWindow::NoticeShown() const
{
    return noticeText->isVisible() || noticeBack->isVisible();
}

// accept, reject, the Close action and QDialog's own Escape handling all end here, so playback
// stops before the dialog hides.
void PreviewWindow::done(int Result)
{
    // Closing ends the playing at once: no thread or file of the player outlives the window.
    StopPlayer();
    QDialog::done(Result);
}

void PreviewWindow::showEvent(QShowEvent* Event)
{
    // Only the first showing is placed over the owner; later showings keep where the user moved
    // the window.
    if (!placed) {
        PlaceOverOwner(*this);
        placed = true;
    }
    QDialog::showEvent(Event);
}

void PreviewWindow::resizeEvent(QResizeEvent* Event)
{
    // The base handler runs first, and LayOut then re-anchors every control to the new width() and
    // height().
    QDialog::resizeEvent(Event);
    LayOut();
}

bool PreviewWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // Seen before the focused control: Space must not press the button, nor the arrows move the
    // bar by their own steps.
    if (Event->type() == QEvent::KeyPress) {
        // Escape is left alone, so it reaches QDialog, which rejects the dialog; the other mapped
        // keys are consumed here after their action runs.
        const auto key = KeyOf(*static_cast<QKeyEvent*>(Event));
        if (key && *key != PreviewKey::Escape) {
            Act(PreviewKeyAction(*key));
            return true;
        }
    }
    // A click on the picture plays or pauses, as in most players.
    if (Event->type() == QEvent::MouseButtonPress && Watched == videoArea->viewport() &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        // Only left clicks on the viewport toggle; clicks elsewhere go on as usual.
        TogglePlay();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Close and PlayPause run whatever the state, and TogglePlay does its own checks. Any other action
// is a seek that PreviewSeekTarget works out from the current position and duration; when it gives
// no target, nothing happens.
void PreviewWindow::Act(PreviewAction Action)
{
    if (Action == PreviewAction::Close) {
        reject();
        return;
    }
    if (Action == PreviewAction::PlayPause) {
        TogglePlay();
        return;
    }
    if (!player || notice.Failed())
        return;
    if (const auto target = PreviewSeekTarget(Action, player->position(), player->duration()))
        SeekTo(*target);
}

// Pauses when playing. Otherwise it rewinds to 0 if the media had ended, tells the notice of the
// restart, redraws it, and plays.
void PreviewWindow::TogglePlay()
{
    if (!player || notice.Failed())
        return;
    if (player->playbackState() == QMediaPlayer::PlayingState) {
        player->pause();
        return;
    }
    if (player->mediaStatus() == QMediaPlayer::EndOfMedia)
        player->setPosition(0);
    notice.Replayed();
    ShowNotice();
    player->play();
}

// A seek after the end-of-file notice counts as replaying, so the notice is redrawn from the state
// Replayed leaves, before the position moves.
void PreviewWindow::SeekTo(qint64 Position)
{
    if (!player || notice.Failed())
        return;
    if (notice.Outcome() == PreviewOutcome::EndOfFile) {
        notice.Replayed();
        ShowNotice();
    }
    player->setPosition(Position);
}

// LoadedMedia and BufferedMedia both stop the timer. A stream without video whose probe found a
// picture, while demuxer or video elements are missing, is reported as a missing decoder;
// otherwise NoVideo is reported only once the media is buffered.
void PreviewWindow::ShowStatus(QMediaPlayer::MediaStatus Status)
{
    switch (Status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        loadTimer.stop();
        if (!player->hasVideo()) {
            // MPEG video the system cannot decode plays its sound alone: say what is missing.
            const std::vector<MissingElement> missing = MissingMediaElements();
            if (start.Picture && (Lacks(missing, ElementUse::Demuxer) || Lacks(missing, ElementUse::Video)))
                Report(PreviewOutcome::MissingDecoder, MissingElementsText(missing));
            else if (Status == QMediaPlayer::BufferedMedia)
                Report(PreviewOutcome::NoVideo);
        }
        break;
    case QMediaPlayer::EndOfMedia:
        loadTimer.stop();
        Report(PreviewOutcome::EndOfFile);
        break;
    case QMediaPlayer::InvalidMedia:
        loadTimer.stop();
        Report(PreviewOutcome::NotPlayable);
        break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        break;
    }
}

// Checks in order: unreadability, from the error or from re-running CheckPreviewSubject; then
// missing demuxer or video elements; then FormatError as a missing decoder; anything else is not
// playable.
void PreviewWindow::ShowError(QMediaPlayer::Error Error)
{
    loadTimer.stop();
    // A file that went away while it played, or whose pieces no longer read.
    if (Error == QMediaPlayer::AccessDeniedError ||
        CheckPreviewSubject(subject).Outcome == PreviewOutcome::FileUnreadable) {
        Report(PreviewOutcome::FileUnreadable);
        return;
    }
    const std::vector<MissingElement> missing = MissingMediaElements();
    if (Lacks(missing, ElementUse::Demuxer) || (start.Picture && Lacks(missing, ElementUse::Video))) {
        Report(PreviewOutcome::MissingDecoder, MissingElementsText(missing));
        return;
    }
    // Qt's GStreamer player gives FormatError when no decoder takes the stream.
    Report(Error == QMediaPlayer::FormatError ? PreviewOutcome::MissingDecoder : PreviewOutcome::NotPlayable);
}

// The player is paused rather than destroyed on a failure, so the last picture stays behind the
// notice, while ShowPlaying disables the controls.
void PreviewWindow::Report(PreviewOutcome Outcome, const std::string& Missing)
{
    notice.Report(Outcome, Missing);
    if (notice.Failed() && player)
        player->pause();
    ShowNotice();
    ShowPlaying();
}

void PreviewWindow::ShowNotice()
{
    // Empty text hides both the band and the text; LayOut then re-places them, since their height
    // follows the text.
    const QString text = TextToQString(notice.Text());
    noticeText->setPlainText(text);
    noticeText->setVisible(!text.isEmpty());
    noticeBack->setVisible(!text.isEmpty());
    LayOut();
}

// Runs on position and duration changes. Without a player it shows 0 of 0. The time label updates
// even while the handle is held, but the bar is not moved under the user's drag.
void PreviewWindow::ShowPosition()
{
    const qint64 position = player ? player->position() : 0;
    const qint64 duration = player ? player->duration() : 0;
    timeText->setText(TextToQString(PreviewTimeText(position, duration)));
    if (positionBar->isSliderDown())
        return;
    // The flag covers setRange too, because narrowing the range can change the value and emit
    // valueChanged. Values are clamped to int: a 90-minute duration gives a range of 0..5400000,
    // and anything past INT_MAX stops at INT_MAX.
    followingPlayer = true;
    positionBar->setRange(0, static_cast<int>(std::clamp<qint64>(duration, 0, INT_MAX)));
    positionBar->setValue(static_cast<int>(std::clamp<qint64>(position, 0, INT_MAX)));
    followingPlayer = false;
}

void PreviewWindow::ShowPlaying()
{
    // The button's text follows the playback state; the button and bar work only while a player
    // exists and the notice has not failed.
    const bool playing = player && player->playbackState() == QMediaPlayer::PlayingState;
    playPause->setText(TextToQString(PlayPauseText(playing)));
    const bool usable = player && !notice.Failed();
    playPause->setEnabled(usable);
    positionBar->setEnabled(usable);
}

void PreviewWindow::LayOut()
{
    const WindowDesign& design = PreviewWindowDesign();
    for (const ControlDesign& control : design.Controls) {
        // Each control is found by its object name and placed by its anchors for the current size;
        // names with no widget are skipped.
        const DesignPlace place = AnchoredPlace(design, control, width(), height());
        if (auto* widget = findChild<QWidget*>(QString::fromLatin1(control.Name)))
            widget->setGeometry(place.Left, place.Top, place.Width, place.Height);
    }
    FitPicture();
}

void PreviewWindow::FitPicture()
{
    // The view exists only after the constructor's control loop, so earlier calls return here.
    if (!videoArea)
        return;
    // The view has no frame and no scroll bars: its own size is the area's, known before it shows.
    const QSize area = videoArea->size();
    // The scene rectangle is matched to the view's size, so scene and view coordinates coincide.
    scene->setSceneRect(0, 0, area.width(), area.height());
    const DesignPlace place = LetterboxPlace(shape, area.width(), area.height());
    picture->setPos(place.Left, place.Top);
    picture->setSize(QSizeF(place.Width, place.Height));

    // The notice in the middle of the area; at the end of a file, low, over the last picture.
    const qreal textWidth = std::max(40, area.width() - 2 * (NoticeMargin + NoticePadding));
    // In a 640-pixel-wide area the text is max(40, 640 - 2 * (16 + 12)) = 584 wide and starts at
    // (640 - 584) / 2 = 28, that is, margin plus padding.
    noticeText->setTextWidth(textWidth);
    const QSizeF textSize = noticeText->boundingRect().size();
    // In a 360-pixel-high area with 40-pixel-high text, the end-of-file notice sits at 360 - 16 -
    // 40 - 12 = 292; any other notice sits at (360 - 40) / 2 = 160.
    const qreal top = notice.Outcome() == PreviewOutcome::EndOfFile
                          ? area.height() - NoticeMargin - textSize.height() - NoticePadding
                          : (area.height() - textSize.height()) / 2;
    noticeText->setPos((area.width() - textWidth) / 2, top);
    // The band runs from margin to margin and reaches padding above and below the text; at the end
    // of a file its bottom lands exactly NoticeMargin above the area's edge.
    noticeBack->setRect(NoticeMargin, top - NoticePadding, area.width() - 2 * NoticeMargin,
                        textSize.height() + 2 * NoticePadding);
}

} // namespace splicora
