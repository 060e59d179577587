#pragma once

#include "common/ui_utils/row_list_model.h"
#include "models/word.h"

#include <QtQml/qqmlregistration.h>

// The rows of the home page's lookup history, in record order.
class HomeLookupHistoryModel : public RowListModel<WordPtr>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeViewModel")
public:
    enum Role { WordRole = Qt::UserRole + 1, HeadwordRole, PosAbbrRole, CnRole };
    Q_ENUM(Role)

    // The tags follow a language switch.
    explicit HomeLookupHistoryModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setWords(QList<WordPtr> words);
};
