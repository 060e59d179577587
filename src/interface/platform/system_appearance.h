#pragma once
// Whether the system shows dark or light. Qt 6.4 reports no colour scheme, so the application
// palette's window colour stands in for it; it is read again whenever the palette or the platform
// theme changes.
#include <QObject>

class SystemAppearance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
public:
    static SystemAppearance &instance();

    bool isDark() const { return m_dark; }

    // Reads the system (or the ORVANE_APPEARANCE=dark|light override) again.
    void refresh();

Q_SIGNALS:
    void darkChanged(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SystemAppearance();
    bool systemIsDark() const;
    void update(bool dark);

    bool m_dark = false;
    bool m_filterInstalled = false;
};
