#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

struct CellCase
{
    const char *name;
    const char *json;
    bool hasTag;
    QString explanation;
    std::optional<QString> plural; // none: no noun row
    QStringList lexes;             // the lexemes given a chip, in order
};
Q_DECLARE_METATYPE(CellCase)

QList<CellCase> cellCases();

// A verb, an adjective and a noun marker in three parts of speech.
extern const char *const kThreeKindsJson;
// The verb "gehen" with one part of speech and forms.
extern const char *const kGehenJson;
