#pragma once

#include "platform/audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>

#include <optional>

// Qt Multimedia's player on the GStreamer backend.
class QtAudioPlayer final : public AudioPlayer
{
    Q_OBJECT
public:
    // A start that neither plays nor fails within this time counts as failed.
    static constexpr int kStartTimeoutMs = 10000;

    explicit QtAudioPlayer(QObject *parent = nullptr);

    // Makes the platform's player.
    static std::unique_ptr<AudioPlayer> create();

    QCoro::Task<bool> play(QUrl url) override;

Q_SIGNALS:
    void settled(bool started);

private:
    void settle(bool started);

    QMediaPlayer m_player;
    QAudioOutput m_output;
    QTimer m_startTimeout;
    std::optional<bool> m_started;
};
