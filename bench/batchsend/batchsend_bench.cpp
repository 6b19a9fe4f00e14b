// Batch send of generated heroes into empty databases.
//
//   batchsend_bench [COUNT]        generate COUNT heroes (1000), send them, print
//                                  the time per hero and, when strace is
//                                  installed, the system calls per hero
//   batchsend_bench --send HEROES DAT   send one prepared folder (used under strace)

#include "batchsend.h"
#include "heroops.h"
#include "material.h"
#include "zelgdbmlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

using namespace cw;

HeroRecord generatedHero(int index)
{
    HeroRecord hero;
    // The tag holds NUL bytes, so its length of 6 is given explicitly; without it the QByteArray
    // would end at the first NUL.
    hero.setRaw(HeroOffset::fileTag, QByteArray("HDR4\x05\x00", 6));
    hero.setRaw(HeroOffset::defTag, QByteArray("sCDef", 5));
    // Odd indices get marker 20 and even ones 19, so the generated batch holds both kinds of hero.
    const bool v3r = index % 2 == 1;
    hero.setByte(HeroOffset::gameMarker2, v3r ? 20 : 19);
    hero.setName(QStringLiteral("Bench Hero %1").arg(index));
    hero.setVoice(QStringLiteral("AM"));
    hero.setMesh(QStringLiteral("library\\characters\\bench%1\\bench%1.nif").arg(index));
    hero.setSkin(QStringLiteral("skin"));
    hero.setAttribute(1, QStringLiteral("flier"));
    hero.setWeightCode(encodeWeight(QStringLiteral("180"), QStringLiteral("Flesh")));
    for (int n = 1; n <= PowerSlotCount; ++n) {
        PowerRecord power;
        power.setPowerName(QStringLiteral("Power %1").arg(n));
        // The kind code cycles through 1 to 7 over the slots. For example, slot 9 gets 1 + 8 % 7 =
        // 2. The sub-kind is 1 only when that code is Ranged.
        power.setKindCode(quint8(1 + (n - 1) % 7));
        power.setSubKindCode(power.kindCode() == PowerKind::Ranged ? 1 : 0);
        power.setAnimationName(QStringLiteral("anim_%1").arg(n));
        power.setEpCost(5);
        power.setMagnitude(3);
        hero.setPowerSlot(n, power);
        hero.setPowerLevel(n, 3);
    }
    return hero;
}

// Creates the dat folder with four empty database files and removes the strings file. Truncate
// discards whatever a previous send wrote, so each timed or traced run starts from the same empty
// state.
void makeDatabases(const QString &dat)
{
    QDir().mkpath(dat);
    for (const char *name : {"characters.dat", "powers.dat", "objects.dat", "res.dat"}) {
        QFile file(QDir(dat).filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    QFile::remove(QDir(dat).filePath(QStringLiteral("Lang/English/strings.txt")));
}

BatchSendResult send(const QString &heroes, const QString &dat)
{
    // The library is looked up in the folder given by the ZELGDBM_DIR macro at build time.
    ZelgdbmLibrary library{QStringList{QStringLiteral(ZELGDBM_DIR)}};
    BatchSendRequest request;
    request.heroFolder = heroes;
    request.datFolder = dat;
    request.health = QStringLiteral("120");
    request.scary = QStringLiteral("1.5");
    BatchSendObserver observer;
    // Errors are only printed here. The caller still judges the run by the counts in the returned
    // result.
    observer.error = [](const QString &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    };
    // Returns once the whole batch is done. In --send mode only setupError decides the exit
    // status.
    return batchSendToDat(library, request, observer);
}

// System calls of one `--send` run, counted by strace -c -f; -1 without strace.
long long countSyscalls(const QString &heroes, const QString &dat, const QString &tempFolder)
{
    // A result of -1 tells main to print "not counted" instead of a number.
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return -1;
    const QString out = QDir(tempFolder).filePath(QStringLiteral("strace.txt"));
    QProcess process;
    // -f follows child processes, and -c writes only the summary table to out. The traced program
    // is this same executable in --send mode.
    process.start(strace,
                  {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("-o"), out,
                   QCoreApplication::applicationFilePath(), QStringLiteral("--send"), heroes, dat});
    // Waits with no timeout. A non-zero exit of the child, such as a setup error, gives -1.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The last line: "100.00 <seconds> <usecs/call> <calls> <errors> total".
    const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // The calls column is field 3 once spaces are collapsed. For example, "100.00 0.012 3 4567
        // 12 total" gives 4567.
        if (line.trimmed().endsWith(QLatin1String("total"))) {
            const QStringList fields = line.simplified().split(u' ');
            return fields.size() >= 4 ? fields.at(3).toLongLong() : -1;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Internal mode that countSyscalls runs under strace.
    if (args.size() == 4 && args.at(1) == QLatin1String("--send"))
        return send(args.at(2), args.at(3)).setupError.isEmpty() ? 0 : 1;

    // With no argument, 1000 heroes are generated.
    const int count = args.size() > 1 ? args.at(1).toInt() : 1000;
    // The temporary folder, with the heroes, databases and strace output, is deleted when main
    // returns.
    QTemporaryDir temp;
    const QString heroes = temp.filePath(QStringLiteral("heroes"));
    // An empty hero folder, sent to measure the cost of a run with no heroes.
    const QString empty = temp.filePath(QStringLiteral("empty"));
    const QString dat = temp.filePath(QStringLiteral("dat"));
    QDir().mkpath(heroes);
    QDir().mkpath(empty);
    for (int i = 0; i < count; ++i) {
        // Names are zero-padded to four digits, e.g. hero0007.hero.
        QFile file(QDir(heroes).filePath(QStringLiteral("hero%1.hero").arg(i, 4, 10, QChar(u'0'))));
        file.open(QIODevice::WriteOnly);
        file.write(generatedHero(i).bytes());
        // The same odd indices that got marker 20 also get TailSize zero bytes after the record,
        // so files of both lengths are sent.
        if (i % 2 == 1)
            file.write(QByteArray(HeroRecord::TailSize, '\0'));
    }

    makeDatabases(dat);
    QElapsedTimer timer;
    timer.start();
    const BatchSendResult result = send(heroes, dat);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Any setup error, a shortfall in sent heroes or a failed write fails the bench before any
    // timing is printed.
    if (!result.setupError.isEmpty() || result.sent != count || result.failedWrites != 0) {
        std::fprintf(stderr, "batch failed: %s (%d sent, %d failed writes)\n",
                     qPrintable(result.setupError), result.sent, result.failedWrites);
        return 1;
    }
    std::printf("heroes: %d, powers per hero: 10, records per hero: 13\n", count);
    std::printf("time: %.1f ms total, %.3f ms per hero\n", ms, ms / count);

    // System calls: a run over the heroes minus a run over an empty folder.
    makeDatabases(dat);
    // Fresh databases before each traced run make the two runs differ only in the heroes sent.
    const long long full = countSyscalls(heroes, dat, temp.path());
    makeDatabases(dat);
    // Subtracting this baseline removes process start-up and library loading. For example, full
    // 250000 and base 50000 over 1000 heroes gives 200 per hero.
    const long long base = countSyscalls(empty, dat, temp.path());
    if (full < 0 || base < 0)
        std::printf("system calls: not counted (strace missing or failed)\n");
    else
        std::printf("system calls: %.1f per hero (%lld in the batch)\n",
                    double(full - base) / count, full - base);
    return 0;
}
