/*
 * Builds the shared OK/Cancel row of the power dialogs. A stretch pushes both buttons to the
 * right, OK is the default button for Enter, and only Cancel is wired here, to reject.
 */
#include "dialogbuttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace cw
{

DialogButtons addOkCancel(QDialog *dialog, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, cancel};
}

} // namespace cw
