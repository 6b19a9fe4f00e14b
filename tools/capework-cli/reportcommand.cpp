// capework-cli report FILE.hero [-o OUT.txt] [--attrib ATTRIB.INI]: the hero
// text report, with the window texts the main window shows after opening the
// file, attribute boxes included.
#include "clicommand.h"
#include "datcliopts.h"

#include "attributelist.h"
#include "builtinresources.h"

#include "heroform.h"
#include "heroreport.h"
#include "material.h"
#include "powerlist.h"
#include "textcodec.h"
#include "valuelists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace cw::cli
{

namespace
{

// The attribute list the editor's boxes show: the one given, else the
// editor's own ATTRIB.INI (beside the program in a portable install, else in
// its per-user folder), else the list installed with the program, else the
// built-in one.
QString attributeFile(const QString &given)
{
    if (!given.isEmpty())
        return given;
    const QString program = QCoreApplication::applicationDirPath();
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList candidates = {
        QDir(program).filePath(QStringLiteral("ATTRIB.INI")),
        QDir(perUser).filePath(QStringLiteral("Capework/capework/ATTRIB.INI")),
        QDir(program).filePath(QStringLiteral("../share/capework/ATTRIB.INI")),
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return defaultAttributeListResource();
}

HeroWindowTexts textsFromRecord(const HeroRecord &hero, HeroType type,
                                const QStringList &attributeItems)
{
    const HeroForm form = formFromRecord(hero, type);
    HeroWindowTexts t;
    t.heroName = form.name;
    t.heroType = heroTypeText(type);
    t.mesh = form.mesh;
    t.skin = form.skin;
    t.material = materialNames().value(form.material);
    t.weight = form.weight;
    const QStringList ai = aiClassItems();
    t.ai = ai.value(aiClassIndex(ai, form.aiClass));
    const QStringList voices = voiceItems();
    const int voice = voiceIndex(voices, form.voice);
    t.voice = voice < 0 ? trimSpaces(form.voice) : voices.at(voice);
    const Stat order[] = {Stat::Strength, Stat::Speed, Stat::Endurance, Stat::Agility,
                          Stat::Energy};
    QString *boxes[] = {&t.strength, &t.speed, &t.endurance, &t.agility, &t.energy};
    for (int i = 0; i < HeroForm::StatCount; ++i)
        *boxes[i] = statItems(order[i]).value(form.stats[i]);
    // Each box shows the item of its stored attribute; one not in the list
    // leaves its box empty.
    for (const QString &attribute : form.attributes)
        t.attributes << attributeItems.value(attributes::indexOf(attributeItems, attribute));
    t.powerEntries = powerlist::rowsFromRecord(hero).entries;
    return t;
}

} // namespace

int runReport(const QStringList &args, CliIo &io)
{
    const DatCliArgs parsed =
        parseDatArgs(args, {QStringLiteral("-o"), QStringLiteral("--attrib")}, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        if (!parsed.error.isEmpty())
            io.err << "capework-cli: " << parsed.error << '\n';
        printCommandUsage(findCommand("report"), io.err);
        return ExitUsage;
    }
    HeroRecord hero;
    HeroType type = HeroType::FF;
    if (!readHeroForCommand(parsed.positional.at(0), hero, &type, io.err))
        return ExitRefused;
    const QString attrib = attributeFile(parsed.values.value(QStringLiteral("--attrib")));
    if (!QFileInfo(attrib).isFile()) {
        io.err << "capework-cli: " << attrib << ": no such attribute list\n";
        return ExitRefused;
    }
    const QStringList lines =
        heroReportLines(hero, textsFromRecord(hero, type, attributes::loadItems(attrib)));
    const QString output = parsed.values.value(QStringLiteral("-o"));
    if (output.isEmpty()) {
        io.out.flush();
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            return ExitRefused;
        QByteArray text;
        for (const QString &line : lines)
            text += toAnsi(line) + "\r\n";
        if (out.write(text) != text.size() || !out.flush()) {
            io.err << "capework-cli: the report could not be written to standard output: "
                   << out.errorString() << '\n';
            return ExitRefused;
        }
        return ExitOk;
    }
    QString error;
    if (!writeReportFile(output, lines, &error)) {
        io.err << "capework-cli: " << error << '\n';
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace cw::cli
