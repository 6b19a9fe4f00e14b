#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// What the editor logic needs of a power editor window. Controls are named by
// their object names ("txtPowerName", "cmbDamageType", "chkUpKnockback", ...).
// The Qt dialogs implement it over real widgets; tests use an in-memory view.
//
// A request for a control the window lacks, or a position a list does not
// have, is ignored: filling goes on with the next step.
class PowerView
{
public:
    virtual ~PowerView() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;

    // Text of a text box, a label or a check box caption.
    virtual QString text(const QString &control) const = 0;
    virtual void setText(const QString &control, const QString &text) = 0;

    // Drop-down lists. select(-1) clears the selection; a position past the
    // end leaves the selection as it was. selected() is -1 without selection.
    virtual QStringList items(const QString &list) const = 0;
    virtual void setItems(const QString &list, const QStringList &items) = 0;
    virtual int selected(const QString &list) const = 0;
    virtual void select(const QString &list, int position) = 0;

    virtual bool isChecked(const QString &box) const = 0;
    virtual void setChecked(const QString &box, bool checked) = 0;

    // Shown as part of the dialog (not hidden by the editor).
    virtual bool isShown(const QString &control) const = 0;
    virtual void setShown(const QString &control, bool shown) = 0;

    // Puts the picture of the source picture control into `picture`.
    virtual void copyPicture(const QString &picture, const QString &source) = 0;

    virtual void focus(const QString &control) = 0;
    // A message titled "Capework" with a stop icon.
    virtual void showStopMessage(const QString &text) = 0;
    virtual void close() = 0;

    QString selectedText(const QString &list) const
    {
        const int position = selected(list);
        const QStringList entries = items(list);
        return position >= 0 && position < entries.size() ? entries.at(position) : QString();
    }
};

} // namespace cw
