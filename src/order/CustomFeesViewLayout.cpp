// The view tree of the dish customisation screen: the panel with its tab
// strip, labels and buttons, the tab bar and the five panels behind it.
#include "order/CustomFeesView.h"

#include "order/DigitalKeyboard.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"

using platform::Button;
using platform::Fonts;
using platform::ImageView;
using platform::Label;
using platform::TableView;
using platform::TextView;
using platform::View;

namespace {
// Tab k of the strip carries tabTag + k and its delete spot deleteSpotTag + k, so the third line
// has 10002 and 20002. The spot sits inside its tab, and one tag search from the strip passes over
// both, so the two ranges must stay apart.
constexpr int tabTag = 10000;
constexpr int deleteSpotTag = 20000;
constexpr int tabBarTag = 2000;
// Tab bar button i and panel i share an index through this base and panelTag: a tap on button 2103
// gives 3, which leads to panel 2203. Changing one order without the other shows the wrong panel.
constexpr int tabBarButtonTag = 2100;
constexpr int panelTag = 2200;
constexpr qreal tabWidth = 115;
const QColor darkGrey = QColor::fromRgbF(0.15, 0.15, 0.15);

Label* label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& color,
             Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new Label(parent);
    View::setFrame(label, frame);
    // Plain text shows a dish name or unit exactly as stored; otherwise Qt could read angle
    // brackets in it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

Button* titledButton(QWidget* parent, const QRectF& frame, const QString& picture, const QString& title) {
    auto* button = new Button(parent);
    View::setFrame(button, frame);
    button->setBackgroundImage(picture);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(Fonts::named(QStringLiteral("Futura"), 20));
    return button;
}

// A white row with a rounded orange outline; the whole row is the button.
Button* rowButton(QWidget* parent, const QRectF& frame) {
    // The button fills the outline and is its child, so the clipping rounds the button's corners
    // too. Callers get the button alone; the outline belongs to `parent` and goes with it.
    auto* outline = new View(frame, parent);
    outline->setBackgroundColor(Qt::white);
    outline->setCornerRadius(7);
    outline->setBorder(2, QColor(255, 165, 0));
    outline->setClipsToBounds(true);
    auto* button = new Button(outline);
    View::setFrame(button, View::bounds(outline));
    return button;
}

TextView* textBox(QWidget* parent, const QRectF& frame, const QString& style, const QString& placeholder) {
    auto* box = new TextView(parent);
    View::setFrame(box, frame);
    // Starts from the box's own font so that the size changes and the family stays.
    QFont font = box->font();
    font.setPointSizeF(16);
    box->setFont(font);
    box->setStyleSheet(style);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setPlaceholder(placeholder);
    box->setTextColor(Qt::black);
    box->setReturnEndsEditing(true);
    return box;
}
} // namespace

// Builds the tree once, from back to front, since Qt draws later siblings over earlier ones. A
// second run would append five more panels to m_panels while its first five entries still named
// the old ones.
void CustomFeesView::buildViews() {
    m_showView = new View(this);
    // The size has to be set before placePanel, which in portrait moves the centre and keeps
    // whatever size the panel already has.
    View::setFrame(m_showView, QRectF(QPointF(), panelSize));
    m_showView->setBackgroundColor(Qt::white);
    m_showView->setCornerRadius(8);
    m_showView->setClipsToBounds(true);
    placePanel();

    auto* background = new ImageView(m_showView);
    View::setFrame(background, View::bounds(m_showView));
    background->setImageNamed(QStringLiteral("customTabback.png"));

    // No frame yet: reloadTopView places this button to the right of the strip, whose width
    // depends on the number of lines.
    m_addFeesButton = new Button(m_showView);
    connect(m_addFeesButton, &Button::touchUpInside, this, &CustomFeesView::addFeesButtonClick);

    m_topImageView = new ImageView(m_showView);
    View::setFrame(m_topImageView, QRectF(0, 0, panelSize.width(), 50));

    const QFont bold22 = Fonts::boldSystem(22);
    m_feesNameLabel = label(m_showView, QRectF(150, 65, 320, 40), bold22, Qt::black);
    m_feesNameLabel->setText(DBFees::displayName(m_efees));
    m_feesJineLabel =
        label(m_showView, QRectF(400, 65, 180, 40), Fonts::boldSystem(28), Qt::black, Qt::AlignRight);
    m_feesPriceLabel = label(m_showView, QRectF(150, 105, 180, 35), bold22, darkGrey);
    m_feesAmountLabel = label(m_showView, QRectF(270, 105, 150, 35), bold22, darkGrey);
    m_feesZhishuLabel = label(m_showView, QRectF(390, 105, 120, 35), bold22, darkGrey);
    m_feesAddPriceLabel = label(m_showView, QRectF(490, 105, 120, 35), bold22, darkGrey);

    m_feesSynopsisTextView = new TextView(m_showView);
    View::setFrame(m_feesSynopsisTextView, QRectF(140, 140, 460, 35));
    m_feesSynopsisTextView->setFont(Fonts::named(QStringLiteral("Helvetica"), 21));
    m_feesSynopsisTextView->setTextColor(QColor::fromRgbF(0.45, 0.45, 0.45));
    m_feesSynopsisTextView->setBackgroundColor(Qt::transparent);
    m_feesSynopsisTextView->setFrameStyle(QFrame::NoFrame);
    m_feesSynopsisTextView->setReadOnly(true);
    m_feesSynopsisTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_feesSynopsisTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_deleteAllButton = titledButton(m_showView, QRectF(438, 5, 75, 40), QStringLiteral("customfeesdel1.png"),
                                     QStringLiteral("删除"));
    connect(m_deleteAllButton, &Button::touchUpInside, this, &CustomFeesView::deleteAllFees);
    m_closeButton = titledButton(m_showView, QRectF(518, 5, 75, 40), QStringLiteral("customsave2.png"),
                                 QStringLiteral("保存"));
    connect(m_closeButton, &Button::touchUpInside, this, &CustomFeesView::closeClick);

    // The tab bar is built after the panels because they overlap: the bar covers y 200 to 240 and
    // the panels begin at 213. reloadTopView comes last, as it uses the strip picture and the add,
    // save and delete buttons without checking them for null.
    buildPicture();
    buildPanels();
    buildTabBar();
    reloadTopView();
}

// Looks for a picture named after the dish code, so code 1001 means fa1001.jpg. Either
// m_feesImageView or m_noPictureLabel gets built here, not both, so code using one of them must
// allow for its absence.
void CustomFeesView::buildPicture() {
    auto* frame = new View(QRectF(20, 70, 120, 120), m_showView);
    frame->setCornerRadius(5);
    frame->setBorder(1, Qt::white);
    frame->setClipsToBounds(true);
    const QString name = QStringLiteral("fa") + m_efees.code + QStringLiteral(".jpg");
    if (BaseHelper::existsImageWithName(name)) {
        m_feesImageView = new ImageView(frame);
        View::setFrame(m_feesImageView, View::bounds(frame));
        m_feesImageView->setImage(QPixmap::fromImage(BaseHelper::loadImageWithName(name, QSize(240, 240))));
        return;
    }
    auto* outline = new View(View::bounds(frame), frame);
    outline->setCornerRadius(7);
    outline->setBorder(2, Qt::black);
    outline->setClipsToBounds(true);
    m_noPictureLabel =
        label(outline, View::bounds(outline), Fonts::named(QStringLiteral("Arial Rounded MT Bold"), 20),
              Qt::black, Qt::AlignHCenter);
    m_noPictureLabel->setText(QStringLiteral("暂无图片"));
}

// Stacks five panels on the same frame and shows the one at m_buttonIndex. The place in m_panels
// is the tab's index, and all five must exist before the two fill methods below pick theirs by
// number.
void CustomFeesView::buildPanels() {
    for (int i = 0; i < 5; ++i) {
        auto* panel = new View(QRectF(34, 213, 534, 458), m_showView);
        View::setTag(panel, panelTag + i);
        panel->setVisible(i == m_buttonIndex);
        m_panels << panel;
    }
    buildAmountPanel(m_panels[0]);
    buildChoicePanels();
}

void CustomFeesView::buildAmountPanel(View* panel) {
    const QFont caption = Fonts::named(QStringLiteral("Helvetica"), 20);
    const QFont value = Fonts::boldSystem(25);
    m_changeFeesButton = rowButton(panel, QRectF(100, 110, 334, 40));
    connect(m_changeFeesButton, &Button::touchUpInside, this, &CustomFeesView::changefees);
    // The labels are siblings of the row's outline, not children of its button. Created after the
    // outline, they are drawn over it, and they stay 10 inside its ends: the row runs from 100 to
    // 434, the labels from 110 to 424.
    m_yidianfenshuLabel = label(panel, QRectF(110, 110, 100, 40), caption, Qt::black);
    m_yidianfenshuLabel->setText(QStringLiteral("数量"));
    m_yidianfenshushuziLabel = label(panel, QRectF(200, 110, 224, 40), value, Qt::black, Qt::AlignRight);

    m_changezhishuButton = rowButton(panel, QRectF(100, 200, 334, 40));
    connect(m_changezhishuButton, &Button::touchUpInside, this, &CustomFeesView::changezhishu);
    m_yidianzhishuLabel = label(panel, QRectF(110, 200, 100, 40), caption, Qt::black);
    m_yidianzhishuLabel->setText(QStringLiteral("只数"));
    m_yidianzhishushuziLabel = label(panel, QRectF(200, 200, 224, 40), value, Qt::black, Qt::AlignRight);

    // The row's labels let touches through to the row.
    for (QWidget* view :
         {m_yidianfenshuLabel, m_yidianfenshushuziLabel, m_yidianzhishuLabel, m_yidianzhishushuziLabel})
        View::setTouchable(view, false);

    const qreal n = m_priceunitArray.size();
    // With fewer than two units there is nothing to choose and no control is built. Each segment
    // is 100 wide and the whole is centred in the 534 wide panel: two units start at 167, three at
    // 117.
    if (n >= 2) {
        m_mySegmentedControl = new platform::SegmentedControl(m_priceunitArray, panel);
        View::setFrame(m_mySegmentedControl, QRectF((534 - n * 100) / 2, 300, n * 100, 40));
        // Selected before the signal is connected, so setting the starting unit cannot run
        // toggleControls while the tree is still being built.
        m_mySegmentedControl->setSelectedIndex(m_priceUnitIndex);
        connect(m_mySegmentedControl, &platform::SegmentedControl::valueChanged, this,
                &CustomFeesView::toggleControls);
    }
}

void CustomFeesView::buildChoicePanels() {
    // Makes one list with this view as both data source and delegate. All four lists are set up
    // this way, so the view's answers have to depend on which table is asking.
    const auto list = [this](View* panel, const QRectF& frame) {
        auto* table = new TableView(panel);
        View::setFrame(table, frame);
        table->setBackgroundColor(Qt::transparent);
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    };
    View* zuofa = m_panels[1];
    const qreal w = 534;
    // The two boxes share one line: this one runs from 22 to 341, the search box from 351 to 511,
    // which leaves a gap of 10. All four lists end at y 318, this panel's starting at 90 and the
    // others at 30.
    m_zuofaTextView = textBox(zuofa, QRectF(22, 45, w - 215, 40),
                              QStringLiteral("QPlainTextEdit { background: white; border: 2px solid orange;"
                                             " border-radius: 7px; }"),
                              QStringLiteral("自定义做法"));
    m_zuofaFindTextView =
        textBox(zuofa, QRectF(w + 22 - 45 - 160, 45, 160, 40),
                QStringLiteral("QPlainTextEdit { background: rgb(222, 223, 225);"
                               " border: 1px solid rgb(180, 180, 180); border-radius: 6px; }"),
                QStringLiteral("搜索"));
    m_zuofaleibieTableView = list(zuofa, QRectF(25, 90, w - 50, 458 - 230));
    m_qicaifangshiTableView = list(m_panels[2], QRectF(24, 30, 484, 458 - 170));
    m_kouweileibieTableView = list(m_panels[3], QRectF(25, 30, 484, 288));
    m_yaoqiuleibieTableView = list(m_panels[4], QRectF(25, 30, 484, 288));
}

void CustomFeesView::buildTabBar() {
    m_tabBarImageView = new ImageView(m_showView);
    View::setFrame(m_tabBarImageView, QRectF(50, 200, 500, 40));
    View::setTag(m_tabBarImageView, tabBarTag);
    // A picture view lets touches through unless told; this one holds the buttons.
    View::setTouchable(m_tabBarImageView, true);
    // The picture itself marks the selected tab and its names count from 1, so index 0 uses
    // customTab1.png. buttonClick must swap it on every change, as the buttons have no selected
    // look of their own here.
    m_tabBarImageView->setImageNamed(QStringLiteral("customTab%1.png").arg(m_buttonIndex + 1));
    // The order must match m_panels, because title, button and panel are tied together by position
    // alone.
    const QString titles[] = {QStringLiteral("数量"), QStringLiteral("做法"), QStringLiteral("上菜方式"),
                              QStringLiteral("口味"), QStringLiteral("要求")};
    for (int i = 0; i < 5; ++i) {
        auto* button = new Button(m_tabBarImageView);
        View::setFrame(button, QRectF(100 * i, 0, 100, 36));
        View::setTag(button, tabBarButtonTag + i);
        button->setTitle(titles[i]);
        button->setTitleColor(Qt::black);
        button->setTitleFont(Fonts::named(QStringLiteral("Futura"), 18));
        connect(button, &Button::touchUpInside, this, [this, button] { buttonClick(button); });
    }
}

// Rebuilds the whole strip from m_topArray, m_topIndex and m_isNewIndex, so a change to any of
// these shows up in the tabs after the next call. Before buildViews has made the panel it does
// nothing.
void CustomFeesView::reloadTopView() {
    if (!m_showView)
        return;
    const int n = int(m_topArray.size());
    // There are strip pictures for one to three lines only.
    if (n >= 1 && n <= 3)
        m_topImageView->setImageNamed(QStringLiteral("top%1%2.png").arg(n).arg(m_topIndex + 1));
    else
        m_topImageView->setImage(QPixmap());

    // Rebuilt from one of its own tabs: the old strip goes once the tap has returned.
    if (m_topView) {
        // Detaching the old strip at once takes its tags out of the panel's tree while it waits
        // for deletion. Destroying it here instead would free the tab whose signal is still being
        // delivered.
        m_topView->hide();
        m_topView->setParent(nullptr);
        m_topView->deleteLater();
    }
    // The strip grows by 115 a line and stops at three tabs: two lines give 230, five give 345,
    // none gives 0.
    const qreal width = qMin(n * tabWidth, 3 * tabWidth);
    m_topView = new platform::ScrollView(QRectF(0, 0, width, 50), m_showView);
    m_topView->setContentSize(QSizeF(width, 50));
    m_topView->setShowsHorizontalScrollIndicator(false);
    m_topView->setShowsVerticalScrollIndicator(false);
    for (int k = 0; k < n; ++k) {
        const EChooseFees& line = m_topArray[k];
        const bool selected = k == m_topIndex;
        auto* tab = new Button(m_topView->contentView());
        View::setFrame(tab, QRectF(tabWidth * k, 0, tabWidth, 50));
        tab->setTitleFont(Fonts::system(20));
        View::setTag(tab, tabTag + k);
        connect(tab, &Button::touchUpInside, this, [this, tab] { selectChoose(tab); });

        auto* text = new Label(tab);
        text->setTextFormat(Qt::PlainText);
        View::setFrame(text, QRectF(15, 3, 105, 50));
        // A selected line that is still new reads 未完成 in place of its unit and amount; the other
        // tabs show theirs whatever m_isNewIndex says.
        text->setText(selected && m_isNewIndex
                          ? QStringLiteral("未完成")
                          : line.unit + QStringLiteral("×") + BaseHelper::stringSubtractionZero(line.amount));
        text->setTextColor(selected ? Qt::black : Qt::white);
        View::setTouchable(text, false);

        // Lies over the right end of the tab, from 85 to 115, and above the label. A tap there
        // reaches delclickfees1, while the rest of the tab goes to selectChoose.
        auto* spot = new Button(tab);
        View::setFrame(spot, QRectF(85, 15, 30, 30));
        View::setTag(spot, deleteSpotTag + k);
        connect(spot, &Button::touchUpInside, this, [this, spot] { delclickfees1(spot); });
    }
    // Qt keeps a child added to an already visible parent hidden until it is shown, which is the
    // case on each rebuild after the first display.
    m_topView->show();
    // Follows the strip's end: one line puts it at 132, three or more at 362. It then ends at 402,
    // short of the delete button at 438.
    View::setFrame(m_addFeesButton, QRectF(width + 17, 10, 40, 40));
    // The new strip was created after these three buttons and would otherwise be stacked above
    // them.
    View::bringToFront(m_addFeesButton);
    View::bringToFront(m_closeButton);
    View::bringToFront(m_deleteAllButton);
}

// Null when the strip is not built or has no line k. Do not keep the pointer, since reloadTopView
// replaces the tabs.
Button* CustomFeesView::tabButton(int k) const {
    return m_topView ? qobject_cast<Button*>(View::viewWithTag(m_topView, tabTag + k)) : nullptr;
}

Button* CustomFeesView::tabDeleteSpot(int k) const {
    return m_topView ? qobject_cast<Button*>(View::viewWithTag(m_topView, deleteSpotTag + k)) : nullptr;
}

Label* CustomFeesView::tabLabel(int k) const {
    Button* tab = tabButton(k);
    // Only direct children are searched, so the tab's own text is found and nothing nested inside
    // the delete spot.
    return tab ? tab->findChild<Label*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

Button* CustomFeesView::tabBarButton(int i) const {
    return m_tabBarImageView
               ? qobject_cast<Button*>(View::viewWithTag(m_tabBarImageView, tabBarButtonTag + i))
               : nullptr;
}

View* CustomFeesView::panel(int i) const {
    // value() gives null for an index outside the list, where operator[] would be out of bounds.
    return m_panels.value(i);
}

// Saves first, switches second: an open search is stored, editing ends, and the three saves run
// whichever tab is being left. Only then does m_buttonIndex change, so the saves still see the old
// tab.
void CustomFeesView::buttonClick(QWidget* button) {
    if (zuofaFindIsOpen())
        saveZuofaFind();
    endEditing();
    saveKouwei();
    saveYaoqiu();
    saveZuofa();
    m_buttonIndex = View::tag(button) - tabBarButtonTag;
    m_tabBarImageView->setImageNamed(QStringLiteral("customTab%1.png").arg(m_buttonIndex + 1));
    for (View* panel : m_panels)
        panel->hide();
    if (QWidget* shown = View::viewWithTag(m_showView, panelTag + m_buttonIndex))
        shown->show();
}

void CustomFeesView::placePanel() {
    if (!m_showView)
        return;
    // Orientations 1 and 2 count as portrait; any other value gets the landscape place, centred
    // across with its top edge at 20.
    const bool portrait = m_interfaceOrientation == 1 || m_interfaceOrientation == 2;
    if (portrait)
        View::setCenter(m_showView, View::bounds(this).center());
    else
        View::setFrame(m_showView,
                       QRectF(QPointF((View::bounds(this).width() - panelSize.width()) / 2, 20), panelSize));
}

// Can be called before the views exist: the orientation is kept and placePanel uses it once
// buildViews runs. An open keypad is told separately, because it sets its own frame and does not
// follow the panel.
void CustomFeesView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    placePanel();
    if (m_digitalKeyboard)
        m_digitalKeyboard->reSetFrameWithInterfaceOrientation(orientation);
}
