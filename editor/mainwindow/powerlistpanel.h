#pragma once

#include "powerlisthost.h"

#include <QObject>

namespace cw
{

class DesktopServices;
struct EditorState;
struct MainWindowUi;

// The power list of the main window: `lstPowers`, the ten `imgPower` icons and
// the New, Edit, Remove, Up and Down buttons, kept in step with the ten power
// slots of the open hero (list position p is slot p + 1).
class PowerListPanel : public QObject, public PowerListHost
{
    Q_OBJECT
public:
    PowerListPanel(EditorState &state, DesktopServices &desktop, MainWindowUi &ui,
                   QObject *parent = nullptr);

    // Empties the list, from the last entry to the first, each icon "BLANK".
    void clear();
    // Rebuilds the list from the slots ("add") or only sets the icons ("edit").
    enum class Mode { Add, Edit };
    void refresh(Mode mode);
    // After a game conversion: entries whose slot lost its power become
    // "<empty>" with a "BLANK" icon, trailing "<empty>" entries are dropped.
    void syncRemovedPowers();

    void cmdRemove_Click();
    void cmdUp_Click();
    void cmdDown_Click();

    // PowerListHost
    QString heroTypeText() const override;
    int powerCount() const override;
    int selectedPower() const override;
    QString powerText(int position) const override;
    void appendPower(const QString &text, const QString &iconName) override;
    void setPowerText(int position, const QString &text) override;
    void setPowerIcon(int position, const QString &iconName) override;
    void updatePowerButtons() override;

    // The entry texts, "<empty>" included.
    QStringList entries() const;

signals:
    // The hero's powers were changed from the list (Remove, Up, Down).
    void powersChanged();

private:
    void dropTrailingEmpty();
    void swapEntries(int a, int b);

    EditorState &mState;
    DesktopServices &mDesktop;
    MainWindowUi &mUi;
};

} // namespace cw
