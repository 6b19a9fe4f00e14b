#pragma once

#include "powerview.h"

class QDialog;
class QWidget;

namespace cw
{

class DesktopServices;

// The PowerView of a real dialog: controls are found by object name. Programmatic
// changes do not emit the widgets' signals, so the dialog's reactions to user
// changes run only for the user (the logic runs its own reactions).
class WidgetPowerView : public PowerView
{
public:
    WidgetPowerView(QDialog &dialog, DesktopServices &desktop);

    QString caption() const override;
    void setCaption(const QString &caption) override;
    QString text(const QString &control) const override;
    void setText(const QString &control, const QString &text) override;
    QStringList items(const QString &list) const override;
    void setItems(const QString &list, const QStringList &items) override;
    int selected(const QString &list) const override;
    void select(const QString &list, int position) override;
    bool isChecked(const QString &box) const override;
    void setChecked(const QString &box, bool checked) override;
    bool isShown(const QString &control) const override;
    void setShown(const QString &control, bool shown) override;
    void copyPicture(const QString &picture, const QString &source) override;
    void focus(const QString &control) override;
    void showStopMessage(const QString &text) override;
    void close() override;

private:
    QWidget *find(const QString &name) const;

    QDialog &mDialog;
    DesktopServices &mDesktop;
};

} // namespace cw
