// The Game Data window over a DAT folder of generated heroes.
//
//   gamedata_bench [COUNT]   COUNT characters (10000) with three powers each,
//                            their objects, portraits and language lines;
//                            prints the time to list the databases and fill
//                            the key lists, and to select a character and show
//                            it (goals: under 1 s and under 50 ms).

#include "database.h"
#include "datlayout.h"
#include "datrecords.h"
#include "gamedatareader.h"
#include "gamedatatab.h"
#include "gamedatawindow.h"
#include "material.h"
#include "recordingservices.h"
#include "settings.h"
#include "zelgdbmlibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

#include <time.h>

namespace
{

using namespace cw;

// Builds the in-memory hero for index i: fixed tags, voice, AI class, skin, attribute and weight,
// with a name and mesh path that embed the index so every hero differs. It also fills three power
// slots, numbered 1 to 3, whose kind code equals the slot number. For example, index 42 gives
// "Bench Hero 42" and a mesh under library\characters\bench42.
HeroRecord benchHero(int index)
{
    HeroRecord hero;
    // Both raw tags are built with explicit lengths, so the zero bytes inside the first one are
    // kept instead of ending the string.
    hero.setRaw(HeroOffset::fileTag, QByteArray("HDR4\x05\x00", 6));
    hero.setRaw(HeroOffset::defTag, QByteArray("sCDef", 5));
    hero.setName(QStringLiteral("Bench Hero %1").arg(index));
    hero.setVoice(QStringLiteral("AM"));
    hero.setAiClass(QStringLiteral("CGenericHero"));
    hero.setMesh(QStringLiteral("library\\characters\\bench%1\\bench%1.nif").arg(index));
    hero.setSkin(QStringLiteral("skin"));
    hero.setAttribute(1, QStringLiteral("flier"));
    hero.setWeightCode(encodeWeight(QStringLiteral("170"), QStringLiteral("Flesh")));
    for (int n = 1; n <= 3; ++n) {
        PowerRecord power;
        power.setPowerName(QStringLiteral("Power %1").arg(n));
        power.setKindCode(quint8(n));
        power.setAnimationName(QStringLiteral("anim"));
        hero.setPowerSlot(n, power);
    }
    return hero;
}

// Stores the records as Send to DAT builds them, through one engine handle
// per file (sending 10,000 heroes one call at a time would take minutes).
bool makeFolder(const QString &folder, int count)
{
    // mkpath creates the folder together with Lang/English, where strings.txt is written below;
    // without it that file could not be opened and makeFolder would return false.
    QDir().mkpath(folder + QStringLiteral("/Lang/English"));
    struct File {
        const char *name;
        std::unique_ptr<db::Database> db;
    } files[] = {{"characters.dat", {}}, {"powers.dat", {}}, {"objects.dat", {}}, {"res.dat", {}}};
    for (File &file : files) {
        std::int32_t error = 0;
        file.db = db::Database::open(
            db::systemFileOpener(),
            QFile::encodeName(QDir(folder).filePath(QLatin1String(file.name))).constData(), 0,
            3 + 16, 0600, &error);
        // One file that fails to open abandons the whole folder; any handles already opened are
        // released by their unique_ptr when files goes out of scope.
        if (!file.db)
            return false;
    }
    // Keys are stored with their terminating NUL, as the library header requires, so that lookups
    // by the window find them. The value goes through udtStoredBytes first. The lambda is true
    // only when the engine's store returns 0.
    auto store = [](db::Database &db, const QByteArray &key, const QByteArray &udt) {
        const QByteArray stored = key + '\0';
        const QByteArray value = udtStoredBytes(udt);
        return db.store(stored.constData(), int(stored.size()), value.constData(),
                        int(value.size()), true) == 0;
    };
    QFile lines(folder + QStringLiteral("/Lang/English/strings.txt"));
    if (!lines.open(QIODevice::WriteOnly))
        return false;
    UdTemplate udt;
    // Each character i adds one characters.dat record, one objects.dat record, one res.dat
    // portrait under "animportrait_" plus the key, three powers.dat records and four language
    // lines. With the default 10000 that makes 30000 powers and 40000 lines.
    for (int i = 0; i < count; ++i) {
        const HeroRecord hero = benchHero(i);
        const QByteArray key = "Bench_Hero_" + QByteArray::number(i);
        CharacterRecordInput character;
        character.heroKey = key;
        for (int n = 1; n <= 3; ++n)
            character.powerKeys[n - 1] =
                "BH" + QByteArray::number(i) + " Power " + QByteArray::number(n);
        ObjectRecordInput object;
        object.heroKey = key;
        object.templateClass = "GAME_OBJ_HERO";
        object.pickup = QStringLiteral("2.9");
        // The && chain short-circuits, so after the first failed store the remaining stores for
        // this hero are skipped. Its language lines are still written before the check below
        // returns false.
        bool ok = store(*files[0].db, key, characterRecord(udt, hero, character)) &&
                  store(*files[2].db, key, objectRecord(udt, hero, object)) &&
                  store(*files[3].db, "animportrait_" + key, portraitRecord(udt, hero, key));
        const QByteArray name = "Bench Hero " + QByteArray::number(i);
        // Each language line has the form "<text>_01, <text>" with a CRLF ending, for example
        // "Bench Hero 3_01, Bench Hero 3".
        lines.write(name + "_01, " + name + "\r\n");
        for (int n = 1; n <= 3; ++n) {
            ok = ok && store(*files[1].db, character.powerKeys[n - 1],
                             powerRecord(udt, hero.powerSlot(n), character.powerKeys[n - 1]));
            lines.write(character.powerKeys[n - 1] + "_01, Power " + QByteArray::number(n) +
                        "\r\n");
        }
        if (!ok)
            return false;
    }
    return true;
}

// The processor time of this thread, in ms: the work itself, without the
// waits a busy machine adds.
double threadMs()
{
    // CLOCK_THREAD_CPUTIME_ID counts only the CPU time of the calling thread; seconds and
    // nanoseconds are both converted to milliseconds.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // The values are taken by value, so sorting leaves the caller's vector in its order. The index
    // is floor(p × size), clamped to the last element. With 200 values and p 0.95 the index is
    // 190; with 5 values and p 0.5 it is 2.
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

double median(const std::vector<double> &values)
{
    // For an even count this returns the upper of the two middle values rather than their mean:
    // with 200 values it returns index 100.
    return percentile(values, 0.5);
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform has to be set before QApplication is constructed, because that is when the
    // platform plugin is chosen; offscreen lets the window be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and std::max then raises it to 1.
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    // The temporary directory, and every database in it, is deleted when temp is destroyed at the
    // end of main.
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Data"));
    QElapsedTimer clock;
    clock.start();
    if (!makeFolder(folder, count)) {
        std::fprintf(stderr, "gamedata_bench: could not write the databases\n");
        return 1;
    }
    std::printf("made %d characters in %lld ms\n", count, static_cast<long long>(clock.elapsed()));

    Settings settings;
    RecordingServices desktop;
    // The library is looked up in the directory given by the build-time ZELGDBM_DIR macro.
    ZelgdbmLibrary library{QStringList{QStringLiteral(ZELGDBM_DIR)}};
    GameDataWindow window(settings, desktop, library, {});
    window.show();

    std::vector<double> loads;
    std::vector<double> loadCpu;
    // The same folder is loaded five times and the median is reported, which damps one-off spikes.
    // processEvents runs after each load, so work the load queued is included in its time.
    for (int run = 0; run < 5; ++run) {
        const double cpuStart = threadMs();
        clock.restart();
        window.loadFolder(folder);
        app.processEvents();
        loads.push_back(clock.nsecsElapsed() / 1e6);
        loadCpu.push_back(threadMs() - cpuStart);
    }
    // This counts the keys the Characters tab holds after the last load; the exit status compares
    // it with count.
    const int listed = int(window.tab(DatFile::Characters)->keys().size());
    std::printf("list the four databases and fill the lists (%d characters): median %.1f ms, "
                "max %.1f ms (goal < 1000 ms); processor time median %.1f ms\n",
                listed, median(loads), *std::max_element(loads.begin(), loads.end()),
                median(loadCpu));

    // Where the time goes: the listing of each file through the library, and
    // filling a list with the characters' keys.
    GameDataReader reader(library);
    // These names only label the printed lines; the file actually read is the one datFilePath
    // gives for DatFile(i).
    const char *const names[] = {"characters.dat", "powers.dat", "objects.dat", "res.dat"};
    for (int i = 0; i < 4; ++i) {
        QList<QByteArray> keys;
        clock.restart();
        reader.keys(datFilePath(folder, DatFile(i)), &keys);
        std::printf("  list %s (%lld keys): %.1f ms\n", names[i],
                    static_cast<long long>(keys.size()), clock.nsecsElapsed() / 1e6);
        // Only the first file's keys are used to fill a separate tab, so the cost of setKeys is
        // timed apart from the listing.
        if (i == 0) {
            GameDataTab tab(QStringLiteral("Bench"));
            clock.restart();
            tab.setKeys(keys);
            std::printf("  fill the characters list: %.1f ms\n", clock.nsecsElapsed() / 1e6);
        }
    }

    // The fixed seed makes every run select the same sequence of characters, so results can be
    // compared between builds. random() % count picks an index from 0 to count - 1.
    std::mt19937 random(7);
    std::vector<double> shows;
    std::vector<double> cpu;
    for (int run = 0; run < 200; ++run) {
        const QByteArray key = "Bench_Hero_" + QByteArray::number(int(random() % count));
        const double cpuStart = threadMs();
        clock.restart();
        // processEvents runs after selectKey, so any display work the selection queued is included
        // in the measured time.
        window.tab(DatFile::Characters)->selectKey(key);
        app.processEvents();
        shows.push_back(clock.nsecsElapsed() / 1e6);
        cpu.push_back(threadMs() - cpuStart);
    }
    std::printf("select a character and show it: median %.2f ms, 95th percentile %.2f ms, "
                "max %.2f ms (goal < 50 ms)\n",
                median(shows), percentile(shows, 0.95),
                *std::max_element(shows.begin(), shows.end()));
    std::printf("  processor time of a selection: median %.2f ms, 95th percentile %.2f ms, max "
                "%.2f ms\n",
                median(cpu), percentile(cpu, 0.95), *std::max_element(cpu.begin(), cpu.end()));
    // The exit status is 1 when the list does not hold every generated character, so a script can
    // detect an incomplete load.
    return listed == count ? 0 : 1;
}
