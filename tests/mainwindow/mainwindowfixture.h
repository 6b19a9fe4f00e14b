/*
 * Builds a temporary data folder for the main window and drives the window the way a user would.
 * The constructor creates a hero folder and two art folders, points the settings paths into the
 * temporary folder, and optionally writes the settings section so the window treats setup as done.
 * It also writes an attribute list. open() then creates, starts and shows a MainWindow over the
 * shared EditorState and the recording desktop services. The widget helpers look children up by
 * object name. The dialog helpers queue an answer for the next modal dialog, and newHero and
 * openHero show the order this needs: answer first, then the click that opens the dialog.
 */
#pragma once

#include "editorstate.h"
#include "heroexamples.h"
#include "inifile.h"
#include "mainwindow.h"
#include "modaldialogs.h"
#include "recordingservices.h"
#include "settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace cw::testing
{

// A fresh data folder with a settings file that is set up, a hero folder, two
// art folders and an attribute list; one main window over it.
class WindowFixture
{
public:
    // Holds every path the fixture uses; QTemporaryDir removes it with its contents when the
    // fixture is destroyed.
    QTemporaryDir dir;
    // Shared with the window, so tests read the settings, the hero file path and the hero straight
    // from it.
    EditorState state;
    // Records messages, opened documents and folder choosers instead of showing them, and hands
    // out the answers a test queues in it.
    RecordingServices desktop;
    // Empty until open(); resetting it and calling open() again gives a new window over the same
    // state and settings.
    std::unique_ptr<MainWindow> window;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString heroFolder() const { return path(QStringLiteral("heroes")); }
    QString ffArt() const { return path(QStringLiteral("artff")); }
    QString v3rArt() const { return path(QStringLiteral("art3")); }

    // Each default attribute line is "display name,code" with CRLF endings. A null QByteArray
    // writes no attribute file at all, while an empty but non-null one writes an empty file.
    explicit WindowFixture(bool setUp = true,
                           const QByteArray &attributes = "heavy hitter,heavy hitter\r\n"
                                                          "acid blood FFX,acidblood\r\n"
                                                          "flier,flier\r\n")
    {
        QDir(dir.path()).mkpath(QStringLiteral("heroes"));
        QDir(dir.path()).mkpath(QStringLiteral("artff"));
        QDir(dir.path()).mkpath(QStringLiteral("art3"));
        // The settings file and the attribute file used below are read from state.settings after
        // this call, so it must come before them.
        initSettingsPaths(state.settings, path(QStringLiteral("data")),
                          path(QStringLiteral("home")));
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        // With setUp false the settings file is never written, so no hero folder is known to the
        // window.
        if (setUp) {
            const QString file = state.settings.settingsFile;
            const QString section = QString::fromLatin1(kSettingsSection);
            iniWrite(file, section, QStringLiteral("HeroPath"), heroFolder());
            iniWrite(file, section, QStringLiteral("FFMeshPath"), ffArt());
            iniWrite(file, section, QStringLiteral("FFv3RMeshPath"), v3rArt());
            iniWrite(file, section, QStringLiteral("Setup"), QStringLiteral("YES"));
        }
        if (!attributes.isNull()) {
            QFile file(state.settings.attribFile);
            file.open(QIODevice::WriteOnly);
            file.write(attributes);
        }
    }

    // Replaces any earlier window; tests write their hero files before calling it so the window
    // can find them.
    MainWindow *open()
    {
        window = std::make_unique<MainWindow>(state, desktop);
        window->start();
        window->show();
        return window.get();
    }

    // Returns null when no child has that object name and type.
    template <typename T> T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(name); }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    QListWidget *powers() const { return find<QListWidget>("lstPowers"); }
    // Reads the "bitmap" property of the label named imgPowerN; for example, icon(1) reads
    // imgPower1, which tests compare with names such as CONE or BLANK.
    QString icon(int position) const
    {
        return find<QLabel>(QStringLiteral("imgPower%1").arg(position).toLatin1().constData())
            ->property("bitmap")
            .toString();
    }
    // Texts of the power list rows in order, e.g. {"Punch", "<empty>", "Zap"} after a cone power
    // is removed.
    QStringList powerEntries() const
    {
        QStringList texts;
        for (int i = 0; i < powers()->count(); ++i)
            texts << powers()->item(i)->text();
        return texts;
    }

    // Clicks a button of the next modal dialog; `before` runs on the dialog
    // first (to fill its boxes).
    static void clickInNextDialog(const char *buttonName,
                                  std::function<void(QDialog *)> before = {},
                                  bool *missed = nullptr, int timeoutMs = 5000)
    {
        // The callback runs on the dialog once it shows. If no button has that name the dialog is
        // rejected, so a test never waits on it.
        answerNextDialog(
            [=](QDialog *dialog) {
                if (before)
                    before(dialog);
                auto *b = dialog->findChild<QPushButton *>(QString::fromLatin1(buttonName));
                if (b)
                    b->click();
                else
                    dialog->reject();
            },
            missed, timeoutMs);
    }

    // Expects that no modal dialog opens: sets `*missed` when none did.
    static void expectNoDialog(bool *missed) { clickInNextDialog("cmdCancel", {}, missed, 300); }

    // New hero of the given game through the "New Hero" dialog.
    void newHero(bool v3r = false)
    {
        // Queued before the click, because the click opens the dialog and only the queued answer
        // closes it.
        clickInNextDialog(v3r ? "cmdFFv3R" : "cmdFF");
        button("cmdNewHero")->click();
    }

    // Opens `file` through the "Select a Hero File" dialog.
    void openHero(const QString &file)
    {
        // Types the file's folder into the folder box, then selects the exact file name. If the
        // name is not listed, nothing is selected and Ok runs without a file.
        const QFileInfo info(file);
        clickInNextDialog("cmdOk", [info](QDialog *dialog) {
            auto *folder = dialog->findChild<QComboBox *>(QStringLiteral("cmbHeroPath"));
            folder->setEditText(info.absolutePath());
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstHeroes"));
            const auto items = list->findItems(info.fileName(), Qt::MatchExactly);
            if (!items.isEmpty())
                list->setCurrentItem(items.first());
        });
        button("cmdOpen")->click();
    }

    // An empty array when the file cannot be opened, which tests read as "nothing was written".
    QByteArray readFile(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// An uncompressed 24-bit TARGA file of `image`, rows from the top.
inline QByteArray tgaBytes(const QImage &image)
{
    // Converted first so that pixel() gives 8-bit RGB whatever the source format is.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // An 18-byte header, all zero except the fields set below.
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    // Width and height are 16-bit little-endian; for example, a width of 300 is stored as 0x2C
    // then 0x01.
    bytes[12] = char(rgb.width() & 0xFF);
    bytes[13] = char(rgb.width() >> 8);
    bytes[14] = char(rgb.height() & 0xFF);
    bytes[15] = char(rgb.height() >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20; // top-left origin
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            // Each pixel is stored as blue, green, red, with no padding at the end of a row.
            const QRgb c = rgb.pixel(x, y);
            bytes += char(qBlue(c));
            bytes += char(qGreen(c));
            bytes += char(qRed(c));
        }
    }
    return bytes;
}

using cw::test::makePower;

} // namespace cw::testing
