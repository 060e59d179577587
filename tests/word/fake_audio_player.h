#pragma once
// A player that records what it was asked to play and answers as the test says.
#include "platform/audio_player.h"

#include <QStringList>

class FakeAudioPlayer final : public AudioPlayer
{
    Q_OBJECT
public:
    struct Log
    {
        int made = 0;
        QList<QUrl> played;
        bool starts = true;
    };

    explicit FakeAudioPlayer(Log &log) : m_log(log) { ++m_log.made; }

    QCoro::Task<bool> play(QUrl url) override
    {
        m_log.played.append(url);
        co_return m_log.starts;
    }

    static Factory factory(Log &log)
    {
        return [&log] { return std::make_unique<FakeAudioPlayer>(log); };
    }

private:
    Log &m_log;
};
