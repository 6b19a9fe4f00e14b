#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace cw
{

class GameDatabase;

// The four databases of a DAT folder, in the order their failures are told.
enum class DatFile { Characters, Powers, Objects, Res };

// The path of a database inside the DAT folder, found without regard to the
// case of its name (game folders under Wine mix case).
QString datFilePath(const QString &datFolder, DatFile file);

// "ERROR: " + code + CR LF + "Accessing CHARACTERS.DAT" (POWERS, OBJECTS, RES).
QString datErrorMessage(int code, DatFile file);

// "The database library zelgdbm could not be loaded: " + reason.
QString libraryErrorMessage(const QString &reason);

// The game's English language file, Lang\English\strings.txt under the DAT
// folder, opened for appending; a missing Lang\English folder is created.
class LanguageFile
{
public:
    // False with a message (path and reason) when the file cannot be opened.
    bool open(const QString &datFolder, QString *error);
    // Appends one line of Windows-1252 bytes and CR LF.
    void appendLine(const QByteArray &line);
    // The hero's three lines: name "_01, " name, its short description and bio.
    void appendHeroLines(const QByteArray &name);
    // A power's two lines: prefix " " name "_01, " name, and its description.
    void appendPowerLines(const QByteArray &prefix, const QByteArray &name);
    // False with a message when the lines could not all be written.
    bool close(QString *error);
    QString path() const { return mFile.fileName(); }

private:
    QFile mFile;
    bool mFailed = false;
};

// Makes the database calls available and opens the language file; false
// with the message to show when either fails (nothing is written then).
bool startExport(GameDatabase &database, const QString &datFolder, LanguageFile &language,
                 QString *error);

// The pickup distance text, "2.9" when its number value is 0.
QString pickupOrDefault(const QString &pickup);

} // namespace cw
