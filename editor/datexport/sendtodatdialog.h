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
                    WindowTextsSource texts, SaveSilently saveSilent, GameDatabase &database,
                    QWidget *parent = nullptr);
    // With texts read once, for callers whose texts cannot change.
    SendToDatDialog(EditorState &state, Settings &settings, DesktopServices &desktop,
                    const HeroWindowTexts &texts, SaveSilently saveSilent, GameDatabase &database,
                    QWidget *parent = nullptr)
        : SendToDatDialog(
              state, settings, desktop, [texts]() { return texts; }, std::move(saveSilent),
              database, parent)
    {
    }

    // The default power prefix: the voice code, the first two characters of
    // the voice box, trimmed of spaces.
    static QString defaultPrefix(const QString &voiceText);

private:
    void cmdFF_DAT_Click();
    void cmbDATPath_Change(const QString &text);
    void cmdOk_Click();
    void saveDatPath();

    EditorState &mState;
    Settings &mSettings;
    DesktopServices &mDesktop;
    WindowTextsSource mReadTexts;
    HeroWindowTexts mTexts; // as the dialog opened; read again after the save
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
