#pragma once

#include <QString>
#include <QStringList>

namespace cw {

// Every question to the user, every file or folder chooser and every
// "open with the desktop's program" goes through this one interface, so that
// tests can answer in place of a person and never block on a modal box.
class DesktopServices
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel, SaveDiscardCancel };
    enum class Answer { Ok, Yes, No, Cancel, Save, Discard };

    virtual ~DesktopServices() = default;

    // A message box; returns the button the user pressed (Cancel when closed).
    virtual Answer message(const QString &title, const QString &text,
                           Icon icon = Icon::Information,
                           Buttons buttons = Buttons::Ok,
                           Answer defaultAnswer = Answer::Ok) = 0;

    // Open-file chooser. `filters` holds description/pattern pairs as the
    // callers write them ("Mesh packages (*.zip,*.rar,*.7z)", "*.ZIP;*.RAR;*.7Z").
    // Returns the chosen path with surrounding spaces removed, or "" on cancel.
    virtual QString openFile(const QString &title, const QString &startFolder,
                             const QStringList &filters) = 0;

    // Folder chooser; returns the chosen folder or "" on cancel.
    virtual QString chooseFolder(const QString &title, const QString &startFolder) = 0;

    // Opens a document with the program the desktop associates with it.
    virtual bool openWithDesktop(const QString &path) = 0;
};

} // namespace cw
