#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

namespace cw
{

class DesktopServices;

// File > Recent Heroes: the last eight heroes opened or saved, newest first,
// kept in the settings file (section "Recent Heroes"). A hero whose file is
// gone is removed from the list with a word when the user picks it.
class RecentFiles : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxCount = 8;

    RecentFiles(QMenu *menu, DesktopServices &desktop, QObject *parent = nullptr);

    // Reads the list from `settingsFile`, where every later change goes too.
    void load(const QString &settingsFile);
    // Puts `path` first (once; names compared as the file system does).
    void add(const QString &path);
    void remove(const QString &path);
    QStringList files() const { return mFiles; }

signals:
    // The user picked a hero whose file exists.
    void openRequested(const QString &path);

private:
    void pick(const QString &path);
    void save();
    void rebuildMenu();

    QMenu *mMenu;
    DesktopServices &mDesktop;
    QString mSettingsFile;
    QStringList mFiles;
};

} // namespace cw
