#pragma once

#include "powerrecord.h"

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace cw
{

// "New Power": the user picks the kind of the power to add.
class NewPowerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewPowerDialog(const QString &heroType, QWidget *parent = nullptr);

    // The blank record of the chosen kind (valid after OK).
    PowerRecord blankRecord() const;

private:
    QString mHeroType;
    QStringList mEntries;
    QComboBox *mPowerType;
};

} // namespace cw
