#pragma once

#include "herorecord.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QUndoStack;

namespace cw
{

struct EditorState;
struct MainWindowUi;
class PowerListPanel;

// Everything one step of undo puts back: the hero record (4976 bytes) and what
// the window shows of it, box by box and entry by entry.
struct HeroSnapshot {
    HeroRecord hero;
    QString heroType;       // the type box
    QStringList texts;      // name, mesh and weight boxes
    QList<int> positions;   // stat, attribute, material, AI and voice lists
    QStringList listTexts;  // the skin and voice boxes' texts
    QStringList powerTexts; // the power list entries
    QStringList powerIcons; // the ten icons beside them
    int powerRow = -1;      // the selected entry (not compared)

    bool sameContent(const HeroSnapshot &other) const;
};

// Undo and redo for every change to the open hero: each step holds the
// snapshots before and after it. Changes of the same kind in a row (typing in
// one box) make one step. The stack's clean state is the saved hero.
class HeroUndo : public QObject
{
    Q_OBJECT
public:
    HeroUndo(EditorState &state, MainWindowUi &ui, PowerListPanel &powers,
             QObject *parent = nullptr);

    QUndoStack *stack() const { return mStack; }

    // Runs after a snapshot was put back (lists that follow the boxes).
    void setAfterRestore(std::function<void()> hook) { mAfterRestore = std::move(hook); }

    HeroSnapshot capture() const;
    void restore(const HeroSnapshot &snapshot);

    // A hero was made new or opened: no steps, the present state is saved.
    void reset();
    // After a change of the window or the hero: a step named `what` when
    // anything changed (nothing while a snapshot is put back). A change of a
    // box joins the step before it when that changed the same box; power
    // commands ("Powers", "Add Power", "Edit Power") and "Refresh
    // Attributes" are steps of their own.
    void record(const QString &what);

    // The step name for a change of the box `boxName` ("Name", "Strength",
    // "Attribute 2", ...); "Powers" for the power list.
    static QString stepName(const QString &boxName);
    // After a save: the present state (with what the save wrote into the
    // record) is the saved one.
    void setSaved();

    bool isRestoring() const { return mRestoring > 0; }

private:
    friend class HeroStep;
    void apply(const HeroSnapshot &snapshot);

    EditorState &mState;
    MainWindowUi &mUi;
    PowerListPanel &mPowers;
    QUndoStack *mStack;
    HeroSnapshot mCurrent;
    int mRestoring = 0;
    std::function<void()> mAfterRestore;
};

} // namespace cw
