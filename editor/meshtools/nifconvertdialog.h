#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace cw
{

class DesktopServices;
struct Settings;

// "NIF Convert" (`nifconvert`): picks a NIF file and an optional keyframe
// file and converts them with the external converter, the sources kept under
// "ff_" backup names; can then brighten the converted NIF's lighting.
class NifConvertDialog : public QDialog
{
    Q_OBJECT
public:
    NifConvertDialog(const Settings &settings, DesktopServices &desktop,
                     const QString &programFolder, QWidget *parent = nullptr);

private:
    void chooseNif();
    void chooseKeyframes();
    void convert();

    const Settings &mSettings;
    DesktopServices &mDesktop;
    QString mProgramFolder;
    QLineEdit *mNif;
    QLineEdit *mKeyframes;
    QCheckBox *mLighting;
};

} // namespace cw
