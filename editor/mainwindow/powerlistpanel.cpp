/*
 * Keeps the main window's power list, its icon labels and its buttons in step with the open hero's
 * power slots, list position p standing for slot p + 1. refresh builds entries and icons from the
 * record through the powerlist helpers. Remove, Up and Down change the record first and then
 * mirror that change in the list. Each of these ends by updating the buttons, and a change the
 * user makes from the list emits powersChanged.
 */
#include "powerlistpanel.h"

#include "builtinresources.h"
#include "desktopservices.h"
#include "editorstate.h"
#include "mainwindowui.h"
#include "powerlist.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace cw
{

PowerListPanel::PowerListPanel(EditorState &state, DesktopServices &desktop, MainWindowUi &ui,
                               QObject *parent)
    : QObject(parent), mState(state), mDesktop(desktop), mUi(ui)
{
    connect(mUi.cmdRemove, &QPushButton::clicked, this, &PowerListPanel::cmdRemove_Click);
    connect(mUi.cmdUp, &QPushButton::clicked, this, &PowerListPanel::cmdUp_Click);
    connect(mUi.cmdDown, &QPushButton::clicked, this, &PowerListPanel::cmdDown_Click);
}

void PowerListPanel::clear()
{
    // Goes from the last entry down so that takeItem never shifts the positions still to be
    // visited; only positions that held an entry get the BLANK icon.
    for (int p = mUi.lstPowers->count() - 1; p >= 0; --p) {
        delete mUi.lstPowers->takeItem(p);
        setPowerIcon(p, QStringLiteral("BLANK"));
    }
}

void PowerListPanel::refresh(Mode mode)
{
    // An empty icon name in rows leaves that picture as it was, so Edit mode repaints only the
    // pictures that rowsFromRecord names.
    const powerlist::Rows rows = powerlist::rowsFromRecord(mState.hero);
    for (int p = 0; p < PowerSlotCount; ++p) {
        if (!rows.icons[p].isEmpty())
            setPowerIcon(p, rows.icons[p]);
    }
    // Add mode appends items after any already in the list, each row given the height stored in
    // the list's rowHeight property.
    if (mode == Mode::Add) {
        for (const QString &entry : rows.entries) {
            auto *item = new QListWidgetItem(entry, mUi.lstPowers);
            item->setSizeHint(QSize(0, mUi.lstPowers->property("rowHeight").toInt()));
        }
    }
    updatePowerButtons();
}

void PowerListPanel::syncRemovedPowers()
{
    // The list does not shrink inside this loop, so positions stay stable; trailing empty entries
    // are dropped only after it.
    for (int p = 0; p < powerCount(); ++p) {
        if (!powerlist::isEmptyEntry(powerText(p)) && !mState.hero.slotInUse(p + 1)) {
            setPowerText(p, powerlist::emptyEntry());
            setPowerIcon(p, QStringLiteral("BLANK"));
        }
    }
    dropTrailingEmpty();
    updatePowerButtons();
}

void PowerListPanel::cmdRemove_Click()
{
    const int p = selectedPower();
    if (p >= 0 && powerlist::isEmptyEntry(powerText(p))) {
        mDesktop.message(QStringLiteral("Capework"), QStringLiteral("Empty Power"));
        return;
    }
    if (p < 0) {
        mDesktop.message(QStringLiteral("Capework"), QStringLiteral("No power selected"));
        return;
    }
    // Nothing changes unless the user answers Yes, and No is the default button.
    const auto answer =
        mDesktop.message(QStringLiteral("Capework"),
                         QStringLiteral("Are you sure you want remove ") + powerText(p).toUpper() +
                             QStringLiteral(" from list?"),
                         DesktopServices::Icon::Question, DesktopServices::Buttons::YesNo,
                         DesktopServices::Answer::No);
    if (answer != DesktopServices::Answer::Yes)
        return;
    // The entry is blanked rather than deleted so that the positions after it keep matching their
    // slots; only trailing empty entries are then dropped.
    setPowerText(p, powerlist::emptyEntry());
    setPowerIcon(p, QStringLiteral("BLANK"));
    powerlist::clearSlotName(mState.hero, p + 1);
    dropTrailingEmpty();
    updatePowerButtons();
    emit powersChanged();
}

void PowerListPanel::cmdUp_Click()
{
    const int p = selectedPower();
    if (p > 0) {
        // Position p is slot p + 1, so moving position p up swaps slots p and p + 1: with p = 2,
        // slots 2 and 3 trade places, as do list positions 1 and 2.
        powerlist::swapSlots(mState.hero, p, p + 1);
        swapEntries(p - 1, p);
        mUi.lstPowers->setCurrentRow(p - 1);
    }
    // Runs even when nothing moved; Edit mode only repaints icons from the swapped slots and
    // updates the buttons.
    refresh(Mode::Edit);
    // Told once the icons follow, so that an undo step holds them too.
    if (p > 0)
        emit powersChanged();
}

void PowerListPanel::cmdDown_Click()
{
    const int p = selectedPower();
    const int n = powerCount();
    // The last entry cannot move down: with n = 4 and p = 3, moved is false.
    const bool moved = p >= 0 && p < n - 1;
    if (moved) {
        powerlist::swapSlots(mState.hero, p + 1, p + 2);
        swapEntries(p, p + 1);
        mUi.lstPowers->setCurrentRow(p + 1);
    }
    refresh(Mode::Edit);
    // Moving an "<empty>" entry to the end makes it trailing, so it is dropped here and the
    // buttons are recomputed for the shorter list.
    dropTrailingEmpty();
    updatePowerButtons();
    if (moved)
        emit powersChanged();
}

void PowerListPanel::dropTrailingEmpty()
{
    QListWidget *list = mUi.lstPowers;
    bool dropped = false;
    while (list->count() > 0 && powerlist::isEmptyEntry(list->item(list->count() - 1)->text())) {
        delete list->takeItem(list->count() - 1);
        dropped = true;
    }
    // After a drop the last remaining row is made current, so the list keeps a current row.
    if (dropped && list->count() > 0)
        list->setCurrentRow(list->count() - 1);
}

void PowerListPanel::swapEntries(int a, int b)
{
    const QString textA = powerText(a);
    setPowerText(a, powerText(b));
    setPowerText(b, textA);
}

QString PowerListPanel::heroTypeText() const
{
    return mUi.txtHeroType->text();
}

int PowerListPanel::powerCount() const
{
    return mUi.lstPowers->count();
}

int PowerListPanel::selectedPower() const
{
    QListWidgetItem *item = mUi.lstPowers->currentItem();
    // A current item that is not selected counts as no selection and gives -1.
    return item && item->isSelected() ? mUi.lstPowers->row(item) : -1;
}

QString PowerListPanel::powerText(int position) const
{
    QListWidgetItem *item = mUi.lstPowers->item(position);
    return item ? item->text() : QString();
}

void PowerListPanel::appendPower(const QString &text, const QString &iconName)
{
    auto *item = new QListWidgetItem(text, mUi.lstPowers);
    item->setSizeHint(QSize(0, mUi.lstPowers->property("rowHeight").toInt()));
    // The new item sits at the last position, so its icon goes to count() - 1.
    setPowerIcon(mUi.lstPowers->count() - 1, iconName);
    mUi.lstPowers->setCurrentItem(item);
}

void PowerListPanel::setPowerText(int position, const QString &text)
{
    if (QListWidgetItem *item = mUi.lstPowers->item(position))
        item->setText(text);
}

void PowerListPanel::setPowerIcon(int position, const QString &iconName)
{
    // Out-of-range positions and empty names are ignored; an empty name is how rowsFromRecord
    // leaves a picture unchanged.
    if (position < 0 || position >= mUi.imgPower.size() || iconName.isEmpty())
        return;
    const QString name = iconName.toUpper();
    QLabel *icon = mUi.imgPower.at(position);
    icon->setPixmap(QPixmap(bitmapResource(name)));
    // The upper-cased name is also kept on the label's bitmap property, beside the picture.
    icon->setProperty("bitmap", name);
}

void PowerListPanel::updatePowerButtons()
{
    const int n = powerCount();
    for (QPushButton *b : {mUi.cmdEdit, mUi.cmdRemove, mUi.cmdUp, mUi.cmdDown})
        b->setEnabled(n > 0);
    // New is offered only while the list holds fewer entries than there are slots.
    mUi.cmdNew->setEnabled(n < PowerSlotCount);
    mUi.mnuAddNewPower->setEnabled(n < PowerSlotCount);
}

QStringList PowerListPanel::entries() const
{
    QStringList texts;
    for (int p = 0; p < powerCount(); ++p)
        texts << powerText(p);
    return texts;
}

} // namespace cw
