// Draws the interface pictures the program carries as resources. Each picture
// is plain shapes and colours on a canvas of its stated size, so nothing is
// taken from another program.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

struct Picture {
    const char* name;
    QSize size;
    std::function<void(QPainter&, const QRectF&)> draw;
};

// A plate with knife and fork on a light ground: the picture shown where a
// picture file is missing.
void drawPlaceholder(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(238, 234, 226));
    const qreal d = qMin(r.width(), r.height()) * 0.6;
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, d / 2, d / 2);
    p.setBrush(QColor(226, 220, 208));
    p.drawEllipse(c, d * 0.32, d * 0.32);

    p.setBrush(QColor(170, 160, 145));
    const qreal w = d * 0.05;
    const qreal h = d * 0.9;
    const qreal top = c.y() - h / 2;
    // Fork on the left: handle and three tines.
    const qreal fx = c.x() - d / 2 - d * 0.18;
    p.drawRoundedRect(QRectF(fx - w / 2, top + h * 0.3, w, h * 0.7), w / 2, w / 2);
    for (int i = -1; i <= 1; ++i)
        p.drawRect(QRectF(fx + i * w * 1.2 - w * 0.2, top, w * 0.4, h * 0.3));
    p.drawRect(QRectF(fx - w * 1.4, top + h * 0.25, w * 2.8, w * 0.6));
    // Knife on the right.
    const qreal kx = c.x() + d / 2 + d * 0.18;
    QPainterPath blade;
    blade.moveTo(kx - w / 2, top + h * 0.45);
    blade.lineTo(kx - w / 2, top + w);
    blade.quadTo(kx + w, top, kx + w / 2, top + h * 0.45);
    blade.closeSubpath();
    p.drawPath(blade);
    p.drawRoundedRect(QRectF(kx - w / 2, top + h * 0.45, w, h * 0.55), w / 2, w / 2);
}

const Picture pictures[] = {
    {"mydefault.jpg", QSize(400, 300), drawPlaceholder},
};

bool write(const Picture& picture, const QString& dir) {
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        picture.draw(p, QRectF(QPointF(0, 0), QSizeF(picture.size)));
    }
    const QString path = dir + '/' + QString::fromUtf8(picture.name);
    const QString temporary = path + ".part." + QFileInfo(path).suffix();
    if (!image.save(temporary, nullptr, 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(temporary));
        return false;
    }
    QFile::remove(path);
    return QFile::rename(temporary, path);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_resource_pictures <output folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    for (const Picture& picture : pictures) {
        if (!write(picture, dir))
            return 1;
    }
    return 0;
}
