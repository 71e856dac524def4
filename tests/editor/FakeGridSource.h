/*
 * Keeps a list of page codes as the grid's model and answers the grid's calls from it. Deleting,
 * moving and exchanging change that list as well as recording the indexes, so cells requested
 * afterwards follow the new order. The counters show how often the grid asked for cells and labels
 * and how many cells had to be created.
 */
#pragma once

// A page grid's data source and delegates for tests and benchmarks: one
// action cell per page plus a trailing cell that adds a page, with a record
// of what the grid told it.

#include "editor/QvGridView.h"
#include "editor/QvGridViewActionDelegate.h"
#include "editor/QvGridViewCell.h"
#include "editor/QvGridViewDataSource.h"
#include "editor/QvGridViewSortingDelegate.h"

#include <QColor>
#include <QGraphicsWidget>
#include <QPainter>
#include <QStringList>

// A coloured card with its page code, standing for a page thumbnail.
class GridSwatch : public QGraphicsWidget {
public:
    explicit GridSwatch(const QColor& colour, QString text) : m_colour(colour), m_text(std::move(text)) {}
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->fillRect(rect(), m_colour);
        painter->setPen(Qt::black);
        QFont font = painter->font();
        font.setPixelSize(40);
        painter->setFont(font);
        painter->drawText(rect(), Qt::AlignCenter, m_text);
    }
    QString text() const { return m_text; }

private:
    QColor m_colour;
    QString m_text;
};

class FakeGridSource : public QvGridViewDataSource,
                       public QvGridViewSortingDelegate,
                       public QvGridViewActionDelegate {
public:
    explicit FakeGridSource(int pages, bool addCell = true) : m_addCell(addCell) {
        for (int i = 1; i <= pages; ++i)
            pageCodes.append(QString::number(i));
    }

    // The trailing cell counts as an item, so three pages with it give four items, and index 3 is
    // the "+".
    int numberOfItemsInQvGridView(QvGridView*) override {
        return int(pageCodes.size()) + (m_addCell ? 1 : 0);
    }
    QSizeF sizeForItemsInQvGridView(QvGridView*) override { return itemSize; }
    QvGridViewCell* cellForItemAtIndex(QvGridView* grid, int index) override {
        ++cellsAsked;
        // A cell the grid no longer needs is taken first and a new one is made when there is none.
        // The gap between cellsAsked and cellsMade is therefore the number of reused cells.
        QvGridViewCell* cell = grid->dequeueReusableCell();
        if (!cell) {
            cell = new QvGridViewCell;
            ++cellsMade;
        }
        const bool page = index < pageCodes.size();
        const QString text = page ? pageCodes[index] : QStringLiteral("+");
        // The hue moves 37 degrees per index and wraps at 360, so neighbours differ clearly: index
        // 9 gives 333 and index 10 gives 10.
        auto* swatch =
            new GridSwatch(page ? QColor::fromHsv((index * 37) % 360, 90, 230) : Qt::lightGray, text);
        swatch->setGeometry(QRectF(QPointF(), itemSize));
        cell->setContentView(swatch);
        // A reused cell may have served a page or the "+" before, so action flag and label are set
        // in both cases, not just for pages.
        cell->setIsAction(page);
        cell->setShowLabelString(page ? text : QString());
        cell->setShowLabelOffset({0, itemSize.height() - 40});
        return cell;
    }
    QString showLabelForItemAtIndex(QvGridView*, int index) override {
        ++labelsAsked;
        return index < pageCodes.size() ? pageCodes[index] : QString();
    }
    QGraphicsWidget* showViewForItemAtIndex(QvGridView*, int) override { return nullptr; }
    // The index must belong to a page. The trailing cell has no entry in the list, and removing at
    // its index would be out of range.
    void deleteItemAtIndex(QvGridView*, int index) override {
        deleted.append(index);
        pageCodes.removeAt(index);
    }
    bool answersDeleteItemAtIndex() const override { return deletes; }

    // Moving shifts the pages in between: with 1, 2, 3, 4, moving index 0 to 2 gives 2, 3, 1, 4.
    void moveItemAtIndex(QvGridView*, int index, int toIndex) override {
        moves.append({index, toIndex});
        pageCodes.move(index, toIndex);
    }
    // Here the pages in between keep their places: exchanging 0 and 2 in 1, 2, 3, 4 gives 3, 2, 1,
    // 4.
    void exchangeItemAtIndex(QvGridView*, int index, int withItemAtIndex) override {
        exchanges.append({index, withItemAtIndex});
        pageCodes.swapItemsAt(index, withItemAtIndex);
    }
    void didStartMovingCell(QvGridView*, QvGridViewCell*) override { ++started; }
    void didEndMovingCell(QvGridView*, QvGridViewCell*) override { ++ended; }

    void didTapOnItemAtIndex(QvGridView*, int index) override { taps.append(index); }

    QStringList pageCodes;
    QSizeF itemSize{172, 204.6};
    // Sets what the grid is told about deleting. deleteItemAtIndex does not look at it, so a call
    // that comes anyway is carried out and recorded.
    bool deletes = true;
    int cellsMade = 0;
    int cellsAsked = 0;
    int labelsAsked = 0;
    int started = 0;
    int ended = 0;
    QList<int> deleted;
    QList<int> taps;
    QList<QPair<int, int>> moves;
    QList<QPair<int, int>> exchanges;

private:
    bool m_addCell;
};
