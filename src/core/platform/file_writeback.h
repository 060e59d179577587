#pragma once

#include <QFileDevice>

// Asks the system to start writing a range of an open file to the disk now, without waiting for
// it, so that a later sync finds less left to do and the caller keeps working in the meantime.
// Only a hint: where the system has no such request, nothing happens.
void startWriteback(QFileDevice &file, qint64 offset, qint64 length);
