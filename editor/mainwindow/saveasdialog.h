#pragma once

#include "herofolderbox.h"
#include "herotype.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;

namespace cw
{

class DesktopServices;
struct EditorState;

// "Save Hero File As": the folder, the file and hero name, and the game.
class SaveAsDialog : public QDialog
{
    Q_OBJECT
public:
    struct Result {
        QString folder;
        QString name; // up to its first ".", at most 29 characters, trimmed
        HeroType type = HeroType::FF;
    };

    SaveAsDialog(EditorState &state, DesktopServices &desktop, QWidget *parent = nullptr);

    // Runs the dialog starting from the window's name and type text; sets the
    // state's dialogResult to "ok" on OK and leaves it empty otherwise.
    std::optional<Result> choose(const QString &heroName, const QString &heroTypeText);

private:
    void cmdOk_Click();

    EditorState &mState;
    DesktopServices &mDesktop;
    HeroFolderBox mFolder;
    QComboBox *mHeroPath;
    QLineEdit *mHeroName;
    QLineEdit *mHeroType;
    std::optional<Result> mResult;
};

} // namespace cw
