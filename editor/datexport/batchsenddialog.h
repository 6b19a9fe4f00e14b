#pragma once

#include "datexportdialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace cw
{

// "Batch Send Hero Files To DAT": every hero file of a folder into the
// databases of a DAT folder, with a progress dialog that can stop between files.
class BatchSendDialog : public QDialog
{
    Q_OBJECT
public:
    BatchSendDialog(Settings &settings, DesktopServices &desktop, const QStringList &aiClassItems,
                    GameDatabase &database, QWidget *parent = nullptr);

private:
    void chooseFolder(QComboBox *box, const char *title);
    void btnOk_Click();

    Settings &mSettings;
    DesktopServices &mDesktop;
    GameDatabase &mDatabase;

    QComboBox *mDatPath;
    QComboBox *mHeroPath;
    QComboBox *mAi;
    QComboBox *mTemplateClass;
    QLineEdit *mPrefixCount;
    QLineEdit *mScary;
    QLineEdit *mHealth;
    QCheckBox *mPortrait;
    QLineEdit *mPickup;
};

} // namespace cw
