/*
 * Shows the keys of one database in a filterable list. setKeys stores the keys sorted and gives
 * the model their display text through fromAnsi; the proxy filters that text. A row becomes a key
 * again through toAnsi and is sent with keySelected. The count label shows the error instead
 * whenever setKeys was given one.
 */
#include "gamedatatab.h"

#include "textcodec.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace cw
{

GameDataTab::GameDataTab(const QString &name, QWidget *parent)
    : QWidget(parent), mFilter(new QLineEdit), mList(new QListView), mCount(new QLabel),
      mModel(new QStringListModel(this)), mProxy(new QSortFilterProxyModel(this))
{
    mFilter->setObjectName(QStringLiteral("txtFilter") + name);
    mFilter->setPlaceholderText(QStringLiteral("Filter keys"));
    mFilter->setClearButtonEnabled(true);
    mList->setObjectName(QStringLiteral("lst") + name);
    mList->setUniformItemSizes(true);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mCount->setObjectName(QStringLiteral("lblCount") + name);
    mCount->setWordWrap(true);

    mProxy->setSourceModel(mModel);
    // A fixed-string filter: characters such as * or ? match only themselves.
    mProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    mList->setModel(mProxy);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mFilter);
    layout->addWidget(mList, 1);
    layout->addWidget(mCount);

    connect(mFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        mProxy->setFilterFixedString(text);
        updateCount();
    });
    // Fires for mouse and keyboard moves alike; an invalid index sends nothing.
    connect(mList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    emit keySelected(toAnsi(current.data().toString()));
            });
}

void GameDataTab::setKeys(const QList<QByteArray> &keys, const QString &error)
{
    mKeys = keys;
    // Sorted as raw bytes, so the list follows the byte order of the keys, not the order of their
    // display text.
    std::sort(mKeys.begin(), mKeys.end());
    mError = error;
    QStringList texts;
    texts.reserve(mKeys.size());
    for (const QByteArray &key : mKeys)
        texts << fromAnsi(key);
    mModel->setStringList(texts);
    updateCount();
}

QByteArray GameDataTab::selectedKey() const
{
    const QModelIndex current = mList->currentIndex();
    // The key is rebuilt from the row's text, not looked up in mKeys.
    return current.isValid() ? toAnsi(current.data().toString()) : QByteArray();
}

bool GameDataTab::selectKey(const QByteArray &key)
{
    // Searches the proxy, so a key the filter hides is not found and false is returned; at most
    // one match is taken.
    const QModelIndexList found =
        mProxy->match(mProxy->index(0, 0), Qt::DisplayRole, fromAnsi(key), 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    mList->setCurrentIndex(found.first());
    return true;
}

void GameDataTab::updateCount()
{
    if (!mError.isEmpty()) {
        mCount->setText(mError);
        return;
    }
    // Shows "120 keys" when nothing is filtered out, otherwise "3 of 120 keys".
    const int total = mModel->rowCount();
    const int shown = mProxy->rowCount();
    mCount->setText(shown == total ? QStringLiteral("%1 keys").arg(total)
                                   : QStringLiteral("%1 of %2 keys").arg(shown).arg(total));
}

} // namespace cw
