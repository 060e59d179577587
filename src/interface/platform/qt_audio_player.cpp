#include "platform/qt_audio_player.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAudio, "orvane.audio")

std::unique_ptr<AudioPlayer> QtAudioPlayer::create()
{
    return std::make_unique<QtAudioPlayer>();
}

QtAudioPlayer::QtAudioPlayer(QObject *parent) : AudioPlayer(parent)
{
    m_player.setAudioOutput(&m_output);
    m_startTimeout.setSingleShot(true);
    connect(&m_startTimeout, &QTimer::timeout, this, [this] { settle(false); });
    // The player reports the playing state as soon as it is asked to play; playback has begun
    // only once the media is buffered (or, for a very short sound, already over).
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia)
            settle(m_player.playbackState() == QMediaPlayer::PlayingState || status == QMediaPlayer::EndOfMedia);
        else if (status == QMediaPlayer::InvalidMedia)
            settle(false);
    });
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &message) {
        qCDebug(lcAudio) << "playback failed:" << message;
        settle(false);
    });
}

void QtAudioPlayer::settle(bool started)
{
    if (m_started)
        return;
    m_started = started;
    m_startTimeout.stop();
    Q_EMIT settled(started);
}

QCoro::Task<bool> QtAudioPlayer::play(QUrl url)
{
    m_started.reset();
    if (!url.isValid() || url.isEmpty()) {
        m_started = false;
        co_return false;
    }
    m_startTimeout.start(kStartTimeoutMs);
    m_player.setSource(url);
    m_player.play();
    // The player may have decided already, before anything could wait for it.
    if (m_started)
        co_return *m_started;
    const bool started = co_await qCoro(this, &QtAudioPlayer::settled);
    co_return started;
}
