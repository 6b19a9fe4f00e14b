#pragma once

#include "herowindowtexts.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace cw
{

class DesktopServices;
class HeroRecord;

// The plain-text description of a hero: heading, info, stats and attributes
// from the main window's texts, one section per power list entry from the
// hero's power slots, and the footer. One string per line, without line ends.
QStringList heroReportLines(const HeroRecord &hero, const HeroWindowTexts &texts);

// The report's file name: the hero name trimmed of spaces + ".txt", with path
// separators and characters a file name cannot hold replaced by "_".
QString heroReportFileName(const QString &heroName);

// The folder reports go to: the user's desktop, or the home folder when the
// desktop folder does not exist.
QString reportFolder();

// Writes the lines as Windows-1252 text with CR LF line ends, replacing the
// file by the rule of writeFileSafely. False with `error` set to "<path>:
// <reason>" when the file cannot be written (the old file then stays); on a
// success `error` is empty, or says that the file was written in place.
bool writeReportFile(const QString &path, const QStringList &lines, QString *error);

// The whole "Send To Text" command: saves the hero silently through
// `saveSilent` (stops when it returns false), then reads the window's texts
// from `texts` (so that a name or game the save changed is the one reported),
// writes the report into `folder` (reportFolder() when empty) and opens it with
// the desktop's program. A report that cannot be written is reported with its
// path and reason; the hero stays saved. Returns the path written, or "" when
// nothing was written.
QString writeHeroReport(const HeroRecord &hero, const WindowTextsSource &texts,
                        DesktopServices &desktop, const std::function<bool()> &saveSilent,
                        const QString &folder = QString());

// The same with texts read beforehand (for callers that do not save).
QString writeHeroReport(const HeroRecord &hero, const HeroWindowTexts &texts,
                        DesktopServices &desktop, const std::function<bool()> &saveSilent,
                        const QString &folder = QString());

} // namespace cw
