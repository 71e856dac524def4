// Draws the interface pictures listed in resources/pictures.txt, each at its
// size and at twice its size ("name@2x.png"), and writes the interface
// sounds: "glass.wav" (a short click) and the tune from which the build makes
// "ipad.mp3". Plain shapes, colours and short captions: a button looks like a
// button, a badge like a badge. Same input, same bytes.
#include "Drawing.h"
#include "platform/Picture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextStream>
#include <QtEndian>
#include <cmath>
#include <cstdio>

namespace {

using drawing::font;
using drawing::text;
using drawing::vertical;

struct Picture {
    QString name;
    int width = 0;
    int height = 0;
    QString kind;
    QColor color;
    QString caption;
};

// A raised button face; `pressed` turns the light around.
void button(QPainter& p, const QRectF& r, const QColor& c, bool pressed, const QString& caption) {
    const qreal radius = qMin<qreal>(10, qMin(r.width(), r.height()) * 0.22);
    const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(pressed ? vertical(face, c.darker(130), c.darker(105))
                       : vertical(face, c.lighter(135), c.darker(108)));
    p.drawRoundedRect(face, radius, radius);
    if (!pressed) {
        p.setPen(QColor(255, 255, 255, 90));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.5),
                   QPointF(face.right() - radius, face.top() + 1.5));
    }
    if (!caption.isEmpty())
        text(p, r, caption, r.height() * 0.55, Qt::white);
}

// An icon glyph on a rounded square; a caption starting with "~" is struck through.
void icon(QPainter& p, const QRectF& r, const QColor& c, QString glyph, qreal glyphArea) {
    const qreal radius = qMin(r.width(), r.height()) * 0.22;
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(vertical(r, c.lighter(130), c.darker(110)));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const bool struck = glyph.startsWith('~');
    if (struck)
        glyph.remove(0, 1);
    const QRectF area(r.left(), r.top(), r.width(), glyphArea);
    text(p, area, glyph, qMin(area.width(), area.height()) * 0.62, Qt::white);
    if (struck) {
        p.setPen(QPen(QColor(230, 40, 40), qMax<qreal>(2, r.width() / 12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(area.topLeft() + QPointF(area.width() * 0.2, area.height() * 0.2),
                   area.bottomRight() - QPointF(area.width() * 0.2, area.height() * 0.2));
    }
}

void badge(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF shape = r.adjusted(1, 1, -1, -1);
    const qreal radius = shape.height() / 2;
    QRadialGradient g(shape.center() - QPointF(0, shape.height() * 0.2), shape.width());
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(120));
    p.setPen(QPen(Qt::white, qMax<qreal>(2, r.height() / 12)));
    p.setBrush(g);
    p.drawRoundedRect(shape, radius, radius);
    // The gloss over the upper half.
    const QRectF gloss(shape.left() + radius * 0.5, shape.top() + 3, shape.width() - radius,
                       shape.height() * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(gloss, QColor(255, 255, 255, 120), QColor(255, 255, 255, 10)));
    p.drawRoundedRect(gloss, gloss.height() / 2, gloss.height() / 2);
}

void ribbon(QPainter& p, const QRectF& r, const QColor& c, const QString& caption) {
    QPolygonF shape;
    shape << QPointF(r.width() * 0.12, 0) << QPointF(r.width() * 0.88, 0)
          << QPointF(r.width() * 0.88, r.height()) << QPointF(r.width() * 0.5, r.height() * 0.76)
          << QPointF(r.width() * 0.12, r.height());
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(vertical(r, c.lighter(120), c.darker(115)));
    p.drawPolygon(shape);
    p.setPen(QPen(QColor(255, 215, 0), 2));
    p.drawLine(QPointF(r.width() * 0.2, 6), QPointF(r.width() * 0.8, 6));
    text(p, QRectF(0, 8, r.width(), r.height() * 0.55), caption, r.width() * 0.24, Qt::white);
}

void pattern(QPainter& p, const QRectF& r, const QColor& c) {
    p.fillRect(r, c);
    // A quiet dot grid; pictures whose sides are multiples of 8 tile without seams.
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(108));
    for (int y = 4; y < r.height(); y += 8) {
        for (int x = ((y / 8) % 2) ? 0 : 4; x < r.width(); x += 8)
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);
    }
}

// A card with a darker title band; `band` is the band's height, 0 for the
// usual one. A screen whose title and close mark lie lower names a deeper
// band, so that they sit in it and not across its edge.
void panel(QPainter& p, const QRectF& r, const QColor& c, qreal band = 0) {
    const QRectF shape = r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(c.darker(150), 2));
    p.setBrush(c);
    p.drawRoundedRect(shape, 14, 14);
    QPainterPath clip;
    clip.addRoundedRect(shape, 14, 14);
    p.setClipPath(clip);
    p.fillRect(
        QRectF(shape.left(), shape.top(), shape.width(), band > 0 ? band : qMin<qreal>(44, r.height() / 4)),
        c.darker(112));
    p.setClipping(false);
}

void closeMark(QPainter& p, const QRectF& r, const QColor& c);

// The waiter login panel: a titled card with two entry boxes, the login
// button and a close mark, drawn where the panel's own fields and its
// invisible buttons lie.
void loginCard(QPainter& p, const QRectF& r, const QColor& c, const QString& caption) {
    panel(p, r, c);
    text(p, QRectF(0, 1, r.width(), 44), caption, 20, c.darker(300));
    p.setPen(QPen(c.darker(135), 1));
    p.setBrush(Qt::white);
    for (qreal top : {110.0, 159.0})
        p.drawRoundedRect(QRectF(24, top, r.width() - 48, 40), 6, 6);
    p.save();
    p.translate(15, 215);
    button(p, QRectF(0, 0, r.width() - 25, 50), QColor(176, 52, 36), false, caption);
    p.restore();
    p.save();
    p.translate(r.width() - 42, 8);
    closeMark(p, QRectF(0, 0, 30, 30), c.darker(125));
    p.restore();
}

void screen(QPainter& p, const QRectF& r, const QColor& c, const QString& caption) {
    p.fillRect(r, vertical(r, c.lighter(150), c.darker(160)));
    p.setPen(QPen(QColor(255, 255, 255, 60), 3));
    p.setBrush(Qt::NoBrush);
    const qreal d = qMin(r.width(), r.height()) * 0.55;
    p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2 - r.height() * 0.05, d, d));
    text(p, QRectF(0, r.height() * 0.3, r.width(), r.height() * 0.2), caption, r.height() * 0.09,
         QColor(255, 240, 220));
    text(p, QRectF(0, r.height() * 0.47, r.width(), r.height() * 0.08), QStringLiteral("菜 单"),
         r.height() * 0.05, QColor(255, 240, 220, 200));
}

void help(QPainter& p, const QRectF& r, const QString& caption) {
    // A veil over the book with dashed frames round what the screen's own
    // captions name: the tool bar along the top, the category tabs at the
    // right edge and the page between them.
    p.fillRect(r, QColor(0, 0, 0, 150));
    const bool portrait = r.height() > r.width();
    QPen dashed(QColor(255, 255, 255, 220), 3, Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 2, r.width() - 8, 56), 10, 10);
    p.drawRoundedRect(QRectF(r.width() - 40, portrait ? 192 : 78, 38, 550), 10, 10);
    const QRectF page(24, 130, r.width() - 190, r.height() - 200);
    p.drawRoundedRect(page, 18, 18);
    // The captions on a plate of their own at the page's foot, so that the
    // page's rows under the veil never run through them and the screen's
    // own captions (higher up) never lie on them.
    const QRectF plate(page.left() + 30, page.bottom() - 230, page.width() - 60, 210);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.setBrush(QColor(20, 20, 20, 235));
    p.drawRoundedRect(plate, 14, 14);
    text(p, QRectF(plate.left(), plate.top() + 10, plate.width(), 60), caption, 30, Qt::white);
    text(p, QRectF(plate.left() + 20, plate.top() + 80, plate.width() - 40, 120),
         QStringLiteral("点菜品上的“点选”加入已点\n左右滑动翻页"), 24, Qt::white, false);
}

void logo(QPainter& p, const QRectF& r, const QColor& c, int frame) {
    // The cover places the picture a few points past the screen's right
    // edge: the badge keeps clear of the picture's last eight points.
    const QRectF shape = r.adjusted(1, 1, -9, -1);
    QPainterPath outline;
    outline.addRoundedRect(shape, 12, 12);
    p.fillPath(outline, vertical(shape, c.lighter(130), c.darker(120)));
    p.setPen(QPen(QColor(255, 215, 0), 2));
    p.drawPath(outline);
    text(p, shape, QStringLiteral("MENU"), 28, Qt::white);
    if (frame > 0) {
        // A shine that runs over the logo, one step per frame.
        p.setClipPath(outline);
        const qreal x = -30 + frame * (r.width() + 40) / 20.0;
        QLinearGradient shine(QPointF(x - 15, 0), QPointF(x + 15, 0));
        shine.setColorAt(0, QColor(255, 255, 255, 0));
        shine.setColorAt(0.5, QColor(255, 255, 255, 150));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, shine);
        p.setClipping(false);
    }
}

void line(QPainter& p, const QRectF& r, const QColor& c) {
    p.fillRect(QRectF(0, 0, r.width(), 1), c);
    QColor light = c.lighter(140);
    light.setAlpha(160);
    p.fillRect(QRectF(0, 1, r.width(), r.height() - 1), light);
}

void sideTab(QPainter& p, const QRectF& r, const QColor& c) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(-12, 1, r.width() + 11, r.height() - 2), 10, 10);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, c.darker(120));
    g.setColorAt(1, c.lighter(125));
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(g);
    p.drawPath(shape);
}

void edge(QPainter& p, const QRectF& r, const QColor& c, bool up) {
    QPolygonF arrow;
    if (up)
        arrow << QPointF(r.width() / 2, 6) << QPointF(r.width() - 5, r.height() - 8)
              << QPointF(5, r.height() - 8);
    else
        arrow << QPointF(5, 8) << QPointF(r.width() - 5, 8) << QPointF(r.width() / 2, r.height() - 6);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(c);
    p.drawPolygon(arrow);
}

void hint(QPainter& p, const QRectF& r, const QColor& c) {
    // A speech bubble whose tail points up to the left, at the menu button.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(8, 22, r.width() - 10, r.height() - 26), 14, 14);
    QPainterPath tail;
    tail.moveTo(18, 30);
    tail.lineTo(2, 2);
    tail.lineTo(44, 24);
    tail.closeSubpath();
    QColor fill = c;
    fill.setAlpha(225);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawPath(bubble.united(tail));
}

void order(QPainter& p, const QRectF& r, const QColor& c, const QString& glyph) {
    const QRectF circle = r.adjusted(4, 4, -4, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(circle.translated(0, 2));
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(vertical(circle, c.lighter(130), c.darker(115)));
    p.drawEllipse(circle);
    text(p, circle, glyph, circle.height() * 0.6, Qt::white);
}

void photo(QPainter& p, const QRectF& r, const QColor& c, const QString& caption) {
    p.fillRect(r, vertical(r, c.lighter(108), c.darker(108)));
    const qreal d = qMin(r.width(), r.height()) * 0.62;
    const QRectF plate(r.center().x() - d / 2, r.center().y() - d / 2 - r.height() * 0.06, d, d);
    p.setPen(QPen(QColor(190, 180, 170), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(plate);
    p.setBrush(c.darker(115));
    p.drawEllipse(plate.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2));
    text(p, QRectF(0, r.height() * 0.8, r.width(), r.height() * 0.18), caption, r.height() * 0.09,
         QColor(110, 100, 90), false);
}

void cell(QPainter& p, const QRectF& r, const QColor& c) {
    p.fillRect(r, vertical(r, c.lighter(106), c.darker(106)));
    p.setPen(c.darker(125));
    p.drawLine(QPointF(0, r.height() - 0.5), QPointF(r.width(), r.height() - 0.5));
    p.setPen(QColor(255, 255, 255, 150));
    p.drawLine(QPointF(0, 0.5), QPointF(r.width(), 0.5));
}

void shadow(QPainter& p, const QRectF& r) {
    p.fillRect(r, vertical(r, QColor(0, 0, 0, 90), QColor(0, 0, 0, 0)));
}

void bar(QPainter& p, const QRectF& r, const QColor& c) {
    p.fillRect(r, vertical(r, c.lighter(150), c));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), QColor(0, 0, 0, 140));
    p.fillRect(QRectF(0, 0, r.width(), 1), QColor(255, 255, 255, 70));
}

QPainterPath tabShape(const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left() + 10, r.top() + 4);
    path.quadTo(r.left() + 12, r.top(), r.left() + 18, r.top());
    path.lineTo(r.right() - 18, r.top());
    path.quadTo(r.right() - 12, r.top(), r.right() - 10, r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// A tab without caption: the screen lays its own title over it. The chosen
// tab is light, so that its black title reads; the others take the colour.
void plainTab(QPainter& p, const QRectF& r, const QColor& c, bool chosen) {
    const QColor fill = chosen ? QColor(253, 248, 236) : c;
    p.setPen(QPen(chosen ? c : fill.darker(150), chosen ? 2 : 1));
    p.setBrush(vertical(r, fill.lighter(chosen ? 100 : 125), fill));
    p.drawPath(tabShape(r));
}

// customTab<n>: five tabs of a fifth of the width each (the screen's five
// title buttons lie on them), the n-th chosen, on a line in the colour.
void tabs(QPainter& p, const QRectF& r, const QColor& c, int chosen) {
    const qreal w = r.width() / 5;
    for (int i = 1; i <= 5; ++i) {
        if (i != chosen)
            plainTab(p, QRectF((i - 1) * w + 1, 6, w - 2, r.height() - 10), c.lighter(170), false);
    }
    p.fillRect(QRectF(0, r.height() - 4, r.width(), 4), c);
    plainTab(p, QRectF((chosen - 1) * w, 1, w, r.height() - 3), c, true);
}

// top<count><chosen>: the screen's line tabs, 115 wide from the left edge,
// each with its delete mark where the tab's delete spot lies, then the add
// mark where the add button follows the last tab.
void tabBar(QPainter& p, const QRectF& r, const QColor& c, int count, int chosen) {
    const qreal w = 115;
    p.fillRect(QRectF(0, r.height() - 3, r.width(), 3), c);
    for (int i = 1; i <= count; ++i) {
        if (i != chosen)
            plainTab(p, QRectF((i - 1) * w + 1, 6, w - 2, r.height() - 6), c, false);
    }
    if (chosen >= 1 && chosen <= count)
        plainTab(p, QRectF((chosen - 1) * w, 2, w, r.height() - 2), c, true);
    for (int i = 1; i <= count; ++i) {
        const QRectF mark((i - 1) * w + 91, 21, 18, 18);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(mark);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(mark.topLeft() + QPointF(5.5, 5.5), mark.bottomRight() - QPointF(5.5, 5.5));
        p.drawLine(mark.topRight() + QPointF(-5.5, 5.5), mark.bottomLeft() + QPointF(5.5, -5.5));
    }
    const QRectF add(qMin(count, 3) * w + 17 + 5, 15, 30, 30);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(40, 160, 70));
    p.drawEllipse(add);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(add.center().x(), add.top() + 8), QPointF(add.center().x(), add.bottom() - 8));
    p.drawLine(QPointF(add.left() + 8, add.center().y()), QPointF(add.right() - 8, add.center().y()));
}

void tick(QPainter& p, const QRectF& r, const QColor& color) {
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.72);
    path.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.3);
    p.setPen(QPen(color, qMax<qreal>(2.5, r.width() / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void mark(QPainter& p, const QRectF& r, const QColor& c, bool on, bool round) {
    const qreal side = qMin(r.width(), r.height()) - 6;
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(QPen(on ? c.darker(130) : QColor(150, 150, 150), 2));
    p.setBrush(on ? QBrush(c) : QBrush(Qt::white));
    if (round)
        p.drawEllipse(box);
    else
        p.drawRoundedRect(box, 5, 5);
    if (on)
        tick(p, box, Qt::white);
}

void key(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF face = r.adjusted(2, 2, -2, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(face.translated(0, 2), 7, 7);
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(vertical(face, c.lighter(108), c.darker(110)));
    p.drawRoundedRect(face, 7, 7);
}

void closeMark(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF circle = r.adjusted(2, 2, -2, -2);
    const QColor cross = c.lightness() > 200 ? QColor(60, 60, 60) : Qt::white;
    p.setPen(QPen(cross, 2));
    p.setBrush(c);
    p.drawEllipse(circle);
    const qreal inset = circle.width() * 0.3;
    p.setPen(QPen(cross, qMax<qreal>(2.5, r.width() / 11), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(circle.topLeft() + QPointF(inset, inset), circle.bottomRight() - QPointF(inset, inset));
    p.drawLine(circle.topRight() + QPointF(-inset, inset), circle.bottomLeft() + QPointF(inset, -inset));
}

// A choice that can be picked: off, a white face with a thin rim of `c`;
// on, a thick rim of `c` around a face tinted with it and a ticked corner,
// so a picked one stands out at a glance while its dark title stays readable.
void chip(QPainter& p, const QRectF& r, const QColor& c, bool on) {
    const qreal rim = on ? 4 : 1.5;
    const QRectF face = r.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    QColor tint = Qt::white;
    if (on)
        tint =
            QColor::fromRgbF(1 - (1 - c.redF()) * 0.1, 1 - (1 - c.greenF()) * 0.1, 1 - (1 - c.blueF()) * 0.1);
    p.setPen(QPen(c, rim));
    p.setBrush(on ? QBrush(tint) : vertical(face, Qt::white, QColor(236, 238, 240)));
    p.drawRoundedRect(face, 8, 8);
    if (!on)
        return;
    // The ticked corner keeps to the top right, above a centred title.
    const qreal side = qMin<qreal>(18, r.height() * 0.36);
    QPainterPath corner;
    corner.moveTo(r.right() - side - 6, r.top());
    corner.lineTo(r.right() - 8, r.top());
    corner.quadTo(r.right(), r.top(), r.right(), r.top() + 8);
    corner.lineTo(r.right(), r.top() + side + 6);
    corner.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(corner);
    tick(p, QRectF(r.right() - side + 1, r.top() + 1, side - 2, side - 2), Qt::white);
}

void arrow(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(
        QPolygonF({QPointF(r.width() * 0.35, r.height() * 0.2), QPointF(r.width() * 0.7, r.height() * 0.5),
                   QPointF(r.width() * 0.35, r.height() * 0.8)}));
}

void dot(QPainter& p, const QRectF& r, const QColor& c, bool on) {
    QColor fill = c;
    fill.setAlpha(on ? 255 : 90);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
}

// Lies over a whole set-meal item; only its picture (the top 70 %) is
// veiled, so the item's texts below stay readable.
void replace(QPainter& p, const QRectF& r, const QString& glyph) {
    const QRectF picture(r.left(), r.top(), r.width(), r.height() * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawRoundedRect(picture, 8, 8);
    text(p, QRectF(0, picture.height() * 0.15, r.width(), picture.height() * 0.45), glyph,
         picture.height() * 0.36, Qt::white);
    text(p, QRectF(0, picture.height() * 0.62, r.width(), picture.height() * 0.25), QStringLiteral("替换"),
         picture.height() * 0.15, Qt::white);
}

void selected(QPainter& p, const QRectF& r, const QColor& c) {
    QColor veil = c;
    veil.setAlpha(70);
    p.setPen(QPen(c, 4));
    p.setBrush(veil);
    p.drawRect(r.adjusted(2, 2, -2, -2));
    const QRectF circle(r.width() - 44, 8, 36, 36);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(c);
    p.drawEllipse(circle);
    tick(p, circle, Qt::white);
}

void book(QPainter& p, const QRectF& r, const QColor& c, const QString& glyph) {
    const QRectF cover = r.adjusted(10, 8, -8, -8);
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(vertical(cover, c.lighter(125), c.darker(110)));
    p.drawRoundedRect(cover, 8, 8);
    p.fillRect(QRectF(cover.left(), cover.top() + 4, 14, cover.height() - 8), c.darker(140));
    const QRectF circle(cover.center().x() - 30, cover.center().y() - 30, 60, 60);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    text(p, circle, glyph, 44, Qt::white);
}

// A padlock, closed or open, in a square.
void padlock(QPainter& p, const QRectF& r, const QColor& c, bool locked) {
    const QRectF body(r.left() + r.width() * 0.2, r.top() + r.height() * 0.45, r.width() * 0.6,
                      r.height() * 0.45);
    p.setPen(QPen(c, qMax<qreal>(2, r.width() * 0.1), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF shackle(r.left() + r.width() * 0.3, r.top() + r.height() * 0.1, r.width() * 0.4,
                         r.height() * 0.6);
    if (locked)
        p.drawArc(shackle, 0, 180 * 16);
    else
        p.drawArc(shackle.translated(r.width() * 0.22, -r.height() * 0.06), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(body, 2, 2);
}

// The default table's strip on the other-settings page: the outlined field
// where the table code is typed (0-117), then the half that locks (117-233,
// "锁定") and the half that unlocks (233-350, "解锁"); the half in force is
// lit in the colour.
void tableLock(QPainter& p, const QRectF& r, const QColor& c, bool locked) {
    const qreal sx = r.width() / 350;
    const qreal sy = r.height() / 60;
    const auto at = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(x * sx, y * sy, w * sx, h * sy);
    };
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(244, 241, 234));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // The field: white, with a clear outline.
    p.setPen(QPen(QColor(110, 110, 110), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(at(10, 8, 100, 44), 6, 6);
    const struct {
        QRectF half;
        bool closed;
        const char* caption;
    } halves[] = {{at(117, 0, 116, 60), true, "锁定"}, {at(233, 0, 117, 60), false, "解锁"}};
    for (const auto& h : halves) {
        const bool lit = h.closed == locked;
        const QRectF face = h.half.adjusted(4, 5, -4, -5);
        p.setPen(QPen(lit ? c.darker(130) : QColor(180, 180, 180), 1));
        p.setBrush(lit ? vertical(face, c.lighter(120), c)
                       : vertical(face, QColor(250, 250, 250), QColor(228, 228, 228)));
        p.drawRoundedRect(face, 8, 8);
        const QColor ink = lit ? QColor(Qt::white) : QColor(90, 90, 90);
        const qreal side = face.height() * 0.62;
        padlock(p, QRectF(face.left() + 10, face.center().y() - side / 2, side, side), ink, h.closed);
        text(p, QRectF(face.left() + 10 + side, face.top(), face.width() - 14 - side, face.height()),
             QString::fromUtf8(h.caption), face.height() * 0.42, ink);
    }
}

void appIcon(QPainter& p, const QRectF& r, const QColor& c, const QString& glyph) {
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(r, c.lighter(140), c.darker(120)));
    p.drawRoundedRect(r, 12, 12);
    text(p, r, glyph, r.height() * 0.55, QColor(255, 230, 180));
}

// A plate with knife and fork on a light ground: the picture shown where a
// picture file is missing.
void plate(QPainter& p, const QRectF& r) {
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

void draw(QPainter& p, const Picture& e) {
    const QRectF r(0, 0, e.width, e.height);
    const QString& k = e.kind;
    if (k == "icon")
        icon(p, r, e.color, e.caption, r.height());
    else if (k == "sideicon")
        icon(p, r, e.color, e.caption, 30);
    else if (k == "button" || k == "pressed")
        button(p, r, e.color, k == "pressed", e.caption);
    else if (k == "badge")
        badge(p, r, e.color);
    else if (k == "ribbon")
        ribbon(p, r, e.color, e.caption);
    else if (k == "pattern")
        pattern(p, r, e.color);
    else if (k == "panel")
        panel(p, r, e.color, e.caption.toDouble());
    else if (k == "login")
        loginCard(p, r, e.color, e.caption);
    else if (k == "screen")
        screen(p, r, e.color, e.caption);
    else if (k == "help")
        help(p, r, e.caption);
    else if (k == "logo")
        logo(p, r, e.color, e.caption.toInt());
    else if (k == "line")
        line(p, r, e.color);
    else if (k == "sidetab")
        sideTab(p, r, e.color);
    else if (k == "edge")
        edge(p, r, e.color, e.caption == "up");
    else if (k == "hint")
        hint(p, r, e.color);
    else if (k == "order")
        order(p, r, e.color, e.caption);
    else if (k == "photo")
        photo(p, r, e.color, e.caption);
    else if (k == "plate")
        plate(p, r);
    else if (k == "cell")
        cell(p, r, e.color);
    else if (k == "shadow")
        shadow(p, r);
    else if (k == "bar")
        bar(p, r, e.color);
    else if (k == "tabs")
        tabs(p, r, e.color, e.caption.toInt());
    else if (k == "tabbar")
        tabBar(p, r, e.color, e.caption.left(1).toInt(), e.caption.mid(1, 1).toInt());
    else if (k == "mark" || k == "roundmark")
        mark(p, r, e.color, e.caption == "on", k == "roundmark");
    else if (k == "chip")
        chip(p, r, e.color, e.caption == "on");
    else if (k == "key")
        key(p, r, e.color);
    else if (k == "close")
        closeMark(p, r, e.color);
    else if (k == "arrow")
        arrow(p, r, e.color);
    else if (k == "dot")
        dot(p, r, e.color, e.caption == "on");
    else if (k == "replace")
        replace(p, r, e.caption);
    else if (k == "selected")
        selected(p, r, e.color);
    else if (k == "book")
        book(p, r, e.color, e.caption);
    else if (k == "tablelock")
        tableLock(p, r, e.color, e.caption == "on");
    else if (k == "appicon")
        appIcon(p, r, e.color, e.caption);
    else if (k == "blank")
        ; // clear: a place that holds nothing and must not look like a button
    else
        std::fprintf(stderr, "unknown kind %s of %s\n", qPrintable(k), qPrintable(e.name));
}

// The picture at its size in points times `scale` pixels, under the name
// the loader looks for at that scale ("a.png", "a@2x.png").
bool writePicture(const Picture& e, const QString& folder, int scale) {
    const bool jpeg = e.name.endsWith(".jpg");
    QImage image(e.width * scale, e.height * scale,
                 jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // Drawn in points: the painter scales every shape, line and caption.
    image.setDevicePixelRatio(scale);
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, e);
    }
    QSaveFile file(folder + '/' + platform::Picture::scaledName(e.name, scale));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1))
        return false;
    return file.commit();
}

// 16-bit mono PCM in a RIFF/WAVE file.
bool writeWav(const QString& path, const QList<qint16>& samples, int rate) {
    QByteArray data;
    auto u32 = [&data](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    };
    auto u16 = [&data](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    };
    const quint32 bytes = quint32(samples.size() * 2);
    data.append("RIFF");
    u32(36 + bytes);
    data.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(rate));
    u32(quint32(rate * 2));
    u16(2);
    u16(16);
    data.append("data");
    u32(bytes);
    for (qint16 s : samples)
        u16(quint16(s));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    return file.commit();
}

// The page-turn click: a short noise burst and a falling ping, quickly fading.
QList<qint16> glass() {
    const int rate = 44100;
    const int count = rate * 9 / 100;
    QList<qint16> samples;
    quint32 noise = 12345;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        noise = noise * 1103515245u + 12345u;
        const double n = (double((noise >> 16) & 0x7fff) / 16384.0 - 1.0) * std::exp(-t * 400);
        const double ping = std::sin(2 * M_PI * (2400 - 6000 * t) * t) * std::exp(-t * 60);
        samples.append(qint16(std::lround(12000 * (0.6 * n + 0.5 * ping))));
    }
    return samples;
}

// A short, gentle tune to loop as background music.
QList<qint16> tune() {
    const int rate = 22050;
    const double notes[] = {523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.00, 698.46,
                            523.25, 659.25, 783.99, 1046.5, 987.77, 783.99, 659.25, 523.25};
    const int perNote = rate / 4;
    QList<qint16> samples;
    for (double f : notes) {
        for (int i = 0; i < perNote; ++i) {
            const double t = double(i) / rate;
            const double envelope = std::min(1.0, t * 80) * std::exp(-t * 5);
            const double v = std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t);
            samples.append(qint16(std::lround(7000 * envelope * v)));
        }
    }
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_resources <pictures.txt> <output folder> <tune.wav>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextStream in(&manifest);
    in.setEncoding(QStringConverter::Utf8);
    int failures = 0;
    while (!in.atEnd()) {
        const QString row = in.readLine();
        if (row.trimmed().isEmpty() || row.startsWith('#'))
            continue;
        const QStringList f = row.split('|');
        if (f.size() != 6) {
            std::fprintf(stderr, "bad line: %s\n", qPrintable(row));
            ++failures;
            continue;
        }
        const Picture e{f[0], f[1].toInt(), f[2].toInt(), f[3], QColor(f[4]), f[5]};
        // Each picture also drawn at twice its size, for screens of two pixels per point.
        for (int scale : {1, 2}) {
            if (!writePicture(e, folder, scale)) {
                std::fprintf(stderr, "cannot write %s at %dx\n", qPrintable(e.name), scale);
                ++failures;
            }
        }
    }
    if (!writeWav(folder + "/glass.wav", glass(), 44100) ||
        !writeWav(QString::fromLocal8Bit(argv[3]), tune(), 22050))
        ++failures;
    return failures == 0 ? 0 : 1;
}
