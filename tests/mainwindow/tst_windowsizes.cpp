// Every window and dialog fits a 1280x720 screen with its buttons in sight,
// at the scale this program runs with (QT_SCALE_FACTOR 1 and 1.25 from ctest).
#include "aboutdialog.h"
#include "batchconvertdialog.h"
#include "batchsenddialog.h"
#include "conversionpreviewdialog.h"
#include "gamedatabase.h"
#include "mainwindowfixture.h"
#include "meshchooserdialog.h"
#include "newherodialog.h"
#include "nifconvertdialog.h"
#include "openherodialog.h"
#include "powereditordialog.h"
#include "powerlisthost.h"
#include "saveasdialog.h"
#include "sendtodatdialog.h"
#include "settingsdialog.h"

#include <QAbstractButton>
#include <QScreen>

using namespace cw;
using namespace cw::testing;

namespace
{

class NoDatabase : public GameDatabase
{
public:
    bool ensureAvailable(QString *) override { return true; }
    int write(const QString &, const QByteArray &, const QByteArray &) override { return 0; }
    int list(const QString &, QList<QByteArray> *) override { return 0; }
};

// An empty power list for the editor of kind-less powers.
class NoPowers : public PowerListHost
{
public:
    QString heroTypeText() const override { return QStringLiteral("FFv3R"); }
    int powerCount() const override { return 0; }
    // A selection of -1 means that no power is selected.
    int selectedPower() const override { return -1; }
    QString powerText(int) const override { return QString(); }
    void appendPower(const QString &, const QString &) override {}
    void setPowerText(int, const QString &) override {}
    void setPowerIcon(int, const QString &) override {}
    void updatePowerButtons() override {}
};

// The room a window has on a 1280x720 screen, in the program's own pixels:
// the screen less a task bar and a title bar.
QSize room(const QWidget *w)
{
    // Divides the screen by the device pixel ratio. At QT_SCALE_FACTOR 1.25 the width is
    // floor(1280/1.25)=1024, and the height is floor((720-40-32)/1.25) = floor(648/1.25) =
    // floor(518.4) = 518.
    const qreal scale = w->devicePixelRatioF();
    return QSize(qFloor(1280 / scale), qFloor((720 - 40 - 32) / scale));
}

// Shows `w` at the size it asks for (its minimum for a main window, which
// may shrink), checks it fits and that each shown button lies inside it.
void checkFits(QWidget *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A main window is measured at its minimum size hint, since it may shrink. A dialog is
    // measured at its size hint, grown to its minimum if that is larger.
    const bool main = qobject_cast<QMainWindow *>(w) != nullptr;
    const QSize wanted =
        main ? w->minimumSizeHint() : w->sizeHint().expandedTo(w->minimumSizeHint());
    const QSize fits = room(w);
    QVERIFY2(wanted.width() <= fits.width() && wanted.height() <= fits.height(),
             qPrintable(QStringLiteral("%1 wants %2x%3, the screen has %4x%5")
                            .arg(w->objectName())
                            .arg(wanted.width())
                            .arg(wanted.height())
                            .arg(fits.width())
                            .arg(fits.height())));
    // Resizing to the wanted size and then processing events lets the layouts place the children
    // before their positions are read.
    w->resize(wanted);
    QCoreApplication::processEvents();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        // Hidden buttons and tool buttons are not checked.
        if (!b->isVisibleTo(w) || b->inherits("QToolButton"))
            continue;
        // Maps the button's top-left corner into window coordinates, so buttons nested in group
        // boxes are compared against the window's own rectangle.
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        QVERIFY2(w->rect().contains(at),
                 qPrintable(w->objectName() + QStringLiteral(": ") + b->objectName()));
    }
    w->hide();
}

} // namespace

class TestWindowSizes : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowAndHeroDialogs();
    void toolDialogs();
    void powerEditors();
};

void TestWindowSizes::mainWindowAndHeroDialogs()
{
    WindowFixture f;
    f.open();
    f.newHero(true);
    checkFits(f.window.get());
    // Each dialog is parented to the main window and deleted straight after its check. The preview
    // dialog gets 40 long lines to fill its list.
    for (QDialog *d : std::initializer_list<QDialog *>{
             new NewHeroDialog(f.state, f.window.get()),
             new OpenHeroDialog(f.state, f.desktop, f.window.get()),
             new SaveAsDialog(f.state, f.desktop, f.window.get()), new AboutDialog(f.window.get()),
             new ConversionPreviewDialog(QStringLiteral("Tri"), HeroType::FF,
                                         QStringList(40, QStringLiteral("Power 1 \"Some power\": "
                                                                        "energy cost Trace becomes "
                                                                        "Low")),
                                         f.window.get())}) {
        checkFits(d);
        delete d;
    }
}

void TestWindowSizes::toolDialogs()
{
    WindowFixture f;
    f.open();
    f.newHero();
    // The local NoDatabase must outlive the two send dialogs that take it, and it does, since they
    // are deleted inside this function.
    NoDatabase database;
    HeroWindowTexts texts;
    texts.heroName = QStringLiteral("Minute Man");
    texts.heroType = QStringLiteral("FF");
    for (QDialog *d : std::initializer_list<QDialog *>{
             new SettingsDialog(f.state.settings, f.desktop, f.window.get()),
             new SendToDatDialog(f.state, f.state.settings, f.desktop, texts, {}, database,
                                 f.window.get()),
             new BatchSendDialog(f.state.settings, f.desktop, {QString()}, database,
                                 f.window.get()),
             new BatchConvertDialog(f.state.settings, f.desktop, f.window.get()),
             new MeshChooserDialog(f.state.settings, f.desktop, QStringLiteral("FF"), QString(),
                                   f.window.get()),
             new NifConvertDialog(f.state.settings, f.desktop, QString(), f.window.get())}) {
        checkFits(d);
        delete d;
    }
}

void TestWindowSizes::powerEditors()
{
    WindowFixture f;
    f.open();
    f.newHero(true);
    // Each kind of the New Power list opens its editor.
    for (int kind = 0; kind < 9; ++kind) {
        QString checked;
        answerNextDialog([&](QDialog *chooser) {
            auto *types = chooser->findChild<QComboBox *>(QStringLiteral("cmbPowerType"));
            types->setCurrentIndex(kind);
            answerNextDialog([&](QDialog *editor) {
                checkFits(editor);
                checked = editor->objectName();
                editor->reject();
            });
            chooser->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        f.button("cmdNew")->click();
        QVERIFY2(!checked.isEmpty(), qPrintable(QString::number(kind)));
    }
    // The unified editor, for powers of no known kind.
    NoPowers host;
    // The dialog result is set before the unified editor is constructed.
    f.state.dialogResult = QStringLiteral("new");
    PowerEditorDialog unified(EditorKind::Unified, f.state, f.desktop, host, f.window.get());
    checkFits(&unified);
}

QTEST_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
