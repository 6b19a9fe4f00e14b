#pragma once

#include "gamedatareader.h"
#include "heroimport.h"
#include "languagelines.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cw
{

class DesktopServices;
class GameDataTab;
class GameDatabase;
struct Settings;

// Loads an imported hero into the main window; false when it was not loaded
// (the user kept the open hero's unsaved changes).
using ImportHeroHandler = std::function<bool(const HeroImport &imported)>;

// "Game Data": the four databases of a DAT folder, each a filtered list of
// keys; the selected record decoded field by field (or as hex), and for a
// character everything the import gathers, with "Import as New Hero".
// Nothing in this window writes to the databases.
class GameDataWindow : public QDialog
{
    Q_OBJECT
public:
    GameDataWindow(Settings &settings, DesktopServices &desktop, GameDatabase &database,
                   ImportHeroHandler importHero, QWidget *parent = nullptr);

    // Lists the databases of `folder` (the DAT folder box takes it).
    void loadFolder(const QString &folder);
    GameDataTab *tab(DatFile file) const { return mTabs[int(file)]; }
    // Shows the record of `key` in `file`.
    void showRecord(DatFile file, const QByteArray &key);

private:
    void cmdFF_DAT_Click();
    void cmdImport_Click();
    void reload();
    void saveDatPath();

    Settings &mSettings;
    DesktopServices &mDesktop;
    GameDataReader mReader;
    ImportHeroHandler mImportHero;
    QString mFolder;
    LanguageLines mLines;
    HeroImport mImport;

    QComboBox *mDatPath;
    QTabWidget *mTabWidget;
    std::array<GameDataTab *, 4> mTabs{};
    QLabel *mRecordTitle;
    QPlainTextEdit *mRecord;
    QPushButton *mImportButton;
    QLabel *mStatus;
};

} // namespace cw
