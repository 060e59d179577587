#pragma once

#include "models/word.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>

// The sections of the word page, one row per part of speech of the entry shown: form chips,
// tags, marks and the explanations with their phrases and example sentences.
class WordPosSectionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word page's view model")
public:
    // Collapsed, an explanation shows this many phrases and sentences.
    static constexpr int kCollapsedRowCount = 4;

    enum Role {
        ChipsRole = Qt::UserRole + 1,
        KindTagRole,
        NoncountableRole,
        PluralRole,
        PerfectHSRole,
        MarksRole,
        ExplanationsRole,
    };

    // Whether an explanation (by its Chinese text, which may be absent) shows all its rows.
    using ExpandedLookup = std::function<bool(const std::optional<QString> &)>;

    explicit WordPosSectionModel(ExpandedLookup expanded, QObject *parent = nullptr);

    void setWord(WordPtr word);
    // Redraws the sections holding an explanation of that text.
    void explanationChanged(const std::optional<QString> &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rules behind the roles, per part of speech.
    static QString kindTag(const WordPos &pos);
    // Each explanation: {"text", "number", "runs", "rows", "collapsible", "expanded"}; a row is
    // {"de" (runs), "cn"}.
    QVariantList explanations(const WordPos &pos) const;

private:
    static constexpr int kRoleCount = ExplanationsRole - ChipsRole + 1;
    using Values = std::array<QVariant, kRoleCount>;

    QVariant valueOf(const WordPos &pos, int role) const;
    // Takes the values of those roles anew for every row and tells the rows whose values differ.
    void refresh(const QList<int> &roles);

    WordPtr m_word;
    ExpandedLookup m_expanded;
    // What each row shows: the page is told of a value only when it differs, so a block whose
    // values stay is kept (the same entry again, or its details with the same explanations).
    QList<Values> m_values;
};
