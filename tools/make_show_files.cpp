// Draws the sample files of show mode from the sample restaurant's own tables
// (src/app/ShowData.h): the cover pictures, the software logo, the default
// page pictures, a portrait and a landscape picture of every dish that has
// pictures, the category pictures and the pictures of the picture pages. It
// writes them into one folder with a resource list (.qrc) that also names the
// interface files the sample set shares (music, placeholders, user logo).
// Same input, same bytes.
#include "Drawing.h"
#include "app/ShowData.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QStringList>
#include <QThreadPool>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

using drawing::font;
using drawing::text;
using drawing::vertical;

// Source sizes: the seeding fits every picture to the slot it is shown in.
constexpr QSize kDishPortrait(540, 720);
// The landscape dish size is the portrait one with its sides swapped. In both cases dishPicture()
// limits the plate by the width or by the height left above the foot band, whichever is smaller.
constexpr QSize kDishLandscape(720, 540);
constexpr QSize kPagePortrait(700, 902);
constexpr QSize kPageLandscape(955, 650);
constexpr QSize kCategory(256, 216);
// Used for every JPEG. The PNG path passes -1 instead, which leaves the setting to Qt's own
// default.
constexpr int kJpegQuality = 80;

// A small deterministic random source, seeded from a code.
class Dice {
public:
    // Folds the UTF-16 units of the seed into the state one after another, so the order of
    // characters counts as well as their values. Callers append a suffix such as "h", "poster" or
    // "cover" to a dish code to get a separate sequence for another picture of the same dish.
    explicit Dice(const QString& seed) {
        for (QChar c : seed)
            m_state = m_state * 131u + c.unicode();
    }
    // Advances the state by one linear congruential step and returns its upper 24 bits, 0 to
    // 16777215. The low 8 bits are dropped because in a generator with a power-of-two modulus the
    // lowest bits repeat after very few steps.
    quint32 next() {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 8) & 0xffffff;
    }
    // Dividing the 24-bit value by 2^24 gives a number from 0 up to, but not including, 1.
    qreal real() { return next() / qreal(0x1000000); }
    // Spends exactly one draw. Adding or removing a call anywhere shifts all later draws from the
    // same Dice and so changes the rest of that picture.
    qreal between(qreal low, qreal high) { return low + (high - low) * real(); }

private:
    // Unsigned on purpose: the multiplications wrap modulo 2^32, which is well defined and gives
    // the same sequence on every platform. A signed type would overflow into undefined behaviour.
    quint32 m_state = 2166136261u;
};

// What is on the plate, guessed from the dish's name.
enum class Food { Mound, Fish, Shrimp, Crab, Soup, Rice, Noodles, Dumplings, Dessert, Set, Vegetable };

// Tests run from top to bottom and the first hit decides, so their order is part of the result. A
// name such as 虾饺 contains both 虾 and 饺 and becomes Shrimp, because the shrimp test comes before
// the dumpling test. A name that matches nothing ends as Mound.
Food foodOf(const QString& name) {
    auto has = [&name](const char* word) {
        return name.contains(QString::fromUtf8(word));
    };
    if (has("套餐"))
        return Food::Set;
    if (has("虾"))
        return Food::Shrimp;
    if (has("蟹"))
        return Food::Crab;
    // Stands before the fish test, so that 鱼汤 is drawn as a bowl of soup and not as a whole fish.
    if (has("汤") || has("羹") || has("煲") || has("盅") || has("佛跳墙") || has("沙") || has("露"))
        return Food::Soup;
    if (has("鱼") || has("斑"))
        return Food::Fish;
    if (has("饭"))
        return Food::Rice;
    if (has("面"))
        return Food::Noodles;
    // 包 alone means a bun, but 包菜 is cabbage. The exclusion lets such a name fall through to the
    // vegetable test, where 菜 catches it.
    if ((has("包") && !has("包菜")) || has("饺") || has("饼") || has("盒子") || has("馒头") || has("糕"))
        return Food::Dumplings;
    if (has("布丁") || has("奶") || has("米苏") || has("拼盘") || has("地瓜") || has("藕"))
        return Food::Dessert;
    if (has("菜") || has("瓜") || has("豆") || has("木耳") || has("西兰花") || has("生菜") || has("地三鲜") ||
        has("土豆"))
        return Food::Vegetable;
    return Food::Mound;
}

// The palette of the food: sauce, main colour, garnish.
struct Palette {
    QColor sauce;
    QColor main;
    QColor garnish;
};

// Takes one draw for a hue shift shared by the three colours, so dishes of one kind differ
// slightly while their colours keep their distance from each other. Dessert takes a second draw
// for its main hue. Callers hand the same Dice on to food() afterwards, so the number of draws
// here also affects how the food is arranged.
Palette paletteOf(Food food, Dice& dice) {
    // The conversion to int cuts toward zero, so the shift is a whole number of degrees from -12
    // to 11.
    const int shift = int(dice.between(-12, 12));
    auto hsv = [shift](int h, int s, int v) {
        // QColor::fromHsv() needs a hue from 0 to 359. Adding 360 before the modulo keeps a small
        // hue from going negative: 10 with a shift of -12 becomes 358.
        return QColor::fromHsv((h + shift + 360) % 360, s, v);
    };
    switch (food) {
    case Food::Shrimp:
    case Food::Crab:
        return {hsv(20, 160, 200), hsv(14, 210, 235), hsv(100, 170, 150)};
    case Food::Fish:
        return {hsv(30, 140, 120), hsv(40, 40, 235), hsv(95, 190, 160)};
    case Food::Soup:
        return {hsv(35, 120, 215), hsv(28, 150, 170), hsv(90, 160, 160)};
    case Food::Rice:
        return {hsv(45, 30, 245), hsv(48, 110, 240), hsv(110, 160, 170)};
    case Food::Noodles:
        return {hsv(10, 200, 170), hsv(45, 90, 240), hsv(100, 180, 160)};
    case Food::Dumplings:
        return {hsv(40, 40, 230), hsv(42, 35, 250), hsv(110, 150, 150)};
    case Food::Dessert:
        // The main hue may be any on the colour wheel, while the sauce below it stays a pale pink.
        return {hsv(330, 60, 245), hsv(int(dice.between(0, 360)), 90, 240), hsv(120, 120, 190)};
    case Food::Vegetable:
        return {hsv(80, 100, 170), hsv(105, 190, 170), hsv(10, 190, 220)};
    case Food::Set:
    case Food::Mound:
        break;
    }
    // Shared by Mound and Set. For Set the result goes unused, because food() builds a palette of
    // its own for each of the four small dishes.
    return {hsv(18, 190, 140), hsv(18, 170, 175), hsv(100, 180, 160)};
}

// A wooden or cloth table top with a soft vignette.
void tableTop(QPainter& p, const QRectF& r, Dice& dice, const QColor& base) {
    p.fillRect(r, vertical(r, base.lighter(115), base.darker(115)));
    QColor grain = base.darker(120);
    grain.setAlpha(45);
    p.setPen(QPen(grain, 1.2));
    // The loop draws random steps until it passes the height, so a taller picture uses up more
    // draws. The palette and food that follow from the same Dice can therefore differ between two
    // sizes of one dish, for example its landscape picture and the smaller category picture.
    for (qreal y = dice.between(2, 9); y < r.height(); y += dice.between(6, 14)) {
        QPainterPath line;
        line.moveTo(0, y);
        const qreal wave = dice.between(1, 4);
        // Eight steps across the width trace about one full wave (6.28 is roughly two pi). At a
        // width of 540 the points lie 67.5 apart. Adding y to the angle gives neighbouring lines
        // different phases, so they don't run in parallel.
        for (qreal x = 0; x <= r.width(); x += r.width() / 8)
            line.lineTo(x, y + wave * qSin(x / r.width() * 6.28 + y));
        p.drawPath(line);
    }
    // At 720 x 540 the radius is 540. The centre stays clear up to 0.55 of that, 297 pixels, and
    // the corners, 450 pixels away, reach an alpha of about 75 out of 255.
    QRadialGradient vignette(r.center(), qMax(r.width(), r.height()) * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(r, vignette);
}

// Here d is the full diameter, whereas drawEllipse() takes radii, hence d / 2 for the china. The
// layers go from the bottom up: shadow, china, gold ring at 0.46 d and the well at 0.36 d. food()
// works within 0.32 d, so a round helping leaves a rim of the well visible.
void plate(QPainter& p, const QPointF& c, qreal d, bool bowl) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(c + QPointF(d * 0.03, d * 0.05), d * 0.52, d * 0.5);
    QRadialGradient china(c - QPointF(d * 0.15, d * 0.18), d * 0.7);
    china.setColorAt(0, QColor(255, 255, 255));
    china.setColorAt(1, QColor(214, 214, 208));
    p.setBrush(china);
    p.drawEllipse(c, d / 2, d / 2);
    // The ring's width scales with the plate but never drops below 1.5 pixels, which takes effect
    // for plates smaller than about 188 pixels.
    p.setPen(QPen(QColor(190, 150, 70), qMax<qreal>(1.5, d * 0.008)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, d * 0.46, d * 0.46);
    QRadialGradient well(c, d * 0.36);
    well.setColorAt(0, bowl ? QColor(225, 225, 220) : QColor(250, 250, 247));
    well.setColorAt(1, QColor(228, 228, 222));
    p.setPen(Qt::NoPen);
    p.setBrush(well);
    p.drawEllipse(c, d * 0.36, d * 0.36);
}

// A glossy blob of food.
void blob(QPainter& p, const QPointF& c, qreal rx, qreal ry, const QColor& color, qreal angle) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    QRadialGradient g(QPointF(-rx * 0.3, -ry * 0.35), qMax(rx, ry) * 1.3);
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(0.5, color);
    g.setColorAt(1, color.darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

// Scatters small leaves over a flattened disc around c, using three draws per leaf. The spread
// sets both how far they lie and how big they are.
void garnish(QPainter& p, const QPointF& c, qreal spread, const QColor& color, Dice& dice, int count) {
    for (int i = 0; i < count; ++i) {
        const qreal a = dice.between(0, 6.283);
        // The square root spreads the leaves evenly over the area; without it they would crowd at
        // the centre. A draw of 0.25 gives half the spread, and a quarter of the disc's area does
        // lie within half its radius.
        const qreal dist = spread * qSqrt(dice.real());
        const QPointF at = c + QPointF(qCos(a) * dist, qSin(a) * dist * 0.8);
        blob(p, at, spread * 0.05, spread * 0.018, color, dice.between(0, 180));
    }
}

// Draws one helping centred on c, with d the diameter given to plate(), which has to be drawn
// first. Sizes are fractions of r, so the same code serves a small category picture and a full
// poster. A case that switches on a pen switches it off again before its garnish, so the painter
// comes back without one.
void food(QPainter& p, const QPointF& c, qreal d, Food kind, const Palette& pal, Dice& dice) {
    const qreal r = d * 0.32;
    p.setPen(Qt::NoPen);
    switch (kind) {
    case Food::Soup: {
        QRadialGradient broth(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
        broth.setColorAt(0, pal.sauce.lighter(125));
        broth.setColorAt(1, pal.sauce.darker(120));
        p.setBrush(broth);
        p.drawEllipse(c, r, r);
        for (int i = 0; i < 9; ++i)
            blob(p, c + QPointF(dice.between(-r, r) * 0.6, dice.between(-r, r) * 0.6), r * 0.16, r * 0.11,
                 pal.main, dice.between(0, 180));
        garnish(p, c, r * 0.8, pal.garnish, dice, 14);
        break;
    }
    case Food::Fish: {
        p.setBrush(pal.sauce);
        p.drawEllipse(c, r * 1.05, r * 0.7);
        // The body is tilted by -12 degrees, which lifts its right end, because positive angles
        // turn clockwise in Qt. That end lies near (0.83 r, -0.18 r), and the tail below starts at
        // (0.8 r, -0.17 r) to join it. Changing the tilt or the length means moving the tail too.
        blob(p, c, r * 0.85, r * 0.36, pal.main, -12);
        QPainterPath tail;
        const QPointF t = c + QPointF(r * 0.8, -r * 0.17);
        tail.moveTo(t);
        tail.lineTo(t + QPointF(r * 0.32, -r * 0.22));
        tail.lineTo(t + QPointF(r * 0.28, r * 0.2));
        tail.closeSubpath();
        p.setBrush(pal.main.darker(115));
        p.drawPath(tail);
        p.setPen(QPen(pal.main.darker(140), r * 0.02));
        // Five short cuts across the body, from -0.36 r to 0.36 r, each leaning slightly to the
        // right.
        for (int i = -2; i <= 2; ++i)
            p.drawLine(c + QPointF(i * r * 0.18, -r * 0.2), c + QPointF(i * r * 0.18 + r * 0.05, r * 0.15));
        p.setPen(Qt::NoPen);
        garnish(p, c, r * 0.7, pal.garnish, dice, 22);
        break;
    }
    case Food::Shrimp:
        for (int i = 0; i < 7; ++i) {
            // Seven steps of 0.9 radians go about once round the plate (6.3). The random part
            // stays below 0.4, less than a step, so the shrimps vary in spacing but keep their
            // order.
            const qreal a = i * 0.9 + dice.between(0, 0.4);
            const QPointF at = c + QPointF(qCos(a) * r * 0.55, qSin(a) * r * 0.5);
            p.setPen(QPen(pal.main, r * 0.13, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // drawArc() counts in sixteenths of a degree, and 57.3 converts from radians. An angle
            // of 0.9 gives 825, about 51.6 degrees, and the arc then spans 220 degrees, which
            // leaves the curl open.
            p.drawArc(QRectF(at.x() - r * 0.22, at.y() - r * 0.22, r * 0.44, r * 0.44), int(a * 57.3 * 16),
                      220 * 16);
        }
        p.setPen(Qt::NoPen);
        garnish(p, c, r * 0.8, pal.garnish, dice, 10);
        break;
    case Food::Crab: {
        // Legs come before the shell so that the shell, 0.6 r to each side, can cover their inner
        // ends, which start at 0.45 r.
        p.setPen(QPen(pal.main.darker(120), r * 0.06, Qt::SolidLine, Qt::RoundCap));
        for (int side : {-1, 1}) {
            for (int i = 0; i < 4; ++i) {
                // Subtracting 1.5 centres the four legs on the body: i from 0 to 3 gives rows at
                // -0.3 r, -0.1 r, 0.1 r and 0.3 r. The side factor mirrors them from left to
                // right.
                const QPointF from = c + QPointF(side * r * 0.45, (i - 1.5) * r * 0.2);
                p.drawLine(from, from + QPointF(side * r * 0.4, (i - 1.5) * r * 0.15 + r * 0.1));
            }
        }
        p.setPen(Qt::NoPen);
        blob(p, c, r * 0.6, r * 0.45, pal.main, 0);
        blob(p, c + QPointF(-r * 0.55, -r * 0.55), r * 0.2, r * 0.13, pal.main, -30);
        blob(p, c + QPointF(r * 0.55, -r * 0.55), r * 0.2, r * 0.13, pal.main, 30);
        garnish(p, c, r * 0.9, pal.garnish, dice, 12);
        break;
    }
    case Food::Rice:
        blob(p, c, r * 0.8, r * 0.65, pal.sauce, 0);
        // Every third grain takes the garnish colour. Of the 40, those with i = 0, 3 and so on up
        // to 39 make 14 coloured ones among 26 plain ones.
        for (int i = 0; i < 40; ++i)
            blob(p, c + QPointF(dice.between(-0.6, 0.6) * r, dice.between(-0.5, 0.5) * r), r * 0.05,
                 r * 0.035, i % 3 ? pal.main : pal.garnish, dice.between(0, 180));
        break;
    case Food::Noodles: {
        QRadialGradient broth(c, r);
        broth.setColorAt(0, pal.sauce.lighter(120));
        broth.setColorAt(1, pal.sauce.darker(130));
        p.setBrush(broth);
        p.drawEllipse(c, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(pal.main, r * 0.04, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 14; ++i) {
            QPainterPath n;
            // Strands start within 0.6 r of the middle and end at most 0.1 r higher or lower. With
            // ends at 0.7 r to the side, the farthest point is about 0.99 r from the centre, so
            // the noodles stay within the broth.
            const qreal y = c.y() + dice.between(-0.6, 0.6) * r;
            n.moveTo(c.x() - r * 0.7, y);
            n.cubicTo(c.x() - r * 0.2, y - r * 0.25, c.x() + r * 0.2, y + r * 0.25, c.x() + r * 0.7,
                      y + dice.between(-0.1, 0.1) * r);
            p.drawPath(n);
        }
        p.setPen(Qt::NoPen);
        garnish(p, c, r * 0.6, pal.garnish, dice, 12);
        break;
    }
    case Food::Dumplings:
        for (int i = 0; i < 6; ++i) {
            // 1.047 radians is 60 degrees, so six dumplings form an even ring around the one drawn
            // after the loop. The rotation converts to degrees and adds 90, which turns the long
            // side of each along the ring.
            const qreal a = i * 1.047 + 0.3;
            blob(p, c + QPointF(qCos(a) * r * 0.5, qSin(a) * r * 0.45), r * 0.3, r * 0.22, pal.main,
                 a * 57.3 + 90);
        }
        blob(p, c, r * 0.28, r * 0.22, pal.main, 0);
        garnish(p, c, r * 0.3, pal.garnish, dice, 5);
        break;
    case Food::Dessert:
        blob(p, c, r * 0.75, r * 0.75, pal.sauce, 0);
        for (int i = 0; i < 5; ++i)
            blob(p, c + QPointF(dice.between(-0.4, 0.4) * r, dice.between(-0.4, 0.4) * r), r * 0.22, r * 0.2,
                 pal.main, 0);
        garnish(p, c, r * 0.5, pal.garnish, dice, 6);
        break;
    case Food::Set:
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row: 0 is top left, 1 top right, 2 bottom left
            // and 3 bottom right.
            const QPointF at = c + QPointF((i % 2 ? 1 : -1) * r * 0.45, (i / 2 ? 1 : -1) * r * 0.45);
            p.setBrush(QColor(250, 250, 246));
            p.drawEllipse(at, r * 0.4, r * 0.4);
            // Seeded by the position alone and not by the dish, so the four small dishes look
            // alike on every set meal, apart from their scale. The caller's Dice isn't used in
            // this case.
            Dice inner(QString::number(i));
            // This list must keep as many entries as the loop has turns, as i indexes it directly.
            const Food part = std::array{Food::Mound, Food::Vegetable, Food::Soup, Food::Rice}[i];
            const Palette pp = paletteOf(part, inner);
            blob(p, at, r * 0.28, r * 0.24, pp.main, i * 40);
            garnish(p, at, r * 0.2, pp.garnish, inner, 4);
        }
        break;
    case Food::Vegetable:
    case Food::Mound:
        blob(p, c, r * 0.85, r * 0.7, pal.sauce, 0);
        // Later pieces cover earlier ones and build up the heap. Every fourth piece, starting with
        // the first, is lighter, which keeps a single colour from looking flat.
        for (int i = 0; i < 16; ++i) {
            const qreal a = dice.between(0, 6.283);
            const qreal dist = r * 0.55 * qSqrt(dice.real());
            blob(p, c + QPointF(qCos(a) * dist, qSin(a) * dist * 0.8), r * dice.between(0.14, 0.24),
                 r * dice.between(0.1, 0.17), i % 4 ? pal.main : pal.main.lighter(125), dice.between(0, 180));
        }
        garnish(p, c, r * 0.7, pal.garnish, dice, 16);
        break;
    }
}

// Both sticks are drawn along the x axis of a turned painter, starting at from. The second lies
// 0.05 of the length beside the first, and with a thickness of 0.022 that leaves a gap of 0.028.
// The shadow offset turns with the sticks.
void chopsticks(QPainter& p, const QPointF& from, qreal length, qreal angle) {
    p.save();
    p.translate(from);
    p.rotate(angle);
    for (int i = 0; i < 2; ++i) {
        const QRectF stick(0, i * length * 0.05, length, length * 0.022);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(stick.translated(3, 4), 2, 2);
        p.setBrush(vertical(stick, QColor(120, 60, 30), QColor(70, 30, 15)));
        p.drawRoundedRect(stick, 2, 2);
    }
    p.restore();
}

// The foot of a dish picture, darkened a little. It carries no caption: a
// page lays the dish's own name and price strip there, and a name drawn
// into the picture would show twice, half hidden.
void footShade(QPainter& p, const QRectF& r, qreal height) {
    const QRectF band(0, r.height() - height, r.width(), height);
    p.fillRect(band, vertical(band, QColor(0, 0, 0, 0), QColor(0, 0, 0, 110)));
}

// Maps the codes 01 to 10 to entries 0 to 9. toInt() reads them as decimal despite the leading
// zero and returns 0 for text that isn't a number, so such a code gives index -1 and the brown
// fallback. A new category needs both a new entry and a higher limit in the check.
QColor tableColour(const QString& typeCode) {
    static const QColor colours[] = {QColor(120, 72, 40), QColor(132, 88, 52),   QColor(150, 140, 120),
                                     QColor(58, 72, 88),  QColor(110, 60, 45),   QColor(140, 100, 60),
                                     QColor(60, 60, 70),  QColor(170, 130, 140), QColor(90, 70, 50),
                                     QColor(120, 40, 40)};
    const int i = typeCode.toInt() - 1;
    return i >= 0 && i < 10 ? colours[i] : QColor(110, 80, 50);
}

// One dish photograph: its plate on a table.
void dishPicture(QPainter& p, const QRectF& r, const ShowData::Dish& dish, bool landscape) {
    const QString name = QString::fromUtf8(dish.name);
    Dice dice(QString::fromUtf8(dish.code) + (landscape ? "h" : ""));
    tableTop(p, r, dice, tableColour(QString::fromUtf8(dish.typeCode)));
    const Food kind = foodOf(name);
    const Palette pal = paletteOf(kind, dice);
    const qreal band = r.height() * (landscape ? 0.17 : 0.14);
    // The foot band is taken off first so that the plate is sized for the visible part. Portrait
    // 540 x 720 has a band of 100.8, which leaves 619.2; the width is smaller, so d is 540 * 0.8 =
    // 432. Landscape 720 x 540 leaves 448.2 in height, and d is about 385.
    const qreal d = qMin(r.width(), r.height() - band) * (landscape ? 0.86 : 0.8);
    const QPointF c(r.width() * (landscape ? 0.44 : 0.47), (r.height() - band) * 0.52);
    plate(p, c, d, kind == Food::Soup || kind == Food::Noodles);
    food(p, c, d, kind, pal, dice);
    // An angle of 86 degrees makes the sticks run almost straight down along the right side of the
    // plate. The plate's centre sits left of the middle to make room for them.
    chopsticks(p, QPointF(c.x() + d * (landscape ? 0.62 : 0.53), c.y() - d * 0.42), d * 0.8, 86);
    footShade(p, r, band);
}

// Text for one picture page. All three strings may be empty, as they are for a category without
// pictured dishes.
struct Poster {
    QString title;
    QString subtitle;
    QString line;
};

// A picture page: a framed poster with a large dish or scene and its text.
void posterPicture(QPainter& p, const QRectF& r, const QColor& base, const Poster& poster,
                   const ShowData::Dish* dish, int scene) {
    p.fillRect(r, vertical(r, base.lighter(130), base.darker(170)));
    QColor motif = base.lighter(160);
    motif.setAlpha(40);
    p.setPen(QPen(motif, 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 6; ++i)
        p.drawEllipse(QPointF(r.width() * 0.85, r.height() * 0.1), i * 60.0, i * 60.0);
    const QRectF frame = r.adjusted(18, 18, -18, -18);
    p.setPen(QPen(QColor(214, 178, 96), 3));
    p.drawRect(frame);
    p.setPen(QPen(QColor(214, 178, 96, 160), 1));
    p.drawRect(frame.adjusted(8, 8, -8, -8));

    const bool landscape = r.width() > r.height();
    const QRectF art = landscape
                           ? QRectF(r.width() * 0.06, r.height() * 0.12, r.width() * 0.5, r.height() * 0.76)
                           : QRectF(r.width() * 0.1, r.height() * 0.36, r.width() * 0.8, r.height() * 0.56);
    // The circle takes the shorter side of its area and is centred in it. At 700 x 902 the area is
    // 560 x 505, so the height decides; at 955 x 650 it is 477.5 x 494, so the width does.
    const qreal side = qMin(art.width(), art.height());
    const QRectF circle(art.center().x() - side / 2, art.center().y() - side / 2, side, side);
    QPainterPath round;
    round.addEllipse(circle);
    // The clip cuts square fills to the circle. It has to be lifted by the matching restore()
    // before the ring and the words are drawn, or the words outside the circle would vanish.
    p.save();
    p.setClipPath(round);
    if (dish) {
        Dice dice(QString::fromUtf8(dish->code) + "poster");
        tableTop(p, circle, dice, tableColour(QString::fromUtf8(dish->typeCode)));
        const Food kind = foodOf(QString::fromUtf8(dish->name));
        plate(p, circle.center(), side * 0.8, kind == Food::Soup || kind == Food::Noodles);
        food(p, circle.center(), side * 0.8, kind, paletteOf(kind, dice), dice);
    } else {
        // A dining room: wall, window light, lamps and laid tables.
        const QColor wall = QColor::fromHsv(25 + (scene * 7) % 20, 40 + (scene * 13) % 50, 235);
        p.fillRect(circle, vertical(circle, wall, wall.darker(125)));
        const qreal floor = circle.top() + side * 0.62;
        // Wider and taller than needed; the clip trims it to the circle.
        p.fillRect(QRectF(circle.left(), floor, side, side),
                   vertical(circle, QColor(130, 90, 60), QColor(90, 60, 40)));
        for (int i = 0; i < 3; ++i) {
            const QRectF window(circle.left() + side * (0.12 + i * 0.28), circle.top() + side * 0.16,
                                side * 0.2, side * 0.32);
            p.fillRect(window, vertical(window, QColor(190, 220, 240), QColor(250, 240, 210)));
            p.setPen(QPen(QColor(110, 80, 50), 3));
            p.drawRect(window);
            p.setPen(Qt::NoPen);
        }
        // Relies on the window loop having switched the pen off, otherwise the tables and lamps
        // would get outlines. Each lamp hangs at its table's x position and fades to full
        // transparency at its rim.
        for (int i = 0; i < 3 + scene % 2; ++i) {
            const QPointF t(circle.left() + side * (0.2 + i * 0.3), floor + side * (0.12 + (i % 2) * 0.12));
            p.setBrush(QColor(250, 250, 245));
            p.drawEllipse(t, side * 0.12, side * 0.045);
            p.setBrush(QColor(140, 28, 19));
            p.drawRect(QRectF(t.x() - side * 0.01, t.y(), side * 0.02, side * 0.08));
            QRadialGradient lamp(QPointF(t.x(), circle.top() + side * 0.08), side * 0.08);
            lamp.setColorAt(0, QColor(255, 240, 180, 230));
            lamp.setColorAt(1, QColor(255, 200, 120, 0));
            p.setBrush(lamp);
            p.drawEllipse(QPointF(t.x(), circle.top() + side * 0.08), side * 0.08, side * 0.08);
        }
    }
    p.restore();
    // Drawn after the clip is gone, so the full width of the ring shows and covers the edge of the
    // picture.
    p.setPen(QPen(QColor(214, 178, 96), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);

    const QRectF words =
        landscape ? QRectF(r.width() * 0.58, r.height() * 0.18, r.width() * 0.36, r.height() * 0.64)
                  : QRectF(r.width() * 0.08, r.height() * 0.06, r.width() * 0.84, r.height() * 0.28);
    const QColor gold(240, 210, 140);
    // The title shrinks with its length but is capped by the height. In landscape format four
    // characters get 343.8 / 4 * 0.9, about 77; in portrait format the cap of about 76 wins over
    // 132. Counting at least three characters keeps short titles moderate and avoids a division by
    // zero for an empty one.
    text(p, QRectF(words.left(), words.top(), words.width(), words.height() * 0.45), poster.title,
         qMin(words.width() / qMax<qsizetype>(poster.title.size(), 3) * 0.9, words.height() * 0.3), gold);
    text(p, QRectF(words.left(), words.top() + words.height() * 0.45, words.width(), words.height() * 0.2),
         poster.subtitle, words.height() * 0.09, QColor(255, 245, 230), false);
    p.fillRect(QRectF(words.center().x() - words.width() * 0.2, words.top() + words.height() * 0.68,
                      words.width() * 0.4, 2),
               gold);
    text(p, QRectF(words.left(), words.top() + words.height() * 0.72, words.width(), words.height() * 0.26),
         poster.line, words.height() * 0.075, QColor(255, 245, 230, 220), false);
}

// The cover: welcome, the menu's name and three dishes on the table.
void coverPicture(QPainter& p, const QRectF& r) {
    p.fillRect(r, vertical(r, QColor(120, 30, 24), QColor(40, 8, 6)));
    QColor motif(230, 190, 110, 26);
    p.setPen(QPen(motif, 1.5));
    for (qreal y = 0; y < r.height(); y += 36) {
        // Odd rows start 18 pixels further right, half the spacing, so the rings form a staggered
        // pattern. At y = 36 the row number is 1 and x starts at 18; at y = 72 it starts at 0
        // again.
        for (qreal x = (int(y / 36) % 2) * 18; x < r.width(); x += 36)
            p.drawEllipse(QPointF(x, y), 10, 10);
    }
    const QRectF frame = r.adjusted(24, 24, -24, -24);
    p.setPen(QPen(QColor(214, 178, 96), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.setPen(QPen(QColor(214, 178, 96, 150), 1.5));
    p.drawRect(frame.adjusted(10, 10, -10, -10));
    const bool landscape = r.width() > r.height();
    const QColor gold(240, 210, 140);
    text(p, QRectF(0, r.height() * 0.1, r.width(), r.height() * 0.12), QStringLiteral("欢迎光临"),
         r.height() * (landscape ? 0.1 : 0.075), gold);
    text(p, QRectF(0, r.height() * 0.23, r.width(), r.height() * 0.07), QStringLiteral("电子菜谱 · 演示餐厅"),
         r.height() * 0.038, QColor(255, 240, 220));
    text(p, QRectF(0, r.height() * 0.3, r.width(), r.height() * 0.05),
         QStringLiteral("Welcome to our restaurant"), r.height() * 0.026, QColor(255, 240, 220, 190), false);
    // Dish codes that are looked up in the dish table below. A code that isn't in the table draws
    // nothing and leaves its place on the cover empty.
    const char* featured[] = {"01001", "01003", "05010"};
    // Plate centres are 0.3 of the width apart and d is at most 1 / 3.4, about 0.294 of it, so
    // neighbouring plates don't touch. The cover 768 pixels wide gets plates of about 226 pixels,
    // the one 1024 wide about 269, limited there by its height.
    const qreal d = qMin(r.width() / 3.4, r.height() * 0.36);
    for (int i = 0; i < 3; ++i) {
        for (const ShowData::Dish& dish : ShowData::dishes) {
            if (qstrcmp(dish.code, featured[i]) != 0)
                continue;
            Dice dice(QString::fromUtf8(dish.code) + "cover");
            // The middle plate sits higher than the outer two, which makes a shallow arch.
            const QPointF c(r.width() * (0.2 + i * 0.3), r.height() * (i == 1 ? 0.6 : 0.68));
            const Food kind = foodOf(QString::fromUtf8(dish.name));
            plate(p, c, d, kind == Food::Soup);
            food(p, c, d, kind, paletteOf(kind, dice), dice);
        }
    }
    text(p, QRectF(0, r.height() * 0.86, r.width(), r.height() * 0.05), QStringLiteral("向左滑动 开始点菜"),
         r.height() * 0.03, gold, false);
}

// The shape is set in by 2 pixels so that its white outline isn't cut off at the picture's edge.
// What lies outside the rounded corners is never painted and stays transparent, which is why this
// one is saved as PNG.
void softLogo(QPainter& p, const QRectF& r) {
    QPainterPath shape;
    shape.addRoundedRect(r.adjusted(2, 2, -2, -2), 16, 16);
    p.fillPath(shape, vertical(r, QColor(60, 120, 190), QColor(20, 60, 120)));
    p.setPen(QPen(Qt::white, 2));
    p.drawPath(shape);
    text(p, QRectF(0, 0, r.width(), r.height() * 0.65), QStringLiteral("Korvo"), r.height() * 0.4, Qt::white);
    text(p, QRectF(0, r.height() * 0.55, r.width(), r.height() * 0.4), QStringLiteral("电子菜谱"),
         r.height() * 0.22, QColor(220, 235, 255), false);
}

// The page picture without a page of its own: a quiet paper page.
void defaultPage(QPainter& p, const QRectF& r) {
    p.fillRect(r, vertical(r, QColor(246, 238, 222), QColor(226, 212, 186)));
    p.setPen(QPen(QColor(160, 120, 70, 120), 2));
    p.drawRect(r.adjusted(20, 20, -20, -20));
    text(p, r, QStringLiteral("菜 单"), qMin(r.width(), r.height()) * 0.16, QColor(160, 120, 70, 90));
}

QString name(const char* text) {
    return QString::fromUtf8(text);
}

// Returns a pointer into the table itself, so the caller must not delete it, or nullptr if no
// category has the code.
const ShowData::Type* typeOf(const QString& code) {
    for (const ShowData::Type& type : ShowData::types) {
        if (name(type.code) == code)
            return &type;
    }
    return nullptr;
}

// The pictured dishes of a category, in book order.
QList<const ShowData::Dish*> placedDishesOf(const QString& typeCode) {
    QList<const ShowData::Dish*> out;
    for (const ShowData::Dish& dish : ShowData::dishes) {
        // A dish counts only if it has a picture and also a place on a page; "0" in either field
        // means no.
        if (name(dish.typeCode) == typeCode && name(dish.hasImage) != "0" && name(dish.pageCode) != "0")
            out.append(&dish);
    }
    // Compares as numbers, because as text page "10" would come before page "9". Dishes with the
    // same page and sort number keep their order in the table, so the first dish of a category,
    // which its pictures use, stays the same from run to run.
    std::stable_sort(out.begin(), out.end(), [](const ShowData::Dish* a, const ShowData::Dish* b) {
        return std::pair(name(a->pageCode).toInt(), name(a->sortno).toInt()) <
               std::pair(name(b->pageCode).toInt(), name(b->sortno).toInt());
    });
    return out;
}

// The order of the list follows the category codes, as in tableColour(): 01 is the first entry. A
// code outside the list gives an empty string, and the poster then has no subtitle.
QString englishOf(const QString& typeCode) {
    static const QStringList english = {"Signature Dishes",
                                        "Home-style Dishes",
                                        "Cold Appetisers",
                                        "Fresh Seafood",
                                        "Soups & Clay Pots",
                                        "Rice & Noodles",
                                        "Drinks",
                                        "Desserts",
                                        "Our Restaurant",
                                        "Offers"};
    const int i = typeCode.toInt() - 1;
    return i >= 0 && i < english.size() ? english.at(i) : QString();
}

// Saves pictures into one folder and remembers an entry for each, which writeQrc() turns into the
// resource list. Call writeQrc() last, since it lists only what has been added by then.
class Writer {
public:
    explicit Writer(const QString& folder) : m_folder(folder) {}

    // The draw function is called before this returns and isn't kept, so callers may pass lambdas
    // that capture local variables by reference.
    void jpeg(const QString& file, QSize size, const std::function<void(QPainter&, const QRectF&)>& draw) {
        write(file, size, "JPG", kJpegQuality, draw);
    }
    void png(const QString& file, QSize size, const std::function<void(QPainter&, const QRectF&)>& draw) {
        write(file, size, "PNG", -1, draw);
    }
    // A file that the sample set shares with the interface.
    void shared(const QString& file, const QString& path) { m_entries.append({file, path}); }

    // The alias is the bare file name under /show, while the element's text is the path where the
    // resource compiler finds the file. Entries appear in the order they were added.
    bool writeQrc(const QString& path) const {
        QString xml = "<RCC>\n  <qresource prefix=\"/show\">\n";
        for (const auto& [alias, file] : m_entries)
            xml += "    <file alias=\"" + alias + "\">" + file + "</file>\n";
        xml += "  </qresource>\n</RCC>\n";
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed run leaves an existing list as it was.
        QSaveFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(xml.toUtf8()) >= 0 && out.commit();
    }
    int failures() const { return m_failures; }

private:
    void write(const QString& file, QSize size, const char* format, int quality,
               const std::function<void(QPainter&, const QRectF&)>& draw) {
        // Only the PNG gets an alpha channel. JPEG can't store transparency, so those pictures use
        // the opaque format and their draw functions fill the whole area.
        QImage image(size, qstrcmp(format, "PNG") == 0 ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved, so that no drawing is
            // still in progress on it.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        // A picture that can't be saved is counted and left out of the resource list, and the run
        // goes on with the next one. main() turns the count into the exit code.
        if (!image.save(m_folder + '/' + file, format, quality)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++m_failures;
            return;
        }
        m_entries.append({file, m_folder + '/' + file});
    }

    QString m_folder;
    // Pairs of alias and source path, in that order.
    QList<QPair<QString, QString>> m_entries;
    int m_failures = 0;
};

// Produces all the pictures, but not the resource list. File names carry the meaning: p and ph for
// pages, h before a dish code for landscape, t before a category code.
void drawAll(Writer& out) {
    out.jpeg("home.jpg", {768, 1004}, coverPicture);
    out.jpeg("homeh.jpg", {1024, 748}, coverPicture);
    out.png("softlogo.png", {200, 80}, softLogo);
    // Number 0 is free for the default page, because the picture pages below are numbered from 1.
    out.jpeg("p0.jpg", kPagePortrait, defaultPage);
    out.jpeg("ph0.jpg", kPageLandscape, defaultPage);

    for (const ShowData::Dish& dish : ShowData::dishes) {
        const QString image = name(dish.hasImage);
        const QString code = name(dish.code);
        // The field tells which formats a dish has: "1" portrait, "2" landscape, "3" both. Other
        // values match neither test and produce no file.
        if (image == "1" || image == "3")
            out.jpeg(code + ".jpg", kDishPortrait,
                     [&](QPainter& p, const QRectF& r) { dishPicture(p, r, dish, false); });
        if (image == "2" || image == "3")
            out.jpeg("h" + code + ".jpg", kDishLandscape,
                     [&](QPainter& p, const QRectF& r) { dishPicture(p, r, dish, true); });
    }

    for (const ShowData::Type& type : ShowData::types) {
        const QString code = name(type.code);
        const QList<const ShowData::Dish*> dishes = placedDishesOf(code);
        // Shows the category's first placed dish, or a dining room without words if it has none.
        // The dark strip across the top fifth is painted last, just before the name, so that white
        // text stays readable on any picture.
        out.jpeg("t" + code + ".jpg", kCategory, [&](QPainter& p, const QRectF& r) {
            if (dishes.isEmpty())
                posterPicture(p, r, tableColour(code), {}, nullptr, code.toInt());
            else
                dishPicture(p, r, *dishes.first(), true);
            p.fillRect(QRectF(0, 0, r.width(), r.height() * 0.2), QColor(0, 0, 0, 110));
            text(p, QRectF(0, 0, r.width(), r.height() * 0.2), name(type.name), r.height() * 0.12, Qt::white);
        });
    }

    // Picture pages: the first of a category introduces it, later ones show
    // one of its dishes; the restaurant's own pages show rooms and offers.
    static const Poster rooms[] = {
        {QStringLiteral("宽敞大厅"), QStringLiteral("Main Hall"), QStringLiteral("可同时容纳二百位宾客")},
        {QStringLiteral("雅致包间"), QStringLiteral("Private Rooms"), QStringLiteral("九间包房 · 接受预订")},
        {QStringLiteral("临窗雅座"), QStringLiteral("Window Seats"), QStringLiteral("窗外四季 · 安静用餐")},
    };
    static const Poster offers[] = {
        {QStringLiteral("会员八折"), QStringLiteral("Members' Day"), QStringLiteral("每周三 会员全单八折")},
        {QStringLiteral("生日有礼"), QStringLiteral("Birthday Treat"),
         QStringLiteral("生日宴请 赠送长寿面一份")},
    };
    // Counts the picture pages met so far in each category.
    QMap<QString, int> seen;
    for (int i = 0; i < int(std::size(ShowData::pages)); ++i) {
        const ShowData::Page& page = ShowData::pages[i];
        // Skipped pages still advance i, so a file's number is the page's position in the table
        // plus one and not a running count of pictures.
        if (name(page.mode) != "7")
            continue;
        const QString typeCode = name(page.typeCode);
        // operator[] starts an unknown category at 0, so nth is 0 for its first picture page, 1
        // for the second and so on.
        const int nth = seen[typeCode]++;
        const ShowData::Type* type = typeOf(typeCode);
        const QList<const ShowData::Dish*> dishes = placedDishesOf(typeCode);
        Poster poster;
        const ShowData::Dish* dish = nullptr;
        if (typeCode == "09") {
            // The remainder starts again with the first text when there are more pages than texts;
            // the fourth room page repeats the main hall.
            poster = rooms[nth % std::size(rooms)];
        } else if (typeCode == "10") {
            poster = offers[nth % std::size(offers)];
            const QList<const ShowData::Dish*> signature = placedDishesOf("01");
            // Offers have no dish of their own and borrow one from category 01, three places
            // further on with each page.
            dish = signature.at((nth * 3) % signature.size());
        } else if (nth == 0 || dishes.isEmpty()) {
            // The category's code stands in as title if the table has no entry for it. This branch
            // also takes later pages of a category without pictured dishes, which then show a
            // dining room.
            poster = {type ? name(type->name) : typeCode, englishOf(typeCode),
                      QStringLiteral("用心烹饪每一道菜")};
            dish = dishes.isEmpty() ? nullptr : dishes.first();
        } else {
            // Steps of five make successive pages jump through the category. With eight dishes,
            // the pages after the first take entries 5, 2 and 7.
            dish = dishes.at((nth * 5) % dishes.size());
            poster = {QStringLiteral("主厨推荐"), name(dish->name), QStringLiteral("¥") + name(dish->price)};
        }
        const QColor base = tableColour(typeCode).darker(130);
        const QString number = QString::number(i + 1);
        // Both formats share the texts, the dish and the scene number, so the two files of a page
        // show the same content in different layouts.
        for (const bool landscape : {false, true}) {
            out.jpeg((landscape ? "ph" : "p") + number + ".jpg", landscape ? kPageLandscape : kPagePortrait,
                     [&](QPainter& p, const QRectF& r) { posterPicture(p, r, base, poster, dish, i); });
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object exists, as that is when Qt loads its platform
    // plugin. The offscreen one needs no display, so the tool can run in a build.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The pictures are small: handing image work to helper threads costs
    // more than it gains.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_show_files <output folder> <interface folder> <qrc file>\n");
        // Exit code 2 stands for wrong arguments; 1 stands for a missing, unreadable or unwritable
        // file and 0 for a complete set.
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString interface = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent folders as well and does no harm if the folder already exists.
    QDir().mkpath(folder);
    Writer out(folder);
    drawAll(out);
    // These files are only listed, not copied: the resource list points to them in the interface
    // folder. A missing one ends the run before the list is written, though the pictures drawn so
    // far stay in the output folder.
    for (const char* file : {"ipad.mp3", "userlogo.png", "typedefault.jpg", "mydefault.jpg"}) {
        if (!QFile::exists(interface + '/' + file)) {
            std::fprintf(stderr, "missing interface file %s\n", file);
            return 1;
        }
        out.shared(QString::fromLatin1(file), interface + '/' + file);
    }
    if (!out.writeQrc(QString::fromLocal8Bit(argv[3])))
        return 1;
    // The list is written even if some pictures failed, but the exit code still reports the
    // failure to the caller.
    return out.failures() == 0 ? 0 : 1;
}
