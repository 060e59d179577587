#pragma once

#include <QUrl>

// Opens an address outside the application, in the system's browser or store.
void openInSystem(const QUrl &url);
