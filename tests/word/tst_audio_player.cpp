// The Qt Multimedia player: a sound starts, and a start that cannot happen ends the attempt
// instead of hanging it.
#include "services/support/run_task.h"

#include "platform/qt_audio_player.h"
#include "platform/audio_player.h"

#include "standin_service.h"

#include <QtTest>

class TstAudioPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressThatCannotPlayEndsTheAttempt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no address") << QString();
        QTest::newRow("missing file") << QStringLiteral("/tts/none.wav");
    }

    void soundOfTheServiceStarts()
    {
        standin::StandinService service;
        QVERIFY(service.listen(0));
        const std::unique_ptr<AudioPlayer> player = QtAudioPlayer::create();
        // The wait is capped at the player's own start timeout plus 5000 ms, so a start that never
        // settles fails the test instead of blocking it.
        const bool started = testsupport::runTask(player->play(QUrl(service.url() + "/tts/tts0001.wav")),
                                                  QtAudioPlayer::kStartTimeoutMs + 5000);
        QVERIFY(started);
    }

    void addressThatCannotPlayEndsTheAttempt()
    {
        QFETCH(QString, path);
        standin::StandinService service;
        QVERIFY(service.listen(0));
        const std::unique_ptr<AudioPlayer> player = QtAudioPlayer::create();
        // The rows only test the Qt Multimedia failure path if create() really returned that
        // class, so this is checked first.
        QVERIFY(dynamic_cast<QtAudioPlayer *>(player.get()));
        // An empty path gives an empty QUrl rather than the service's root address.
        const QUrl url = path.isEmpty() ? QUrl() : QUrl(service.url() + path);
        const bool started = testsupport::runTask(player->play(url), QtAudioPlayer::kStartTimeoutMs + 5000);
        QVERIFY(!started);
    }
};

QTEST_MAIN(TstAudioPlayer)
#include "tst_audio_player.moc"
