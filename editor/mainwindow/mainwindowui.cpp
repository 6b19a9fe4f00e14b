/*
 * Builds every control, layout and menu of the main window in code and stores non-owning pointers
 * to them in MainWindowUi. The small helpers in the anonymous namespace create a widget or action
 * and set its object name in one expression, so setupUi can build and name each control in a
 * single line. setupUi stacks a title row (which also holds the hero name and type), three
 * columns, the command row, the status bar and the menus. statBoxes and heroControls only read
 * pointers that setupUi has set, so they return nulls or an empty attribute list until setupUi has
 * run.
 */
#include "mainwindowui.h"

#include "builtinresources.h"
#include "heroform.h"
#include "valuelists.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace cw
{

namespace
{

// Sets the object name from Latin-1 text and returns the same pointer, so a control can be
// created, named and assigned in one expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    return named(new QPushButton(caption, parent), name);
}

// Non-editable box with the items in the order given; adding items to an empty box makes the first
// one current.
QComboBox *listBox(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

// Lets the user type any text; NoInsert keeps typed text out of the item list, so the choices stay
// as given.
QComboBox *editableBox(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = listBox(name, items, parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// A null name leaves the label unnamed, which is used for plain captions such as "Name".
QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The action is owned by the window and added to the menu; the default empty key sequence means no
// shortcut.
QAction *action(QMenu *menu, const QString &text, const char *name, QMainWindow *window,
                const QKeySequence &shortcut = {})
{
    auto *a = new QAction(text, window);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    menu->addAction(a);
    return a;
}

} // namespace

// Returns the pointers as they stand now, so before setupUi all five are null.
QList<QComboBox *> MainWindowUi::statBoxes() const
{
    return {cmbStrength, cmbSpeed, cmbEndurance, cmbAgility, cmbEnergy};
}

// Nine single controls, then the five stat boxes, then the attribute boxes, which make 19 after
// setupUi. The power list, its buttons and the command row are not included.
QList<QWidget *> MainWindowUi::heroControls() const
{
    QList<QWidget *> controls{txtHeroName, txtHeroType, txtMesh, cmdMesh, cmbSkin,
                              cmbMaterial, txtWeight,   cmbAI,   cmbVoice};
    for (QComboBox *box : statBoxes())
        controls << box;
    for (QComboBox *box : cmbAttrib)
        controls << box;
    return controls;
}

// materialNames fill cmbMaterial as given. Each widget gets central, a group box or the window as
// its parent, so Qt deletes them together with the window.
void MainWindowUi::setupUi(QMainWindow *window, const QStringList &materialNames)
{
    auto *central = new QWidget(window);
    window->setCentralWidget(central);
    auto *outer = new QVBoxLayout(central);

    // Title: "Capework" over a shadow of itself, and the version.
    auto *titleRow = new QHBoxLayout;
    auto *titleCell = new QGridLayout;
    // Both labels share grid cell 0,0; the shadow is added first, so the title is drawn over it.
    // The margins shift the shadow's text 3 px right and down while the title's text stays at the
    // top left.
    auto *shadow = label(QStringLiteral("Capework"), "Label23", central);
    auto *title = label(QStringLiteral("Capework"), "Label18", central);
    QFont titleFont = title->font();
    // Scales the base size, e.g. 9 pt becomes 19.8 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    shadow->setFont(titleFont);
    // An alpha of 70 out of 255 gives a faint, see-through black.
    shadow->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 70);"));
    shadow->setContentsMargins(3, 3, 0, 0);
    title->setContentsMargins(0, 0, 3, 3);
    titleCell->addWidget(shadow, 0, 0);
    titleCell->addWidget(title, 0, 0);
    titleRow->addLayout(titleCell);
    titleRow->addWidget(label(QStringLiteral("v4.0"), "Label12", central), 0, Qt::AlignBottom);
    titleRow->addSpacing(24);

    // Three columns below the title, so that the window fits a 1280x720
    // screen at 125 %: stats, portrait and attributes on the left, the powers
    // in the middle, the advanced settings on the right.
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *middle = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // Spare width is shared 3:1:2; for example 600 px extra gives 300 px to the left column, 100
    // px to the middle and 200 px to the right.
    columns->addLayout(left, 3);
    columns->addLayout(middle, 1);
    columns->addLayout(right, 2);

    // Hero name and type, beside the title.
    auto *heroRow = titleRow;
    heroRow->addWidget(label(QStringLiteral("Name"), nullptr, central), 0, Qt::AlignVCenter);
    txtHeroName = named(new QLineEdit(central), "txtHeroName");
    // Limits the box to HeroForm::NameLength characters, so it never holds a longer name than the
    // form uses.
    txtHeroName->setMaxLength(HeroForm::NameLength);
    heroRow->addWidget(txtHeroName, 1);
    heroRow->addWidget(label(QStringLiteral("Type"), "Label3", central));
    txtHeroType = named(new QLineEdit(central), "txtHeroType");
    txtHeroType->setReadOnly(true); // only New, Open and Save As set the game
    // Caps the width at the advance of a sample text plus 12 px for the frame and padding.
    txtHeroType->setMaximumWidth(
        txtHeroType->fontMetrics().horizontalAdvance(QStringLiteral("FFv3RWW")) + 12);
    heroRow->addWidget(txtHeroType);
    outer->addLayout(titleRow);
    outer->addLayout(columns, 1);

    // Stats.
    auto *stats = named(new QGroupBox(QStringLiteral(" Stats"), central), "fraStats");
    auto *statForm = new QFormLayout(stats);
    // Each stat box takes its choices from statItems for its own stat.
    cmbStrength = listBox("cmbStrength", statItems(Stat::Strength), stats);
    cmbSpeed = listBox("cmbSpeed", statItems(Stat::Speed), stats);
    cmbEndurance = listBox("cmbEndurance", statItems(Stat::Endurance), stats);
    cmbAgility = listBox("cmbAgility", statItems(Stat::Agility), stats);
    cmbEnergy = listBox("cmbEnergy", statItems(Stat::Energy), stats);
    statForm->addRow(QStringLiteral("Strength"), cmbStrength);
    statForm->addRow(QStringLiteral("Speed"), cmbSpeed);
    statForm->addRow(QStringLiteral("Endurance"), cmbEndurance);
    statForm->addRow(QStringLiteral("Agility"), cmbAgility);
    statForm->addRow(QStringLiteral("Energy"), cmbEnergy);
    // The stats group takes the stretch; the portrait label is added to this same row further
    // down.
    auto *statRow = new QHBoxLayout;
    statRow->addWidget(stats, 1);
    left->addLayout(statRow);

    // Attributes: the items pad the display name to 45 columns, so a
    // fixed-pitch font keeps the internal names lined up.
    auto *attribs = named(new QGroupBox(QStringLiteral(" Attributes"), central), "fraAttributes");
    auto *attribForm = new QFormLayout(attribs);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    static const char *const attribNames[5] = {"cmbAttrib1", "cmbAttrib2", "cmbAttrib3",
                                               "cmbAttrib4", "cmbAttrib5"};
    for (int i = 0; i < 5; ++i) {
        // Each box starts with one empty item, the only choice until the attribute lists are
        // filled.
        auto *box = listBox(attribNames[i], {QString()}, attribs);
        box->setFont(fixed);
        // The box is sized for 36 characters instead of its longest item, so the padded 45-column
        // entries do not widen the window; the popup still shows them in full.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(36);
        cmbAttrib << box;
        // Rows are labelled 1 to 5 to match cmbAttrib index 0 to 4.
        attribForm->addRow(QString::number(i + 1), box);
    }
    left->addWidget(attribs);
    left->addStretch(1);

    // Advanced.
    auto *advanced = named(new QGroupBox(QStringLiteral("  Advanced"), central), "fraAdvanced");
    auto *advForm = new QFormLayout(advanced);
    auto *meshRow = new QHBoxLayout;
    txtMesh = named(new QLineEdit(advanced), "txtMesh");
    txtMesh->setMaxLength(255);
    cmdMesh = button(QStringLiteral("Mesh ..."), "cmdMesh", advanced);
    meshRow->addWidget(txtMesh, 1);
    meshRow->addWidget(cmdMesh);
    advForm->addRow(QStringLiteral("Mesh"), meshRow);
    // The skin box starts with the single item "random" and also accepts a typed name.
    cmbSkin = editableBox("cmbSkin", {QStringLiteral("random")}, advanced);
    advForm->addRow(QStringLiteral("Skin"), cmbSkin);
    cmbMaterial = listBox("cmbMaterial", materialNames, advanced);
    advForm->addRow(QStringLiteral("Material"), cmbMaterial);
    txtWeight = named(new QLineEdit(advanced), "txtWeight");
    advForm->addRow(QStringLiteral("Weight (lbs)"), txtWeight);
    // Twenty visible items before the popup scrolls.
    cmbAI = listBox("cmbAI", aiClassItems(), advanced);
    cmbAI->setMaxVisibleItems(20);
    advForm->addRow(QStringLiteral("AI"), cmbAI);
    cmbVoice = editableBox("cmbVoice", voiceItems(), advanced);
    cmbVoice->setMaxVisibleItems(20);
    // The longest voice items would make the window wider than a small
    // screen; the box shrinks and its list still shows them whole.
    for (QComboBox *box : {cmbAI, cmbVoice}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(20);
    }
    advForm->addRow(QStringLiteral("Voice"), cmbVoice);

    // Powers: the list with one kind icon beside each of its ten rows.
    auto *powers = named(new QGroupBox(QStringLiteral(" Powers"), central), "fraPowers");
    auto *powersLayout = new QVBoxLayout(powers);
    auto *listRow = new QHBoxLayout;
    listRow->setSpacing(2);
    lstPowers = named(new QListWidget(powers), "lstPowers");
    // At least 20 px, otherwise the font height plus 6; for example a 16 px font gives 22 px. The
    // value is kept on the list as the dynamic property "rowHeight".
    const int rowHeight = qMax(20, lstPowers->fontMetrics().height() + 6);
    lstPowers->setProperty("rowHeight", rowHeight);
    lstPowers->setUniformItemSizes(true);
    lstPowers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPowers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly ten rows plus the top and bottom frame, e.g. 22 * 10 + 2 * 1 = 222 px. With both
    // scroll bars off, rows past the tenth cannot be scrolled to with a bar.
    lstPowers->setFixedHeight(rowHeight * 10 + 2 * lstPowers->frameWidth());
    auto *icons = named(new QWidget(powers), "imgPower");
    auto *iconColumn = new QVBoxLayout(icons);
    // The top and bottom margins equal the list's frame width, so icon i lines up with row i.
    iconColumn->setContentsMargins(0, lstPowers->frameWidth(), 0, lstPowers->frameWidth());
    iconColumn->setSpacing(0);
    // Each icon starts as the BLANK bitmap; the "bitmap" property records the resource name shown,
    // so code can read it without comparing pixmaps.
    const QPixmap blank(bitmapResource(QStringLiteral("BLANK")));
    for (int i = 0; i < 10; ++i) {
        auto *icon = new QLabel(icons);
        icon->setObjectName(QStringLiteral("imgPower%1").arg(i));
        // 18 px wide and one row high, so the ten icons stack to exactly the list's row area.
        icon->setFixedSize(18, rowHeight);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(blank);
        icon->setProperty("bitmap", QStringLiteral("BLANK"));
        iconColumn->addWidget(icon);
        imgPower << icon;
    }
    // Both are top-aligned so that the first icon and the first row start at the same height.
    listRow->addWidget(icons, 0, Qt::AlignTop);
    listRow->addWidget(lstPowers, 1, Qt::AlignTop);
    powersLayout->addLayout(listRow);
    powersLayout->addStretch(1);
    // The buttons stand beside the list, which keeps the column narrow.
    auto *powerButtons = new QVBoxLayout;
    cmdNew = button(QStringLiteral("New"), "cmdNew", powers);
    cmdEdit = button(QStringLiteral("Edit"), "cmdEdit", powers);
    cmdRemove = button(QStringLiteral("Remove"), "cmdRemove", powers);
    cmdUp = button(QStringLiteral("Up"), "cmdUp", powers);
    cmdDown = button(QStringLiteral("Down"), "cmdDown", powers);
    for (QPushButton *b : {cmdNew, cmdEdit, cmdRemove, cmdUp, cmdDown})
        powerButtons->addWidget(b);
    powerButtons->addStretch(1);
    // Wide enough for a power name, no wider: the room goes to the attributes.
    lstPowers->setMinimumWidth(lstPowers->fontMetrics().averageCharWidth() * 22);
    lstPowers->setMaximumWidth(lstPowers->fontMetrics().averageCharWidth() * 32);
    listRow->addSpacing(6);
    listRow->addLayout(powerButtons);
    middle->addWidget(powers);
    middle->addStretch(1);

    // Portrait preview.
    Picture1 = named(new QLabel(central), "Picture1");
    // A fixed 64x128 frame; the label itself never grows with its picture.
    Picture1->setFixedSize(64, 128);
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setAlignment(Qt::AlignCenter);
    // The portrait sits in the stats row, to the right of the stats group; the right column takes
    // only the advanced group.
    statRow->addWidget(Picture1, 0, Qt::AlignCenter);
    right->addWidget(advanced);
    right->addStretch(1);

    // Command row.
    auto *commands = new QGridLayout;
    cmdNewHero = button(QStringLiteral("&New"), "cmdNewHero", central);
    cmdOpen = button(QStringLiteral("&Open"), "cmdOpen", central);
    cmdSave = button(QStringLiteral("&Save"), "cmdSave", central);
    cmdSaveAs = button(QStringLiteral("Save &As"), "cmdSaveAs", central);
    cmdSendToDAT = button(QStringLiteral("Send To &DAT"), "cmdSendToDAT", central);
    cmdConvert = button(QStringLiteral("NIF Con&vert"), "cmdConvert", central);
    cmdNIFInstall = button(QStringLiteral("Mesh &Install"), "cmdNIFInstall", central);
    cmdSettings = button(QStringLiteral("S&ettings"), "cmdSettings", central);
    const QList<QPushButton *> row = {cmdNewHero,   cmdOpen,    cmdSave,       cmdSaveAs,
                                      cmdSendToDAT, cmdConvert, cmdNIFInstall, cmdSettings};
    // All eight buttons go in grid row 0, in columns 0 to 7 in the order of the list.
    for (int i = 0; i < row.size(); ++i)
        commands->addWidget(row.at(i), 0, i);
    outer->addLayout(commands);

    // The message label takes the status bar's stretch; the folder button is a permanent widget on
    // the right and starts hidden.
    lblStatusMsg = named(new QLabel(window), "lblStatusMsg");
    window->statusBar()->addWidget(lblStatusMsg, 1);
    cmdOpenReportFolder = button(QStringLiteral("Open Folder"), "cmdOpenReportFolder", window);
    cmdOpenReportFolder->setVisible(false);
    window->statusBar()->addPermanentWidget(cmdOpenReportFolder);

    // Menus.
    QMenu *file = window->menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuNewHero = action(file, QStringLiteral("New Hero File"), "mnuNewHero", window,
                        QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOpenHero = action(file, QStringLiteral("Open Hero File  ..."), "mnuOpenHero", window,
                         QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuRecentHeroes = file->addMenu(QStringLiteral("Recent Heroes"));
    mnuRecentHeroes->setObjectName(QStringLiteral("mnuRecentHeroes"));
    mnuSaveHero = action(file, QStringLiteral("Save"), "mnuSaveHero", window,
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAsHero = action(file, QStringLiteral("Save As ..."), "mnuSaveAsHero", window,
                           QKeySequence(Qt::CTRL | Qt::Key_A));
    file->addSeparator();
    mnuSendToDAT = action(file, QStringLiteral("Send to DAT ..."), "mnuSendToDAT", window,
                          QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuSendToText = action(file, QStringLiteral("Send To Text"), "mnuSendToText", window,
                           QKeySequence(Qt::CTRL | Qt::Key_T));
    // The object name differs from the member name, so lookups by name must use
    // "actionImportFromDat".
    mnuImportFromDat =
        action(file, QStringLiteral("Import Hero From DAT ..."), "actionImportFromDat", window);
    file->addSeparator();
    mnuNIFConvert = action(file, QStringLiteral("NIF Convert ..."), "mnuNIFConvert", window,
                           QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuNIFInstall = action(file, QStringLiteral("Mesh Install"), "mnuNIFInstall", window,
                           QKeySequence(Qt::CTRL | Qt::Key_I));
    file->addSeparator();
    mnuAddNewPower = action(file, QStringLiteral("Add New Power"), "mnuAddNewPower", window,
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    mnuExit =
        action(file, QStringLiteral("Exit"), "mnuExit", window, QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Undo and redo act on the hero; inside a text box the box's own undo
    // takes the keys first.
    QMenu *edit = window->menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = action(edit, QStringLiteral("&Undo"), "mnuUndo", window,
                     QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = action(edit, QStringLiteral("&Redo"), "mnuRedo", window,
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Replaces the single shortcut with two: Ctrl+Shift+Z as the primary one and Ctrl+Y.
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    QMenu *tools = window->menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    mnuAddAttrib =
        action(tools, QStringLiteral("Add Custom Attribute ..."), "mnuAddAttrib", window);
    RefreshAttrib = action(tools, QStringLiteral("Refresh Attributes"), "RefreshAttrib", window);
    tools->addSeparator();
    mnuBatchHero =
        action(tools, QStringLiteral("Batch Convert Hero Files ..."), "mnuBatchHero", window);
    mnuBatchDAT = action(tools, QStringLiteral("Batch Send to DAT ..."), "mnuBatchDAT", window);
    mnuBatchNIFConvert =
        action(tools, QStringLiteral("Batch NIF Convert ..."), "mnuBatchNIFConvert", window);
    // Starts hidden and disabled, so it neither appears in the menu nor can be triggered until
    // code shows and enables it.
    mnuBatchNIFConvert->setVisible(false);
    mnuBatchNIFConvert->setEnabled(false);
    tools->addSeparator();
    // Ctrl+E opens the settings from anywhere in the window.
    mnuSettings = action(tools, QStringLiteral("Settings ..."), "mnuSettings", window,
                         QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu *help = window->menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuExampleGames =
        action(help, QStringLiteral("Create Example Game Folders ..."), "mnuExampleGames", window);
    help->addSeparator();
    mnuAbout = action(help, QStringLiteral("&About ..."), "mnuAbout", window);
}

} // namespace cw
