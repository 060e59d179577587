#pragma once
// A lookup recorder for word stores whose recorded visits the test does not look at.
#include "repositories/word_repository.h"

namespace testsupport {

inline const WordRepository::LookupRecorder unrecordedLookups = [](const std::optional<QString> &, const QString &) {};

} // namespace testsupport
