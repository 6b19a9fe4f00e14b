#pragma once

#include "herowindowtexts.h"
#include "mainwindowui.h"

#include <QMainWindow>
#include <QStringList>

namespace cw
{

class DesktopServices;
class PowerListPanel;
struct EditorState;
struct HeroForm;

// The editing window: it holds the one hero being edited and reaches every
// other window. Message boxes and choosers go through `desktop`; the hero,
// its file path and the settings live in `state`.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(EditorState &state, DesktopServices &desktop, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start of the program: settings (the settings dialog first on a first
    // run), the attribute lists, the empty portrait.
    void start();

    // Opens the hero file at `path` (no questions); false after a message
    // when it cannot be read.
    bool openHeroFile(const QString &path);

    enum class SaveMode { Save, SaveAs, Silent };
    // Writes the window's boxes into the hero and the hero to its file; true
    // when the hero was written.
    bool saveHeroFile(SaveMode mode);

    // Rebuilds the five attribute lists from the attribute file.
    void loadAttrib();

    // The texts of the hero boxes and the power list, for the report and the
    // database export.
    HeroWindowTexts windowTexts() const;

    // True while the hero has changes that are not saved.
    bool hasUnsavedChanges() const { return isWindowModified(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void connectControls();
    void setHeroControlsEnabled(bool enabled);
    void markModified();
    bool maybeSaveChanges();
    HeroForm readForm() const;
    void showForm(const HeroForm &form);
    void applySaveAs(const QString &folder, const QString &name, const QString &typeText);
    void ensureAttributeFile();

    // Skins and portrait.
    QString artFolder() const;
    void refreshSkinList();
    void showPortraitOrDefault();
    void showDefaultPortrait();

    // Commands.
    void cmdNewHero_Click();
    void cmdOpen_Click();
    void cmdSendToDAT_Click();
    void mnuSendToText_Click();
    void cmdConvert_Click();
    void cmdNIFInstall_Click();
    void installPackages(const QStringList &packages);
    void cmdSettings_Click();
    void cmdMesh_Click();
    void mnuAddAttrib_Click();
    void RefreshAttrib_Click();
    void mnuBatchHero_Click();
    void mnuBatchDAT_Click();
    void mnuAbout_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void txtWeight_Change();

    EditorState &mState;
    DesktopServices &mDesktop;
    MainWindowUi mUi;
    PowerListPanel *mPowers = nullptr;
    QStringList mAttributeItems;
    int mLoading = 0;         // > 0 while the window fills its boxes itself
    bool mHeroLoaded = false; // after a completed New or Open
};

} // namespace cw
