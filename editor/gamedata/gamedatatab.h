#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStringListModel;

namespace cw
{

// One database of the Game Data window: its keys in a list, a filter box that
// narrows them as the user types (letter case ignored) and the count.
class GameDataTab : public QWidget
{
    Q_OBJECT
public:
    // `name` names the child widgets: txtFilter<name>, lst<name>, lblCount<name>.
    explicit GameDataTab(const QString &name, QWidget *parent = nullptr);

    // Shows the keys, sorted; an empty list and `error` when the file could
    // not be listed.
    void setKeys(const QList<QByteArray> &keys, const QString &error = QString());
    const QList<QByteArray> &keys() const { return mKeys; }

    // The key of the selected row, null when none.
    QByteArray selectedKey() const;
    // Selects the row of `key` when it is shown; false otherwise.
    bool selectKey(const QByteArray &key);

signals:
    void keySelected(const QByteArray &key);

private:
    void updateCount();

    QList<QByteArray> mKeys;
    QString mError;
    QLineEdit *mFilter;
    QListView *mList;
    QLabel *mCount;
    QStringListModel *mModel;
    QSortFilterProxyModel *mProxy;
};

} // namespace cw
