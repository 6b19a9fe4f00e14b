#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace cw
{

class DesktopServices;
struct Settings;

// "Select a Mesh File" (`meshes`): lists the custom and library meshes of an
// art folder and builds the mesh path of the one the user picks. Accepting
// remembers the art folder for the hero's game in the settings file and in
// `settings`.
class MeshChooserDialog : public QDialog
{
    Q_OBJECT
public:
    MeshChooserDialog(Settings &settings, DesktopServices &desktop, const QString &heroType,
                      const QString &currentMesh, QWidget *parent = nullptr);

    QString mesh() const;

private:
    void refreshMeshLists();
    void meshClicked(QListWidget *list, QListWidgetItem *item);
    void chooseArtFolder();
    void acceptMesh();

    Settings &mSettings;
    DesktopServices &mDesktop;
    QString mHeroType;
    QComboBox *mMeshPath;
    QLineEdit *mMesh;
    QListWidget *mCustom;
    QListWidget *mLibrary;
};

} // namespace cw
