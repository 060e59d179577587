#include "wav.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace standin {

namespace {

void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray sineWav(int frequencyHz, int durationMs, int sampleRate)
{
    const quint32 samples = quint32(qint64(sampleRate) * durationMs / 1000);
    const quint32 dataBytes = samples * 2;
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    putLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    putLe32(out, 16);                        // size of the format chunk
    putLe16(out, 1);                         // PCM
    putLe16(out, 1);                         // mono
    putLe32(out, quint32(sampleRate));
    putLe32(out, quint32(sampleRate) * 2);   // bytes per second
    putLe16(out, 2);                         // bytes per frame
    putLe16(out, 16);                        // bits per sample
    out.append("data", 4);
    putLe32(out, dataBytes);
    // Short fades at both ends keep the tone from clicking.
    const double fade = sampleRate * 0.01;
    for (quint32 i = 0; i < samples; ++i) {
        const double envelope = std::min({1.0, i / fade, (samples - 1 - i) / fade});
        const double v = std::sin(2 * std::numbers::pi * frequencyHz * i / sampleRate) * envelope * 0.4;
        putLe16(out, quint16(qint16(std::lround(v * 32767))));
    }
    return out;
}

} // namespace standin
