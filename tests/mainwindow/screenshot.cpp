// Renders the main window with a sample hero loaded to a PNG file:
//   mainwindow_screenshot OUTPUT.png
// Used by scripts/screenshot for the picture in the README.
#include "mainwindowfixture.h"
#include "material.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>

using namespace cw;
using namespace cw::testing;

namespace
{

// A small portrait drawn here: a masked face over a blue cape.
void writePortrait(const QString &path)
{
    // Flat shapes over a dark-blue fill; the image is written as TARGA by tgaBytes below.
    QImage image(64, 128, QImage::Format_RGB888);
    image.fill(QColor(0x1d, 0x35, 0x57));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.setPen(Qt::NoPen);
    p.drawRect(8, 70, 48, 58);
    p.setBrush(QColor(0xf0, 0xc2, 0x9a));
    p.drawEllipse(16, 24, 32, 40);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawRect(16, 36, 32, 8);
    p.end();
    // Creates the chain of skin folders so the write below has a folder to land in.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(tgaBytes(image));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Checked after QApplication is built, so options Qt recognises have already been taken out of
    // argv before argv[1] is read.
    if (argc < 2) {
        qCritical("usage: mainwindow_screenshot OUTPUT.png");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    // The three attributes the hero uses, plus two more to fill the attribute boxes.
    WindowFixture f(true, "heavy hitter,heavy hitter\r\nflier,flier\r\nfearless FFX,fearless\r\n"
                          "energetic,energetic\r\ntough guy,tough guy\r\n");
    // Two skin folders for the captain mesh below the FFv3R art folder; only the standard one gets
    // a portrait.
    writePortrait(
        QDir(f.v3rArt())
            .filePath(QStringLiteral("library/characters/captain/skins/standard/portrait.tga")));
    QDir(f.v3rArt()).mkpath(QStringLiteral("library/characters/captain/skins/stealth"));

    HeroRecord hero;
    hero.setName(QStringLiteral("Captain Capework"));
    hero.setMesh(QStringLiteral("library\\characters\\captain\\captain.nif"));
    hero.setSkin(QStringLiteral("standard"));
    hero.setStat(HeroStat::Strength, 5);
    hero.setStat(HeroStat::Speed, 6);
    hero.setStat(HeroStat::Endurance, 4);
    hero.setStat(HeroStat::Agility, 3);
    hero.setStat(HeroStat::Energy, 7);
    hero.setAttribute(1, QStringLiteral("flier"));
    hero.setAttribute(2, QStringLiteral("heavy hitter"));
    hero.setAttribute(3, QStringLiteral("fearless"));
    hero.setAiClass(QStringLiteral("CZeroCost"));
    hero.setVoice(QStringLiteral("MM"));
    hero.setWeightCode(encodeWeight(QStringLiteral("185"), QStringLiteral("Flesh")));
    hero.setPowerSlot(1, makePower(QStringLiteral("Haymaker"), 1));
    hero.setPowerSlot(2, makePower(QStringLiteral("Cape Beam"), 2, 1));
    hero.setPowerSlot(3, makePower(QStringLiteral("Star Burst"), 3));
    hero.setPowerSlot(4, makePower(QStringLiteral("Steel Will"), 6));
    hero.setPowerSlot(6, makePower(QStringLiteral("Rally"), 7));
    const QString file = QDir(f.heroFolder()).filePath(QStringLiteral("Captain Capework.hero"));
    QString error;
    // FFv3R files carry a tail, here all zero bytes; if the write fails the program ends with exit
    // code 1.
    if (!writeHeroFile(file, hero, HeroType::FFv3R, QByteArray(HeroRecord::TailSize, 0), &error)) {
        qCritical("%s", qPrintable(error));
        return 1;
    }

    f.open();
    // At least 1040 pixels wide, and as tall as the layout asks.
    f.window->resize(f.window->sizeHint().expandedTo(QSize(1040, 0)));
    f.openHero(file);
    // Selects the second power so the picture shows a selected row.
    f.powers()->setCurrentRow(1);
    // Waits 200 ms so the event loop can lay out and paint the window first; the exit code tells
    // whether the PNG was saved.
    QTimer::singleShot(200, [&]() {
        QDir().mkpath(QFileInfo(output).absolutePath());
        const bool saved = f.window->grab().save(output, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
    // Returns the code the timer passes to exit().
    return QApplication::exec();
}
