#include "editorstate.h"
#include "mainwindow.h"
#include "qtdesktopservices.h"
#include "settings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("capework"));
    QApplication::setOrganizationName(QStringLiteral("Capework"));
    QApplication::setApplicationVersion(QStringLiteral(CW_VERSION));

    cw::EditorState state;
    cw::initSettingsPaths(state.settings, cw::defaultDataFolder(), QDir::homePath());
    cw::QtDesktopServices desktop;
    cw::MainWindow window(state, desktop);
    desktop.setParent(&window);
    window.start();
    window.show();
    return QApplication::exec();
}
