#pragma once

#include "herotype.h"

#include <QDialog>
#include <QStringList>

namespace cw
{

// Before a hero is saved for the other game: what the conversion will change,
// power by power and field by field, with Convert and Cancel.
class ConversionPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    ConversionPreviewDialog(const QString &heroName, HeroType target, const QStringList &changes,
                            QWidget *parent = nullptr);

    // Shows the dialog; true when the user chose Convert.
    bool confirm();
};

} // namespace cw
