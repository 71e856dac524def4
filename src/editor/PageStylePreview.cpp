#include "editor/PageStylePreview.h"

#include "menubook/PageLane.h"
#include "store/BaseHelper.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kListStyle = 6;
constexpr int kPictureStyle = 7;

int rectOrientation(bool portrait) {
    return portrait ? 1 : 2;
}

const QColor kPaperEdge(160, 150, 135);

// A dish tile: a warm picture with the dark name-and-price band of a real tile.
void dishTile(QPainter& p, const QRectF& r, int n) {
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    const QColor base = QColor::fromHsv((18 + n * 23) % 60, 150, 215);
    fill.setColorAt(0, base.lighter(115));
    fill.setColorAt(1, base.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(r);
    const qreal band = qMax<qreal>(4, r.height() * 0.16);
    p.fillRect(QRectF(r.left(), r.bottom() - band, r.width(), band), QColor(60, 40, 30));
    p.fillRect(QRectF(r.left() + 3, r.bottom() - band * 0.65, r.width() * 0.45, band * 0.3),
               QColor(235, 225, 210));
}

// A list row: a small picture, a name line and a price at the right.
void listRow(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(236, 226, 206));
    const qreal h = r.height();
    p.fillRect(QRectF(r.left() + 2, r.top() + 2, h - 4, h - 4), QColor(180, 90, 50));
    p.fillRect(QRectF(r.left() + h + 4, r.center().y() - 1.5, r.width() * 0.4, 3), QColor(90, 80, 70));
    p.fillRect(QRectF(r.right() - r.width() * 0.18, r.center().y() - 1.5, r.width() * 0.12, 3),
               QColor(160, 40, 30));
}

// A picture or video page: a landscape with a sun.
void pictureTile(QPainter& p, const QRectF& r) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(120, 175, 220));
    sky.setColorAt(1, QColor(200, 225, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(r);
    p.setBrush(QColor(250, 200, 60));
    const qreal sun = r.width() * 0.12;
    p.drawEllipse(QRectF(r.right() - sun * 2.2, r.top() + sun, sun, sun));
    QPolygonF hills;
    hills << QPointF(r.left(), r.bottom()) << QPointF(r.left(), r.bottom() - r.height() * 0.25)
          << QPointF(r.left() + r.width() * 0.35, r.bottom() - r.height() * 0.5)
          << QPointF(r.left() + r.width() * 0.6, r.bottom() - r.height() * 0.3)
          << QPointF(r.left() + r.width() * 0.8, r.bottom() - r.height() * 0.42)
          << QPointF(r.right(), r.bottom() - r.height() * 0.28) << QPointF(r.right(), r.bottom());
    p.setBrush(QColor(70, 130, 70));
    p.drawPolygon(hills);
}

} // namespace

QList<QRectF> PageStylePreview::tiles(int style, bool portrait) {
    const int orientation = rectOrientation(portrait);
    QList<QRectF> out;
    if (style == kListStyle) {
        for (int row = 1; row <= PageLane::maxRows; ++row)
            out << BaseHelper::getPageModeRectWithPageMode(style, row, orientation);
        return out;
    }
    // Every slot the table holds for the style; a picture page has one.
    for (int slot = 1;; ++slot) {
        const QRectF r = BaseHelper::getPageModeRectWithPageMode(style, slot, orientation);
        if (r.isEmpty())
            break;
        out << r;
    }
    return out;
}

QRectF PageStylePreview::canvas(bool portrait) {
    // The whole-page slot with the same margin on the far sides as on the near ones.
    const QRectF whole = BaseHelper::getPageModeRectWithPageMode(0, 1, rectOrientation(portrait));
    const QSizeF fallback = portrait ? QSizeF(674, 910) : QSizeF(928, 656);
    if (whole.isEmpty())
        return QRectF(QPointF(0, 0), fallback);
    return QRectF(QPointF(0, 0), QSizeF(whole.right() + whole.left(), whole.bottom() + whole.top()));
}

QColor PageStylePreview::paper() {
    return QColor(250, 246, 238);
}

QPixmap PageStylePreview::picture(int style, bool portrait, const QSizeF& size) {
    const qreal ratio = qMax<qreal>(1, qApp ? qApp->devicePixelRatio() : 1);
    QPixmap out((size * ratio).toSize());
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::white);

    QPainter p(&out);
    const QRectF page = canvas(portrait);
    const QRectF room = QRectF(QPointF(0, 0), size).adjusted(8, 8, -8, -8);
    const qreal scale = qMin(room.width() / page.width(), room.height() / page.height());
    const QSizeF shown = page.size() * scale;
    // The sheet on whole points, so that its edge is one crisp line.
    const QPointF origin(qRound(room.center().x() - shown.width() / 2),
                         qRound(room.center().y() - shown.height() / 2));
    const QRectF sheet(origin, shown);
    p.fillRect(sheet.adjusted(-1, -1, 1, 1), kPaperEdge);
    p.fillRect(sheet, paper());

    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.setClipRect(sheet);
    const QList<QRectF> all = tiles(style, portrait);
    for (int i = 0; i < all.size(); ++i) {
        const QRectF& slot = all[i];
        // Inset a little so that slots that touch (list rows) stay apart.
        const QRectF r = QRectF(origin + slot.topLeft() * scale, slot.size() * scale).adjusted(2, 2, -2, -2);
        if (style == kListStyle)
            listRow(p, r);
        else if (style == kPictureStyle)
            pictureTile(p, r);
        else
            dishTile(p, r, i);
    }
    p.restore();
    return out;
}
