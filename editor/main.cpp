#include "editorstate.h"
#include "mainwindow.h"
#include "qtdesktopservices.h"
#include "settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("capework"));
    QApplication::setOrganizationName(QStringLiteral("Capework"));
    QApplication::setApplicationVersion(QStringLiteral(CW_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Hero editor for Freedom Force and Freedom Force vs the 3rd Reich."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsFolder(
        QStringLiteral("settings-folder"),
        QStringLiteral("Keep capework.INI, ATTRIB.INI and the preview files in FOLDER."),
        QStringLiteral("FOLDER"));
    parser.addOption(settingsFolder);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A hero file to open."),
                                 QStringLiteral("[FILE.hero]"));
    parser.process(app);

    cw::EditorState state;
    QString dataFolder = cw::defaultDataFolder();
    if (parser.isSet(settingsFolder)) {
        dataFolder = QDir(parser.value(settingsFolder)).absolutePath();
        QDir().mkpath(dataFolder);
    }
    cw::initSettingsPaths(state.settings, dataFolder, QDir::homePath());
    cw::QtDesktopServices desktop;
    cw::MainWindow window(state, desktop);
    desktop.setParent(&window);
    window.start();
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.openHeroFile(parser.positionalArguments().first());
    return QApplication::exec();
}
