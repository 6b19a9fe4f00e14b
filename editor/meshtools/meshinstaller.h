#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

// Installs one mesh package: unpacks it into a private temporary folder,
// keeps the model files of the chosen game under the names the game loads,
// and copies the mesh folder into the install folder. An installed mesh of
// the same name is replaced only when the user agrees, and only after the
// new copy is complete, so a failed install never leaves a half mesh.
class MeshInstaller
{
public:
    struct Options {
        QString installFolder; // the "MeshInstall" setting
        QString gameForMesh;   // the "GameForMesh" setting
        QString tempParent;    // where the temporary folder is made; the system's when empty
    };

    enum class Outcome { Installed, Declined, Failed, Cancelled };

    // Asked with the mesh name when that mesh is installed already; true
    // replaces it.
    using AskReplace = std::function<bool(const QString &mesh)>;
    // Told what is being done ("Unpacking", "Copying") with the bytes done and
    // the bytes in all; returning false stops the install.
    using Progress = std::function<bool(const QString &step, qint64 done, qint64 total)>;

    explicit MeshInstaller(Options options) : mOptions(std::move(options)) {}

    void setAskReplace(AskReplace ask) { mAskReplace = std::move(ask); }
    void setProgress(Progress progress) { mProgress = std::move(progress); }

    Outcome install(const QString &archivePath);

    QString meshName() const { return mMesh; }
    QString errorString() const { return mError; }
    // The status line of a completed install: "<mesh> installed".
    QString statusText() const { return mMesh + QStringLiteral(" installed"); }

    // The folder of an unpacked package that holds the mesh: the last of its
    // folders in name order, leaving out hidden folders and the "__MACOSX"
    // folders of packages zipped on a Mac. Empty when there is none.
    static QString meshFolderName(const QString &unpackedFolder);

private:
    bool copyFolder(const QString &from, const QString &to);

    Options mOptions;
    AskReplace mAskReplace;
    Progress mProgress;
    QString mMesh;
    QString mError;
    bool mCancelled = false;
};

} // namespace cw
