#pragma once

// The web engine is not linked into the application: its QML module, and Chromium with it, loads
// when the first web view is built, so a start that shows none never pays for it. The engine
// needs a few process settings made before the application object exists; this makes them.
// Call it before constructing the QGuiApplication.
void prepareWebEngine();
