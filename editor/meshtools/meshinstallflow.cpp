/*
 * Installs each archive with its own MeshInstaller and hooks the installer's callbacks to the
 * desktop. The replace question becomes a Yes/No warning whose default is No. Progress becomes a
 * window-modal progress dialog scaled to 0..1000. After each run, the outcome decides what
 * happens: installed mesh names are collected and announced, failures get a warning message, and
 * the remaining outcomes pass silently. A failed archive does not stop the ones after it.
 */
#include "meshinstallflow.h"

#include "desktopservices.h"
#include "meshinstaller.h"
#include "settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace cw
{

QStringList MeshInstallFlow::install(const QStringList &archives)
{
    QStringList installed;
    for (const QString &archive : archives) {
        // A fresh installer per archive, so meshName(), statusText() and errorString() read after
        // install() describe only this archive.
        MeshInstaller installer({mSettings.meshInstall, mSettings.gameForMesh, mTempParent});
        installer.setAskReplace([this](const QString &mesh) {
            return mDesktop.message(QStringLiteral("Capework"),
                                    QStringLiteral("WARNING: Mesh for %1 is already installed. Do "
                                                   "you want to completely replace it?")
                                        .arg(mesh),
                                    DesktopServices::Icon::Warning, DesktopServices::Buttons::YesNo,
                                    DesktopServices::Answer::No) == DesktopServices::Answer::Yes;
        });

        QProgressDialog progress(mParent);
        progress.setObjectName(QStringLiteral("meshInstallProgress"));
        progress.setWindowTitle(QStringLiteral("Capework"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        // Per-mille scale for the value set below: done 3 of total 4 gives 3 * 1000 / 4 = 750.
        progress.setRange(0, 1000);
        // Reaching the maximum does not close the dialog; it stays until reset() after install()
        // returns.
        progress.setAutoClose(false);
        const QString name = QFileInfo(archive).fileName();
        installer.setProgress([&](const QString &step, qint64 done, qint64 total) {
            progress.setLabelText(QStringLiteral("%1 %2 ...").arg(step, name));
            // A zero or negative total shows 0 instead of dividing by zero.
            progress.setValue(total > 0 ? int(done * 1000 / total) : 0);
            // Until the progress window shows (and blocks the window below),
            // clicks wait: they must not start a second run inside this one.
            QCoreApplication::processEvents(
                progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            // Gives the installer false once Cancel has been pressed, true otherwise.
            return !progress.wasCanceled();
        });

        const MeshInstaller::Outcome outcome = installer.install(archive);
        progress.reset();
        switch (outcome) {
        case MeshInstaller::Outcome::Installed:
            installed << installer.meshName();
            if (mShowStatus)
                mShowStatus(installer.statusText());
            break;
        case MeshInstaller::Outcome::Failed:
            mDesktop.message(QStringLiteral("Capework"), installer.errorString(),
                             DesktopServices::Icon::Warning);
            break;
        // Neither of these outcomes adds a name or shows a message.
        case MeshInstaller::Outcome::Declined:
        case MeshInstaller::Outcome::Cancelled:
            break;
        }
    }
    return installed;
}

} // namespace cw
