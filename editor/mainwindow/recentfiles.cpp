/*
 * Keeps the File > Recent Heroes list in memory, in the settings file and in a menu together. load
 * reads the list, while add and remove change it, save it and rebuild the menu from scratch.
 * Picking an entry opens the file if it still exists; otherwise the entry is dropped with a
 * warning.
 */
#include "recentfiles.h"

#include "desktopservices.h"
#include "inifile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace cw
{

namespace
{

const QString kSection = QStringLiteral("Recent Heroes");

QString keyOf(int i)
{
    // Keys run from File1 to File8 for positions 0 to 7.
    return QStringLiteral("File%1").arg(i + 1);
}

// Windows names files without regard to case.
Qt::CaseSensitivity fileNameCase()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

} // namespace

RecentFiles::RecentFiles(QMenu *menu, DesktopServices &desktop, QObject *parent)
    : QObject(parent), mMenu(menu), mDesktop(desktop)
{
    rebuildMenu();
}

void RecentFiles::load(const QString &settingsFile)
{
    mSettingsFile = settingsFile;
    mFiles.clear();
    for (int i = 0; i < MaxCount; ++i) {
        const QString path = iniRead(settingsFile, kSection, keyOf(i));
        // Blank keys and repeats are skipped, repeats judged by the file system's case rule, so a
        // gap in the file leaves no hole in the list.
        if (!path.isEmpty() && !mFiles.contains(path, fileNameCase()))
            mFiles << path;
    }
    rebuildMenu();
}

void RecentFiles::add(const QString &path)
{
    // Storing the absolute path keeps a file reached by two relative paths only once; entries past
    // MaxCount fall off the end.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    mFiles.removeIf([&](const QString &f) { return f.compare(absolute, fileNameCase()) == 0; });
    mFiles.prepend(absolute);
    while (mFiles.size() > MaxCount)
        mFiles.removeLast();
    save();
    rebuildMenu();
}

void RecentFiles::remove(const QString &path)
{
    mFiles.removeIf([&](const QString &f) { return f.compare(path, fileNameCase()) == 0; });
    save();
    rebuildMenu();
}

void RecentFiles::pick(const QString &path)
{
    if (QFileInfo(path).isFile()) {
        emit openRequested(path);
        return;
    }
    remove(path);
    mDesktop.message(QStringLiteral("Capework"),
                     QStringLiteral("%1 no longer exists; it was removed from Recent Heroes.")
                         .arg(QDir::toNativeSeparators(path)),
                     DesktopServices::Icon::Warning);
}

void RecentFiles::save()
{
    if (mSettingsFile.isEmpty())
        return;
    // A list that cannot be kept is no reason to bother the user: it is kept
    // for this run all the same.
    for (int i = 0; i < MaxCount; ++i) {
        // value() gives an empty string past the end of the list, which clears keys left over from
        // a longer list; unchanged keys are not rewritten, and the first failed write ends the
        // save.
        const QString value = mFiles.value(i);
        if (iniRead(mSettingsFile, kSection, keyOf(i)) != value &&
            !iniWrite(mSettingsFile, kSection, keyOf(i), value))
            return;
    }
}

void RecentFiles::rebuildMenu()
{
    mMenu->clear();
    for (int i = 0; i < mFiles.size(); ++i) {
        const QString path = mFiles.at(i);
        QAction *action = mMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setObjectName(QStringLiteral("mnuRecentHero%1").arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path]() { pick(path); });
    }
    mMenu->setEnabled(!mFiles.isEmpty());
}

} // namespace cw
