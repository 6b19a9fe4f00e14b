#pragma once

// A small tmpfs mounted into a temporary folder, so that a test can run out
// of disk space for real. Mounting needs root rights; without them the disk is
// not mounted and skipReason() says why.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace cw::test
{

class SmallDisk
{
public:
    explicit SmallDisk(int kibibytes)
    {
        if (!mDir.isValid()) {
            mSkipReason = QStringLiteral("no temporary folder for the mount point");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1k").arg(kibibytes), QStringLiteral("tmpfs"),
                     mDir.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0) {
            mSkipReason =
                QStringLiteral("cannot mount a small tmpfs here (mount needs root rights): %1")
                    .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed());
            return;
        }
        mMounted = true;
    }

    ~SmallDisk()
    {
        if (mMounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mDir.path()});
    }

    bool isMounted() const { return mMounted; }
    std::string skipReason() const { return mSkipReason.toStdString(); }
    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }

    // Fills the disk with one file until a write fails; the disk is then full.
    bool fill()
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
        return true;
    }

private:
    QTemporaryDir mDir;
    bool mMounted = false;
    QString mSkipReason;
};

} // namespace cw::test
