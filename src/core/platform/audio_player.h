#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

// Plays one pronunciation.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;

    using QObject::QObject;

    // Starts playing `url`; completes once playback has started (true) or failed to (false).
    // Playback goes on while the player lives.
    virtual QCoro::Task<bool> play(QUrl url) = 0;
};
