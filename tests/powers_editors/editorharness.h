#pragma once

#include "editorstate.h"
#include "fakes.h"
#include "heroops.h"
#include "kindeditorlogic.h"
#include "newpowerchoice.h"
#include "unifiededitorlogic.h"

#include <memory>

namespace cw
{

// One editor session: the program state, the main list, a screenless window
// and the editor logic of one kind.
struct EditorHarness {
    EditorState state;
    FakeListHost host;
    MemoryPowerView view;
    std::unique_ptr<KindEditorLogic> logic;

    explicit EditorHarness(const QString &heroType = QStringLiteral("FFv3R"))
    {
        host.mHeroType = heroType;
    }

    void makeLogic(EditorKind kind)
    {
        if (kind == EditorKind::Unified)
            logic = std::make_unique<UnifiedEditorLogic>(view, state, host);
        else
            logic = std::make_unique<KindEditorLogic>(powerKindSpec(kind), view, state, host);
    }

    // New mode, as the "New Power" dialog starts it for the entry `word`.
    void openNew(EditorKind kind, const QString &word)
    {
        const HeroGame game{host.mHeroType};
        const QStringList entries = NewPowerChoice::entries(game);
        int position = -1;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).left(15).trimmed() == word)
                position = i;
        }
        state.workingPower = NewPowerChoice::blankRecord(entries, position, game);
        state.dialogResult = QStringLiteral("new");
        makeLogic(kind);
        logic->load();
    }

    // Edit mode on slot `slot`, the list showing every slot up to it.
    void openEdit(EditorKind kind, const PowerRecord &record, int level = 1, int slot = 1)
    {
        while (host.powerCount() < slot)
            host.appendPower(QStringLiteral("power"), QStringLiteral("MELEE"));
        host.mSelected = slot - 1;
        storePowerSlot(state.hero, slot, record);
        setPowerLevel(state.hero, slot, level);
        loadPowerSlot(state.hero, slot, state.workingPower);
        state.dialogResult.clear();
        makeLogic(kind);
        logic->load();
    }

    // A user choice followed by the list's reaction.
    void choose(const QString &list, const QString &text)
    {
        view.selectText(list, text);
        logic->listChanged(list);
    }
    void choose(const QString &list, int position)
    {
        view.select(list, position);
        logic->listChanged(list);
    }

    PowerRecord stored(int slot = 1) const
    {
        PowerRecord record;
        loadPowerSlot(state.hero, slot, record);
        return record;
    }
};

// The entry of a list that starts with `prefix` ("" when none does).
inline QString entryStartingWith(const QStringList &entries, const QString &prefix)
{
    for (const QString &e : entries) {
        if (e.startsWith(prefix))
            return e;
    }
    return QString();
}

// A 30-byte text field holding `text`.
inline QByteArray nulPadded(const char *text)
{
    QByteArray bytes(text);
    bytes.append(QByteArray(30 - bytes.size(), '\0'));
    return bytes;
}

// A record with every byte 0xFF except the name and the kind codes.
inline PowerRecord filledRecord(quint8 kind, quint8 subKind = 0)
{
    PowerRecord record = PowerRecord::fromBytes(QByteArray(PowerRecord::Size, char(0xFF)));
    record.setPowerName(QStringLiteral("Filled"));
    record.setKindCode(kind);
    record.setSubKindCode(subKind);
    return record;
}

} // namespace cw
