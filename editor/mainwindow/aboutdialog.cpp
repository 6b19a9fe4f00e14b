/*
 * Builds the modal About box as one vertical column of centred labels and an OK button. The labels
 * are the title, a version line, a description and a credit line. The two longer labels wrap, so
 * the minimum width set at the end decides how narrow the lines can get.
 */
#include "aboutdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("About Capework"));
    setModal(true);
    // The layout and every widget below take the dialog as parent, so they are deleted together
    // with it.
    auto *layout = new QVBoxLayout(this);

    auto *title = new QLabel(QStringLiteral("Capework"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    // Doubles the label's own point size, so the title scales with the system font instead of
    // using a fixed size.
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto *version = new QLabel(QStringLiteral("v4.0"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto *about = new QLabel(QStringLiteral("Custom hero editor for Freedom Force and "
                                            "Freedom Force vs the 3rd Reich"),
                             this);
    about->setAlignment(Qt::AlignCenter);
    about->setWordWrap(true);
    layout->addWidget(about);

    auto *credit = new QLabel(
        QStringLiteral("Written by the Capework developers for the Freedom Force community"), this);
    credit->setObjectName(QStringLiteral("lblAuthor"));
    credit->setAlignment(Qt::AlignCenter);
    credit->setWordWrap(true);
    layout->addWidget(credit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    // Only accepted is connected. Closing the window rejects through QDialog's own handling.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // About 50 average characters keeps the wrapped lines from squeezing into a narrow column.
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

} // namespace cw
