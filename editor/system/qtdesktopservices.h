/*
 * Implements the desktop services interface on top of Qt, using a parent widget that can be given
 * at construction or changed later with setParent().
 */
#pragma once

#include "desktopservices.h"

class QWidget;

namespace cw {

// The real desktop: Qt message boxes, Qt file dialogs, QDesktopServices.
class QtDesktopServices : public DesktopServices
{
public:
    explicit QtDesktopServices(QWidget *parent = nullptr) : mParent(parent) {}
    void setParent(QWidget *parent) { mParent = parent; }

    Answer message(const QString &title, const QString &text, Icon icon,
                   Buttons buttons, Answer defaultAnswer) override;
    QString openFile(const QString &title, const QString &startFolder,
                     const QStringList &filters) override;
    QString chooseFolder(const QString &title, const QString &startFolder) override;
    bool openWithDesktop(const QString &path) override;

private:
    // The widget the dialogs are shown over. It is not owned, and it may be null.
    QWidget *mParent;
};

} // namespace cw
