#pragma once

#include <QObject>

class QLineEdit;

namespace cw
{

// Applies the override boxes' number filter to the keys typed into a line edit.
class NumberKeyFilter : public QObject
{
    Q_OBJECT
public:
    // Installs a filter owned by `edit`.
    static void install(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace cw
