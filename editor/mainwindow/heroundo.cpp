/*
 * Gives the hero window undo and redo by storing whole-window snapshots: the record, the text and
 * selection of every box, and the power list. record captures the window after a change and
 * compares it with the last known state, mCurrent. When they differ it pushes a HeroStep holding
 * both snapshots. Undo and redo call apply, which restores a snapshot into the widgets and then
 * recaptures mCurrent. While a restore runs, a counter makes record ignore the change signals that
 * the restore itself fires. reset and setSaved set a new baseline and mark the stack clean.
 */
#include "heroundo.h"

#include "editorstate.h"
#include "mainwindowui.h"
#include "powerlistpanel.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QUndoCommand>
#include <QUndoStack>

namespace cw
{

namespace
{

// The three box lists fix the order of the snapshot lists; capture and restore both call them, so
// positions line up.
QList<QLineEdit *> textBoxes(const MainWindowUi &ui)
{
    return {ui.txtHeroName, ui.txtMesh, ui.txtWeight};
}

QList<QComboBox *> positionBoxes(const MainWindowUi &ui)
{
    // Five stat boxes, then the attribute boxes, then material, AI and voice.
    QList<QComboBox *> boxes = ui.statBoxes() + ui.cmbAttrib;
    boxes << ui.cmbMaterial << ui.cmbAI << ui.cmbVoice;
    return boxes;
}

QList<QComboBox *> textLists(const MainWindowUi &ui)
{
    // cmbVoice is also in positionBoxes. Restore sets its index first and its edit text last, so
    // typed voice text wins.
    return {ui.cmbSkin, ui.cmbVoice};
}

} // namespace

QString HeroUndo::stepName(const QString &boxName)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("txtHeroName"), QStringLiteral("Name")},
        {QStringLiteral("txtMesh"), QStringLiteral("Mesh")},
        {QStringLiteral("txtWeight"), QStringLiteral("Weight")},
        {QStringLiteral("cmbSkin"), QStringLiteral("Skin")},
        {QStringLiteral("cmbVoice"), QStringLiteral("Voice")},
        {QStringLiteral("cmbMaterial"), QStringLiteral("Material")},
        {QStringLiteral("cmbAI"), QStringLiteral("AI")},
        {QStringLiteral("cmbStrength"), QStringLiteral("Strength")},
        {QStringLiteral("cmbSpeed"), QStringLiteral("Speed")},
        {QStringLiteral("cmbEndurance"), QStringLiteral("Endurance")},
        {QStringLiteral("cmbAgility"), QStringLiteral("Agility")},
        {QStringLiteral("cmbEnergy"), QStringLiteral("Energy")},
    };
    // Example: "cmbAttrib3" gives "Attribute 3"; any name not in the table counts as a power
    // change.
    if (boxName.startsWith(QLatin1String("cmbAttrib")))
        return QStringLiteral("Attribute ") + boxName.mid(9);
    return names.value(boxName, QStringLiteral("Powers"));
}

bool HeroSnapshot::sameContent(const HeroSnapshot &o) const
{
    // powerRow is left out, so selecting another power alone never counts as a change.
    return hero == o.hero && heroType == o.heroType && texts == o.texts &&
           positions == o.positions && listTexts == o.listTexts && powerTexts == o.powerTexts &&
           powerIcons == o.powerIcons;
}

// One step: the window before and after it. Changes of one box in a row
// (typing, a turned wheel) merge into one step; the stack itself never merges
// into the saved state. Power commands stay steps of their own.
class HeroStep : public QUndoCommand
{
public:
    HeroStep(HeroUndo &undo, const QString &what, HeroSnapshot before, HeroSnapshot after,
             bool mergeable)
        : QUndoCommand(what), mUndo(undo), mBefore(std::move(before)), mAfter(std::move(after)),
          mMergeable(mergeable)
    {
    }

    // Equal ids let QUndoStack offer the next pushed command to mergeWith; -1 turns merging off.
    int id() const override { return mMergeable ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // Only HeroStep commands pushed by record carry id 1, so the cast matches what the stack
        // holds.
        const auto *next = static_cast<const HeroStep *>(other);
        // Different step names mean a different box, so the new change stays its own step.
        if (next->text() != text())
            return false;
        mAfter = next->mAfter;
        // A merge that returns the window to where the step began marks the step obsolete, and the
        // stack drops it.
        setObsolete(mAfter.sameContent(mBefore));
        return true;
    }
    void undo() override { mUndo.apply(mBefore); }
    void redo() override
    {
        // The change is already on screen when the step is pushed.
        if (mPushed)
            mUndo.apply(mAfter);
        mPushed = true;
    }

private:
    HeroUndo &mUndo;
    HeroSnapshot mBefore;
    HeroSnapshot mAfter;
    bool mMergeable;
    bool mPushed = false;
};

HeroUndo::HeroUndo(EditorState &state, MainWindowUi &ui, PowerListPanel &powers, QObject *parent)
    : QObject(parent), mState(state), mUi(ui), mPowers(powers), mStack(new QUndoStack(this))
{
}

HeroSnapshot HeroUndo::capture() const
{
    HeroSnapshot s;
    s.hero = mState.hero;
    s.heroType = mUi.txtHeroType->text();
    for (QLineEdit *box : textBoxes(mUi))
        s.texts << box->text();
    for (QComboBox *box : positionBoxes(mUi))
        s.positions << box->currentIndex();
    for (QComboBox *box : textLists(mUi))
        s.listTexts << box->currentText();
    s.powerTexts = mPowers.entries();
    for (QLabel *icon : mUi.imgPower)
        s.powerIcons << icon->property("bitmap").toString();
    s.powerRow = mUi.lstPowers->currentRow();
    return s;
}

void HeroUndo::restore(const HeroSnapshot &s)
{
    // A counter, not a flag, so restores that nest through mAfterRestore still leave record
    // silenced until the outermost one ends.
    ++mRestoring;
    mState.hero = s.hero;
    mUi.txtHeroType->setText(s.heroType);
    mState.heroType = heroTypeFromText(s.heroType);
    const QList<QLineEdit *> texts = textBoxes(mUi);
    // Each loop stops at the shorter list, so a snapshot with fewer entries leaves the extra boxes
    // as they are.
    for (int i = 0; i < texts.size() && i < s.texts.size(); ++i)
        texts.at(i)->setText(s.texts.at(i));
    const QList<QComboBox *> positions = positionBoxes(mUi);
    for (int i = 0; i < positions.size() && i < s.positions.size(); ++i)
        positions.at(i)->setCurrentIndex(s.positions.at(i));
    const QList<QComboBox *> lists = textLists(mUi);
    for (int i = 0; i < lists.size() && i < s.listTexts.size(); ++i)
        lists.at(i)->setEditText(s.listTexts.at(i));

    mPowers.clear();
    for (int p = 0; p < s.powerTexts.size(); ++p)
        mPowers.appendPower(s.powerTexts.at(p), s.powerIcons.value(p));
    // A second pass sets every captured icon by position, including icon slots past the last
    // power.
    for (int p = 0; p < s.powerIcons.size(); ++p)
        mPowers.setPowerIcon(p, s.powerIcons.at(p));
    mUi.lstPowers->setCurrentRow(s.powerRow);
    mPowers.updatePowerButtons();
    if (mAfterRestore)
        mAfterRestore();
    --mRestoring;
}

void HeroUndo::apply(const HeroSnapshot &snapshot)
{
    restore(snapshot);
    // Recapturing keeps mCurrent equal to what the widgets really show after the restore, so the
    // next record compares against that.
    mCurrent = capture();
}

void HeroUndo::reset()
{
    // Clearing the stack drops every step, and the new baseline comes from the window as it stands
    // now.
    mStack->clear();
    mCurrent = capture();
    mStack->setClean();
}

void HeroUndo::record(const QString &what)
{
    if (isRestoring())
        return;
    // A box changed again is one step; each power command is a step.
    static const QStringList ownSteps = {QStringLiteral("Powers"), QStringLiteral("Add Power"),
                                         QStringLiteral("Edit Power"),
                                         QStringLiteral("Refresh Attributes")};
    const bool mergeable = !ownSteps.contains(what);
    HeroSnapshot now = capture();
    // No content change: only the selected power row is updated, so a later step restores the
    // right selection.
    if (now.sameContent(mCurrent)) {
        mCurrent.powerRow = now.powerRow;
        return;
    }
    // mCurrent becomes the new state, and the old one becomes the step's before.
    HeroSnapshot before = std::exchange(mCurrent, now);
    mStack->push(new HeroStep(*this, what, std::move(before), std::move(now), mergeable));
}

void HeroUndo::setSaved()
{
    // Unlike reset, the stack keeps its steps; only the clean point moves to the saved state.
    mCurrent = capture();
    mStack->setClean();
}

} // namespace cw
