/*
 * Implements DesktopServices with Qt widgets: a modal QMessageBox and QFileDialog parented to
 * mParent, and QDesktopServices for opening documents. toButton and fromButton convert answers
 * between the interface's enums and QMessageBox standard buttons. openFile turns the callers'
 * description/pattern pairs into Qt name filters.
 */
#include "qtdesktopservices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace cw {

namespace {

QMessageBox::StandardButton toButton(DesktopServices::Answer a)
{
    switch (a) {
    case DesktopServices::Answer::Ok: return QMessageBox::Ok;
    case DesktopServices::Answer::Yes: return QMessageBox::Yes;
    case DesktopServices::Answer::No: return QMessageBox::No;
    case DesktopServices::Answer::Cancel: return QMessageBox::Cancel;
    case DesktopServices::Answer::Save: return QMessageBox::Save;
    case DesktopServices::Answer::Discard: return QMessageBox::Discard;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoButton;
}

DesktopServices::Answer fromButton(int b)
{
    switch (b) {
    case QMessageBox::Ok: return DesktopServices::Answer::Ok;
    case QMessageBox::Yes: return DesktopServices::Answer::Yes;
    case QMessageBox::No: return DesktopServices::Answer::No;
    case QMessageBox::Save: return DesktopServices::Answer::Save;
    case QMessageBox::Discard: return DesktopServices::Answer::Discard;
    // Any result other than the five buttons listed, Cancel included, maps to Cancel.
    default: return DesktopServices::Answer::Cancel;
    }
}

} // namespace

DesktopServices::Answer QtDesktopServices::message(const QString &title, const QString &text,
                                                   Icon icon, Buttons buttons,
                                                   Answer defaultAnswer)
{
    QMessageBox box(mParent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(toButton(defaultAnswer));
    // exec() blocks until the box closes and returns the standard button that was pressed.
    return fromButton(box.exec());
}

QString QtDesktopServices::openFile(const QString &title, const QString &startFolder,
                                    const QStringList &filters)
{
    // Pairs of description and ";"-separated patterns become Qt name filters.
    QStringList nameFilters;
    // Steps over pairs; an odd last entry with no patterns is ignored.
    for (int i = 0; i + 1 < filters.size(); i += 2) {
        // Windows matches "*.ZIP" without regard to case; a native dialog on
        // Linux may not, so each pattern is offered in lower case as well.
        QStringList patterns;
        for (const QString &p : filters.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Keeps each pattern as written and adds its lower and upper case forms without
            // duplicates: "*.ZIP;*.RAR" gives "*.ZIP *.zip *.RAR *.rar".
            for (const QString &variant : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        nameFilters << filters.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                           + QLatin1Char(')');
    }
    QFileDialog dialog(mParent, title, startFolder);
    // AnyFile accepts a name that does not exist yet, and DontConfirmOverwrite suppresses the
    // question when the file exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().trimmed();
}

QString QtDesktopServices::chooseFolder(const QString &title, const QString &startFolder)
{
    // Start where the box points when that folder exists, else at home; never
    // in the program's own folder.
    const QString start = !startFolder.trimmed().isEmpty() && QFileInfo(startFolder).isDir()
                              ? startFolder
                              : QDir::homePath();
    return QFileDialog::getExistingDirectory(mParent, title, start);
}

bool QtDesktopServices::openWithDesktop(const QString &path)
{
    // The path becomes a file URL so the desktop picks the program by file type; the result is
    // what QDesktopServices reports.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace cw
