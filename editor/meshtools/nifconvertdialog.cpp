/*
 * Builds the NIF Convert form: two path fields filled by file pickers, a lighting checkbox, and OK
 * and Cancel. Only OK does work. It creates a NifConverter whose runner shows each external
 * program in a wait dialog, and hands it the field texts and the program folder. On failure the
 * converter's error is shown and the dialog stays open for corrections. On success the done text
 * is shown, then the dialog is accepted.
 */
#include "nifconvertdialog.h"

#include "desktopservices.h"
#include "nifconverter.h"
#include "programwaitdialog.h"
#include "settings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cw
{

namespace
{

// Creates a button with an object name; the parent widget owns it.
QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

NifConvertDialog::NifConvertDialog(const Settings &settings, DesktopServices &desktop,
                                   const QString &programFolder, QWidget *parent)
    : QDialog(parent), mSettings(settings), mDesktop(desktop), mProgramFolder(programFolder),
      mNif(new QLineEdit(this)), mKeyframes(new QLineEdit(this)),
      mLighting(new QCheckBox(QStringLiteral("Brighten Lighting Values? (script by Pellow)"), this))
{
    setObjectName(QStringLiteral("nifconvert"));
    setWindowTitle(QStringLiteral("NIF Convert"));
    mNif->setObjectName(QStringLiteral("txtNIFsource"));
    mNif->setMinimumWidth(360);
    mKeyframes->setObjectName(QStringLiteral("txtKFsource"));
    mLighting->setObjectName(QStringLiteral("chkLighting"));
    auto *note =
        new QLabel(QStringLiteral("original files are renamed with a \"ff-\" prefix"), this);
    note->setObjectName(QStringLiteral("Label1"));
    QPushButton *nifButton = button("cmdNIFSource", QStringLiteral("NIF To Convert ..."), this);
    QPushButton *kfButton = button("cmdKFSource", QStringLiteral("Keyframes To Convert .."), this);
    QPushButton *ok = button("cmdOK", QStringLiteral("&OK"), this);
    QPushButton *cancel = button("cmdCancel", QStringLiteral("&Cancel"), this);
    // Enter in either field triggers OK and so runs convert().
    ok->setDefault(true);

    // Row 0 is the NIF picker, row 1 the keyframe picker, row 2 the checkbox, row 3 the note and
    // row 4 the right-aligned OK and Cancel.
    auto *grid = new QGridLayout(this);
    grid->addWidget(nifButton, 0, 0);
    grid->addWidget(mNif, 0, 1);
    grid->addWidget(kfButton, 1, 0);
    grid->addWidget(mKeyframes, 1, 1);
    grid->addWidget(mLighting, 2, 0, 1, 2);
    grid->addWidget(note, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(nifButton, &QPushButton::clicked, this, &NifConvertDialog::chooseNif);
    connect(kfButton, &QPushButton::clicked, this, &NifConvertDialog::chooseKeyframes);
    connect(ok, &QPushButton::clicked, this, &NifConvertDialog::convert);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NifConvertDialog::chooseNif()
{
    // The picker starts in the nifConvert folder from the settings, and its result replaces the
    // field text.
    mNif->setText(
        mDesktop.openFile(QStringLiteral("Select NIF to convert"), mSettings.nifConvert,
                          {QStringLiteral("NIF Files (*.nif)"), QStringLiteral("*.NIF")}));
}

void NifConvertDialog::chooseKeyframes()
{
    // Starts in the folder of the chosen NIF: "C:\m\hero.nif" gives "C:\m". A field without a
    // separator gives an empty start folder.
    mKeyframes->setText(mDesktop.openFile(
        QStringLiteral("Select Keyframes to convert"), NifConverter::folderOf(mNif->text()),
        {QStringLiteral("Keyframe Files (*.kf)"), QStringLiteral("*.KF")}));
}

void NifConvertDialog::convert()
{
    // The wait label names the converter program itself: for a command whose program file is
    // "wine", the label uses the file name of its first argument instead.
    NifConverter converter([this](const ExternalCommand &command) {
        // Under wine the program to name is the first argument.
        const bool viaWine = QFileInfo(command.program).fileName() == QLatin1String("wine") &&
                             !command.arguments.isEmpty();
        const QString shown =
            QFileInfo(viaWine ? command.arguments.first() : command.program).fileName();
        return runWithWaitDialog(command, QStringLiteral("Running %1 ...").arg(shown), this);
    });
    // Field texts go in untrimmed; convert() trims them itself.
    const bool ok = converter.convert(
        {mNif->text(), mKeyframes->text(), mLighting->isChecked(), mProgramFolder, findWine()});
    // Returning here keeps the dialog open with its fields as they were.
    if (!ok) {
        mDesktop.message(QStringLiteral("Capework"), converter.errorString(),
                         DesktopServices::Icon::Warning);
        return;
    }
    // The success message is shown before the dialog closes.
    mDesktop.message(QStringLiteral("Capework"), converter.doneText());
    accept();
}

} // namespace cw
