#pragma once

class QComboBox;
class QPushButton;
class QWidget;

namespace cw
{

class DesktopServices;
struct Settings;

// The hero folder box `cmbHeroPath` and its "Hero Files Folder ..." button
// `cmdFF_Hero`, shared by the Open and Save As dialogs.
struct HeroFolderBox {
    QComboBox *box = nullptr;
    QPushButton *browse = nullptr;

    // Creates both controls; the button puts a chosen folder into the box.
    static HeroFolderBox create(QWidget *parent, DesktopServices &desktop);

    // On opening a dialog: the FFv3R user hero folder joins the list and the
    // box shows the HeroPath of the settings file.
    void start(const Settings &settings);
};

} // namespace cw
