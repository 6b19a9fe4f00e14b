#pragma once

#include "datexportdialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace cw
{

// "Send Hero File To DAT": the DAT folder, the names and overrides of the
// records, and the send of the open hero.
class SendToDatDialog : public QDialog
{
    Q_OBJECT
public:
    SendToDatDialog(EditorState &state, Settings &settings, DesktopServices &desktop,
                    const HeroWindowTexts &texts, SaveSilently saveSilent, GameDatabase &database,
                    QWidget *parent = nullptr);

private:
    void cmdFF_DAT_Click();
    void cmbDATPath_Change(const QString &text);
    void cmdOk_Click();
    void saveDatPath();

    EditorState &mState;
    Settings &mSettings;
    DesktopServices &mDesktop;
    HeroWindowTexts mTexts;
    SaveSilently mSaveSilent;
    GameDatabase &mDatabase;

    QComboBox *mDatPath;
    QLineEdit *mHealth;
    QCheckBox *mPortrait;
    QLineEdit *mPickup;
    QComboBox *mTemplateClass;
    QLineEdit *mPowerPrefix;
    QLineEdit *mHeroName;
};

} // namespace cw
