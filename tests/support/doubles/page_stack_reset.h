#pragma once

#include "routers/navigator.h"

// Pops every page above the first, as the back button does, so that a test starts from the first
// page and a QML stack that mirrors the navigator follows.
void popToFirstPage(Navigator &navigator = Navigator::instance());
