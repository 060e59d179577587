#pragma once

#include <QByteArray>

namespace standin {

// A short sine tone as a 16-bit mono PCM WAV file: the stand-in's pronunciation audio.
QByteArray sineWav(int frequencyHz, int durationMs = 400, int sampleRate = 16000);

} // namespace standin
