#pragma once

#include "herofolderbox.h"

#include <QDialog>

class QComboBox;
class QListWidget;

namespace cw
{

class DesktopServices;
struct EditorState;

// "Select a Hero File": a hero folder and the hero files in it. "Select Hero"
// remembers the folder as HeroPath and sets the state's dialogResult to the
// chosen file's path (ending in the separator when no file is selected);
// Cancel leaves dialogResult empty.
class OpenHeroDialog : public QDialog
{
    Q_OBJECT
public:
    OpenHeroDialog(EditorState &state, DesktopServices &desktop, QWidget *parent = nullptr);

    // Runs the dialog and returns dialogResult.
    QString choose();

private:
    void fillFileList();
    void cmdOk_Click();

    EditorState &mState;
    DesktopServices &mDesktop;
    HeroFolderBox mFolder;
    QComboBox *mHeroPath;
    QListWidget *mHeroes;
};

} // namespace cw
