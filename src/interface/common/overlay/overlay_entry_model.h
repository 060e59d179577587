#pragma once
// The visible entries of one kind (toasts, loading overlays, popups) as a list model, so that the
// drawing keeps its delegates while other entries come and go.
#include <QAbstractListModel>
#include <QVariantMap>

class OverlayEntryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { EntryIdRole = Qt::UserRole + 1, EntryRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(int id, QVariantMap entry);
    bool remove(int id);
    void clear();
    bool contains(int id) const { return indexOf(id) >= 0; }
    QList<int> ids() const;
    QVariantMap entry(int id) const;

Q_SIGNALS:
    void countChanged();

private:
    int indexOf(int id) const;
    QList<std::pair<int, QVariantMap>> m_rows;
};
