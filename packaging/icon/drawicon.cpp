// Draws the application icon from one table of shapes and writes it both as
// SVG and as PNG files of the hicolor sizes, so the two never drift apart:
//   drawicon OUTPUT_FOLDER   ->  capework.svg, capework-16.png ... capework-256.png
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QTextStream>

#include <cmath>

namespace
{

// One filled shape on a 256 x 256 canvas: a rounded rectangle (radius > 0) or
// a polygon.
struct Shape {
    // A colour string in #rrggbb form, which both the SVG fill and QColor accept.
    QString colour;
    QList<QPointF> points; // polygon corners, or two corners of the rectangle
    // Any value above zero makes this shape a rounded rectangle in both outputs; zero (the
    // default) means polygon.
    double radius = 0;
};

// Builds a five-pointed star as ten corners, 36 degrees apart, alternating between the outer and
// inner radius. It starts at -pi/2, which is straight up because y grows downward. For example,
// with centre (128,128) and outer 40, corner 0 is at (128,88).
QList<QPointF> star(QPointF centre, double outer, double inner)
{
    QList<QPointF> points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points << QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    return points;
}

// A blue tile, a red cape spread behind a gold shield, and a star on the shield.
QList<Shape> iconShapes()
{
    // Shapes are painted in list order in both outputs, so the tile goes first and the star lies
    // on top of the shield. Only the tile gives a radius, so the rest are polygons.
    return {
        {QStringLiteral("#1d3557"), {{8, 8}, {248, 248}}, 44},
        {QStringLiteral("#c0392b"),
         {{128, 34},
          {196, 66},
          {226, 226},
          {176, 206},
          {128, 230},
          {80, 206},
          {30, 226},
          {60, 66}}},
        {QStringLiteral("#f4c430"),
         {{128, 58}, {186, 80}, {178, 160}, {128, 202}, {78, 160}, {70, 80}}},
        {QStringLiteral("#1d3557"), star({128, 128}, 40, 16)},
    };
}

QString number(double value)
{
    // Formats with two decimals, then strips trailing zeros and a bare point. For example,
    // "128.00" becomes "128" and "40.50" becomes "40.5", which keeps the SVG short.
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QByteArray svg(const QList<Shape> &shapes)
{
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n";
    for (const Shape &shape : shapes) {
        // The two points are opposite corners and become x, y, width and height. For example,
        // (8,8)-(248,248) gives width and height 240.
        if (shape.radius > 0) {
            const QPointF a = shape.points.at(0), b = shape.points.at(1);
            out << "  <rect x=\"" << number(a.x()) << "\" y=\"" << number(a.y()) << "\" width=\""
                << number(b.x() - a.x()) << "\" height=\"" << number(b.y() - a.y()) << "\" rx=\""
                << number(shape.radius) << "\" fill=\"" << shape.colour << "\"/>\n";
        } else {
            out << "  <polygon fill=\"" << shape.colour << "\" points=\"";
            // Corners are written as x,y pairs separated by single spaces.
            for (int i = 0; i < shape.points.size(); ++i)
                out << (i ? " " : "") << number(shape.points.at(i).x()) << ','
                    << number(shape.points.at(i).y());
            out << "\"/>\n";
        }
    }
    out << "</svg>\n";
    // The bytes are UTF-8, which matches the encoding named in the XML header.
    return text.toUtf8();
}

QImage png(const QList<Shape> &shapes, int size)
{
    // The image is filled transparent, so the area outside the rounded corners of the tile stays
    // see-through in every PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 256-unit canvas onto each pixel size, for example 0.125 for 16 px, so one
    // table of coordinates serves every PNG.
    painter.scale(size / 256.0, size / 256.0);
    // With no pen, shapes are only filled, as in the SVG, which has no stroke.
    painter.setPen(Qt::NoPen);
    for (const Shape &shape : shapes) {
        painter.setBrush(QColor(shape.colour));
        if (shape.radius > 0)
            painter.drawRoundedRect(QRectF(shape.points.at(0), shape.points.at(1)), shape.radius,
                                    shape.radius);
        else
            painter.drawPolygon(shape.points.constData(), int(shape.points.size()));
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // This must be set before QGuiApplication is constructed, because the platform plugin is
    // chosen then. Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Usage errors exit with 2 and write failures with 1.
    if (argc != 2) {
        qCritical("usage: drawicon OUTPUT_FOLDER");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QList<Shape> shapes = iconShapes();
    QFile file(folder + QStringLiteral("/capework.svg"));
    const QByteArray text = svg(shapes);
    // A short write or a failed flush counts as failure too, so a partly written SVG is reported.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        qCritical("cannot write %s", qPrintable(file.fileName()));
        return 1;
    }
    // Each PNG is painted afresh from the shapes at its own size, not scaled down from another
    // bitmap. The first failed save ends the run.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString name = folder + QStringLiteral("/capework-%1.png").arg(size);
        if (!png(shapes, size).save(name, "PNG")) {
            qCritical("cannot write %s", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
