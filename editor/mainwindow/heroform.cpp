/*
 * Moves hero values between a HeroRecord and the plain HeroForm that the main window fills its
 * boxes from. formFromRecord cleans values as it reads them: stats out of range become unselected,
 * the mesh is cut to its library path, and the weight is decoded with the hero's material.
 * applyForm writes them back. Fields left blank or unselected keep what the record already holds,
 * and the weight is replaced by the value actually stored.
 */
#include "heroform.h"

#include "material.h"
#include "textcodec.h"

#include <QRegularExpression>

#include <cmath>

namespace cw
{

const std::array<HeroStat, HeroForm::StatCount> HeroForm::statOrder = {
    HeroStat::Strength, HeroStat::Speed, HeroStat::Endurance, HeroStat::Agility, HeroStat::Energy};

QString meshFromLibrary(const QString &mesh)
{
    const int at = mesh.indexOf(QStringLiteral("library"));
    // Example: "C:/game/library/hero.nif" becomes "library/hero.nif"; no match (-1) or a match at
    // position 0 keeps the text.
    return at > 0 ? mesh.mid(at) : mesh;
}

bool isWeightNumber(const QString &text)
{
    // Accepts "12", "12.", ".5" and "-3e2", but not "", "e5" or "1,5".
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

QString effectiveWeight(const QString &text)
{
    if (isWeightNumber(text)) {
        const double pounds = text.toDouble();
        // A number the pattern accepts can still be 0, negative, or overflow to infinity, as
        // "1e999" does, and those cases fall back to 170.
        if (std::isfinite(pounds) && pounds > 0)
            return text;
    }
    return QStringLiteral("170");
}

HeroForm formFromRecord(const HeroRecord &hero, HeroType type)
{
    HeroForm form;
    form.name = hero.name();
    for (int i = 0; i < HeroForm::StatCount; ++i) {
        const int stored = hero.stat(HeroForm::statOrder[i]);
        // Any stored byte outside 0..9 shows as no selection rather than an invalid index.
        form.stats[i] = stored >= 0 && stored <= 9 ? stored : -1;
    }
    for (int n = 1; n <= HeroAttributeCount; ++n)
        form.attributes[n - 1] = hero.attribute(n);
    form.mesh = meshFromLibrary(hero.mesh());
    form.skin = hero.skin();
    const MaterialCode code = hero.materialCode(type);
    form.material = materialIndexFromCode(code.first, code.second);
    form.weight = QString::number(
        decodeWeight(hero.weightCode(), QString::fromLatin1(MaterialTable[form.material].name)));
    form.aiClass = hero.aiClass();
    form.voice = hero.voice();
    return form;
}

void applyForm(HeroForm &form, HeroRecord &hero, HeroType type)
{
    hero.setName(trimSpaces(form.name));
    for (int i = 0; i < HeroForm::StatCount; ++i) {
        // An unselected stat (-1) is skipped, so the record keeps its original byte.
        if (form.stats[i] >= 0)
            hero.setStat(HeroForm::statOrder[i], form.stats[i]);
    }
    for (int n = 1; n <= HeroAttributeCount; ++n)
        hero.setAttribute(n, form.attributes[n - 1]);
    hero.setMesh(trimSpaces(form.mesh));
    hero.setSkin(trimSpaces(form.skin));
    if (!form.voice.isEmpty())
        hero.setVoice(form.voice.left(2));
    if (!trimSpaces(form.aiClass).isEmpty())
        hero.setAiClass(trimSpaces(form.aiClass));
    // For material -1 the code is the default from materialCodeFromIndex, and the empty name below
    // gives weight factor 1.
    hero.setMaterialCode(type, materialCodeFromIndex(form.material));
    // The form keeps the weight text that was encoded, so the window can show what was saved.
    form.weight = effectiveWeight(form.weight);
    const QString materialName = form.material >= 0 && form.material < MaterialCount
                                     ? QString::fromLatin1(MaterialTable[form.material].name)
                                     : QString();
    hero.setWeightCode(encodeWeight(form.weight, materialName));
}

} // namespace cw
