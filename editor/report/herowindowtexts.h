#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

// The main window's texts that the report and the DAT export read: the
// current text of each box, or the selected entry of a list ("" when none).
struct HeroWindowTexts {
    QString heroName;         // txtHeroName
    QString heroType;         // txtHeroType, "FF" or "FFv3R"
    QString mesh;             // txtMesh
    QString skin;             // cmbSkin
    QString material;         // cmbMaterial
    QString weight;           // txtWeight
    QString ai;               // cmbAI
    QString voice;            // cmbVoice
    QString strength;         // cmbStrength
    QString speed;            // cmbSpeed
    QString agility;          // cmbAgility
    QString endurance;        // cmbEndurance
    QString energy;           // cmbEnergy
    QStringList attributes;   // cmbAttrib1 .. cmbAttrib5
    QStringList powerEntries; // the entry texts of lstPowers, "<empty>" for a free slot
};

// Reads the window's texts when called: the commands that save first call it
// after the save, which may have renamed the hero or switched its game.
using WindowTextsSource = std::function<HeroWindowTexts()>;

} // namespace cw
