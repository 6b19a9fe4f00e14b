#include "saveasdialog.h"

#include "desktopservices.h"
#include "editorstate.h"
#include "heroform.h"
#include "textcodec.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

SaveAsDialog::SaveAsDialog(EditorState &state, DesktopServices &desktop, QWidget *parent)
    : QDialog(parent), mState(state), mDesktop(desktop)
{
    setObjectName(QStringLiteral("saveas"));
    setWindowTitle(QStringLiteral("Save Hero File As"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    mFolder = HeroFolderBox::create(this, mDesktop);
    mHeroPath = mFolder.box;
    grid->addWidget(mFolder.browse, 0, 0);
    grid->addWidget(mHeroPath, 0, 1, 1, 2);

    auto *nameLabel = new QLabel(QStringLiteral("Hero Name"), this);
    nameLabel->setObjectName(QStringLiteral("Label13"));
    mHeroName = new QLineEdit(this);
    mHeroName->setObjectName(QStringLiteral("txtHeroName"));
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(mHeroName, 1, 1, 1, 2);

    auto *typeLabel = new QLabel(QStringLiteral(" Type"), this);
    typeLabel->setObjectName(QStringLiteral("Label3"));
    mHeroType = new QLineEdit(this);
    mHeroType->setObjectName(QStringLiteral("txtHeroType"));
    mHeroType->setReadOnly(true); // switched by the "..." button
    auto *switchType = new QPushButton(QStringLiteral("..."), this);
    switchType->setObjectName(QStringLiteral("cmdHeroType"));
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(mHeroType, 2, 1);
    grid->addWidget(switchType, 2, 2);
    layout->addLayout(grid);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    // The dialog grows in width only: its rows keep their height.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    connect(switchType, &QPushButton::clicked, this, [this]() {
        mHeroType->setText(mHeroType->text() == QLatin1String("FFv3R") ? QStringLiteral("FF")
                                                                       : QStringLiteral("FFv3R"));
    });
    connect(ok, &QPushButton::clicked, this, &SaveAsDialog::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<SaveAsDialog::Result> SaveAsDialog::choose(const QString &heroName,
                                                         const QString &heroTypeText)
{
    mState.dialogResult.clear();
    mResult.reset();
    mHeroName->setText(heroName);
    mHeroType->setText(heroTypeText);
    mFolder.start(mState.settings);
    exec();
    return mResult;
}

void SaveAsDialog::cmdOk_Click()
{
    // The name up to its first ".", as long as the hero name box takes it and
    // without spaces at its end, so that the file and the hero keep the same
    // name and the next Save needs no dialog.
    const QString name = trimSpaces(
        trimSpaces(mHeroName->text()).section(QLatin1Char('.'), 0, 0).left(HeroForm::NameLength));
    if (name.isEmpty()) {
        // A file needs a name: keep the dialog open rather than write ".hero".
        mDesktop.message(QStringLiteral("Capework"), QStringLiteral("Hero name is missing"));
        mHeroName->setFocus();
        return;
    }
    // The file is named after the hero: a character no file name can hold on
    // Windows (or a control character) is named before anything is tried.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c)) {
            mDesktop.message(QStringLiteral("Capework"),
                             QStringLiteral("The hero name \"%1\" cannot name a file: a file name "
                                            "cannot hold %2. Please choose another name.")
                                 .arg(name, c.unicode() < 32 ? QStringLiteral("control characters")
                                                             : QStringLiteral("\"%1\"").arg(c)),
                             DesktopServices::Icon::Warning);
            mHeroName->setFocus();
            return;
        }
    }
    if (trimSpaces(mHeroPath->currentText()).isEmpty()) {
        mDesktop.message(QStringLiteral("Capework"),
                         QStringLiteral("Hero Files Folder is missing"));
        mHeroPath->setFocus();
        return;
    }
    mResult = Result{mHeroPath->currentText(), name, heroTypeFromText(mHeroType->text())};
    mState.dialogResult = QStringLiteral("ok");
    accept();
}

} // namespace cw
