#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace cw
{

class DesktopServices;
struct Settings;

// Installs mesh packages one after the other with the "MeshInstall" and
// "GameForMesh" settings: a progress window while unpacking and copying, the
// replace question, a message for a package that cannot be installed, and the
// status line "<mesh> installed" for each installed one.
class MeshInstallFlow
{
public:
    using ShowStatus = std::function<void(const QString &)>;

    MeshInstallFlow(const Settings &settings, DesktopServices &desktop, QWidget *parent)
        : mSettings(settings), mDesktop(desktop), mParent(parent)
    {
    }

    void setShowStatus(ShowStatus show) { mShowStatus = std::move(show); }
    // Where the temporary folders go; the system's temporary folder when empty.
    void setTempParent(const QString &folder) { mTempParent = folder; }

    // Returns the meshes installed, in order.
    QStringList install(const QStringList &archives);

private:
    const Settings &mSettings;
    DesktopServices &mDesktop;
    QWidget *mParent;
    ShowStatus mShowStatus;
    QString mTempParent;
};

} // namespace cw
