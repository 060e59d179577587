/*
 * Keeps, for each part of speech of the current word, a cached value of every role in m_values,
 * and data() reads only that cache. setWord either rebuilds the cache under a model reset or, when
 * the section count stays, recomputes the roles through refresh. refresh signals only the cells
 * whose value differs, and the language handler and explanationChanged use it too. Cache slots are
 * indexed by role minus ChipsRole, so the roles must stay contiguous in the enum.
 */
#include "word_pos_section_model.h"

#include "widgets/highlight_text_span_builder.h"
#include "widgets/tapable_word_text_span_builder.h"

#include "i18n/s.h"

// m_expanded may be empty, and explanations then treats every explanation as collapsed.
WordPosSectionModel::WordPosSectionModel(ExpandedLookup expanded, QObject *parent)
    : QAbstractListModel(parent), m_expanded(std::move(expanded))
{
    // The kind tags and chip titles are texts of the current language.
    connect(&S::current(), &S::changed, this, [this] { refresh({ChipsRole, KindTagRole}); });
}

namespace {
// Every role valueOf answers. setWord fills and refreshes with this list, so a role added to the
// enum must also be added here or its cache slot stays an empty variant.
const QList<int> kAllRoles{WordPosSectionModel::ChipsRole,      WordPosSectionModel::KindTagRole,
                           WordPosSectionModel::NoncountableRole, WordPosSectionModel::PluralRole,
                           WordPosSectionModel::PerfectHSRole,  WordPosSectionModel::MarksRole,
                           WordPosSectionModel::ExplanationsRole};
} // namespace

void WordPosSectionModel::setWord(WordPtr word)
{
    // Read before m_word is replaced, since rowCount counts the parts of speech of m_word.
    const int rows = rowCount();
    // A reset happens when there is no old or no new word, when the old word had no sections, or
    // when the count differs. For example, 2 sections becoming 3 resets, while 2 becoming 2
    // refreshes in place. With a null word the reset leaves zero rows and an empty cache.
    if (!m_word || !word || rows == 0 || rows != int(word->pl().size())) {
        beginResetModel();
        m_word = std::move(word);
        m_values.clear();
        // rowCount now counts the new word, so the cache gets exactly one entry per new part of
        // speech.
        for (int row = 0; row < rowCount(); ++row) {
            Values values;
            for (int role : kAllRoles)
                values[role - ChipsRole] = valueOf(*m_word->pl().at(row), role);
            m_values.append(std::move(values));
        }
        endResetModel();
        return;
    }
    // The same parts of speech, often the same entry with its details: the sections take the new
    // values in place.
    m_word = std::move(word);
    refresh(kAllRoles);
}

void WordPosSectionModel::refresh(const QList<int> &roles)
{
    // Relies on m_values having one entry per row, which setWord keeps by resetting whenever the
    // count changes.
    for (int row = 0; row < rowCount(); ++row) {
        QList<int> changed;
        for (int role : roles) {
            QVariant value = valueOf(*m_word->pl().at(row), role);
            QVariant &shown = m_values[row][role - ChipsRole];
            // QVariant compares by value, so a freshly built list or map equal to the cached one
            // counts as unchanged.
            if (value != shown) {
                shown = std::move(value);
                changed.append(role);
            }
        }
        // At most one dataChanged per row, naming only the roles that differed.
        if (!changed.isEmpty())
            Q_EMIT dataChanged(index(row), index(row), changed);
    }
}

void WordPosSectionModel::explanationChanged(const std::optional<QString> &text)
{
    // Every row's explanations are rebuilt and compared, so the text itself is not needed to find
    // the rows that changed.
    Q_UNUSED(text);
    // Only the explanations of that text read the changed flag, so only their rows differ.
    refresh({ExplanationsRole});
}

int WordPosSectionModel::rowCount(const QModelIndex &parent) const
{
    // No rows without a word, and a valid parent has no children in a flat list.
    return parent.isValid() || !m_word ? 0 : int(m_word->pl().size());
}

QString WordPosSectionModel::kindTag(const WordPos &pos)
{
    // An ungendered noun shows no tag rather than an empty one.
    if (pos.pos() == POS::NOUN || pos.pos() == POS::PROPN)
        return pos.genderString();
    return POSHelper::translationString(pos.pos());
}

// An absent explanation list gives an empty list. In each item, phrases come before sentences. For
// example, 3 phrases and 3 sentences collapsed show the 3 phrases and the first sentence, with
// collapsible true since 6 exceeds 4.
QVariantList WordPosSectionModel::explanations(const WordPos &pos) const
{
    QVariantList out;
    if (!pos.eList())
        return out;
    const QList<WordExpainItem> &items = *pos.eList();
    const TapableWordTextSpanBuilder explainBuilder;
    // German row text is highlighted against the word's w() text, or against an empty string when
    // there is no word.
    const HighlightTextSpanBuilder sentenceBuilder(m_word ? m_word->w() : QString());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const WordExpainItem &item = items.at(i);
        QList<PhraseSent> rows;
        if (item.phList())
            rows += *item.phList();
        if (item.sentList())
            rows += *item.sentList();
        // The lookup is keyed by the item's cn, so items sharing a Chinese text, or both lacking
        // one, expand and collapse together.
        const bool expanded = m_expanded && m_expanded(item.cn());
        const qsizetype shown = expanded ? rows.size() : std::min<qsizetype>(rows.size(), kCollapsedRowCount);
        QVariantList rowList;
        for (qsizetype r = 0; r < shown; ++r) {
            const PhraseSent &row = rows.at(r);
            rowList.append(QVariantMap{
                {QStringLiteral("de"), TextRuns::toVariantList(sentenceBuilder.build(row.de().value_or(QString())))},
                {QStringLiteral("cn"), row.cn().value_or(QString())}});
        }
        // An item without Chinese text shows "-", and its tapable runs are built from that "-" as
        // well.
        const QString text = item.cn().value_or(QStringLiteral("-"));
        // Numbers such as "1." and "2." appear only when there are two or more items, and a single
        // explanation gets an empty number.
        out.append(QVariantMap{
            {QStringLiteral("text"), text},
            {QStringLiteral("number"), items.size() > 1 ? QStringLiteral("%1.").arg(i + 1) : QString()},
            {QStringLiteral("runs"), TextRuns::toVariantList(explainBuilder.build(text))},
            {QStringLiteral("rows"), rowList},
            {QStringLiteral("collapsible"), rows.size() > kCollapsedRowCount},
            {QStringLiteral("expanded"), expanded}});
    }
    return out;
}

QVariant WordPosSectionModel::data(const QModelIndex &index, int role) const
{
    // Roles outside the enum range get an empty variant, which also keeps role minus ChipsRole
    // inside the cache array.
    if (!index.isValid() || index.row() >= m_values.size() || role < ChipsRole || role > ExplanationsRole)
        return {};
    return m_values.at(index.row()).at(role - ChipsRole);
}

QVariant WordPosSectionModel::valueOf(const WordPos &pos, int role) const
{
    switch (role) {
    case ChipsRole: {
        QVariantList chips;
        for (const WordPos::FormsChip &chip : pos.formsChips())
            chips.append(QVariantMap{{QStringLiteral("title"), chip.title}, {QStringLiteral("lex"), chip.lex}});
        return chips;
    }
    case KindTagRole:
        return kindTag(pos);
    case NoncountableRole:
        // An absent flag reads as countable.
        return pos.unz().value_or(false);
    case PluralRole:
        // Read from the word rather than the part of speech, so every row carries the same plural.
        return m_word->plform().value_or(QString());
    case PerfectHSRole:
        return pos.perfectHS().value_or(QString());
    case MarksRole:
        return pos.marks().value_or(QStringList());
    case ExplanationsRole:
        return explanations(pos);
    default:
        return {};
    }
}

QHash<int, QByteArray> WordPosSectionModel::roleNames() const
{
    return {{ChipsRole, "chips"},         {KindTagRole, "kindTag"}, {NoncountableRole, "noncountable"},
            {PluralRole, "plural"},       {PerfectHSRole, "perfectHS"}, {MarksRole, "marks"},
            {ExplanationsRole, "explanations"}};
}
