/*
 * Starts the hero editor. Help and version requests are answered by a console-only application,
 * and any other run builds the full GUI application. The settings folder comes from the command
 * line or the default data folder. The editor state gets its settings paths before the main window
 * is built over that state and the desktop services. The window is started and shown, and then
 * opens the first file named on the command line.
 */
#include "editorstate.h"
#include "mainwindow.h"
#include "qtdesktopservices.h"
#include "settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <memory>

namespace
{

// The option that keeps the editor's own files somewhere else (example
// folders, tests) than the program's or the user's settings folder.
const QCommandLineOption &settingsFolderOption()
{
    // A function-local static, so describe and main refer to the same option object; parser.isSet
    // and value look it up by this instance.
    static const QCommandLineOption option(
        QStringLiteral("settings-folder"),
        QStringLiteral("Keep capework.INI, ATTRIB.INI and the preview files in FOLDER."),
        QStringLiteral("FOLDER"));
    return option;
}

void describe(QCoreApplication &app, QCommandLineParser &parser)
{
    app.setApplicationName(QStringLiteral("capework"));
    app.setOrganizationName(QStringLiteral("Capework"));
    app.setApplicationVersion(QStringLiteral(CW_VERSION));
    parser.setApplicationDescription(
        QStringLiteral("Hero editor for Freedom Force and Freedom Force vs the 3rd Reich."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(settingsFolderOption());
    parser.addPositionalArgument(QStringLiteral("FILE.hero"),
                                 QStringLiteral("A hero file to open at start."),
                                 QStringLiteral("[FILE.hero]"));
}

// --help and --version print and end without a window, so they work
// without a display.
bool wantsTextOnly(int argc, char *argv[])
{
    // Scans raw argv before any application object exists, because QApplication needs a display
    // while QCoreApplication does not.
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"--help", "-h", "-?", "--help-all", "--version", "-v"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (wantsTextOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCommandLineParser parser;
        describe(app, parser);
        // The option lists here match those that wantsTextOnly checks, so process always handles
        // them.
        parser.process(app); // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    describe(app, parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    cw::EditorState state;
    QString dataFolder = cw::defaultDataFolder();
    if (parser.isSet(settingsFolderOption())) {
        // A relative folder is resolved against the current directory, and mkpath creates it along
        // with any missing parent folders.
        dataFolder = QDir(parser.value(settingsFolderOption())).absolutePath();
        QDir().mkpath(dataFolder);
    }
    // The settings paths must be set before the window is built, because the window reads them
    // from the shared state.
    cw::initSettingsPaths(state.settings, dataFolder, QDir::homePath());
    cw::QtDesktopServices desktop;
    cw::MainWindow window(state, desktop);
    desktop.setParent(&window);
    // start runs before show, so the window is filled in before it first appears.
    window.start();
    window.show();
    // Only the first positional argument is opened. It is made absolute against the current
    // directory, so the relative path still points to the same file.
    if (!files.isEmpty())
        window.openHeroFile(QFileInfo(files.first()).absoluteFilePath());
    return QApplication::exec();
}
