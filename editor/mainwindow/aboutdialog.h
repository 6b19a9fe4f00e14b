#pragma once

#include <QDialog>

namespace cw
{

// The About box: the program's name, its version and a credit line.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

} // namespace cw
