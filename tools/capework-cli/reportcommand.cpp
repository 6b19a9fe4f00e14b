// capework-cli report FILE.hero [-o OUT.txt]: the hero text report, with the
// window texts the main window shows after opening the file.
#include "clicommand.h"
#include "datcliopts.h"

#include "heroform.h"
#include "heroreport.h"
#include "material.h"
#include "powerlist.h"
#include "textcodec.h"
#include "valuelists.h"

#include <QFile>

namespace cw::cli
{

namespace
{

HeroWindowTexts textsFromRecord(const HeroRecord &hero, HeroType type)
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
    for (const QString &attribute : form.attributes)
        t.attributes << (attribute.isEmpty() ? QString(30, u' ') : attribute);
    t.powerEntries = powerlist::rowsFromRecord(hero).entries;
    return t;
}

} // namespace

int runReport(const QStringList &args, CliIo &io)
{
    const DatCliArgs parsed = parseDatArgs(args, {QStringLiteral("-o")}, {});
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
    const QStringList lines = heroReportLines(hero, textsFromRecord(hero, type));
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
