#include "newpowerdialog.h"

#include "dialogbuttons.h"
#include "newpowerchoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

NewPowerDialog::NewPowerDialog(const QString &heroType, QWidget *parent)
    : QDialog(parent), mHeroType(heroType), mEntries(NewPowerChoice::entries(HeroGame{heroType}))
{
    setObjectName(QStringLiteral("newpower"));
    setWindowTitle(QStringLiteral("New Power"));
    setFont(QFont(QStringLiteral("Verdana"), 9));

    auto *root = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Select the Power Type"), this);
    label->setObjectName(QStringLiteral("Label2"));
    root->addWidget(label);

    mPowerType = new QComboBox(this);
    mPowerType->setObjectName(QStringLiteral("cmbPowerType"));
    // The user sees the kind word only; the whole entry, with the kind code
    // at its end, stays with the item and makes the record.
    for (const QString &entry : mEntries)
        mPowerType->addItem(entry.left(15).trimmed(), entry);
    mPowerType->setCurrentIndex(0);
    root->addWidget(mPowerType);

    const DialogButtons buttons = addOkCancel(this, root);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
}

PowerRecord NewPowerDialog::blankRecord() const
{
    return NewPowerChoice::blankRecord(mEntries, mPowerType->currentIndex(), HeroGame{mHeroType});
}

} // namespace cw
