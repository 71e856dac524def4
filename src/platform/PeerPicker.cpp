/*
 * Covers the parent with a dimmed layer and centres a panel on it that offers terminals to choose
 * from. setPeers() and setStatus() change the content and then run layout(), which works out
 * positions from the row count, the status text and the spinner's state. An event filter keeps the
 * layer as large as its parent, and the layer's own resize event runs layout() again. Clicks leave
 * through the chosen and cancelled callbacks; connecting and closing are left to whoever set them.
 */
#include "platform/PeerPicker.h"

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/Spinner.h"

#include <QFontMetricsF>

#include <QResizeEvent>

namespace platform {

namespace {
constexpr qreal panelWidth = 420;
constexpr qreal rowHeight = 52;
// The head holds the title from 14 to 50 and the status line from 54 to 84; the list begins at 96.
constexpr qreal headHeight = 96;
constexpr qreal footHeight = 64;
// Rows shown at once; more scroll.
constexpr int visibleRows = 6;
} // namespace

PeerPicker::PeerPicker(QWidget* parent) : View(parent) {
    setBackgroundColor(QColor(0, 0, 0, 110));
    m_panel = new View(this);
    m_panel->setBackgroundColor(QColor(245, 245, 245));
    m_panel->setCornerRadius(10);
    m_title = new Label(QStringLiteral("互动"), m_panel);
    m_title->setTextAlignment(Qt::AlignHCenter);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_status = new Label(QStringLiteral("正在查找附近的设备..."), m_panel);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextAlignment(Qt::AlignHCenter);
    m_status->setTextColor(QColor(90, 90, 90));
    // The search runs as long as the picker is up: it turns from the start.
    m_spinner = new Spinner(Spinner::Style::Gray, m_panel);
    m_spinner->startAnimating();
    m_list = new ScrollView(m_panel);
    m_list->setShowsHorizontalScrollIndicator(false);
    m_list->setDirectionalLockEnabled(true);
    m_cancel = new Button(m_panel);
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleColor(QColor(0, 90, 200));
    // The callback is looked up at the click, so it may be set after construction or left empty.
    connect(m_cancel, &Button::touchUpInside, this, [this] {
        if (cancelled)
            cancelled();
    });
    if (parent) {
        View::setFrame(this, QRectF(QPointF(0, 0), parent->size()));
        // A child widget gets no event when its parent is resized, so the picker watches the
        // parent's events.
        parent->installEventFilter(this);
    }
    layout();
}

bool PeerPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        View::setFrame(this, QRectF(QPointF(0, 0), parentWidget()->size()));
    return View::eventFilter(watched, event);
}

void PeerPicker::setPeers(const QList<PeerInfo>& peers) {
    // The rows are rebuilt from nothing, so pointers taken earlier from rows() are invalid after
    // this call.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_peers = peers;
    for (const PeerInfo& peer : m_peers) {
        auto* row = new Button(m_list->contentView());
        // The name is the other terminal's own text: never markup.
        row->setTitle(peer.name.isEmpty() ? peer.address.toString() : peer.name);
        row->setTitleColor(QColor(20, 20, 20));
        row->setBackgroundColor(Qt::white);
        row->setTitleAlignment(Qt::AlignLeft);
        row->setTitleInsets(QMarginsF(18, 0, 18, 0));
        // The handler keeps its own copy, since a reference into m_peers would not outlive the
        // next setPeers().
        const PeerInfo chosenPeer = peer;
        connect(row, &Button::touchUpInside, this, [this, chosenPeer] {
            if (chosen)
                chosen(chosenPeer);
        });
        // A widget added to a parent that is already visible stays hidden until it is shown.
        row->show();
        m_rows.append(row);
    }
    layout();
}

void PeerPicker::setStatus(const QString& text, bool busy) {
    m_status->setText(text);
    if (busy)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    // Comes last because layout() measures the new text and asks whether the spinner is turning.
    layout();
}

QString PeerPicker::status() const {
    return m_status->text();
}

void PeerPicker::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layout();
}

void PeerPicker::layout() {
    // An empty list keeps the height of one row, 52; three rows take 156, and nine are held to
    // six, 312, for a panel 472 high.
    const qreal listHeight = rowHeight * qBound(1, int(m_rows.size()), visibleRows);
    const qreal height = headHeight + listHeight + footHeight;
    const QRectF area = View::bounds(this);
    View::setFrame(m_panel, QRectF(area.center().x() - panelWidth / 2, area.center().y() - height / 2,
                                   panelWidth, height));
    View::setFrame(m_title, QRectF(0, 14, panelWidth, 36));
    // The spinner and the status line make one group, centred under the title.
    const QRectF statusLine(16, 54, panelWidth - 32, 30);
    if (m_spinner->isAnimating()) {
        const qreal wheel = m_spinner->wheelSize();
        const qreal gap = 8;
        const qreal room = statusLine.width() - wheel - gap;
        const qreal text =
            qMin(room, QFontMetricsF(m_status->font()).horizontalAdvance(m_status->text()) + 2);
        // With a wheel of 20 and a text of 100, the group is 128 wide; half of the remaining 260
        // is 130, so it starts at 146.
        const qreal left = statusLine.left() + (statusLine.width() - (wheel + gap + text)) / 2;
        View::setFrame(m_spinner, QRectF(left, statusLine.center().y() - wheel / 2, wheel, wheel));
        View::setFrame(m_status, QRectF(left + wheel + gap, statusLine.top(), text, statusLine.height()));
    } else {
        View::setFrame(m_status, statusLine);
    }
    const qreal listWidth = panelWidth - 32;
    View::setFrame(m_list, QRectF(16, headHeight, listWidth, listHeight));
    // Nine rows make 468 of content in a view of 312, so the rest is reached by scrolling. Each
    // row is 4 shorter than its step, which leaves a gap.
    m_list->setContentSize(QSizeF(listWidth, rowHeight * m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i)
        View::setFrame(m_rows[i], QRectF(0, i * rowHeight, listWidth, rowHeight - 4));
    View::setFrame(m_cancel, QRectF(0, headHeight + listHeight + 8, panelWidth, footHeight - 16));
}

} // namespace platform
