#pragma once
// The stand-in service with a small data set of inflected forms, and a session with it: the word
// store's "word.forms" calls reach it.
#include "models/word.h"
#include "models/word_pos.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace standin {
class StandinService;
}

class FormsTestService
{
public:
    // Starts the service, points the client at it and signs in anonymously.
    FormsTestService();
    ~FormsTestService();

    standin::StandinService &service() { return *m_service; }

    // An entry of the data set: "gehen", "machen", "laufen" (the forms of "gehen"), "schön", "Haus", "Berlin", "leer" (no forms), "fremd"
    // (forms of unknown categories only), "lang" (long obsolete forms).
    static WordPtr entry(const QString &headword);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<standin::StandinService> m_service;
};
