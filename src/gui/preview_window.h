// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window: plays one row of the list through Qt Multimedia, its picture letterboxed to
// the display aspect ratio the stream's header gives, with Play/Pause, a position bar, the time and
// the keys of the front layer. The media player lives exactly as long as the window; what cannot
// be shown is said in the video area.
#pragma once

#include "preview.h"

#include <QDialog>
#include <QMediaPlayer>
#include <QTimer>
#include <memory>

class QAudioOutput;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsTextItem;
class QGraphicsVideoItem;
class QGraphicsView;
class QLabel;
class QPushButton;
class QSlider;
class QVideoSink;

namespace splicora
{

class PieceDevice;

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    // Starts playing Subject from its start at once; shows itself centred over Owner's window.
    PreviewWindow(const PreviewSubject& Subject, QWidget* Owner);
    ~PreviewWindow() override;

    // Where the frames arrive; the player, while the window plays (none once it has closed or
    // when nothing could be started).
    QVideoSink* VideoSink() const;
    QMediaPlayer* Player() const { return player.get(); }
    const PreviewNotice& Notice() const { return notice; }
    // The picture's rectangle inside the video area.
    QRectF PictureRect() const;
    // The notice's text as shown; empty while the picture shows alone. Shown: its text and the
    // dark band behind it are visible.
    QString NoticeText() const;
    bool NoticeShown() const;

    // The longest a stream may take to load before it counts as one the preview cannot play.
    static constexpr int LoadTimeoutMs = 15000;

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

public slots:
    void done(int Result) override;

private:
    void StartPlayer();
    void StopPlayer();
    void Act(PreviewAction Action);
    void TogglePlay();
    void SeekTo(qint64 Position);

    void ShowStatus(QMediaPlayer::MediaStatus Status);
    void ShowError(QMediaPlayer::Error Error);
    void Report(PreviewOutcome Outcome, const std::string& Missing = {});
    void ShowNotice();
    void ShowPosition();
    void ShowPlaying();
    void LayOut();
    void FitPicture();

    PreviewSubject subject;
    PreviewStart start;
    PreviewNotice notice;
    PictureShape shape;

    QGraphicsScene* scene = nullptr;
    QGraphicsView* videoArea = nullptr;
    QGraphicsVideoItem* picture = nullptr;
    QGraphicsRectItem* noticeBack = nullptr;
    QGraphicsTextItem* noticeText = nullptr;
    QPushButton* playPause = nullptr;
    QSlider* positionBar = nullptr;
    QLabel* timeText = nullptr;

    // Torn down in this order: the player stops reading before its device goes.
    std::unique_ptr<PieceDevice> device;
    std::unique_ptr<QAudioOutput> audio;
    std::unique_ptr<QMediaPlayer> player;
    QTimer loadTimer;
    // Set while the bar follows the player, so that only the user's moves seek.
    bool followingPlayer = false;
    bool placed = false;
};

} // namespace splicora
