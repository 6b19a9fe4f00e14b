#pragma once

#include "herotype.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace cw
{

class BatchConverter;
class DesktopServices;
struct Settings;

// "Batch Convert Hero Files": converts the hero files of a source folder (the
// selected ones or all) into hero files for one game in a destination folder.
// The open hero is not touched. Remembers both folders in the settings file
// ("HeroPath", "BatchDestination").
class BatchConvertDialog : public QDialog
{
    Q_OBJECT
public:
    BatchConvertDialog(const Settings &settings, DesktopServices &desktop,
                       QWidget *parent = nullptr);

private:
    void sourceChanged();
    void destinationChanged();
    void chooseSource();
    void chooseDestination();
    void switchHeroType();
    void convert();
    // The final message, with what the conversion changed per file (inline
    // when short, else in a file offered to open).
    void showSummary(const BatchConverter &batch, HeroType target);

    const Settings &mSettings;
    DesktopServices &mDesktop;
    QString mSourceFolder;
    QString mDestinationFolder;
    QComboBox *mSource;
    QComboBox *mDestination;
    QListWidget *mSourceList;
    QListWidget *mDestinationList;
    QCheckBox *mSelected;
    QCheckBox *mAll;
    QLineEdit *mHeroType;
};

// Opens the dialog modally.
void openBatchConvert(const Settings &settings, DesktopServices &desktop, QWidget *parent);

} // namespace cw
