// Renders the README's walk-through from freshly made example game folders:
//   example_screenshots OUTPUT_FOLDER
// main.png (the main window with an example hero), power-editor.png,
// send-to-dat.png, game-data.png (when this build has the Game Data browser)
// and batch-convert.png. Used by scripts/screenshot; runs offscreen.
// Modal dialogs are closed after their picture is taken.
#include "editorstate.h"
#include "examplegames.h"
#include "inifile.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "recordingservices.h"
#include "settings.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace cw;

namespace
{

// Pending events are processed first so the latest layout and selection are painted into the grab.
// The result is printed on one line, and the return value tells whether the PNG was written.
bool save(QWidget *widget, const QString &file)
{
    QApplication::processEvents();
    const bool saved = widget->grab().save(file, "PNG");
    std::printf("%s %s\n", saved ? "Wrote" : "Could not write", qPrintable(file));
    return saved;
}

// Opens a dialog (modal or not), saves its picture and closes it.
bool shootNextDialog(const QString &file, const std::function<void()> &open,
                     const std::function<void(QDialog *)> &prepare = {})
{
    // shot makes sure only the first visible dialog found is taken. saved carries the PNG result
    // back to the caller, and stays false if no dialog appeared.
    bool shot = false;
    bool saved = false;
    // Scans every top-level widget for a visible QDialog, runs prepare on it, then processes
    // events so those changes show in the picture before it is saved. reject() then closes the
    // dialog, which also ends a modal dialog's exec, so open() can return.
    auto tryShoot = [&]() {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!shot && dialog && dialog->isVisible()) {
                shot = true;
                if (prepare) {
                    prepare(dialog);
                    QApplication::processEvents();
                }
                saved = save(dialog, file);
                dialog->reject();
            }
        }
    };
    // A modal dialog blocks inside open() in its own event loop. This timer fires every 20 ms
    // inside that loop, so the picture is taken and the dialog rejected before open() returns.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, tryShoot);
    poll.start();
    open(); // a modal dialog is shot from inside its own event loop
    QElapsedTimer clock;
    clock.start();
    // A non-modal dialog lets open() return at once, so this loop keeps processing events and
    // checking for up to 3000 ms. After a modal dialog, shot is already true and the loop is
    // skipped.
    while (!shot && clock.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        tryShoot();
    }
    // With no dialog after 3 seconds, saved is still false and the caller counts this picture as
    // failed.
    if (!shot)
        std::printf("No dialog opened for %s\n", qPrintable(file));
    return saved;
}

// The answer is registered before cmdOpen is clicked, because the click opens the hero chooser.
// The answer types the file's folder, selects its exact file name if the list shows it, and
// presses OK. If the name is missing, OK is pressed with no selection.
void openHero(MainWindow &window, const QString &file)
{
    const QFileInfo info(file);
    answerNextDialog([info](QDialog *dialog) {
        child<QComboBox>(dialog, "cmbHeroPath")->setEditText(info.absolutePath());
        auto *list = child<QListWidget>(dialog, "lstHeroes");
        const auto items = list->findItems(info.fileName(), Qt::MatchExactly);
        if (!items.isEmpty())
            list->setCurrentItem(items.first());
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    child<QPushButton>(&window, "cmdOpen")->click();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Exit codes: 2 for a missing argument, 1 for a setup failure or any failed picture, 0 when
    // every picture taken was written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: example_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(output.path());

    // The example games and the settings folder both live under this temporary folder, which
    // QTemporaryDir deletes when main returns.
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("capework-XXXXXX")));
    ExampleGames games;
    QString error;
    if (!createExampleGames(dir.filePath(QStringLiteral("games")), &games, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    EditorState state;
    QDir().mkpath(dir.filePath(QStringLiteral("settings")));
    // The settings are pointed at the v3R example and written to disk before the main window is
    // created. A failed write ends the run with code 1.
    initSettingsPaths(state.settings, dir.filePath(QStringLiteral("settings")), dir.path());
    pointSettingsAt(games, HeroType::FFv3R, state.settings);
    if (!writeSettings(state.settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // The batch conversion's destination: the FF example's hero folder.
    iniWrite(state.settings.settingsFile, QString::fromLatin1(kSettingsSection),
             QStringLiteral("BatchDestination"), games.ff.heroFolder);

    RecordingServices desktop;
    MainWindow window(state, desktop);
    window.start();
    // The window keeps its hinted height but is at least 1040 pixels wide.
    window.resize(window.sizeHint().expandedTo(QSize(1040, 0)));
    window.show();
    openHero(window, QDir(games.v3r.heroFolder).filePath(QStringLiteral("Ember Queen.hero")));
    auto *powers = child<QListWidget>(&window, "lstPowers");
    // An empty power list is taken to mean the example hero did not load, and no pictures are
    // taken.
    if (powers->count() == 0) {
        std::fprintf(stderr, "the example hero did not open\n");
        return 1;
    }
    // Row 0 is selected before any picture, so main.png shows a chosen power and the later Edit
    // click has a power to act on.
    powers->setCurrentRow(0);

    // Each shot is written as shot && ok, not ok && shot, so a failure does not short-circuit the
    // pictures that follow. ok still ends false if any shot failed.
    bool ok = save(&window, output.filePath(QStringLiteral("main.png")));
    ok = shootNextDialog(output.filePath(QStringLiteral("power-editor.png")),
                         [&]() { child<QPushButton>(&window, "cmdEdit")->click(); }) &&
         ok;
    ok = shootNextDialog(output.filePath(QStringLiteral("send-to-dat.png")),
                         [&]() { child<QPushButton>(&window, "cmdSendToDAT")->click(); }) &&
         ok;
    // findChild returns null when this build has no such action. The picture is then skipped and
    // does not affect the exit code.
    if (auto *browser = window.findChild<QAction *>(QStringLiteral("actionImportFromDat"))) {
        // With a character chosen: its record decoded, its powers gathered.
        const auto chooseCharacter = [](QDialog *dialog) {
            // The list or its model may be missing or empty, so the chooser does nothing then.
            // Otherwise it selects the last row.
            auto *list = dialog->findChild<QListView *>(QStringLiteral("lstCharacters"));
            if (list && list->model() && list->model()->rowCount() > 0)
                list->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 0));
        };
        ok = shootNextDialog(output.filePath(QStringLiteral("game-data.png")),
                             [&]() { browser->trigger(); }, chooseCharacter) &&
             ok;
    } else {
        std::printf("Skipped game-data.png: this build has no Game Data browser "
                    "(no action actionImportFromDat)\n");
    }
    ok = shootNextDialog(output.filePath(QStringLiteral("batch-convert.png")),
                         [&]() { child<QAction>(&window, "mnuBatchHero")->trigger(); }) &&
         ok;
    return ok ? 0 : 1;
}
