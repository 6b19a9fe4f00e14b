#pragma once

#include <QLabel>
#include <QString>

namespace cw
{

// Gives a widget its control name, by which the program and the tests find it.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline QLabel *namedLabel(const char *name, const char *text)
{
    return named(new QLabel(QLatin1String(text)), name);
}

} // namespace cw
