#pragma once

#include "herowindowtexts.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace cw
{

class DesktopServices;
class GameDatabase;
struct EditorState;
struct Settings;

// Saves the open hero without the confirmation message; true when it was saved.
using SaveSilently = std::function<bool()>;

// "Send to DAT ...": shows "Hero Name is required" when the main window's hero
// name is empty or only spaces, else runs the "Send Hero File To DAT" dialog.
// The dialog reads the window's texts again after its silent save.
// `database` defaults to the zelgdbm library loaded by name.
void sendHeroToDat(EditorState &state, Settings &settings, DesktopServices &desktop,
                   const WindowTextsSource &texts, const SaveSilently &saveSilent, QWidget *parent,
                   GameDatabase *database = nullptr);
void sendHeroToDat(EditorState &state, Settings &settings, DesktopServices &desktop,
                   const HeroWindowTexts &texts, const SaveSilently &saveSilent, QWidget *parent,
                   GameDatabase *database = nullptr);

// "Batch Send to DAT ...": runs the "Batch Send Hero Files To DAT" dialog.
// `aiClassItems` are the main window's AI class entries (empty entries are
// left out; "* None" comes first).
void openBatchSend(Settings &settings, DesktopServices &desktop, const QStringList &aiClassItems,
                   QWidget *parent, GameDatabase *database = nullptr);

// "Send To Text": the text report on the user's desktop, opened afterwards;
// the texts are read after the silent save. Returns the report's path, or ""
// when nothing was written.
QString sendHeroToText(const EditorState &state, DesktopServices &desktop,
                       const WindowTextsSource &texts, const SaveSilently &saveSilent);

} // namespace cw
