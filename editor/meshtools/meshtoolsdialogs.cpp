/*
 * Thin entry points for the main window. Each one builds its dialog or install flow on the stack,
 * runs it to the end and returns its result. Nothing outlives the call.
 */
#include "meshtoolsdialogs.h"

#include "meshchooserdialog.h"
#include "meshinstallflow.h"
#include "nifconvertdialog.h"

#include <QCoreApplication>

namespace cw
{

std::optional<QString> openMeshChooser(Settings &settings, DesktopServices &desktop,
                                       const QString &heroType, const QString &currentMesh,
                                       QWidget *parent)
{
    MeshChooserDialog dialog(settings, desktop, heroType, currentMesh, parent);
    // Any result other than Accepted, including closing the window, yields no value.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.mesh();
}

QStringList installMeshPackages(const Settings &settings, DesktopServices &desktop,
                                const QStringList &archives, QWidget *parent,
                                const std::function<void(const QString &)> &showStatus)
{
    MeshInstallFlow flow(settings, desktop, parent);
    flow.setShowStatus(showStatus);
    // An empty showStatus is stored as it is; the flow tests it before each call.
    return flow.install(archives);
}

void openNifConvert(const Settings &settings, DesktopServices &desktop, QWidget *parent,
                    const QString &programFolder)
{
    NifConvertDialog dialog(
        settings, desktop,
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder, parent);
    dialog.exec();
}

} // namespace cw
