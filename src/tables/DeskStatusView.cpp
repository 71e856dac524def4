/*
 * Builds the table board, lays it out for portrait or landscape and turns taps into filter
 * changes, table choices and requests to the source. Views are built once from the loaded model,
 * then given frames; layout, a filter tap and fresh data all end in refreshDeskView(), which
 * rebuilds the model and refills the tiles. A tile tap comes back by index and either opens the
 * menu of operations or supplies the second table of a merge or change. Beside this a repeating
 * tick, started by the constructor, rewrites the elapsed time until the board is closed, hidden or
 * destroyed.
 */
#include "tables/DeskStatusView.h"

#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "store/DBDeskStatic.h"
#include "store/DBSetting.h"
#include "tables/DeskStatusItemView.h"
#include "tables/DeskStatusSource.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTables, "terminal.tables")

using platform::Button;
using platform::Label;
using platform::ScrollView;

namespace {
// Five and a half area buttons or type segments fit across their bar,
// seven and a half status slots down the status column.
constexpr qreal barSlots = 5.5;
constexpr qreal statusSlots = 7.5;
// The status colour's swatch beside a status name.
constexpr qreal swatchSize = 12;
constexpr qreal landscapeAreaWidth = 144;
constexpr qreal barControlHeight = 30;

Label* addLabel(const QString& text, const QRectF& frame, QWidget* parent) {
    auto* label = new Label(text, parent);
    platform::View::setFrame(label, frame);
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

DeskStatusView::DeskStatusView(const QRectF& frame, QWidget* parent)
    : View(frame, parent), m_startDate(platform::Clock::now()) {
    // loopTime() writes to the time label, which buildOperView() makes, so the views have to be
    // built before the first tick, five seconds from here.
    m_aLoopTimer = platform::Scheduler::repeatEvery(this, tickSeconds, [this] { loopTime(); });
}

// The tick's callback captures this, so it is cancelled before the object goes.
DeskStatusView::~DeskStatusView() {
    stopTimer();
}

bool DeskStatusView::isTicking() const {
    return platform::Scheduler::isPending(m_aLoopTimer);
}

// May run several times on the way out: on close, on hiding and on destruction. The id goes back
// to 0, its value before a tick was scheduled.
void DeskStatusView::stopTimer() {
    platform::Scheduler::cancel(m_aLoopTimer);
    m_aLoopTimer = 0;
}

// Hiding ends the tick for good as far as this method goes: showing the view again does not
// restart it.
void DeskStatusView::setVisible(bool visible) {
    View::setVisible(visible);
    if (!visible)
        stopTimer();
}

// The model is loaded first because the builders make one control per area, type and status. The
// frames come last because the layout uses the views made here. Building order is also stacking
// order: a later sibling lies over an earlier one.
void DeskStatusView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_model.load();
    buildOperView();
    buildAreaView();
    buildTypeView();
    buildStatusView();
    // Added last, so it lies over the lower edge of the type bar.
    m_deskView = new platform::View(this);
    // Both belong to the previous grid. Left as they were, refreshDeskView() would go on filling
    // that grid and never put a scroll view into the new m_deskView.
    m_deskScrollView = nullptr;
    m_tilePool.clear();
    m_deskView->setBackgroundColor(Qt::white);
    reSetFrameWithInterfaceOrientation(orientation);
    m_selectDeskMode = 0;
}

void DeskStatusView::buildOperView() {
    m_operView = new platform::View(this);
    m_closeButton = new Button(m_operView);
    setTag(m_closeButton, closeButtonTag);
    auto* cross = new platform::ImageView(m_closeButton);
    cross->setImageNamed(QStringLiteral("close_xx.png"));
    setFrame(cross, QRectF(12, 0, 32, 32));
    // The picture lies on the button and must not take the taps meant for it.
    setTouchable(cross, false);
    addLabel(QStringLiteral("退出"), QRectF(0, 30, 56, 20), m_closeButton);
    connect(m_closeButton, &Button::touchUpInside, this, &DeskStatusView::closeClick);

    m_refreshButton = new Button(m_operView);
    setTag(m_refreshButton, refreshButtonTag);
    // The button's whole width: "00:00" in the stand-in fonts runs wider
    // than the tablet's 60 points; the centre stays where it was.
    m_timeLabel = addLabel(QStringLiteral("00:00"), QRectF(0, 14, 70, 25), m_refreshButton);
    setTag(m_timeLabel, elapsedLabelTag);
    m_timeLabel->setFont(platform::Fonts::system(23));
    addLabel(QStringLiteral("刷新"), QRectF(0, 37, 80, 25), m_refreshButton);
    connect(m_refreshButton, &Button::touchUpInside, this, &DeskStatusView::refreshClick);
}

void DeskStatusView::buildAreaView() {
    m_areaView = new platform::View(this);
    m_areaScrollView = new ScrollView(m_areaView);
    m_areaScrollView->setShowsHorizontalScrollIndicator(false);
    m_areaScrollView->setShowsVerticalScrollIndicator(false);
    m_areaButtons.clear();
    // A button's place in the list is its area's index in the model. areaClick(),
    // layoutAreaButtons() and the tag all rely on that, and index 0 is the "ALL" entry.
    for (int i = 0; i < m_model.areas().size(); ++i) {
        auto* button = new Button(m_areaScrollView->contentView());
        setTag(button, firstAreaTag + i);
        button->setTitle(m_model.areas().at(i).name);
        button->setTitleColor(Qt::white);
        connect(button, &Button::touchUpInside, this, [this, i] { areaClick(i); });
        m_areaButtons.append(button);
    }
}

void DeskStatusView::buildTypeView() {
    // Cleared before the early return, so that without types they are null; the layout tests
    // m_typeView to skip the whole bar.
    m_typeView = nullptr;
    m_typeScrollView = nullptr;
    m_typeSegmented = nullptr;
    if (!m_model.hasTypes())
        return;
    m_typeView = new platform::View(this);
    m_typeView->setBackgroundColor(Qt::white);
    m_typeScrollView = new ScrollView(m_typeView);
    m_typeScrollView->setBackgroundColor(Qt::white);
    m_typeScrollView->setShowsHorizontalScrollIndicator(false);
    m_typeScrollView->setShowsVerticalScrollIndicator(false);
    QStringList names;
    for (const EDeskType& type : m_model.types())
        names.append(type.name);
    m_typeSegmented = new platform::SegmentedControl(names, m_typeScrollView->contentView());
    connect(m_typeSegmented, &platform::SegmentedControl::valueChanged, this,
            &DeskStatusView::typeSegmentedControl);
}

void DeskStatusView::buildStatusView() {
    m_statusView = new platform::View(this);
    m_statusButtons.clear();
    m_statusLabels.clear();
    // The swatches are children of the board, not of the status column, so they are deleted one by
    // one here. The null entry of "ALL" does no harm, as deleting null does nothing.
    qDeleteAll(m_statusSwatches);
    m_statusSwatches.clear();
    for (int i = 0; i < m_model.statuses().size(); ++i) {
        auto* button = new Button(m_statusView);
        setTag(button, firstStatusTag + i);
        button->setTitleColor(Qt::white);
        button->setTitleFont(platform::Fonts::system(20));
        connect(button, &Button::touchUpInside, this, [this, i] { statusClick(i); });
        m_statusButtons.append(button);
        auto* label = new Label(m_model.statuses().at(i).deskStatic, m_statusView);
        setTag(label, firstStatusNameTag + i);
        label->setTextAlignment(Qt::AlignHCenter);
        label->setTextColor(Qt::white);
        m_statusLabels.append(label);
        // Beside the column, on the board: the column itself has no room.
        platform::View* swatch = nullptr;
        if (m_model.statuses().at(i).code != DeskStatusModel::all) {
            swatch = new platform::View(this);
            setTag(swatch, firstStatusSwatchTag + i);
            // The index serves as a colour position because the statuses are in the order
            // DBDeskStatic::findAll() gave them.
            swatch->setBackgroundColor(DBDeskStatic::colorAtPosition(i));
            swatch->setBorder(1, Qt::white);
            setTouchable(swatch, false);
        }
        // Null is appended too, so that buttons, names and swatches share one index.
        m_statusSwatches.append(swatch);
    }
}

void DeskStatusView::reSetFrameWithInterfaceOrientation(int orientation) {
    // Set before anything is measured: the picture choice, the column count and the visible rows
    // all read the orientation from the model.
    m_model.setOrientation(orientation);
    const bool landscape = m_model.isLandscape();
    // The board takes its own size first, since every frame below is derived from w and h.
    setFrame(this, landscape ? QRectF(0, 0, 1024, 748) : QRectF(0, 0, 768, 1004));
    setBackgroundPattern(landscape ? QStringLiteral("BackgroundArticle03.png")
                                   : QStringLiteral("BackgroundArticle02.png"));
    const qreal w = frame(this).width();
    const qreal h = frame(this).height();

    setFrame(m_operView, QRectF(w - 150, 0, 150, 72));
    setFrame(m_refreshButton, QRectF(10, 0, 70, 70));
    setFrame(m_closeButton, QRectF(87, 10, 56, 50));

    setFrame(m_areaView, QRectF(0, 0, w - 150, 70));
    setFrame(m_areaScrollView, QRectF(70, 10, w - 150 - 70, 66));
    layoutAreaButtons();

    if (m_typeView) {
        setFrame(m_typeView, QRectF(47, 72, w - 47, 60));
        setFrame(m_typeScrollView, QRectF(0, 1, w - 47, 60));
        // Each type gets the same slot, so many types make the bar scroll. In portrait a slot is
        // 721 / 5.5 = 131.1 points; three types make 393.3, and the control, 20 points in from
        // either end, 353.3.
        const qreal contentWidth = (w - 47) / barSlots * m_model.types().size();
        m_typeScrollView->setContentSize(QSizeF(contentWidth, 60));
        const qreal controlWidth = contentWidth - 40;
        // A bar-style control keeps its own height of 30 whatever its frame
        // asks (50), so it ends above the grid that covers the bar's lower edge.
        setFrame(m_typeSegmented, QRectF(20, 5, controlWidth, barControlHeight));
        // The control is told the chosen type on each layout, so a rotation keeps the filter and
        // its segment in step.
        m_typeSegmented->setSelectedIndex(m_model.typeIndex());
        changeDeskTypeSegmentFont(m_typeSegmented, (controlWidth - 40) / barSlots);
    }

    setFrame(m_statusView, QRectF(15, 72, 45, h - 72));
    const qreal columnWidth = 45;
    // In each slot the count button takes about the upper two thirds and the name the rest. In
    // landscape a slot is 676 / 7.5 = 90.1 points: the first button runs from 15 to 70.1 and its
    // name from 60.1 to 85.1, over the button's lower edge. Portrait slots are taller, and the
    // name is moved up by 15.
    const qreal slot = (h - 72) / statusSlots;
    for (int i = 0; i < m_statusButtons.size(); ++i) {
        setFrame(m_statusButtons.at(i), QRectF(5, i * slot + 15, columnWidth - 7, 2 * slot / 3 - 5));
        const qreal y = i * slot + 2 * slot / 3 - (landscape ? 0 : 15);
        const QRectF name(5, y, columnWidth - 10, slot / 3 - 5);
        setFrame(m_statusLabels.at(i), name);
        if (platform::View* swatch = m_statusSwatches.value(i)) {
            // The name's frame is in the column's coordinates and the swatch's in the board's, so
            // the column's origin is added. Only the height is used: across, the swatch runs from
            // 2 to 14, just left of the column at 15.
            const QPointF centre = frame(m_statusView).topLeft() + name.center();
            setFrame(swatch, QRectF(2, centre.y() - swatchSize / 2, swatchSize, swatchSize));
        }
    }

    // Has to come before refreshDeskView(), which cuts the tiles from this view's bounds. Portrait
    // gives 685 by 894, so tiles of 137 by 127.7; landscape gives 941 by 638, so tiles of 134.4 by
    // 127.6.
    setFrame(m_deskView, QRectF(83, 110, w - 83, h - 110));
    refreshDeskView();
    layoutOperations();
}

void DeskStatusView::layoutAreaButtons() {
    // The buttons stand p apart but are p + 2 wide, so neighbours overlap by two points. In
    // portrait p is 548 / 5.5 = 99.6, in landscape 804 / 5.5 = 146.2.
    const qreal p = frame(m_areaScrollView).width() / barSlots;
    m_areaScrollView->setContentSize(
        QSizeF(m_model.areas().size() * p + 10, frame(m_areaScrollView).height()));
    for (int i = 0; i < m_areaButtons.size(); ++i) {
        Button* button = m_areaButtons.at(i);
        const bool chosen = m_model.areas().at(i).code == m_model.areaString();
        // Both kinds end at 57, so the chosen button rises ten points above the others like a tab.
        setFrame(button, QRectF(i * p + 1, chosen ? 0 : 10, p + 2, chosen ? 57 : 47));
        styleAreaButton(button, chosen);
    }
}

void DeskStatusView::styleAreaButton(Button* button, bool chosen) {
    const bool landscape = m_model.isLandscape();
    const char* picture = chosen ? (landscape ? "senderButton03.png" : "senderButton02.png")
                                 : (landscape ? "senderButton04.png" : "senderButton01.png");
    button->setBackgroundImage(QString::fromLatin1(picture));
    button->setTitleColor(chosen ? Qt::black : Qt::white);
}

void DeskStatusView::changeDeskTypeSegmentFont(QWidget* view, qreal width) {
    // findChildren() leaves out the view itself, which here is the segmented control to restyle,
    // so it is put in front.
    QList<QWidget*> views{view};
    views += view->findChildren<QWidget*>();
    for (QWidget* each : views) {
        if (auto* control = qobject_cast<platform::SegmentedControl*>(each)) {
            // Its segments draw their own titles: the same look, through the control.
            control->setTitleFont(platform::Fonts::system(24));
            control->setTitleColor(Qt::black);
            control->setTitleWidth(width);
        } else if (auto* label = qobject_cast<QLabel*>(each)) {
            label->setAlignment(Qt::AlignCenter);
            setPaletteColor(label, QPalette::WindowText, Qt::black);
            label->setFont(platform::Fonts::system(24));
            if (QWidget* parent = label->parentWidget()) {
                const QSizeF super = bounds(parent).size();
                setFrame(label, QRectF((super.width() - width) / 2, (super.height() - 42) / 2, width, 40));
            }
        }
    }
}

// Every way to new tiles ends here: layout, a filter tap and fresh data. The model is rebuilt
// first because the counts and tiles below are read from it; that also drops the chosen table, and
// the refilled tiles come back unshaded.
void DeskStatusView::refreshDeskView() {
    m_model.rebuild();
    for (int i = 0; i < m_statusButtons.size(); ++i)
        m_statusButtons.at(i)->setTitle(QString::asprintf("%d", m_model.counts().value(i)));

    const QSizeF grid = bounds(m_deskView).size();
    // Made on the first refresh after a build and only resized later, so the tiles inside it can
    // be used again.
    if (!m_deskScrollView) {
        m_deskScrollView = new ScrollView(QRectF(QPointF(), grid), m_deskView);
        m_deskScrollView->setShowsHorizontalScrollIndicator(false);
        m_deskScrollView->setShowsVerticalScrollIndicator(false);
    } else {
        setFrame(m_deskScrollView, QRectF(QPointF(), grid));
    }
    m_deskScrollView->setContentSize(m_model.contentSize(grid));
    // The new tiles start from the top, at rest, as a new grid would.
    m_deskScrollView->settleAt(QPointF());

    // The tiles made before are filled again: a board of hundreds of tables
    // is refreshed every few seconds, and making its views anew each time
    // would cost more than the tablet has between two frames.
    const QList<DeskStatusModel::Tile>& tiles = m_model.tiles();
    // Only the list of tiles in use is emptied. The pool keeps each view, and after the loop
    // m_tiles is the front part of the pool in the same order.
    m_tiles.clear();
    for (int k = 0; k < tiles.size(); ++k) {
        const DeskStatusModel::Tile& tile = tiles.at(k);
        const QRectF frame = m_model.tileFrame(k, grid);
        // value() gives null past the end of the pool, and then a tile is made.
        DeskStatusItemView* view = m_tilePool.value(k);
        if (view) {
            view->fill(frame, tile.desk, tile.color, tile.tappable);
        } else {
            view = new DeskStatusItemView(frame, tile.desk, tile.color, tile.tappable,
                                          m_deskScrollView->contentView());
            view->setDeskStatusItemDelegate(this);
            m_tilePool.append(view);
        }
        // The tile works its index out from this tag when tapped, so it is set on every pass: a
        // spare taken back into use has lost its own.
        setTag(view, DeskStatusItemView::firstTag + k);
        // A tile made on a board not yet shown shows with it; showing it now
        // would polish it here and again when the board shows.
        if (view->isHidden())
            view->show();
        m_tiles.append(view);
    }
    // Those left over wait, hidden and untagged, for a longer list.
    for (qsizetype k = tiles.size(); k < m_tilePool.size(); ++k) {
        // The hidden tiles are always the tail of the pool, so the first one found ends the work.
        // With 300 made and the list falling from 200 to 180, tiles 180 to 199 are hidden and the
        // loop stops at 200.
        DeskStatusItemView* spare = m_tilePool.at(k);
        if (spare->isHidden())
            break;
        spare->hide();
        setTag(spare, 0);
    }
    // Qt leaves a child made under a parent already on screen hidden until it is shown.
    m_deskScrollView->show();
}

DeskStatusItemView* DeskStatusView::tile(int index) const {
    // Null for an index outside the board, negative ones included.
    return m_tiles.value(index);
}

void DeskStatusView::clickFromDeskStatusItemWithIndex(int index) {
    // A refused tap changes nothing: the earlier choice and its shade stay.
    if (!m_model.select(index))
        return;
    for (DeskStatusItemView* each : std::as_const(m_tiles))
        each->updataSelectStatus(false);
    if (DeskStatusItemView* chosen = tile(index))
        chosen->updataSelectStatus(true);
    // Only the first table is written to the settings, because the operations read their table
    // from that row. In a merge or change the second table is passed on by hand; storing it would
    // overwrite the first.
    if (m_selectDeskMode == 0) {
        DBSetting::updateWithItem(QStringLiteral("当前选择的桌台编号"), m_model.selectDeskCode());
        selectOpeAlertView();
    } else {
        secondDeskChosen(m_model.selectDeskCode());
    }
}

void DeskStatusView::refreshDeskViewForNet() {
    // Of the ways to refresh the tiles this one alone restarts the elapsed time, as a filter tap
    // brings no newer data. The label is reset at once because the next tick may be up to five
    // seconds off.
    refreshDeskView();
    m_startDate = platform::Clock::now();
    m_timeLabel->setText(QStringLiteral("00:00"));
}

void DeskStatusView::refreshview() {
    if (m_deskStatusSource)
        m_deskStatusSource->refreshWithDeskStatus();
}

void DeskStatusView::refreshClick() {
    refreshview();
}

void DeskStatusView::closeClick() {
    // Comes before the call to the source, which drops the board; for the same reason nothing
    // follows that call.
    stopTimer();
    if (m_deskStatusSource)
        m_deskStatusSource->closeWithDeskStatus();
}

void DeskStatusView::loopTime() {
    if (m_refreshFlag == 1)
        return;
    // The text is worked out from the start time, not by counting ticks, so late ticks or those
    // skipped under the flag leave no error behind.
    m_timeLabel->setText(DeskStatusModel::elapsedText(m_startDate, platform::Clock::now()));
}

void DeskStatusView::areaClick(int index) {
    const bool landscape = m_model.isLandscape();
    for (Button* button : std::as_const(m_areaButtons)) {
        QRectF frame = View::frame(button);
        // setY() moves the top edge and keeps the bottom one, which alters the height, so the
        // height is set after it.
        frame.setY(10);
        frame.setHeight(47);
        if (landscape)
            frame.setWidth(landscapeAreaWidth);
        setFrame(button, frame);
        styleAreaButton(button, false);
    }
    if (Button* tapped = m_areaButtons.value(index)) {
        QRectF frame = View::frame(tapped);
        frame.setY(0);
        frame.setHeight(60);
        setFrame(tapped, frame);
        styleAreaButton(tapped, true);
    }
    // The model only notes the area and ignores an index out of range; the tiles and counts follow
    // with the refresh.
    m_model.chooseArea(index);
    refreshDeskView();
}

void DeskStatusView::typeSegmentedControl() {
    const qreal controlWidth = frame(m_typeSegmented).width();
    // The same formula as in the layout, so the titles keep their width when another segment is
    // chosen.
    changeDeskTypeSegmentFont(m_typeSegmented, (controlWidth - 40) / barSlots);
    m_model.chooseType(m_typeSegmented->selectedIndex());
    refreshDeskView();
}

void DeskStatusView::statusClick(int index) {
    // Changes which tables are on the tiles but not what the status buttons count, since the
    // counts go by area and type alone.
    m_model.chooseStatus(index);
    refreshDeskView();
}
