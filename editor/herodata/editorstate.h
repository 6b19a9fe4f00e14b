#pragma once

#include "herorecord.h"
#include "powerrecord.h"
#include "settings.h"

#include <QByteArray>
#include <QString>

namespace cw
{

// The program-wide state of one run of the editor. Windows get it by reference;
// there are no globals, so each test starts from a fresh state.
struct EditorState {
    HeroRecord hero;                                       // the open hero
    QByteArray tail = QByteArray(HeroRecord::TailSize, 0); // tail of the last FFv3R file read
    QString heroFilePath;
    HeroType heroType = HeroType::FF;
    PowerRecord workingPower; // what the power editors work on
    QString dialogResult;     // "" cancelled, "new" new power, ...
    Settings settings;        // the folders of the settings file
};

} // namespace cw
