#pragma once

#include "models/word.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class WordRepository;

// What the row of one dictionary entry shows and does: its tag, explanation, noun row and form
// chips, and where a tap on the row or on a chip leads. SearchResultWordCell.qml draws it.
class SearchResultWordCellModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The entry as models and routes carry it (a WordPtr); anything else shows an empty row.
    Q_PROPERTY(QVariant word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(bool opensWordPage READ opensWordPage WRITE setOpensWordPage NOTIFY
                   opensWordPageChanged)
    Q_PROPERTY(QString headword READ headword NOTIFY contentChanged)
    Q_PROPERTY(QString tagLabel READ tagLabel NOTIFY contentChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY contentChanged)
    Q_PROPERTY(bool showsNounRow READ showsNounRow NOTIFY contentChanged)
    Q_PROPERTY(QString pluralPrefix READ pluralPrefix NOTIFY contentChanged)
    Q_PROPERTY(QString pluralText READ pluralText NOTIFY contentChanged)
    Q_PROPERTY(QStringList chipTitles READ chipTitles NOTIFY contentChanged)
    // The row's text for screen readers, in the order it is drawn: headword, tag, explanation
    // and the noun row ("Plural Häuser").
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY contentChanged)

public:
    struct Chip
    {
        WordPosPtr wordPos;
        QString lex;
        QString title;
    };

    struct Content
    {
        QString headword;
        QString tagLabel;
        QString explanation;
        // The noun row's plural text; none when the row shows no noun row.
        std::optional<QString> plural;
        QList<Chip> chips;
    };

    // The row's rules, as a pure function of the entry.
    static Content describe(const Word &word);

    explicit SearchResultWordCellModel(QObject *parent = nullptr);
    SearchResultWordCellModel(WordRepository &repository, QObject *parent = nullptr);

    QVariant word() const;
    void setWord(const QVariant &word);
    const WordPtr &wordPtr() const { return m_word; }
    bool opensWordPage() const { return m_opensWordPage; }
    void setOpensWordPage(bool opens);

    const Content &content() const { return m_content; }
    QString headword() const { return m_content.headword; }
    QString tagLabel() const { return m_content.tagLabel; }
    QString explanation() const { return m_content.explanation; }
    bool showsNounRow() const { return m_content.plural.has_value(); }
    QString pluralPrefix() const;
    QString pluralText() const { return m_content.plural.value_or(QString()); }
    QStringList chipTitles() const;
    QString accessibleText() const;

    // A tap on the row: tapped() first, then the word page when the row opens it.
    Q_INVOKABLE void tap();
    // A tap on the chip at index: asks for its forms without waiting, then opens the forms page.
    Q_INVOKABLE void tapChip(int index);

Q_SIGNALS:
    void wordChanged();
    void opensWordPageChanged();
    void contentChanged();
    void tapped();

private:
    void refresh();

    QPointer<WordRepository> m_repository;
    WordPtr m_word;
    bool m_opensWordPage = false;
    Content m_content;
};
