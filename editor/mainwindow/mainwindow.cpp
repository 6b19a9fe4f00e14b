#include "mainwindow.h"

namespace cw {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Capework"));
    resize(640, 480);
}

} // namespace cw
