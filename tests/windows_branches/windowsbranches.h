#pragma once

// Included before every source of cw_windows_branches: the Qt headers first,
// as Linux builds them, then Q_OS_WIN, so the sources' own #ifdef Q_OS_WIN
// branches are the ones compiled.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>

#ifndef Q_OS_WIN
#define Q_OS_WIN 1
#endif
