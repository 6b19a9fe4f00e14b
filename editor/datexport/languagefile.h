#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace cw
{

// The game's English language file, Lang\English\strings.txt under the DAT
// folder. Lines go in whole: a block of lines is appended with one unbuffered
// write whose result is checked, and a write that fails is cut off again, so
// the file never ends in half a line of ours.
class LanguageFile
{
public:
    // The file's path in the DAT folder, found without regard to case.
    static QString pathIn(const QString &datFolder);

    // Checks, without changing anything, that the file can be appended to or,
    // when it is missing, created; false with a message naming the path.
    static bool checkWritable(const QString &datFolder, QString *error);

    // Opens the file for appending; a missing Lang\English folder and file
    // are created. False with a message (path and reason).
    bool open(const QString &datFolder, QString *error);

    // Appends `lines` (each ending in CR LF). A last line without its line
    // end (a hand-edited file, or a write torn by a power cut) is completed
    // with CR LF first, so nothing already there is lost or merged into.
    // False with a message when the lines could not be written; the file is
    // then as it was before the call.
    bool append(const QByteArray &lines, QString *error);

    void close();
    QString path() const { return mFile.fileName(); }

private:
    QFile mFile;
};

// The hero's three lines: name "_01, " name, its short description and bio.
QByteArray heroLines(const QByteArray &name);
// A power's two lines: prefix " " name "_01, " name, and its description.
QByteArray powerLines(const QByteArray &prefix, const QByteArray &name);

} // namespace cw
