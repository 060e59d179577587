#pragma once

// Three releases: 1.4.0 and 1.10.0 for android, 2.0.0 for windows.
extern const char *const kAppcast;
// A store lookup reply naming version 1.6.2.
extern const char *const kStoreLookup;
