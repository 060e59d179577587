#pragma once
#include <QColor>

// A colour value with colour arithmetic; operations return new values.
class TinyColor
{
public:
    explicit TinyColor(const QColor &color) : m_color(color) {}

    // Adds 255 * amount / 100 (rounded, halves away from zero) to red, green and blue, clamped to
    // 0..255; alpha is kept.
    TinyColor brighten(int amount) const;
    QColor color() const { return m_color; }

private:
    QColor m_color;
};

inline QColor brighten(const QColor &color, int amount)
{
    return TinyColor(color).brighten(amount).color();
}
