#pragma once

#include "herotype.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

// Converts hero files of one folder into hero files for one game in another
// folder, one output per input under the same name.
class BatchConverter
{
public:
    struct Failure {
        QString name;
        QString reason;
    };
    // What the conversion changed in one converted file, in words.
    struct FileChanges {
        QString name;
        QStringList changes;
    };

    // Called before each file with the files done and the files in all;
    // returning false stops the batch before that file.
    using Progress = std::function<bool(int done, int total, const QString &name)>;

    void setProgress(Progress progress) { mProgress = std::move(progress); }

    // Converts `names` (entries of `sourceFolder`) into `destinationFolder`.
    // A file that fails does not stop the others; files already converted stay.
    void convert(const QString &sourceFolder, const QString &destinationFolder,
                 const QStringList &names, HeroType target);

    int convertedCount() const { return mConverted; }
    const QList<Failure> &failures() const { return mFailures; }
    bool wasStopped() const { return mStopped; }
    // The converted files that changed beyond their game markers, in order.
    const QList<FileChanges> &changes() const { return mChanges; }
    // The changes as lines: each file's name and a colon, then its changes
    // indented by four spaces.
    QStringList changeLog() const;

    // "3 Hero Files converted to FFv3R", "1 Hero File converted to FF", with
    // "; N failed" and one line per failed file when some failed.
    QString summary(HeroType target) const;

    // The names of the entries of `folder`, files and sub-folders alike,
    // whose names end in "hero" (exact case), in name order without regard
    // to case (as Windows lists them).
    static QStringList heroList(const QString &folder);

    // The folder and the name joined with one separator; a folder that ends
    // in "\" or "/" gets none added.
    static QString pathIn(const QString &folder, const QString &name);

private:
    Progress mProgress;
    int mConverted = 0;
    QList<Failure> mFailures;
    QList<FileChanges> mChanges;
    bool mStopped = false;
};

} // namespace cw
