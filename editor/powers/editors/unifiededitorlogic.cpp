/*
 * Drives one power dialog that holds the controls of every power kind and shows only those the
 * working power's kind and sub-kind need. load sets the caption and name, closes the dialog for a
 * record outside the Melee..Special codes, then builds the lists and calls applyLayout before
 * filling the controls from the record. applyLayout hides every spec control, rewrites the kind
 * codes and caption, and records in mLayoutShown what it shows. damageTypeChanged and
 * blockTypeChanged later hide and restore controls only within that set, so a choice never brings
 * back a control the layout left hidden. The EP cost list is stored through epCostCodes, which
 * maps list positions to record codes per game.
 */
#include "unifiededitorlogic.h"

#include "editorstate.h"
#include "powerview.h"

namespace cw
{

namespace
{

// DamageList and BlockList are the two names listChanged routes to their own handlers; every other
// list name goes to applyRadiusRule.
const QString DamageList = QStringLiteral("cmbDamageType");
const QString BlockList = QStringLiteral("cmbBlockType");
const QString EpList = QStringLiteral("cmbEPCost");
const QString MagnitudeList = QStringLiteral("cmbMagnitude");
// applyLayout builds most captions from this prefix and a kind phrase; newPowerPicture takes the
// first word after it, and treats a caption without it as having no layout.
const QString CaptionPrefix = QStringLiteral("Power Editor - ");

// The controls each attack layout shows before the kind's own additions; damageTypeChanged later
// hides the magnitude, stun, knockback and speed parts again for non-damage types.
const QStringList AttackLists = {"cmbDamageType", "lblDamageType", "imgDamageType", "cmbMagnitude",
                                 "lblMagnitude",  "cmbEPCost",     "lblEPCost",     "cmbStun",
                                 "lblStun",       "cmbKnockback",  "lblKnockback"};
const QStringList SpeedList = {"cmbSpeed", "lblSpeed"};
const QStringList RangeList = {"cmbMaxRange", "lblMaxRange"};
const QStringList AccuracyList = {"cmbAccuracy", "lblAccuracy"};
const QStringList RadiusList = {"cmbArcRadius", "lblArcRadius"};

// Controls tagged for the defense layouts.
const QStringList DefenseTagged = {
    "cmbEPCost",     "lblEPCost", "cmbMagnitude", "lblHitPoints", "cmbDuration",   "lblDuration",
    "cmbBlockType",  "Label19",   "Label1",       "Label2",       "Label3",        "chkMoveable",
    "chkRegenerate", "chkMelee",  "chkRanged",    "chkArea",      "chkDirect",     "chkCrushing",
    "chkPiercing",   "chkEnergy", "chkFire",      "chkRadiation", "chkElectrical", "chkAcid",
    "chkCold",       "chkMental", "chkMystical"};

// Controls tagged for the projectile layout.
const QStringList ProjectileTagged = {"chkImpactSpawn",       "chkFlightSpawn",  "chkChained",
                                      "chkGrenade",           "chkHoming",       "chkProximity",
                                      "chkGroundTargetsOnly", "cmbMaxInstances", "lblMaxInstances"};

// Source pictures by damage icon group 1..10.
const QStringList DamagePictures = {"imgAcid",     "imgCold",     "imgCrushing", "imgElectrical",
                                    "imgEnergy",   "imgFire",     "imgMental",   "imgMystical",
                                    "imgPiercing", "imgRadiation"};

bool isAttack(int kind)
{
    return kind >= PowerKind::Melee && kind <= PowerKind::Direct;
}

} // namespace

UnifiedEditorLogic::UnifiedEditorLogic(PowerView &view, EditorState &state, PowerListHost &host)
    : KindEditorLogic(unifiedEditorSpec(), view, state, host)
{
}

// Compares only the stored kind code against the Melee..Special range, inclusive at both ends, so
// the ranged sub-kind plays no part here.
bool UnifiedEditorLogic::opensFor(const PowerRecord &power)
{
    return power.kindCode() >= PowerKind::Melee && power.kindCode() <= PowerKind::Special;
}

std::optional<EditorKind> UnifiedEditorLogic::layout() const
{
    // Empty when editorKindFor finds no layout for the code pair; applyLayout then leaves every
    // kind control hidden and the caption unchanged.
    return editorKindFor(mState.workingPower.kindCode(), mState.workingPower.subKindCode());
}

void UnifiedEditorLogic::load()
{
    // The spec's plain caption comes first; applyLayout replaces it when a layout applies, and
    // newPowerPicture uses its lack of CaptionPrefix to tell that none did.
    mView.setCaption(QLatin1String(kindSpec().caption));
    fillText("txtPowerName", PowerOffset::powerName);
    // A record outside Melee..Special closes the dialog before any list is filled or any layout
    // applied.
    if (!opensFor(mState.workingPower)) {
        mView.close();
        return;
    }
    prepareControls();
    setItems(EpList, epCostItems());
    // applyLayout must run before fillControls: it rewrites the kind codes that epCostCodes reads
    // and fills cmbMagnitude with the kind's entries, so stored codes are matched against the
    // right lists.
    applyLayout();
    if (isNewPower())
        return;
    fillControls();
}

void UnifiedEditorLogic::show(const QStringList &controls)
{
    for (const QString &control : controls) {
        mView.setShown(control, true);
        mLayoutShown.insert(control);
    }
}

// Shows the control again only if the current layout showed it, so the reactions can undo their
// own hiding without exposing controls of other kinds.
void UnifiedEditorLogic::restore(const QString &control)
{
    mView.setShown(control, mLayoutShown.contains(control));
}

void UnifiedEditorLogic::applyLayout()
{
    // Back to the designed state: every control of a kind hidden.
    for (const ControlSpec &control : kindSpec().controls) {
        const QString name = QLatin1String(control.name);
        // The three name fields stay shown in every layout, including none.
        if (name == QLatin1String("txtPowerName") || name == QLatin1String("txtAnimationName") ||
            name == QLatin1String("txtAttachedFXName"))
            continue;
        mView.setShown(name, false);
        if (control.label)
            mView.setShown(QLatin1String(control.label), false);
    }
    // Cleared together with the hiding so restore never revives a control of an earlier layout.
    mLayoutShown.clear();

    PowerRecord &power = mState.workingPower;
    const bool v3r = mGame.isV3R();
    const std::optional<EditorKind> current = layout();
    // An active defense uses the hit-points entries in cmbMagnitude; every other layout, and no
    // layout, uses attack magnitudes.
    const QStringList magnitudeItems = current == EditorKind::ActiveDefense
                                           ? valueListItems(ValueList::HitPoints, mGame)
                                           : valueListItems(ValueList::AttackMagnitude, mGame);
    // Compared first so that reapplying an unchanged layout does not refill these lists; the EP
    // entries depend on the kind too, e.g. an FFv3R area power drops "None".
    if (mView.items(MagnitudeList) != magnitudeItems)
        setItems(MagnitudeList, magnitudeItems);
    if (mView.items(EpList) != epCostItems())
        setItems(EpList, epCostItems());
    // Reset on each run because only the melee layout renames the label to "Swiftness".
    mView.setText(QStringLiteral("lblSpeed"), QStringLiteral("Velocity"));

    // With no layout the kind codes stay as loaded and the damage, block and radius reactions
    // below are skipped.
    if (!current)
        return; // the designed state stays
    switch (*current) {
    case EditorKind::Melee:
        mView.setCaption(CaptionPrefix + QStringLiteral("Melee Attack"));
        // Each case writes its kind code (and the sub-kind for ranged ones) into the working
        // power, so the record matches the layout it is shown with.
        power.setKindCode(PowerKind::Melee);
        mView.setText(QStringLiteral("lblSpeed"), QStringLiteral("Swiftness"));
        show(AttackLists + SpeedList + QStringList{"cmbArcRadius", "lblArc"});
        show(v3r ? QStringList{"chkKnockbackSelf", "chkEnemiesOnly"}
                 : QStringList{"chkUpKnockback"});
        break;
    case EditorKind::Beam:
        mView.setCaption(CaptionPrefix + QStringLiteral("Beam Attack"));
        power.setKindCode(PowerKind::Ranged);
        power.setSubKindCode(RangedSubKind::Beam);
        show(AttackLists + SpeedList + RangeList + AccuracyList);
        show(v3r ? QStringList{"chkKnockbackSelf", "chkEnemiesOnly", "chkGroundTargetsOnly",
                               "chkPenetrating"}
                 : QStringList{"chkPenetrating", "chkGroundTargetsOnly"});
        break;
    case EditorKind::Projectile: {
        // The explosive sub-kind survives; every other projectile sub-kind is stored as plain
        // Projectile.
        const bool explosive = power.subKindCode() == RangedSubKind::ExplosiveProjectile;
        mView.setCaption(explosive ? ExplosiveProjectileCaption : ProjectileCaption);
        power.setKindCode(PowerKind::Ranged);
        power.setSubKindCode(explosive ? RangedSubKind::ExplosiveProjectile
                                       : RangedSubKind::Projectile);
        show(AttackLists + SpeedList + RangeList + RadiusList + AccuracyList + ProjectileTagged);
        if (v3r)
            show({"chkKnockbackSelf", "chkEnemiesOnly", "chkGroundTargetsOnly"});
        break;
    }
    case EditorKind::Cone:
        mView.setCaption(CaptionPrefix + QStringLiteral("Cone Attack"));
        power.setKindCode(PowerKind::Ranged);
        power.setSubKindCode(RangedSubKind::Cone);
        show(AttackLists + SpeedList + QStringList{"cmbAngle", "lblAngle"} + RangeList);
        // Unlike the other attack layouts, the cone shows these three check boxes for both games.
        show({"chkKnockbackSelf", "chkEnemiesOnly", "chkGroundTargetsOnly"});
        break;
    case EditorKind::Area:
        mView.setCaption(CaptionPrefix + QStringLiteral("Area Attack"));
        power.setKindCode(PowerKind::Area);
        show(AttackLists + RadiusList);
        show(v3r ? QStringList{"chkEnemiesOnly", "chkGroundTargetsOnly", "chkSacrifice"}
                 : QStringList{"chkGroundTargetsOnly"});
        break;
    case EditorKind::Direct:
        mView.setCaption(CaptionPrefix + QStringLiteral("Direct Attack"));
        power.setKindCode(PowerKind::Direct);
        show(AttackLists + RangeList);
        show(v3r ? QStringList{"chkEnemiesOnly", "chkGroundTargetsOnly"}
                 : QStringList{"chkGroundTargetsOnly"});
        break;
    case EditorKind::ActiveDefense: {
        mView.setCaption(CaptionPrefix + QStringLiteral("Active Defense"));
        power.setKindCode(PowerKind::ActiveDefense);
        // A copy, so the shared list stays whole for later calls; under FFv3R the hit points,
        // magnitude, moveable and regenerate controls stay hidden.
        QStringList tagged = DefenseTagged;
        if (v3r) {
            for (const char *untagged :
                 {"lblHitPoints", "cmbMagnitude", "chkMoveable", "chkRegenerate"})
                tagged.removeAll(QLatin1String(untagged));
        }
        show(tagged);
        break;
    }
    case EditorKind::PassiveDefense: {
        mView.setCaption(CaptionPrefix + QStringLiteral("Passive Defense"));
        power.setKindCode(PowerKind::PassiveDefense);
        QStringList tagged = DefenseTagged;
        // A passive defense drops the EP cost, hit points, magnitude, duration and the moveable
        // and regenerate boxes, then adds a success rating and a game-specific activity box.
        for (const char *untagged : {"cmbEPCost", "lblEPCost", "lblHitPoints", "cmbMagnitude",
                                     "cmbDuration", "lblDuration", "chkMoveable", "chkRegenerate"})
            tagged.removeAll(QLatin1String(untagged));
        tagged << "cmbSuccessRating"
               << "lblSuccessRating" << (v3r ? "chkAlwaysActive" : "chkInactive");
        show(tagged);
        break;
    }
    case EditorKind::Special:
        mView.setCaption(CaptionPrefix + QStringLiteral("Special Attack"));
        power.setKindCode(PowerKind::Special);
        show({"cmbType", "lblSpecialType", "cmbEPCost", "lblEPCost"});
        break;
    case EditorKind::Unified:
        break;
    }

    // The reactions to the lists' current choices.
    damageTypeChanged();
    blockTypeChanged();
    applyRadiusRule(QStringLiteral("cmbArcRadius"));
}

// Called for a list the user changed; any name other than the damage and block lists is passed to
// applyRadiusRule as it is.
void UnifiedEditorLogic::listChanged(const QString &list)
{
    if (list == DamageList)
        damageTypeChanged();
    else if (list == BlockList)
        blockTypeChanged();
    else
        applyRadiusRule(list);
}

// The damage type decides which attack lists make sense and which picture
// shows. Only controls the layout shows come back.
void UnifiedEditorLogic::damageTypeChanged()
{
    const int kind = mState.workingPower.kindCode();
    // Only kinds from Melee to Direct carry a damage type and these attack controls.
    if (!isAttack(kind))
        return;
    // Undoes the hiding of an earlier damage type, limited to what the layout showed; the checks
    // below then hide again what this type does not use.
    for (const char *control : {"lblMagnitude", "cmbMagnitude", "lblStun", "cmbStun",
                                "lblKnockback", "cmbKnockback", "lblSpeed", "cmbSpeed"})
        restore(QLatin1String(control));
    const QString enemiesOnly = QStringLiteral("chkEnemiesOnly");
    mView.setText(enemiesOnly, QStringLiteral("Enemies Only"));

    const QString text = mView.selectedText(DamageList);
    // Example: an icon value of 3 picks DamagePictures.at(2), "imgCrushing", and returns with all
    // attack lists and "Enemies Only" kept; 0 or any value above 10 falls through to the special
    // picture.
    const int icon = damageTypeCode(text, QStringLiteral("icon"));
    const QString picture = QStringLiteral("imgDamageType");
    if (icon >= 1 && icon <= DamagePictures.size()) {
        mView.copyPicture(picture, DamagePictures.at(icon - 1));
        return;
    }
    mView.copyPicture(picture, QStringLiteral("imgSpecial"));
    // A "Remove Defence" type hides only the magnitude and keeps the "Enemies Only" caption.
    if (text.startsWith(QLatin1String("Remove Defence"))) {
        mView.setShown(QStringLiteral("lblMagnitude"), false);
        mView.setShown(MagnitudeList, false);
        return;
    }
    // Every other non-damage type loses stun and knockback and has its box relabelled "Friends
    // Only" at the end.
    for (const char *control : {"lblStun", "cmbStun", "lblKnockback", "cmbKnockback"})
        mView.setShown(QLatin1String(control), false);
    if (mGame.isV3R()) {
        // An FFv3R melee power of such a type also loses its speed list.
        if (kind == PowerKind::Melee) {
            mView.setShown(QStringLiteral("lblSpeed"), false);
            mView.setShown(QStringLiteral("cmbSpeed"), false);
        }
        if (text.startsWith(QLatin1String("Restoration")) ||
            text.startsWith(QLatin1String("Commuted Sentence")) ||
            text.startsWith(QLatin1String("Cerebral Balance"))) {
            mView.setShown(QStringLiteral("lblMagnitude"), false);
            mView.setShown(MagnitudeList, false);
        }
    }
    mView.setText(enemiesOnly, QStringLiteral("Friends Only"));
}

// An active defense has hit points only when it blocks the "Normal" way.
void UnifiedEditorLogic::blockTypeChanged()
{
    if (mState.workingPower.kindCode() != PowerKind::ActiveDefense)
        return;
    // Position 0 is the first block type; -1, with nothing chosen, counts as not Normal and hides
    // both controls.
    const bool normal = mView.selected(BlockList) == 0;
    // Restoring through the layout set keeps both hidden under FFv3R, where the active defense
    // layout never showed them.
    for (const QString &control : {QStringLiteral("lblHitPoints"), MagnitudeList}) {
        if (normal)
            restore(control);
        else
            mView.setShown(control, false);
    }
}

// The EP cost codes behind the list positions. An FF hero gets the whole list;
// otherwise "None", "Low", "Medium", "High" stand for 0, 4, 5, 6, and area and
// special powers of an FFv3R hero offer only "Low", "Medium", "High".
QList<int> UnifiedEditorLogic::epCostCodes() const
{
    // For an FF hero the stored EP byte is the list position itself, 0..8.
    if (mGame.isFF())
        return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int kind = mState.workingPower.kindCode();
    // Example: an FFv3R area power gets codes {4, 5, 6}; a stored 0 is not among them, so
    // fillCustom selects position 0 and a later write stores 4.
    if (mGame.isV3R() && (kind == PowerKind::Area || kind == PowerKind::Special))
        return {4, 5, 6};
    return {0, 4, 5, 6};
}

QStringList UnifiedEditorLogic::epCostItems() const
{
    // Each code indexes the plain EP cost list, so codes {0, 4, 5, 6} give "None", "Low",
    // "Medium", "High".
    const QStringList all = valueListItems(ValueList::PlainEpCost, mGame);
    QStringList items;
    for (int code : epCostCodes())
        items << all.at(code);
    return items;
}

void UnifiedEditorLogic::fillCustom(const ControlSpec &control)
{
    // A stored code missing from the game's codes gives -1, which qMax turns into position 0; e.g.
    // code 5 with {0, 4, 5, 6} selects position 2.
    const int position = epCostCodes().indexOf(mState.workingPower.byte(control.offset));
    select(QLatin1String(control.name), qMax(position, 0));
}

void UnifiedEditorLogic::writeCustom(const ControlSpec &control)
{
    const QList<int> codes = epCostCodes();
    const int position = mView.selected(QLatin1String(control.name));
    // No selection (-1) or a position past the codes stores 0; e.g. position 3 with {0, 4, 5, 6}
    // stores 6.
    const int code = position >= 0 && position < codes.size() ? codes.at(position) : 0;
    mState.workingPower.setByte(control.offset, static_cast<quint8>(code));
}

// The icon of a new power: the kind word of the caption.
QString UnifiedEditorLogic::newPowerPicture() const
{
    // The caption, not the record, decides the picture, so it follows the layout applied last.
    const QString caption = mView.caption();
    if (!caption.startsWith(CaptionPrefix)) {
        // No layout: the kind's own picture, the beam's for a ranged power
        // without sub-kind.
        const PowerRecord &power = mState.workingPower;
        const QString picture = powerKindPicture(power.kindCode(), power.subKindCode());
        return picture.isEmpty() ? QStringLiteral("BEAM") : picture;
    }
    // Example: "Power Editor - Beam Attack" gives the word "Beam", returned as "BEAM".
    const QString word = caption.mid(CaptionPrefix.size()).section(QLatin1Char(' '), 0, 0);
    // Both defense layouts share one picture.
    if (word == QLatin1String("Active") || word == QLatin1String("Passive"))
        return QStringLiteral("DEFENSE");
    if (word == QLatin1String("Explosive"))
        return QStringLiteral("PROJECTILE");
    return word.toUpper();
}

} // namespace cw
