/*
 * Builds the power editor window for one editor kind from its description. All record logic goes
 * to a KindEditorLogic or a UnifiedEditorLogic working over a WidgetPowerView. The constructor
 * creates every widget the description names, then the view and the logic, then wires each combo
 * box so that a selection change reaches the logic and the layout is redone. reflow repacks only
 * the visible lists and check boxes, so controls hidden in load or listChanged leave no gaps. OK
 * goes to the logic's accept, and every close passes through done, which tells the logic first.
 */
#include "powereditordialog.h"

#include "dialogbuttons.h"
#include "editorstate.h"
#include "kindeditorlogic.h"
#include "powerpictures.h"
#include "unifiededitorlogic.h"
#include "widgetpowerview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cw
{

namespace
{

// Labels that share a list's label place; only one of them shows at a time.
const char *alternateLabelFor(const char *label)
{
    // The Arc and Hit Points labels go into the label cell of the Arc/Radius and Magnitude lists
    // instead of the check box area.
    const QLatin1String name(label);
    if (name == QLatin1String("lblArc"))
        return "cmbArcRadius";
    if (name == QLatin1String("lblHitPoints"))
        return "cmbMagnitude";
    return nullptr;
}

QLabel *makeLabel(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox *makeList(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

} // namespace

PowerEditorDialog::PowerEditorDialog(EditorKind kind, EditorState &state, DesktopServices &desktop,
                                     PowerListHost &host, QWidget *parent)
    : QDialog(parent), mState(state), mKind(kind)
{
    const PowerKindSpec &kindSpec = powerKindSpec(kind);
    setObjectName(QLatin1String(kindSpec.objectName));
    setWindowTitle(QLatin1String(kindSpec.caption));
    setFont(QFont(QStringLiteral("Verdana"), 9));
    buildControls(kindSpec);

    mView = std::make_unique<WidgetPowerView>(*this, desktop);
    if (kind == EditorKind::Unified)
        mLogic = std::make_unique<UnifiedEditorLogic>(*mView, state, host);
    else
        mLogic = std::make_unique<KindEditorLogic>(kindSpec, *mView, state, host);

    // findChildren only sees widgets that already exist, so this wiring must follow buildControls;
    // the level list is connected too.
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            mLogic->listChanged(combo->objectName());
            reflow();
        });
    }
}

PowerEditorDialog::~PowerEditorDialog() = default;

bool PowerEditorDialog::load()
{
    // The unified editor can refuse a record; then nothing is loaded and the caller gets false.
    if (mKind == EditorKind::Unified && !UnifiedEditorLogic::opensFor(mState.workingPower))
        return false;
    mLogic->load();
    reflow();
    return true;
}

// Lays out the lists (two to a row) and the check boxes (three to a row, a
// heading starting a row of its own) that are shown, without gaps.
void PowerEditorDialog::reflow()
{
    // Every list row is taken out first, so the visible ones can be put back in order from the
    // first cell.
    for (const ListRow &row : mListRows) {
        mLists->removeWidget(row.label);
        mLists->removeWidget(row.list);
    }
    int placed = 0;
    for (const ListRow &row : mListRows) {
        // The label's cell follows its list, so that no empty cell is left
        // lying over the other controls.
        row.label->setHidden(row.list->isHidden());
        if (row.list->isHidden())
            continue;
        // Two lists per grid row: the third list shown goes to row 1, label in column 0 and list
        // in column 1.
        mLists->addWidget(row.label, placed / 2, (placed % 2) * 2);
        mLists->addWidget(row.list, placed / 2, (placed % 2) * 2 + 1);
        ++placed;
    }

    for (const CheckItem &item : mCheckItems)
        mChecks->removeWidget(item.widget);
    int row = 0;
    int column = 0;
    for (const CheckItem &item : mCheckItems) {
        if (item.widget->isHidden())
            continue;
        if (item.heading) {
            // A heading that follows a part-filled row starts on the next row and spans all three
            // columns.
            if (column != 0)
                ++row;
            mChecks->addWidget(item.widget, row++, 0, 1, 3);
            column = 0;
            continue;
        }
        mChecks->addWidget(item.widget, row, column);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    }
    adjustSize();
}

void PowerEditorDialog::done(int result)
{
    // Accept, reject and closing the window all end here, so the logic is told before the dialog
    // closes.
    mLogic->closed();
    QDialog::done(result);
}

void PowerEditorDialog::buildControls(const PowerKindSpec &kindSpec)
{
    auto *root = new QVBoxLayout(this);

    // Name, level, animation and FX.
    auto *common = new QGridLayout;
    common->addWidget(makeLabel(this, "lblName", "Name"), 0, 0);
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("txtPowerName"));
    common->addWidget(name, 0, 1);
    common->addWidget(makeLabel(this, "lblLevel", "Level"), 0, 2);
    common->addWidget(makeList(this, "cmbPowerLevel"), 0, 3);
    int row = 1;
    // Each common text box other than the name gets its own row spanning three columns; the name
    // and the level are placed above by hand.
    for (const ControlSpec &c : commonControls()) {
        if (c.type != ControlType::Text || QLatin1String(c.name) == QLatin1String("txtPowerName"))
            continue;
        common->addWidget(makeLabel(this, c.label, c.caption), row, 0);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(c.name));
        common->addWidget(edit, row, 1, 1, 3);
        ++row;
    }
    root->addLayout(common);

    // The kind's lists and pictures, then its check boxes under their headings;
    // reflow() places the ones shown.
    mLists = new QGridLayout;
    QHash<QString, QHBoxLayout *> labelCells;
    auto *pictures = new QHBoxLayout;
    for (const ControlSpec &c : kindSpec.controls) {
        if (c.type == ControlType::List) {
            auto *cell = new QWidget(this);
            auto *cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->addWidget(makeLabel(cell, c.label, c.caption));
            // Kept so that an alternate label can later be added beside this list's own label.
            labelCells.insert(QLatin1String(c.name), cellLayout);
            // The row's label widget is the whole cell, so hiding it also hides any alternate
            // label inside it.
            mListRows.push_back({cell, makeList(this, c.name)});
        } else if (c.type == ControlType::Picture) {
            auto *picture = new QLabel(this);
            picture->setObjectName(QLatin1String(c.name));
            picture->setPixmap(powerPicture(QLatin1String(c.name)));
            pictures->addWidget(picture);
        }
    }
    // A second pass, because alternate labels need the list cells built in the first one; an
    // alternate label whose list is missing is dropped.
    for (const ControlSpec &c : kindSpec.controls) {
        if (c.type == ControlType::Label && alternateLabelFor(c.name)) {
            if (QHBoxLayout *cell = labelCells.value(QLatin1String(alternateLabelFor(c.name))))
                cell->addWidget(makeLabel(this, c.name, c.caption));
        } else if (c.type == ControlType::Label) {
            mCheckItems.push_back({makeLabel(this, c.name, c.caption), true});
        } else if (c.type == ControlType::Check) {
            auto *box = new QCheckBox(QString::fromLatin1(c.caption), this);
            box->setObjectName(QLatin1String(c.name));
            mCheckItems.push_back({box, false});
        }
    }
    pictures->addStretch();
    mChecks = new QGridLayout;
    root->addLayout(mLists);
    root->addLayout(pictures);
    root->addLayout(mChecks);
    root->addStretch();

    const DialogButtons buttons = addOkCancel(this, root);
    // OK does not close the dialog by itself; the logic's accept decides what happens.
    connect(buttons.ok, &QPushButton::clicked, this, [this] { mLogic->accept(); });
}

} // namespace cw
