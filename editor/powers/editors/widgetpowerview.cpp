/*
 * Implements PowerView on a QDialog by finding each control by object name and acting on it
 * according to its widget class. A name with no widget, or a widget of another class, makes a
 * setter do nothing and a getter return an empty text, an empty list, -1 or false. List refills
 * and selections block the combo box's signals, so only user changes reach the dialog's handlers.
 * Messages go through DesktopServices, and closing accepts the dialog.
 */
#include "widgetpowerview.h"

#include "desktopservices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace cw
{

WidgetPowerView::WidgetPowerView(QDialog &dialog, DesktopServices &desktop)
    : mDialog(dialog), mDesktop(desktop)
{
}

QWidget *WidgetPowerView::find(const QString &name) const
{
    // findChild searches all descendants, so controls inside nested layouts or group boxes are
    // found as well.
    return mDialog.findChild<QWidget *>(name);
}

QString WidgetPowerView::caption() const
{
    return mDialog.windowTitle();
}

void WidgetPowerView::setCaption(const QString &caption)
{
    mDialog.setWindowTitle(caption);
}

QString WidgetPowerView::text(const QString &control) const
{
    QWidget *widget = find(control);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QString();
}

void WidgetPowerView::setText(const QString &control, const QString &text)
{
    QWidget *widget = find(control);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
}

QStringList WidgetPowerView::items(const QString &list) const
{
    QStringList entries;
    if (auto *combo = qobject_cast<QComboBox *>(find(list))) {
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    }
    return entries;
}

void WidgetPowerView::setItems(const QString &list, const QStringList &items)
{
    if (auto *combo = qobject_cast<QComboBox *>(find(list))) {
        const QSignalBlocker blocker(combo);
        // Signals stay blocked for the whole refill, and index -1 leaves no entry chosen, so the
        // caller has to select one afterwards.
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
    }
}

int WidgetPowerView::selected(const QString &list) const
{
    auto *combo = qobject_cast<QComboBox *>(find(list));
    return combo ? combo->currentIndex() : -1;
}

void WidgetPowerView::select(const QString &list, int position)
{
    auto *combo = qobject_cast<QComboBox *>(find(list));
    // -1 is accepted and clears the choice; any other position outside the list leaves it as it
    // was.
    if (!combo || position < -1 || position >= combo->count())
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(position);
}

bool WidgetPowerView::isChecked(const QString &box) const
{
    auto *check = qobject_cast<QCheckBox *>(find(box));
    return check && check->isChecked();
}

void WidgetPowerView::setChecked(const QString &box, bool checked)
{
    if (auto *check = qobject_cast<QCheckBox *>(find(box)))
        check->setChecked(checked);
}

bool WidgetPowerView::isShown(const QString &control) const
{
    QWidget *widget = find(control);
    // isHidden reads the widget's own flag, so a control counts as shown even before the dialog
    // itself is visible.
    return widget && !widget->isHidden();
}

void WidgetPowerView::setShown(const QString &control, bool shown)
{
    if (QWidget *widget = find(control))
        widget->setHidden(!shown);
}

void WidgetPowerView::copyPicture(const QString &picture, const QString &source)
{
    auto *target = qobject_cast<QLabel *>(find(picture));
    auto *from = qobject_cast<QLabel *>(find(source));
    if (!target || !from)
        return;
    // The property records the name of the source picture now shown.
    target->setPixmap(from->pixmap());
    target->setProperty("pictureSource", source);
}

void WidgetPowerView::focus(const QString &control)
{
    if (QWidget *widget = find(control))
        widget->setFocus();
}

void WidgetPowerView::showStopMessage(const QString &text)
{
    mDesktop.message(QStringLiteral("Capework"), text, DesktopServices::Icon::Critical);
}

void WidgetPowerView::close()
{
    // accept() closes the dialog with the Accepted result.
    mDialog.accept();
}

} // namespace cw
