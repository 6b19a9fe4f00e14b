/*
 * Builds the modal confirmation shown before a hero is saved for the other game. A heading names
 * the hero and the target game. Below it is a read-only list of the changes, followed by Convert
 * and Cancel buttons. confirm runs the dialog and reports whether Convert was chosen.
 */
#include "conversionpreviewdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

ConversionPreviewDialog::ConversionPreviewDialog(const QString &heroName, HeroType target,
                                                 const QStringList &changes, QWidget *parent)
    : QDialog(parent)
{
    // The game's display text comes from heroTypeText and is used in both the title and the
    // heading.
    const QString game = heroTypeText(target);
    setObjectName(QStringLiteral("conversionpreview"));
    setWindowTitle(QStringLiteral("Convert Hero for %1").arg(game));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // With no changes, the heading says only the target game changes and no list is built.
    auto *intro = new QLabel(
        changes.isEmpty()
            ? QStringLiteral("Saving %1 for %2 changes only the game the file is made for.")
                  .arg(heroName, game)
            : QStringLiteral("Saving %1 for %2 changes the hero as follows:").arg(heroName, game),
        this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    if (!changes.isEmpty()) {
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lstChanges"));
        list->addItems(changes);
        // The list is for reading only; NoSelection keeps rows from looking like choices.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * 70);
        // Stretch factor 1 gives the list all extra height when the dialog grows, and its minimum
        // width is about 70 average characters.
        layout->addWidget(list, 1);
    }

    auto *buttons = new QDialogButtonBox(this);
    auto *convert = buttons->addButton(QStringLiteral("&Convert"), QDialogButtonBox::AcceptRole);
    convert->setObjectName(QStringLiteral("cmdConvert"));
    // As the default button, Convert is pressed by Enter; Escape still goes to reject.
    convert->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool ConversionPreviewDialog::confirm()
{
    // exec blocks in its own event loop until the dialog closes; closing the window counts as not
    // accepted.
    return exec() == QDialog::Accepted;
}

} // namespace cw
