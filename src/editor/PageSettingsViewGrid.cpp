// The page grid of the layout editor: its answers, and adding, deleting and
// exchanging pages with their thumbnails.
#include "editor/PageSettingsView.h"

#include "editor/PageThumbnailItem.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridView.h"
#include "editor/QvGridViewCell.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Picture.h"
#include "platform/Scheduler.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsPage.h"
#include "store/ImageHelper.h"
#include "store/SettingsPageCleanup.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QtMath>

using platform::View;

namespace {

// Setting key that adding, deleting and exchanging pages write as "1" inside the same transaction
// as the page change, so the mark and the change reach the database together or not at all.
const QString kChanged = QStringLiteral("页设置状态");

QString thumbnailName(int page) {
    return QStringLiteral("sp%1.jpg").arg(page);
}

// Files are looked up by page code here but renumbered by page number in selectPageMode, so the
// two overloads agree only as long as a page's code is its number in plain decimal.
QString thumbnailName(const QString& pageCode) {
    return QStringLiteral("sp%1.jpg").arg(pageCode);
}

// Relies on findAll giving the pages in rising sortno order, as only the last entry is read. An
// empty layout gives 0, which leaves no thumbnail to shift.
int lastPageNumber() {
    const QList<ESettingsPage> pages = DBSettingsPage::findAll();
    return pages.isEmpty() ? 0 : BaseHelper::intValue(pages.last().sortno);
}

// Thumbnails numbered beyond the last page belong to no page; one of them
// would stop a renumbering, since a rename never replaces a file.
void removeStaleThumbnails(int lastPage) {
    // The file filter "sp*.jpg" also lets through names such as "spoon.jpg"; the pattern keeps the
    // deletion to pure numbers. With a last page of 12, sp13.jpg goes and sp12.jpg stays. A number
    // too long to convert reads as 0, so that file stays too.
    static const QRegularExpression pattern(QStringLiteral("^sp([0-9]+)\\.jpg$"));
    const QStringList names = QDir(BaseHelper::pictureFolder()).entryList({QStringLiteral("sp*.jpg")}, QDir::Files);
    for (const QString& name : names) {
        const auto match = pattern.match(name);
        if (match.hasMatch() && match.captured(1).toLongLong() > lastPage)
            BaseHelper::deleteFileWithName(name);
    }
}

// A page's delete button stands 15 points out over its top left corner and
// swings with the page's wobble: the first row and column keep it wholly
// inside the grid, clear of the top bar above and the category column on
// the left. Three columns fill a portrait screen's width to its edge.
const QMarginsF kGridInsets(20, 45, 0, -5);

QImage bundlePicture(const QString& name) {
    return platform::Picture::named(name).toImage();
}

} // namespace

// ---- the grid ----

QvGridView* PageSettingsView::qvGridView() const {
    return m_qvGridView.data();
}

// n counts pages, but the grid also holds the cell that adds one, so each limit is one below a
// full row. In portrait, with three columns, 2 pages make 3 cells and one row (255 high), while 3
// to 5 pages make up to 6 cells and two rows (494). In landscape, with four columns, 3 pages still
// fit one row. From 12 pages on the size follows the screen: 768 × 1004 gives 588 × 884.
QSizeF PageSettingsView::gridSizeForPages(int n, bool portrait, const QSizeF& screen) {
    if (n >= 12)
        return QSizeF(screen.width() - 180, screen.height() - 120);
    // The rows shown whole are kGridInsets' extra room for the delete
    // buttons taller, and a grid narrower than the screen its extra room wider.
    if (portrait) {
        if (n <= 0)
            return {205, 255};
        if (n == 1)
            return {400, 255};
        if (n == 2)
            return {588, 255};
        if (n <= 5)
            return {588, 494};
        if (n <= 8)
            return {588, 733};
        return {588, 878};
    }
    if (n <= 3)
        return {800, 255};
    if (n <= 7)
        return {800, 494};
    return {800, 628};
}

// Deletes the old grid at once, so it must not run from inside one of that grid's own calls;
// refuseWrite defers it for this reason. Clearing the flag first turns a rebuild that is still
// queued into a no-op.
void PageSettingsView::resetQvGridView() {
    m_rebuildQueued = false;
    delete m_qvGridView.data();
    const bool portrait = m_interfaceOrientation == 1 || m_interfaceOrientation == 2;
    auto* grid = new QvGridView(m_rootView);
    m_qvGridView = grid;
    grid->setAutoFillBackground(true);
    View::setPaletteColor(grid, QPalette::Window, QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    grid->setMainSuperView(this);
    grid->setStyle(1);
    grid->setMinEdgeInsets(kGridInsets);
    grid->setCenterGrid(false);
    grid->setEnableFullSize(false);
    grid->setActionDelegate(this);
    grid->setSortingDelegate(this);
    grid->setTransformDelegate(this);
    grid->setDataSource(this);
    // In portrait three cells and two gaps take 3 × 172 + 2 × 26 = 568, and the left inset of 20
    // brings that to 588, exactly the width left beside the 180 wide column. In landscape four
    // cells, three gaps of 29 and the inset take 795 of 800. A wider gap would cost a column.
    grid->setItemSpacing(portrait ? 26 : 29);
    grid->setItemHSpacing(35);
    const int pages = DBSettingsPage::countPageWithType(m_selectedType);
    View::setFrame(grid, QRectF(QPointF(180, 0), gridSizeForPages(pages, portrait, screenSize(m_interfaceOrientation))));
    grid->show();
    m_topView->raise();
    setDeleteButtonShowsDone(false);
}

// Grid indexes start at 0, page positions within a category at 1. The result is empty when the
// category has no page there.
std::optional<ESettingsPage> PageSettingsView::pageAtIndex(int index) const {
    return DBSettingsPage::findPageWithIndex(index + 1, m_selectedType);
}

int PageSettingsView::numberOfItemsInQvGridView(QvGridView*) {
    // The count is kept because the other answers compare an index with it to tell a page from the
    // trailing cell. With 4 pages, indexes 0 to 3 are pages and 4 is the cell that adds one.
    m_nowTypeCount = DBSettingsPage::countPageWithType(m_selectedType);
    return m_nowTypeCount + 1;
}

QSizeF PageSettingsView::sizeForItemsInQvGridView(QvGridView*) {
    return kItemSize;
}

// Gives the picture at twice the cell size, 344 × 409.2. A stored 674 × 910 thumbnail is scaled by
// the larger ratio, 344 / 674 ≈ 0.51, and so decoded at about 344 × 465; the surplus height is
// then cut. The smaller ratio would leave part of the cell uncovered.
QImage PageSettingsView::thumbnailForPage(const QString& pageCode) const {
    const QSizeF fill = kItemSize * 2;
    const QString name = thumbnailName(pageCode);
    if (!BaseHelper::existsImageWithName(name))
        return ImageHelper::imageFillSize(BaseHelper::loadImageWithName(name), fill);
    // Decoded straight at the size that covers the cell, then cut to it.
    QSize stored = QImageReader(BaseHelper::pictureFolder() + '/' + name).size();
    if (stored.isEmpty())
        stored = QSize(674, 910);
    const qreal scale = qMax(fill.width() / stored.width(), fill.height() / stored.height());
    const QSize pixels(qCeil(stored.width() * scale), qCeil(stored.height() * scale));
    return ImageHelper::imageFillSize(BaseHelper::loadImageWithName(name, pixels), fill);
}

QvGridViewCell* PageSettingsView::cellForItemAtIndex(QvGridView* gridView, int index) {
    QvGridViewCell* cell = gridView->dequeueReusableCell();
    if (!cell) {
        cell = new QvGridViewCell;
        cell->setDeleteButtonIcon(platform::Picture::named(QStringLiteral("close_x_x.png")));
        cell->setDeleteButtonOffset(QPointF(-15, -15));
    }
    // A reused cell still carries the state of its former item, so the action flag is set on every
    // pass, and the label is set or emptied in both branches.
    cell->setIsAction(false);
    const auto page = index < m_nowTypeCount ? pageAtIndex(index) : std::nullopt;
    PageThumbnailItem* content = nullptr;
    if (page) {
        cell->setIsAction(true);
        content = new PageThumbnailItem(thumbnailForPage(page->code));
        // The label is more than display: didTapOnItemAtIndex reads the page code back from it.
        cell->setShowLabelString(page->code);
    } else {
        content = new PageThumbnailItem(bundlePicture(QStringLiteral("book.png")));
        cell->setShowLabelString(QString());
        // A page needs a category to belong to.
        content->setOpacity(chosenTypeIsCategory() ? 1.0 : 0.3);
    }
    content->setGeometry(QRectF(QPointF(0, 0), kItemSize));
    cell->setContentView(content);
    cell->setShowLabelOffset(QPointF(0, kItemSize.height() + 3));
    return cell;
}

QString PageSettingsView::showLabelForItemAtIndex(QvGridView*, int index) {
    const auto page = pageAtIndex(index);
    return page && index < m_nowTypeCount ? page->code : QString();
}

QGraphicsWidget* PageSettingsView::showViewForItemAtIndex(QvGridView*, int index) {
    const auto page = index < m_nowTypeCount ? pageAtIndex(index) : std::nullopt;
    auto* view = new PageThumbnailItem(page ? thumbnailForPage(page->code) : bundlePicture(QStringLiteral("book.png")));
    view->setGeometry(QRectF(QPointF(0, 0), kItemSize));
    return view;
}

void PageSettingsView::didTapOnItemAtIndex(QvGridView* gridView, int index) {
    QvGridViewCell* cell = gridView->cellForItemAtIndex(index);
    if (!cell)
        return;
    // The action flag marks a page cell. Its page is looked up by the code on the label, and
    // m_addOrAlert becomes 1 for an existing page, against 0 for one being added; closeFullClick
    // treats the two differently.
    if (cell->isAction()) {
        m_addOrAlert = 1;
        m_alertPage = DBSettingsPage::findCode(cell->showLabelString());
        openPageEditor();
        return;
    }
    if (!chosenTypeIsCategory())
        return;
    selectAddItemMode();
    m_addOrAlert = 0;
}

void PageSettingsView::refuseWrite() {
    platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"), QStringLiteral("好"));
    // The grid is inside its own call now; it is replaced once that is over.
    if (m_rebuildQueued)
        return;
    // Several refusals before control returns to the event loop each show the message but share
    // one rebuild. The flag is tested again inside the callback, since resetQvGridView may have
    // run in the meantime.
    m_rebuildQueued = true;
    platform::Scheduler::callAfter(this, 0, [this] {
        if (m_rebuildQueued)
            resetQvGridView();
    });
}

// ---- adding ----

void PageSettingsView::selectPageMode(int tag) {
    closeAddClick();
    // Only the last three digits of the tag carry the style: 2006 gives style 6.
    const int style = tag % 1000;
    const int after = DBSettingsPage::findPageWithTypeCode(m_selectedType);
    // Must be read before the page is added, because the renaming below needs the highest number
    // the existing thumbnails had.
    const int last = lastPageNumber();

    std::optional<ESettingsPage> page;
    {
        DBHelper::Transaction transaction;
        DBSetting::updateWithItem(kChanged, QStringLiteral("1"));
        page = DBSettingsPage::addPageAfterPageCode(QString::number(after), QString::number(style), m_selectedType);
        // A failed insert and a failed commit both leave page empty, so one test below covers
        // them. No file has been touched by then.
        if (!page || !transaction.commit())
            page.reset();
    }
    if (!page) {
        platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                              QStringLiteral("好"));
        resetQvGridView();
        return;
    }
    removeStaleThumbnails(last);
    // Runs from the highest number down so that each target name is already free. Adding after
    // page 3 of 5 renames sp5 to sp6, then sp4 to sp5, which leaves number 4 without a picture for
    // the new page. Counting upwards would run into existing files.
    for (int i = last; i > after; --i)
        BaseHelper::reNameFileWithAName(thumbnailName(i), thumbnailName(i + 1));
    m_alertPage = page;
    m_addOrAlert = 0;
    resetQvGridView();
    openPageEditor();
}

// ---- deleting ----

void PageSettingsView::deleteItemAtIndex(QvGridView*, int index) {
    // The trailing cell is no page and cannot be deleted.
    if (index >= m_nowTypeCount)
        return;
    const auto page = pageAtIndex(index);
    if (!page) {
        refuseWrite();
        return;
    }
    bool done = false;
    {
        DBHelper::Transaction transaction;
        DBSetting::updateWithItem(kChanged, QStringLiteral("1"));
        // The thumbnails follow once the whole change is on file.
        done = SettingsPageCleanup::dropPage(*page) && transaction.commit();
    }
    if (!done) {
        refuseWrite();
        return;
    }
    // The grid is not made anew after a deletion, so the count is lowered here; otherwise the
    // trailing cell's new index would pass for a page.
    --m_nowTypeCount;
}

// ---- exchanging ----

void PageSettingsView::moveItemAtIndex(QvGridView*, int, int) {}

// The pages are read before the exchange, and their old codes then name the files to swap. If
// pages 2 and 5 change places and only sp2.jpg exists, it becomes sp5.jpg and page 2 is left
// without a picture. The files are touched only after the commit, so a refused write leaves them
// as they were.
void PageSettingsView::exchangeItemAtIndex(QvGridView*, int index, int withItemAtIndex) {
    const auto a = pageAtIndex(index);
    const auto b = pageAtIndex(withItemAtIndex);
    if (!a || !b || index >= m_nowTypeCount || withItemAtIndex >= m_nowTypeCount) {
        refuseWrite();
        return;
    }
    bool done = false;
    {
        DBHelper::Transaction transaction;
        DBSetting::updateWithItem(kChanged, QStringLiteral("1"));
        done = DBSettingsPage::exchangePageWithPageCode(a->code, b->code) && transaction.commit();
    }
    if (!done) {
        refuseWrite();
        return;
    }
    const QString nameA = thumbnailName(a->code);
    const QString nameB = thumbnailName(b->code);
    const bool hasA = BaseHelper::existsImageWithName(nameA);
    const bool hasB = BaseHelper::existsImageWithName(nameB);
    // Each picture goes with its page, also when the other page has none.
    if (hasA && hasB)
        BaseHelper::changeFileNameWithAName(nameA, nameB);
    else if (hasA)
        BaseHelper::reNameFileWithAName(nameA, nameB);
    else if (hasB)
        BaseHelper::reNameFileWithAName(nameB, nameA);
}

// ---- moving animations ----

namespace {

// A null cell, or one whose content is not a PageThumbnailItem, is passed over without effect.
void animateContent(QvGridViewCell* cell, const QColor& colour, qreal shadow, qreal seconds) {
    if (auto* content = qobject_cast<PageThumbnailItem*>(cell ? cell->contentView() : nullptr))
        content->animateLook(colour, shadow, seconds);
}

} // namespace

void PageSettingsView::didStartMovingCell(QvGridView*, QvGridViewCell* cell) {
    animateContent(cell, QColor(255, 165, 0), 0.7, kMovingSeconds);
}

// Takes the shadow back from the 0.7 set in didStartMovingCell to 0, over the same 0.3 seconds.
void PageSettingsView::didEndMovingCell(QvGridView*, QvGridViewCell* cell) {
    animateContent(cell, Qt::red, 0.0, kMovingSeconds);
}
