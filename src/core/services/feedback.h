#pragma once
// What the service client and the repositories tell the user. They say what to show; the frame
// decides how (the toast layer in the application, a recorder in tests).
#include <QString>

class Feedback
{
public:
    virtual ~Feedback() = default;
    // A short message shown for durationMs.
    virtual void showMessage(const QString &text, int durationMs) = 0;
    // Every loading overlay goes: a failure ends whatever was waiting.
    virtual void closeAllLoading() = 0;
};
