/*
 * Modal dialog with three buttons that asks which game a new hero is for. Each game button calls
 * pick, which stores the choice, sets dialogResult to "changed" and accepts; Cancel only rejects.
 * choose clears both values before exec, so a cancelled run returns an empty optional and an empty
 * dialogResult, even when the dialog is run again.
 */
#include "newherodialog.h"

#include "editorstate.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace cw
{

NewHeroDialog::NewHeroDialog(EditorState &state, QWidget *parent) : QDialog(parent), mState(state)
{
    setObjectName(QStringLiteral("newhero"));
    setWindowTitle(QStringLiteral("New Hero"));
    setModal(true);
    auto *layout = new QHBoxLayout(this);
    auto *ff = new QPushButton(QStringLiteral("Create FF Hero"), this);
    ff->setObjectName(QStringLiteral("cmdFF"));
    auto *v3r = new QPushButton(QStringLiteral("Create FFv3R Hero"), this);
    v3r->setObjectName(QStringLiteral("cmdFFv3R"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(ff);
    layout->addWidget(v3r);
    layout->addWidget(cancel);
    // Fixes the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // Makes Enter pick the FF hero.
    ff->setDefault(true);
    connect(ff, &QPushButton::clicked, this, [this]() { pick(HeroType::FF); });
    connect(v3r, &QPushButton::clicked, this, [this]() { pick(HeroType::FFv3R); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<HeroType> NewHeroDialog::choose()
{
    mState.dialogResult.clear();
    mChoice.reset();
    exec();
    return mChoice;
}

void NewHeroDialog::pick(HeroType type)
{
    mChoice = type;
    mState.dialogResult = QStringLiteral("changed");
    accept();
}

} // namespace cw
