#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace cw
{

class DesktopServices;
struct Settings;

// The mesh tools as the main window opens them.

// The mesh chooser for a hero of `heroType` ("FF" or "FFv3R") whose mesh is
// `currentMesh`. Returns the chosen mesh path, or nothing when cancelled. On
// accept the art folder is remembered in the settings file and in `settings`
// (FFMeshPath or FFv3RMeshPath); the caller then sets its mesh text and
// refreshes the skin list.
std::optional<QString> openMeshChooser(Settings &settings, DesktopServices &desktop,
                                       const QString &heroType, const QString &currentMesh,
                                       QWidget *parent);

// Installs the packages one after the other (the "Mesh Install" button and
// menu entry, and files dropped on the main window). `showStatus` gets
// "<mesh> installed" for each installed package. Returns the meshes installed.
QStringList installMeshPackages(const Settings &settings, DesktopServices &desktop,
                                const QStringList &archives, QWidget *parent,
                                const std::function<void(const QString &)> &showStatus = {});

// The "NIF Convert" dialog. The converter programs are looked for in
// `programFolder`, the program's own folder when empty.
void openNifConvert(const Settings &settings, DesktopServices &desktop, QWidget *parent,
                    const QString &programFolder = QString());

} // namespace cw
