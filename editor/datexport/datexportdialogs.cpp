/*
 * Entry points for the DAT export commands. The two send commands open their dialogs modally on
 * the stack, using the shared zelgdbm library when no database is given; the text command writes
 * the report with no dialog.
 */
#include "datexportdialogs.h"

#include "batchsenddialog.h"
#include "desktopservices.h"
#include "editorstate.h"
#include "heroreport.h"
#include "sendtodatdialog.h"
#include "textcodec.h"
#include "zelgdbmlibrary.h"

namespace cw
{

void sendHeroToDat(EditorState &state, Settings &settings, DesktopServices &desktop,
                   const HeroWindowTexts &texts, const SaveSilently &saveSilent, QWidget *parent,
                   GameDatabase *database)
{
    // Wraps the fixed texts in a lambda that returns a copy of them, so both overloads share one
    // path.
    sendHeroToDat(
        state, settings, desktop, [texts]() { return texts; }, saveSilent, parent, database);
}

void sendHeroToDat(EditorState &state, Settings &settings, DesktopServices &desktop,
                   const WindowTextsSource &texts, const SaveSilently &saveSilent, QWidget *parent,
                   GameDatabase *database)
{
    // The texts are read once here, only for the name check.
    if (trimSpaces(texts().heroName).isEmpty()) {
        desktop.message(QStringLiteral("Capework"), QStringLiteral("Hero Name is required"));
        return;
    }
    // A null database falls back to ZelgdbmLibrary::shared(). exec() returns only after the dialog
    // closes.
    SendToDatDialog dialog(state, settings, desktop, texts, saveSilent,
                           database ? *database : ZelgdbmLibrary::shared(), parent);
    dialog.exec();
}

void openBatchSend(Settings &settings, DesktopServices &desktop, const QStringList &aiClassItems,
                   QWidget *parent, GameDatabase *database)
{
    BatchSendDialog dialog(settings, desktop, aiClassItems,
                           database ? *database : ZelgdbmLibrary::shared(), parent);
    dialog.exec();
}

QString sendHeroToText(const EditorState &state, DesktopServices &desktop,
                       const WindowTextsSource &texts, const SaveSilently &saveSilent)
{
    // Forwards straight to writeHeroReport with the state's hero; no dialog is created.
    return writeHeroReport(state.hero, texts, desktop, saveSilent);
}

} // namespace cw
