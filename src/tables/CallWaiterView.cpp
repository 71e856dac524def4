/*
 * Shows a list of call texts in a centred box over a grey veil and reports the tapped text, or an
 * empty one on cancel, to its delegate. Construction only colours the veil;
 * initalizeViewsWithInterfaceOrientation then builds the box, and the table draws its rows from
 * this object through the data source and delegate calls. The view does not close itself.
 */
#include "tables/CallWaiterView.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "store/DBCallValue.h"
#include "tables/CallWaiterDelegate.h"

using platform::Button;

CallWaiterView::CallWaiterView(const QRectF& frame, QWidget* parent) : View(frame, parent) {
    // White at half level, mostly see-through: the screen stays in sight.
    setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5, 0.45));
}

void CallWaiterView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_callShowView = new View(QRectF(QPointF(), boxSize), this);
    m_callShowView->setCornerRadius(10);
    m_callShowView->setClipsToBounds(true);
    auto* picture = new platform::ImageView(m_callShowView);
    picture->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
    picture->setImageNamed(QStringLiteral("backFeesImage.png"));
    setFrame(picture, QRectF(QPointF(), boxSize));

    // Read before the table is reloaded below, because the row count and the cell texts come from
    // this list.
    m_callArray = DBCallValue::findAll();

    m_callTableView = new platform::TableView(m_callShowView);
    // From 45 down, a height of 455 reaches the bottom of the 500-high box; with rows of 45, ten
    // fit whole.
    setFrame(m_callTableView, QRectF(0, 45, 400, 455));
    m_callTableView->setBackgroundColor(Qt::white);
    m_callTableView->setDataSource(this);
    m_callTableView->setDelegate(this);
    m_callTableView->reloadData();

    auto* title = new platform::Label(QStringLiteral("呼叫"), m_callShowView);
    // The title strip ends at 50, so it overlaps the first 5 of the table and, being created
    // later, lies above it.
    setFrame(title, QRectF(0, 0, 400, 50));
    title->setTextAlignment(Qt::AlignHCenter);
    title->setTextColor(Qt::black);
    title->setFont(platform::Fonts::system(20));

    // Created after the title, whose strip covers the same corner, so that the button lies on top
    // and receives the taps.
    m_cancelButton = new Button(m_callShowView);
    setFrame(m_cancelButton, QRectF(5, 5, 66, 37));
    m_cancelButton->setBackgroundImage(QStringLiteral("button2.png"));
    m_cancelButton->setTitle(QStringLiteral("取消"));
    m_cancelButton->setTitleColor(Qt::white);
    connect(m_cancelButton, &Button::touchUpInside, this, &CallWaiterView::backClick);

    // Comes last because centring needs the box to exist.
    reSetFrameWithInterfaceOrientation(orientation);
}

void CallWaiterView::reSetFrameWithInterfaceOrientation(int orientation) {
    const bool portrait = platform::Device::isPortrait(orientation);
    // The view takes its new frame first, since the box is centred in the resulting bounds: around
    // (384, 502) in portrait and (512, 374) in landscape.
    setFrame(this, portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748));
    // Before the box is built, only the view's own frame changes.
    if (m_callShowView)
        setCenter(m_callShowView, bounds(this).center());
}

void CallWaiterView::backClick() {
    if (m_callWaiterDelegate)
        m_callWaiterDelegate->selectCallWaiter(QString());
}

int CallWaiterView::numberOfRowsInSection(platform::TableView*, int) {
    return int(m_callArray.size());
}

QWidget* CallWaiterView::cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // Each request builds a new cell, so no state carries over from another row.
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Gray);
    // value() gives an empty text for a row outside the list instead of failing.
    cell->textLabel()->setText(m_callArray.value(indexPath.row));
    return cell;
}

qreal CallWaiterView::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) {
    return rowHeight;
}

void CallWaiterView::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) {
    // Without a delegate the tap has no effect beyond the table itself.
    if (m_callWaiterDelegate)
        m_callWaiterDelegate->selectCallWaiter(m_callArray.value(indexPath.row));
}
