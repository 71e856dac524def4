/*
 * Measures, from a picture of a screen and its widget tree, how well texts stand out and where
 * their letters lie. textContrasts() picks the top-most covering layer, lays out the texts of
 * labels and buttons in their fonts, cuts those boxes to what is shown and samples the picture
 * there for the ground colour. unreadableTexts() filters that result and describe() prints it.
 * shownTexts() walks the whole screen instead, without a picture, and its boxes feed
 * overlappingTexts(). No state is kept between calls, so the picture has to match the widgets as
 * they stand.
 */
#include "support/TextContrast.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <cmath>

namespace {

// Undoes the sRGB gamma of one channel, given as 0 to 1, since luminance adds up only in linear
// light: 0.5 becomes (0.555 / 1.055)^2.4, about 0.21.
double channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0; alpha is not counted.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

int distance(QRgb a, const QColor& b) {
    return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue());
}

// The part of the view's box (its own coordinates) that the screen shows:
// cut by the view and every view above it.
QRect shownRect(QWidget* view, const QRect& box, QWidget* screen) {
    QRect r = QRect(view->mapTo(screen, box.topLeft()), box.size()) &
              QRect(view->mapTo(screen, QPoint(0, 0)), view->size());
    for (QWidget* up = view->parentWidget(); up && up != screen; up = up->parentWidget())
        r &= QRect(up->mapTo(screen, QPoint(0, 0)), up->size());
    return r & screen->rect();
}

bool isRead(QWidget* view, QWidget* screen) {
    if (!view->isVisibleTo(screen) || !view->isEnabled())
        return false;
    // Fading carries over to the views inside, so one faded view above is enough to leave the text
    // out; the screen's own alpha is not looked at.
    for (QWidget* w = view; w && w != screen; w = w->parentWidget()) {
        if (platform::View::alpha(w) < 0.99)
            return false;
    }
    return true;
}

// The colour behind a text: the commonest colour in its box, leaving out the
// text's own colour and what the letters' edges blend into it.
QColor groundOf(const QImage& shot, const QRect& box, const QColor& text) {
    const qreal ratio = shot.devicePixelRatio();
    // The box is in the screen's units, the picture in device pixels: at a ratio of 2, a box 40
    // wide at 10 covers 80 pixels from 20.
    const QRect pixels(QPoint(qRound(box.left() * ratio), qRound(box.top() * ratio)),
                       QSize(qRound(box.width() * ratio), qRound(box.height() * ratio)));
    QHash<QRgb, QList<QRgb>> buckets;
    QHash<QRgb, QList<QRgb>> all;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (!shot.valid(x, y))
                continue;
            const QRgb p = shot.pixel(x, y);
            // Four high bits a channel, so that near shades count together: 0x35 and 0x3a both
            // fall under 0x30.
            const QRgb key = qRgb(qRed(p) & 0xf0, qGreen(p) & 0xf0, qBlue(p) & 0xf0);
            all[key] << p;
            if (distance(p, text) > 90)
                buckets[key] << p;
        }
    }
    // A ground like the text itself leaves little else: then that is the ground.
    int total = 0;
    for (const auto& b : all)
        total += b.size();
    int others = 0;
    for (const auto& b : buckets)
        others += b.size();
    // With 900 pixels in the box, 300 away from the text colour are enough to pick among those;
    // with 299 all pixels count, the text's own included.
    const auto& from = others * 3 >= total ? buckets : all;
    QList<QRgb> best;
    for (const auto& b : from) {
        if (b.size() > best.size())
            best = b;
    }
    // Nothing of the box lay in the picture. The text colour as its own ground gives 1:1, which is
    // below either limit, so the case shows up.
    if (best.isEmpty())
        return text;
    // The mean of the winning group, not its key, which can be darker by up to 15 a channel.
    double r = 0, g = 0, bl = 0;
    for (QRgb p : best) {
        r += qRed(p);
        g += qGreen(p);
        bl += qBlue(p);
    }
    const double n = best.size();
    return QColor(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5));
}

double neededFor(const QFont& font) {
    const QFontInfo info(font);
    const int size = info.pixelSize();
    // Sizes are in pixels. Bold at 20 needs 3.0, regular at 20 needs 4.5.
    return size >= 24 || (info.bold() && size >= 19) ? 3.0 : 4.5;
}

// What is read of a screen: the top-most layer that covers all of it (a
// dimmed form, a sheet), or the screen itself; what lies under a layer is
// out of use while it is up.
QWidget* topLayer(QWidget* screen) {
    // Qt keeps child widgets in stacking order with the last on top, hence the walk from the end.
    // The search goes on inside the layer found, so a sheet lying in a form wins over the form.
    const QObjectList& children = screen->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        // A bare view over it all (a form's clear catcher of stray taps)
        // holds no texts: the layer is the one it lies in.
        if (child && !child->isWindow() && child->isVisibleTo(screen) &&
            child->geometry().contains(screen->rect()) &&
            !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            return topLayer(child);
    }
    return screen;
}

} // namespace

// The lighter colour goes on top, so the order of the arguments does not matter and the result
// runs from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QList<TextContrast> textContrasts(QWidget* screen, const QImage& shot) {
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    QList<TextContrast> out;
    // The box the letters take: the text laid out in the view's room.
    const auto read = [&](QWidget* view, const QRect& room, int flags, const QString& text,
                          const QColor& color, const QColor& rim, const QFont& font) {
        if (text.trimmed().isEmpty() || color.alpha() == 0 || !isRead(view, screen))
            return;
        // Letters may need more than the room they have; shownRect() then cuts the box to what can
        // be seen.
        const QRect letters = QFontMetrics(font).boundingRect(room, flags, text);
        const QRect where = shownRect(view, letters, screen);
        if (where.width() < 4 || where.height() < 4)
            return;
        TextContrast t;
        t.text = text;
        t.where = where;
        t.color = color;
        t.ground = rim.alpha() > 0 ? rim : groundOf(image, where, color);
        t.ratio = contrastRatio(color, t.ground);
        t.needed = neededFor(font);
        out << t;
    };
    // Only the search starts at the layer; boxes and visibility are still worked out against the
    // screen, whose picture is sampled.
    QWidget* layer = topLayer(screen);
    for (QLabel* label : layer->findChildren<QLabel*>()) {
        // Here text() is the markup, which would be measured as letters, and colours may be set
        // inside it.
        if (label->textFormat() == Qt::RichText)
            continue;
        auto* own = qobject_cast<platform::Label*>(label);
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        read(label, label->contentsRect(), flags, label->text(), label->palette().color(QPalette::WindowText),
             own ? own->textOutlineColor() : QColor(Qt::transparent), label->font());
    }
    for (platform::Button* button : layer->findChildren<platform::Button*>())
        read(button, button->rect(), Qt::AlignCenter | Qt::TextWordWrap, button->currentTitle(),
             button->titleColor(button->currentState()), QColor(Qt::transparent), button->font());
    return out;
}

QList<TextContrast> unreadableTexts(QWidget* screen, const QImage& shot) {
    QList<TextContrast> out;
    for (const TextContrast& t : textContrasts(screen, shot)) {
        // A text exactly at its limit passes.
        if (t.ratio < t.needed)
            out << t;
    }
    return out;
}

QList<ShownText> shownTexts(QWidget* screen) {
    QList<ShownText> out;
    const auto add = [&](QWidget* view, const QRect& letters, const QString& text) {
        const QRect where = shownRect(view, letters, screen);
        if (where.width() > 0 && where.height() > 0)
            out << ShownText{text, where, view};
    };
    // Looser than isRead(): disabled and half-faded views count too, since their letters still
    // take up room.
    const auto shown = [screen](QWidget* view) {
        return view->isVisibleTo(screen) && platform::View::alpha(view) > 0;
    };
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!shown(label) || label->text().trimmed().isEmpty() ||
            label->palette().color(QPalette::WindowText).alpha() == 0)
            continue;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QString text = label->textFormat() == Qt::RichText
                                 ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                 : label->text();
        add(label, QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, text), text);
    }
    for (platform::Button* button : screen->findChildren<platform::Button*>()) {
        const QString title = button->currentTitle();
        if (shown(button) && !title.trimmed().isEmpty())
            add(button,
                QFontMetrics(button->font())
                    .boundingRect(button->rect(), Qt::AlignCenter | Qt::TextWordWrap, title),
                title);
    }
    for (QPlainTextEdit* area : screen->findChildren<QPlainTextEdit*>()) {
        if (!shown(area))
            continue;
        // Line by line, where the area's cursor would stand in its viewport.
        QWidget* viewport = area->viewport();
        // A block is one paragraph, and its layout holds the lines it was wrapped into; a layout
        // without lines adds nothing.
        for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
            QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QString text = block.text().mid(line.textStart(), line.textLength());
                if (text.trimmed().isEmpty())
                    continue;
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + line.textStart());
                const QRect at = area->cursorRect(cursor);
                const QRectF letters = line.naturalTextRect();
                // cursorRect() has scrolling and margins in it, the line's own x has not. If the
                // line starts at 4 in the layout and at 14 in the viewport, dx is 10 and moves the
                // letters over.
                const qreal dx = at.left() - line.cursorToX(line.textStart());
                // Passing the viewport as the view cuts off lines scrolled away and gives the
                // lines of one area the same view, so overlappingTexts() does not pair them.
                add(viewport,
                    QRectF(letters.x() + dx, at.top(), letters.width(), line.height()).toAlignedRect(), text);
            }
        }
    }
    return out;
}

std::string overlappingTexts(const QList<ShownText>& texts, QWidget* ofView) {
    const auto within = [ofView](QWidget* view) {
        return !ofView || view == ofView || ofView->isAncestorOf(view);
    };
    QString lines;
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const ShownText& a = texts[i];
            const ShownText& b = texts[j];
            if (a.view == b.view || !a.where.intersects(b.where) || !(within(a.view) || within(b.view)))
                continue;
            lines += QStringLiteral("\"%1\" (%2,%3 %4x%5) on \"%6\" (%7,%8 %9x%10)\n")
                         .arg(a.text.left(20))
                         .arg(a.where.x())
                         .arg(a.where.y())
                         .arg(a.where.width())
                         .arg(a.where.height())
                         .arg(b.text.left(20))
                         .arg(b.where.x())
                         .arg(b.where.y())
                         .arg(b.where.width())
                         .arg(b.where.height());
        }
    }
    return lines.toStdString();
}

std::string describe(const QList<TextContrast>& texts) {
    QString lines;
    for (const TextContrast& t : texts) {
        // Gives, for instance, "Pay" at (10, 20) #777777 on #ffffff: 4.48:1, needs 4.5:1.
        lines += QStringLiteral("\"%1\" at (%2, %3) %4 on %5: %6:1, needs %7:1\n")
                     .arg(t.text.left(30))
                     .arg(t.where.x())
                     .arg(t.where.y())
                     .arg(t.color.name(), t.ground.name())
                     .arg(t.ratio, 0, 'f', 2)
                     .arg(t.needed, 0, 'f', 1);
    }
    return lines.toStdString();
}
