/*
 * Runs the dish finder, a panel that slides in from the right over a dark veil. The category, the
 * sort mode and the choice between category list and search live in the settings store and are
 * read back when a list is loaded, so a write must come before the load that depends on it. A
 * category loads a first part and the rest on scrolling; a search yields codes and row ids, and
 * the dishes are read as their rows are made. Tree, rows and sort popover call back into this
 * view, which passes selection, ordering and closing to its FloatingSource.
 */
#include "menubook/FloatingView.h"

#include "menubook/FloatingCell.h"
#include "menubook/FloatingSource.h"
#include "menubook/PanView.h"
#include "menubook/SortFloatingPOPOViewController.h"
#include "menubook/TwoListView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/Scheduler.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"
#include "store/DBType.h"

#include <QScopedValueRollback>

using platform::Animator;
using platform::Button;
using platform::Label;
using platform::TableView;
using platform::TextField;
using platform::View;

namespace {
// An item that is not stored reads as an empty string, which matches neither list mode below.
QString setting(const char* item) {
    return DBSetting::find(QString::fromUtf8(item)).value_or(QString());
}

void put(const char* item, const QString& value) {
    DBSetting::updateWithItem(QString::fromUtf8(item), value);
}

// The two values of 菜品查找模式. They are stored and compared as text, so writers and readers must
// share these constants.
const QString categoryMode = QStringLiteral("类别");
const QString searchMode = QStringLiteral("模糊");

QColor grey(qreal level) {
    return QColor::fromRgbF(level, level, level);
}
} // namespace

// Each new finder starts with sort mode 0, set before the first list is loaded with it.
FloatingView::FloatingView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    put("菜品查找排序模式", QStringLiteral("0"));
}

FloatingView::~FloatingView() {
    // The popover lives in the window, not in the finder.
    delete m_popoverController;
}

platform::Popover* FloatingView::popoverController() const {
    return m_popoverController;
}

// The three widths belong together: tree, search bar, a gap of 10 and the sort button of 80 must
// fit the panel. Upright that is 150 + 330 + 90 = 570 of 580, on its side 200 + 400 + 90 = 690 of
// 700.
qreal FloatingView::panelWidth(int orientation) {
    return platform::Device::isPortrait(orientation) ? 580 : 700;
}

qreal FloatingView::treeWidth(int orientation) {
    return platform::Device::isPortrait(orientation) ? 150 : 200;
}

qreal FloatingView::searchWidth(int orientation) {
    return platform::Device::isPortrait(orientation) ? 330 : 400;
}

// The short form keeps opening a category quick; callers that use it set m_nowLoadMode to 1 so
// that didScroll fetches the rest.
QList<EFees> FloatingView::categoryList(bool whole) const {
    const QString type = setting("当前选择类别编号");
    const QString smallType = setting("当前选择小类类别编号");
    const QString sortMode = setting("菜品查找排序模式");
    return whole ? DBFees::findType(type, smallType, sortMode)
                 : DBFees::findType(type, smallType, sortMode, 0, firstStep);
}

// Repeats the search from the text in the field, for a new sort order or a refresh. An empty field
// finds nothing rather than everything.
QList<DBFees::Found> FloatingView::searchList() const {
    const QString text = m_feesSearch ? m_feesSearch->text() : QString();
    if (text.isEmpty())
        return {};
    return DBFees::findLikeFound(text, setting("菜品查找排序模式"));
}

void FloatingView::reloadList(QList<EFees> list) {
    m_feesArray = std::move(list);
    // With m_rowsRead empty, cellForRowAtIndexPath takes the rows as complete. Flags left from a
    // search would let it overwrite these dishes with found ones.
    m_rowIds.clear();
    m_rowsRead.clear();
    showList();
}

void FloatingView::reloadFound(const QList<DBFees::Found>& found) {
    // Filled in place: the list keeps its room from one keystroke to the next
    // rather than taking hundreds of fresh kilobytes for each, and is no
    // one else's when its rows are read into it.
    m_feesArray.clear();
    // After the clear, resizing fills the list with blank dishes, so no row shows one from the
    // previous search. Dishes, row ids and read flags share one index and must keep the same
    // length.
    m_feesArray.resize(found.size());
    m_rowIds.clear();
    m_rowIds.reserve(found.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        m_feesArray[i].code = found.at(i).code;
        m_rowIds.append(found.at(i).rowId);
    }
    m_rowsRead.fill(false, found.size());
    showList();
}

// The state has to be fresh before the table reloads, as the rows are filled from it.
void FloatingView::showList() {
    // Read once for the rows, not once per row.
    m_listState = FloatingCell::ListState::read();
    if (m_feesTableView)
        m_feesTableView->reloadData();
}

// Reads the dishes of a search result in batches, from this row on for at most listedAtOnce rows
// or to the end of the list. Rows already read are left out, so scrolling back costs no second
// query.
void FloatingView::readRowsFrom(int row) {
    // The rows made next lie below this one: they are read with it.
    QList<int> rows;
    QList<qint64> rowIds;
    const int end = qMin(int(m_rowsRead.size()), row + DBFees::listedAtOnce);
    for (int r = row; r < end; ++r) {
        if (!m_rowsRead.at(r)) {
            rows.append(r);
            rowIds.append(m_rowIds.at(r));
        }
    }
    const QHash<qint64, EFees> read = DBFees::findListed(rowIds);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Marked even when the dish was not found; otherwise its row would start a new query each
        // time it is made.
        m_rowsRead[rows.at(i)] = true;
        // A dish gone since the search keeps the code it was found with.
        if (const auto dish = read.constFind(rowIds.at(i)); dish != read.constEnd())
            m_feesArray[rows.at(i)] = *dish;
    }
}

void FloatingView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    m_feesArray.clear();
    // "0" stands for no category chosen yet. If there are no categories at all, it stays "0".
    if (setting("当前选择类别编号") == QLatin1String("0")) {
        if (const std::optional<EType> first = DBType::findTypeWithIndex(1))
            put("当前选择类别编号", first->code);
    }
    put("菜品查找模式", categoryMode);
    m_nowLoadMode = 1;
    // Assigned directly because the table does not exist yet; the layout call at the end loads it.
    m_feesArray = categoryList(false);

    m_backGroundPanView = new PanView(this);
    m_backGroundPanView->setPanViewDelegate(this);
    View::setAlpha(m_backGroundPanView, 0);
    m_veilShade = new View(m_backGroundPanView);
    m_veilShade->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.7));
    // The order of creation is the stacking order: the button covers the veil but lies under the
    // panel made next, so only a touch beside the panel closes the finder.
    m_backGroundButton = new Button(m_backGroundPanView);
    m_backGroundButton->setBackgroundColor(Qt::transparent);
    connect(m_backGroundButton, &Button::touchDown, this, &FloatingView::backGroundClick);

    m_showView = new View(m_backGroundPanView);
    m_showView->setBackgroundColor(grey(0.92));
    // The panel's grey covers it whole: a keystroke's repaint of the list
    // leaves the veil and the book beneath it unpainted.
    m_showView->setAttribute(Qt::WA_OpaquePaintEvent);

    m_twoListView = new TwoListView(m_showView);
    m_twoListView->setOneListString(setting("当前选择类别编号"));
    m_twoListView->setTwoListString(QString());
    m_twoListView->setBackgroupColor(Qt::transparent);
    m_twoListView->setSelectedBackColor(grey(0.96));
    m_twoListView->setTwoListSource(this);
    View::setFrame(m_twoListView, QRectF(0, 70, treeWidth(orientation), View::bounds(this).height() - 80));
    m_twoListView->initalizeViewsWithInterfaceOrientation(orientation);

    m_titel = new Label(QStringLiteral("   目 录"), m_showView);
    m_titel->setFont(platform::Fonts::named(QStringLiteral("Helvetica"), 27));
    m_titel->setTextColor(QColor::fromRgbF(0, 0, 0, 0.5));
    m_titel->setTextAlignment(Qt::AlignLeft);

    // The search bar: the field sits on a strip of the panel's grey.
    m_searchBar = new View(m_showView);
    m_searchBar->setBackgroundColor(grey(0.92));
    m_feesSearch = new TextField(m_searchBar);
    m_feesSearch->setSearchField(true);
    m_feesSearch->setPlaceholderText(QStringLiteral("搜索您喜欢的..."));
    connect(m_feesSearch, &TextField::editingBegan, this, &FloatingView::searchBarTextDidBeginEditing);
    // The guard separates typing from the clearing done in searchBarTextDidBeginEditing, which
    // must not count as a search.
    connect(m_feesSearch, &TextField::textChanged, this, [this](const QString& text) {
        if (!m_clearingText)
            searchBarTextDidChange(text);
    });

    m_feesTableView = new TableView(m_showView);
    m_feesTableView->setSeparatorPattern(QPixmap());
    m_feesTableView->setBackgroundColor(grey(0.96));
    m_feesTableView->setBounces(true);
    // Batched reading depends on this: if rows out of view were made too, a search would read all
    // its dishes at once.
    m_feesTableView->setMakesRowsInViewOnly(true);
    // Every keystroke of a search lists anew: rows are filled again, not rebuilt.
    m_feesTableView->setReusesRows(true);
    m_feesTableView->setDataSource(this);
    m_feesTableView->setDelegate(this);

    m_sortButton = new Button(m_showView);
    m_sortButton->setTitle(QStringLiteral("排 序"));
    m_sortButton->setTitleFont(platform::Fonts::named(QStringLiteral("Chalkboard SE"), 15));
    m_sortButton->setTitleColor(Qt::white);
    m_sortButton->setBackgroundImage(QStringLiteral("sortBack.png"));
    connect(m_sortButton, &Button::touchUpInside, this, &FloatingView::sortClick);

    // Places everything and starts the slide in.
    reSetFrameWithInterfaceOrientation(orientation);
}

// Lays out for an orientation and slides the panel in again, so a rotation repeats the entrance.
// Before the views are built it does nothing.
void FloatingView::reSetFrameWithInterfaceOrientation(int orientation) {
    if (!m_backGroundPanView)
        return;
    m_interfaceOrientation = orientation;
    const qreal w = View::bounds(this).width();
    const qreal h = View::bounds(this).height();
    const qreal p = panelWidth(orientation);
    const qreal c = treeWidth(orientation);
    const qreal s = searchWidth(orientation);

    // Slides still running are ended first, so that they do not work against the frames set below.
    Animator::finish(m_backGroundPanView);
    Animator::finish(m_showView);
    View::setFrame(m_backGroundPanView, QRectF(0, 0, w, h));
    View::setFrame(m_veilShade, QRectF(0, 0, w, h));
    View::setFrame(m_backGroundButton, QRectF(0, 0, w, h));
    // The starting place, wholly off the right edge: with w = 768 and p = 580 the panel waits at x
    // = 956 and slides to 188.
    View::setFrame(m_showView, QRectF(2 * w - p, 0, p, h));

    View::setFrame(m_titel, QRectF(0, 0, c, 60));
    View::setFrame(m_twoListView, QRectF(0, 70, c, h - 80));
    m_twoListView->reSetFrameWithInterfaceOrientation(orientation);
    View::setFrame(m_searchBar, QRectF(c, 0, s, 60));
    View::setFrame(m_feesSearch, QRectF(8, 13, s - 16, 32));
    View::setFrame(m_sortButton, QRectF(c + s + 10, 12, 80, 36));
    // Starts 8 points above the search bar's lower edge and, being created later, covers it; the
    // field itself ends at 45.
    View::setFrame(m_feesTableView, QRectF(c, 52, p - c, h - 52));
    // This reload bypasses showList, so the shared state is read here too.
    m_listState = FloatingCell::ListState::read();
    m_feesTableView->reloadData();

    // An open popover would still point at the sort button's old place.
    dropPopover();

    // A layout while closing keeps the panel out.
    if (m_closing)
        return;
    Animator::fade(m_backGroundPanView, 1, slideSeconds);
    Animator::move(m_showView, QRectF(w - p, 0, p, h), slideSeconds);
}

void FloatingView::dropPopover() {
    if (!m_popoverController)
        return;
    platform::Popover* popover = m_popoverController;
    // Cleared before the dismissal, so a call back into this view meanwhile finds no popover, and
    // the next sortClick builds a new one.
    m_popoverController = nullptr;
    popover->dismiss();
    // The choice comes from the popover's own list.
    popover->deleteLater();
}

void FloatingView::selectNode() {
    put("菜品查找模式", categoryMode);
    m_feesSearch->clearFocus();
    m_feesArray.clear();
    // Must precede categoryList, which reads the category from the store.
    put("当前选择类别编号", m_twoListView->twoListString());
    m_nowLoadMode = 1;
    reloadList(categoryList(false));
}

void FloatingView::searchBarTextDidBeginEditing() {
    {
        // The guard ends with this block, before the refresh. In category mode the list therefore
        // stays until the first character is typed; in search mode it empties along with the
        // field.
        const QScopedValueRollback<bool> clearing(m_clearingText, true);
        m_feesSearch->clear();
    }
    refreshView();
}

// Deleting the last character leaves an empty list and stays in search mode; the category list
// returns when a node is selected.
void FloatingView::searchBarTextDidChange(const QString& text) {
    // Written once per search, not at every keystroke: a read costs less than a write.
    if (setting("菜品查找模式") != searchMode)
        put("菜品查找模式", searchMode);
    m_feesArray.clear();
    reloadFound(text.isEmpty() ? QList<DBFees::Found>()
                               : DBFees::findLikeFound(text, setting("菜品查找排序模式")));
}

void FloatingView::sortClick() {
    auto* sorter = new SortFloatingPOPOViewController;
    sorter->setSortFloatingPOPODelegate(this);
    if (!m_popoverController) {
        auto* popover = new platform::Popover(sorter, window());
        popover->setTitle(sorter->title());
        popover->setContentSize(SortFloatingPOPOViewController::contentSize());
        m_popoverController = popover;
    } else {
        // The popover kept from an earlier 排 序 shows its own list again.
        delete sorter;
    }
    // The rectangle is in the panel's coordinates, hence the panel as the second argument.
    m_popoverController->presentFromRect(View::frame(m_sortButton), m_showView);
}

// The row number itself is the stored sort mode, so the order of the sorter's rows must agree with
// what the queries expect.
void FloatingView::selectSort(int row) {
    put("菜品查找排序模式", QString::number(row));
    const QString mode = setting("菜品查找模式");
    if (mode == categoryMode) {
        // The whole category is loaded, and 2 keeps didScroll from loading it again.
        m_nowLoadMode = 2;
        reloadList(categoryList(true));
    } else if (mode == searchMode) {
        m_feesArray.clear();
        reloadFound(searchList());
    }
    dropPopover();
}

// Brings tree and list in line with the stored settings. It loads a category whole, even if only
// its first part was shown before.
void FloatingView::refreshView() {
    if (!m_twoListView)
        return;
    m_twoListView->setOneListString(setting("当前选择类别编号"));
    m_twoListView->reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
    const QString mode = setting("菜品查找模式");
    if (mode == categoryMode) {
        m_nowLoadMode = 2;
        reloadList(categoryList(true));
    } else if (mode == searchMode) {
        m_feesArray.clear();
        reloadFound(searchList());
    }
}

void FloatingView::didScroll(TableView*, const QPointF& contentOffset, const QMarginsF& contentInset,
                             const QSizeF& contentSize) {
    const qreal bottom = contentOffset.y() + View::bounds(m_feesTableView).height() - contentInset.bottom();
    // The rest is loaded once the list is pulled more than 10 points past its end. With content
    // 1740 high, a view of 972 and no inset, offset 778 gives 1750 and does nothing, while 779
    // loads.
    if (bottom <= contentSize.height() + 10)
        return;
    if (setting("菜品查找模式") != categoryMode || m_nowLoadMode != 1)
        return;
    // Set before the reload, so that scrolling reported during it does not start a second load.
    m_nowLoadMode = 2;
    reloadList(categoryList(true));
}

QWidget* FloatingView::cellForRowAtIndexPath(TableView* tableView, const platform::IndexPath& indexPath) {
    auto* cell = qobject_cast<FloatingCell*>(tableView->dequeueReusableCell(FloatingCell::reuseIdentifier));
    if (!cell)
        cell = new FloatingCell;
    // Must run before the row is bound, since it fills in the dish. For a category list m_rowsRead
    // is empty and the test fails at once.
    if (indexPath.row < m_rowsRead.size() && !m_rowsRead.at(indexPath.row))
        readRowsFrom(indexPath.row);
    cell->setFloatingCellSource(this);
    // A row refilled with another dish under the finger is not chosen, nor ordered.
    View::setContentIdentity(cell, m_feesArray.at(indexPath.row).code);
    cell->setEfees(m_feesArray.at(indexPath.row), View::bounds(tableView).width(), m_listState);
    // The last row has no line under it.
    cell->setSeparator(indexPath.row < m_feesArray.size() - 1);
    return cell;
}

void FloatingView::didSelectRowAtIndexPath(TableView*, const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_feesArray.size())
        return;
    m_feesSearch->clearFocus();
    // Stored before the source is called, as the call itself does not say which dish was tapped.
    put("当前选择菜品编号", m_feesArray.at(indexPath.row).code);
    put("当前选择已点菜品编号", QStringLiteral("0"));
    put("是否发送蓝牙指令", QStringLiteral("1"));
    if (m_floatingSource)
        m_floatingSource->selectFeesFromFloating();
}

// The row has already stored the dish, so it only needs passing on.
void FloatingView::clickFeesWithFloatingCell() {
    m_feesSearch->clearFocus();
    if (m_floatingSource)
        m_floatingSource->clickfeesAddOrAlertFromFloating();
}

// Only direction 1 closes the finder; other swipes are ignored.
void FloatingView::PanedDirection(int direction) {
    if (direction == 1)
        backGroundClick();
}

void FloatingView::backGroundClick() {
    // A veil touch and a swipe may both arrive: the finder closes once.
    if (m_closing)
        return;
    // Not reset in this file, so a closing finder cannot be reopened, and a layout during the
    // slide leaves the panel out.
    m_closing = true;
    dropPopover();
    const qreal w = View::bounds(this).width();
    const qreal h = View::bounds(this).height();
    const qreal p = panelWidth(m_interfaceOrientation);
    Animator::fade(m_backGroundPanView, 0, slideSeconds);
    // Back to the place where the layout lets the slide in begin. The owner hears of the closing
    // only after closeDelay, because removing the view now would cut the slide off.
    Animator::move(m_showView, QRectF(2 * w - p, 0, p, h), slideSeconds);
    // Bound to the finder: one removed meanwhile hears nothing.
    platform::Scheduler::callAfter(this, closeDelay, [this] { closingFloating(); });
}

// Nothing may follow the call, since the owner is asked to remove this view in it.
void FloatingView::closingFloating() {
    if (m_floatingSource)
        m_floatingSource->closeFloating();
}
