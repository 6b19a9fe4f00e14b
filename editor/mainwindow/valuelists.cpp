/*
 * Builds the fixed item lists for the main window's drop-down boxes and maps a value read from a
 * record back to a position in them. statItems turns a ten-name table into numbered level texts,
 * and aiClassItems and voiceItems put an empty item in front of their names. aiClassIndex and
 * voiceIndex search lists built by those functions. Both searches trim spaces and ignore case, but
 * they differ on a miss: the AI search falls back to the empty item at position 0, while the voice
 * search returns -1.
 */
#include "valuelists.h"

#include "textcodec.h"

namespace cw
{

namespace
{

// Converts each C string with QString::fromLatin1 and keeps the order of the initializer list; the
// tables passed here hold plain ASCII, which Latin-1 reads unchanged.
QStringList fromLatin1(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromLatin1(t);
    return list;
}

// Numbers the ten level names 1 to 10 with padding that lines the names up: one-digit numbers are
// followed by four spaces and 10 by two. So names[0] "Feeble" becomes "1    Feeble" and names[9]
// "Mighty" becomes "10  Mighty". The array parameter decays to a pointer, so the caller must pass
// at least ten names.
QStringList levels(const char *const names[10])
{
    QStringList list;
    // Only the first nine go through the loop; the tenth is added apart because its two-digit
    // number needs less padding.
    for (int i = 0; i < 9; ++i)
        list << QString::number(i + 1) + QStringLiteral("    ") + QString::fromLatin1(names[i]);
    list << QStringLiteral("10  ") + QString::fromLatin1(names[9]);
    return list;
}

} // namespace

// Returns the level texts for one stat, position 0 being level 1. The tables are static arrays of
// literals, so they are set up once, and each call only wraps them into a new list.
QStringList statItems(Stat stat)
{
    // Each table holds exactly ten names, lowest level first, because levels() reads indexes 0 to
    // 9.
    static const char *const strength[10] = {"Feeble",
                                             "Weak",
                                             "Normal",
                                             "Strong",
                                             "Very Strong",
                                             "Extremely Strong",
                                             "Extraordinarily Strong",
                                             "Incredibly Strong",
                                             "Fantastically Strong",
                                             "Mighty"};
    static const char *const speed[10] = {"Very Slow",
                                          "Slow",
                                          "Normal",
                                          "Fast",
                                          "Very Fast",
                                          "Extremely Fast",
                                          "Extraordinarily Fast",
                                          "Incredibly Fast",
                                          "Fantastically Fast",
                                          "Lightning Fast"};
    static const char *const endurance[10] = {"Stunted",
                                              "Puny",
                                              "Normal",
                                              "Hardy",
                                              "Very Hardy",
                                              "Extremely Hardy",
                                              "Extraordinarily Hardy",
                                              "Incredibly Hardy",
                                              "Fantastically Hardy",
                                              "Invulnerable"};
    static const char *const agility[10] = {"Very Sluggish",
                                            "Sluggish",
                                            "Normal",
                                            "Agile",
                                            "Very Agile",
                                            "Extremely Agile",
                                            "Extraordinarily Agile",
                                            "Incredibly Agile",
                                            "Fantastically Agile",
                                            "Lightning-Fast"};
    static const char *const energy[10] = {"No Energy",
                                           "Trace Energy",
                                           "Minor Energy",
                                           "Powerful",
                                           "Very Powerful",
                                           "Extremely Powerful",
                                           "Extraordinarily Powerful",
                                           "Incredibly Powerful",
                                           "Fantastically Powerful",
                                           "Energized"};
    // Every Stat value has a case here; the empty list after the switch is reached only by a value
    // outside the enumeration, such as one cast from an integer.
    switch (stat) {
    case Stat::Strength:
        return levels(strength);
    case Stat::Speed:
        return levels(speed);
    case Stat::Endurance:
        return levels(endurance);
    case Stat::Agility:
        return levels(agility);
    case Stat::Energy:
        return levels(energy);
    }
    return {};
}

// The leading empty QString makes position 0 stand for a record with no AI class, which is also
// what aiClassIndex falls back to; the class names follow from position 1 in the order given.
QStringList aiClassItems()
{
    return QStringList{QString()} + fromLatin1({
                                        "CAlienSergeant",
                                        "CAlienWarrior",
                                        "CBacchite",
                                        "CBlitzkrieg",
                                        "CCautious",
                                        "CCenturionSpearman",
                                        "CChaosCop",
                                        "CCivilian",
                                        "CColdWarrior",
                                        "CCop",
                                        "CDarkman",
                                        "CDarkShaman",
                                        "CDarkShamanFriendly",
                                        "CDejaVu",
                                        "CDoppleCivFemale",
                                        "CDoppleCivMale",
                                        "CDoppleCop",
                                        "CDupeMinuteMan",
                                        "CEntropy",
                                        "CEvilMicrowave",
                                        "CEvilTheAnt",
                                        "CEyeReich",
                                        "CFiery",
                                        "CFlameMechRobot",
                                        "CFortissimo",
                                        "CFrostSergeant",
                                        "CGenericHero",
                                        "CGenericMinion",
                                        "CGreenBacchite",
                                        "CGungHo",
                                        "CHealer",
                                        "CIceQueen",
                                        "CImprovedIceTrooper",
                                        "CKilarillaWhip",
                                        "CLegionnaire",
                                        "CMafioso",
                                        "CManBull",
                                        "CMantaWraith",
                                        "CMechRobot",
                                        "CMrMechanical",
                                        "CNaziGeneral",
                                        "CNaziGunner",
                                        "CNaziRifleman",
                                        "CNWFrozenGiant",
                                        "CNWinter",
                                        "COConner",
                                        "COrderNeutral",
                                        "CPan",
                                        "CPinstripe",
                                        "CPurpleDarkman",
                                        "CRaptor",
                                        "CRedBacchite",
                                        "CRedOctober",
                                        "CRedSun",
                                        "CShadowAI",
                                        "CShurale",
                                        "CSilverBacchite",
                                        "CSoldierAnt",
                                        "CSteady",
                                        "CSubterrestrial",
                                        "CSupercollider",
                                        "CTank",
                                        "CThrowRobot",
                                        "CThugBat",
                                        "CThugGren",
                                        "CThugGun",
                                        "CTimeMaster",
                                        "CTRex",
                                        "CTurret",
                                        "CWizard",
                                        "CWorkerAnt",
                                        "CWraithWarrior",
                                        "CZeroCost",
                                    });
}

// Each item after the empty first one starts with a two-letter code, and voiceIndex compares only
// those two characters; the rest of the text is what the box shows.
QStringList voiceItems()
{
    // Adjacent string literals are joined by the compiler, so the two-line time_master text is a
    // single item.
    return QStringList{QString()} +
           fromLatin1({
               "AL - alchemiss / alchemiss_neutral",
               "AN - the_ant / the_ant_evil",
               "AW - alien_sergeant / alien_warrior / dominion",
               "B1 - berlin_male / schmidt",
               "BB - blackbird",
               "BD - darkman_blue",
               "BJ - black_jack",
               "BL - bullet / clint_coltrane",
               "BZ - blitzkrieg",
               "CC - cuban_male",
               "CE - centurion",
               "CW - ice_sergeant / ice_trooper",
               "DC - duplicate_cop",
               "DF - duplicate_fem",
               "DM - duplicate_male",
               "DS - dark_shaman",
               "DV - dejavu / dejavu_clone ",
               "ED - el_diablo",
               "EN - entropy",
               "EV - eve / bacchite_eve",
               "EY - eye_major / eye_minor",
               "F1 - civilian_female",
               "FE - fire elemental",
               "FG - frozen giant",
               "FM - mech_man_flame",
               "FT - fortissimo",
               "GB - bacchite_green",
               "GF - generic heroine",
               "GG - green_genie",
               "GM - generic hero",
               "IQ - ice_queen",
               "IO - ironox",
               "KD - kid / kid2",
               "KR - killarilla_chaingun / killarilla_whip",
               "LG - legionnaire",
               "LL - liberty_lad / nick_craft",
               "LW - law",
               "M1 - bank_manager / civilian_male",
               "MB - man_bot",
               "MC - mech_man",
               "ME - mentor / mentor_neutral",
               "MF - mafioso / mafioso_gun",
               "ML - manbull",
               "MM - minute_man / mm_dupe / mm_neutral",
               "MO - man_o_war",
               "MR - mr_mech_civ / mr_mechanical",
               "MW - microwave / microwave_evil",
               "N1 - nazi rifleman",
               "ND - nazi grenadier",
               "NG - nazi general",
               "NU - nazi gunner",
               "NR - narrator",
               "NW - nuclear_winter",
               "OC - oconnor",
               "OR - order / order_neutral",
               "P1 - cop / cop_chief / cop_crooked / cop_chaos",
               "PD - darkman_extra / darkman_purple",
               "PN - pan",
               "PR - praetor",
               "PS - pinstripe",
               "QZ - quetzalcoatl",
               "RB - bacchite_red",
               "RP - raptor / raptor_bezerk / raptor_boss",
               "RO - red_oktober",
               "RS - red_sun",
               "SA - ant_soldier / ant_support",
               "SB - bacchite_silver",
               "SC - supercollider",
               "SH - shadow / shadow_unmasked",
               "SK - sukhov",
               "SN - snow_man",
               "SR - shurale",
               "ST - subterrestrial",
               "SU - sea_urchin",
               "SY - sky_king",
               "TB - duplicate_bat_thug / thug_with_bat / oc_thug_bat",
               "TC - tricolour",
               "TG - duplicate_thug_gun / thug_extra / thug_with_gun / oc_thug_gun",
               "TM - time_master / time_master_s / time_master_electrical / time_master_radiation "
               "/ time_master_energy",
               "TR - trex / trex_yellow / trex_purple",
               "TS - tombstone",
               "US - us_soldier",
               "WA - ant_worker",
               "WM - wraith_manta",
               "WW - wraith_warrior",
               "Z1 - berlin_female",
           });
}

// Both the item and the stored text are passed through trimSpaces before the compare, so stored "
// CTank " finds "CTank", and because case is ignored "ctank" finds it too. The empty item at
// position 0 takes part in the search, so an empty stored value matches it at once.
int aiClassIndex(const QStringList &items, const QString &stored)
{
    const QString wanted = trimSpaces(stored);
    for (int i = 0; i < items.size(); ++i) {
        if (trimSpaces(items.at(i)).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    // A miss also gives 0, so an unknown class shows as the empty item, and the return value alone
    // cannot tell it apart from no class.
    return 0;
}

// Only the first two characters of each item take part. Stored "mb" finds "MB - man_bot", while a
// stored text of one or three characters never matches, because left(2) yields exactly two
// characters for every item searched.
int voiceIndex(const QStringList &items, const QString &stored)
{
    const QString wanted = trimSpaces(stored);
    // An empty code returns -1 at once; the loop below starts past the empty item, so it would
    // find nothing for it either.
    if (wanted.isEmpty())
        return -1;
    // Starting at 1 skips the empty item, so -1 rather than 0 tells the caller that no voice
    // matched; the first item with a matching code wins.
    for (int i = 1; i < items.size(); ++i) {
        if (items.at(i).left(2).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace cw
