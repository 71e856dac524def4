/*
 * Runs the main screen of the layout editor: a top bar, a category list, a page grid with a delete
 * mode, and two full-size panels for choosing a page style and reading the version notes.
 * initalizeViewsWithInterfaceOrientation() builds the fixed views and ends in
 * reSetFrameWithInterfaceOrientation(), which places them and is run again for a new orientation.
 * The selected category code is shared state: picking a category stores it and resets the grid,
 * and the style chooser counts dishes by it. Closing, downloading and other settings are passed to
 * the PageSettingsSource, mostly after a question whose answer arrives in alertView().
 */
#include "editor/PageSettingsView.h"

#include "editor/PageSettingsSource.h"
#include "editor/PageStylePreview.h"
#include "editor/QvGridScrollArea.h"
#include "editor/QvGridView.h"
#include "editor/QvGridViewCell.h"
#include "menubook/TwoListView.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsFees.h"
#include "store/DBType.h"

using platform::Button;
using platform::ImageView;
using platform::Label;
using platform::View;

namespace {

// The style number is not the position: the entry at position 5 has style 8. The labels are narrow
// literals decoded later with fromUtf8(), so their bytes must be UTF-8.
struct PageModeEntry {
    int style;
    const char* label;
};

// Chooser order: position j shows entry j.
const PageModeEntry kPageModes[] = {
    {0, "一图"}, {1, "两图"}, {2, "三图 上一下二"}, {3, "三图 上二下一"}, {4, "四图"},
    {8, "六图"}, {5, "九图"}, {6, "列表"},          {7, "静态页 广告页"},
};

// These two tags repeat in each chooser button, so they identify a child only when the search
// starts at its button. Button tags run from 1000 to 9007 and cannot collide with them.
constexpr int kPreviewTag = 222;
constexpr int kModeLabelTag = 333;

// Orientations 1 and 2 count as portrait; any other value is treated as landscape.
bool isPortrait(int orientation) {
    return orientation == 1 || orientation == 2;
}

Label* newCentredLabel(QWidget* parent, const QString& text, qreal size, const QColor& colour) {
    auto* label = new Label(text, parent);
    label->setFont(platform::Fonts::system(size));
    label->setTextColor(colour);
    label->setTextAlignment(Qt::AlignHCenter);
    // The label often lies on a button, and must let the press through to it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ImageView* newPicture(QWidget* parent, const QString& name, const QRectF& frame) {
    auto* picture = new ImageView(parent);
    picture->setImageNamed(name);
    View::setFrame(picture, frame);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

} // namespace

PageSettingsView::PageSettingsView(QWidget* parent) : PageSettingsView(QRectF(), parent) {}

PageSettingsView::PageSettingsView(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

// When a base class destroys the remaining child widgets, this class's members and overrides are
// already gone, so a grid still alive then would query a half-destroyed data source.
PageSettingsView::~PageSettingsView() {
    // The grid asks its data source while it goes; let it go first.
    delete m_qvGridView.data();
}

QSizeF PageSettingsView::screenSize(int orientation) {
    return isPortrait(orientation) ? QSizeF(768, 1004) : QSizeF(1024, 748);
}

// Lists the styles in the same order as kPageModes, with 8 between 4 and 5. A change to one order
// has to be made in the other too.
const QList<int>& PageSettingsView::pageModeArray() {
    static const QList<int> styles = {0, 1, 2, 3, 4, 8, 5, 6, 7};
    return styles;
}

// A picture style needs at least as many dishes with pictures as it shows: 4 for style 4, 6 for
// style 8, 9 for style 5. Style 6 only needs some dish, with or without a picture, and style 7
// needs none. With 5 pictures, styles 0 to 4 are open while 8 and 5 are not. An unknown style is
// refused.
bool PageSettingsView::isPageModeEnabled(int style, int withPictures, int all) {
    switch (style) {
    case 0:
        return withPictures > 0;
    case 1:
        return withPictures > 1;
    case 2:
    case 3:
        return withPictures >= 3;
    case 4:
        return withPictures > 3;
    case 8:
        return withPictures >= 6;
    case 5:
        return withPictures > 8;
    case 6:
        return all > 0;
    case 7:
        return true;
    default:
        return false;
    }
}

// ---- building ----

Button* PageSettingsView::newBarButton(QWidget* parent, const QString& picture, const QString& title) {
    auto* button = new Button(parent);
    newPicture(button, picture, QRectF(12, 0, 32, 32));
    Label* label = newCentredLabel(button, title, 15, Qt::white);
    View::setFrame(label, QRectF(0, 27, 56, 20));
    return button;
}

// Reads the panel's width once, so the panel needs its final frame beforehand. The returned close
// button is not connected: each panel attaches its own closing method.
Button* PageSettingsView::newPanelTopBar(QWidget* panel) {
    const qreal w = View::frame(panel).width();
    auto* bar = new View(QRectF(0, 0, w, 54), panel);
    newPicture(bar, QStringLiteral("pagesettingtopimage.png"), QRectF(0, -1, w, 55));
    Button* close = newBarButton(bar, QStringLiteral("pagesettingclose.png"), QStringLiteral("关闭"));
    View::setFrame(close, QRectF(w - 61, 3, 56, 54));
    return close;
}

void PageSettingsView::buildTopBar() {
    m_topView = new View(this);
    m_topimageview = newPicture(m_topView, QStringLiteral("pagesettingtopimage.png"), QRectF());
    m_returnButton = newBarButton(m_topView, QStringLiteral("chooseBack.png"), QStringLiteral("退出"));
    m_setButton = newBarButton(m_topView, QStringLiteral("pagesettingset.png"), QStringLiteral("系统"));
    m_downLoadButton =
        newBarButton(m_topView, QStringLiteral("pagesettingdownload.png"), QStringLiteral("下载"));
    m_wispButton = newBarButton(m_topView, QStringLiteral("wisp.png"), QStringLiteral("版本"));
    connect(m_returnButton, &Button::touchUpInside, this, &PageSettingsView::returnClick);
    connect(m_setButton, &Button::touchUpInside, this, &PageSettingsView::setButtonClick);
    connect(m_downLoadButton, &Button::touchUpInside, this, &PageSettingsView::downLoadClick);
    connect(m_wispButton, &Button::touchUpInside, this, &PageSettingsView::wispClick);
}

// Must run before the methods that touch the views, because the constructors create none of them.
// The frames are set at the end, when all the views that the layout step uses exist.
void PageSettingsView::initalizeViewsWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    setBackgroundColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    buildTopBar();

    // Holds the category list and the delete bar, so hiding this one view removes both while the
    // top bar, a child of the panel itself, stays.
    m_rootView = new View(this);
    m_delView = new View(m_rootView);
    m_delView->setBackgroundColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    m_delButton = new Button(m_delView);
    m_delokImageView = newPicture(m_delButton, QStringLiteral("pagesettingdel.png"), QRectF(0, 0, 130, 40));
    m_delokLabel = newCentredLabel(m_delButton, QStringLiteral("删除页"), 15, Qt::white);
    View::setFrame(m_delokLabel, QRectF(0, 0, 130, 40));
    connect(m_delButton, &Button::touchUpInside, this, &PageSettingsView::delClick);

    // Without a first type the selection falls back to code "0", so m_selectedType is set before
    // the layout step resets the grid.
    const auto first = DBType::findTypeWithIndex(1);
    m_selectedType = first ? first->code : QStringLiteral("0");

    m_twoListView = new TwoListView(m_rootView);
    m_twoListView->setOneListString(QStringLiteral("0"));
    m_twoListView->setTwoListString(QStringLiteral("0"));
    m_twoListView->setBackgroupColor(QColor::fromRgbF(0.92f, 0.92f, 0.92f));
    m_twoListView->setSelectedBackColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    m_twoListView->setTwoListSource(this);
    m_twoListView->initalizeViewsWithInterfaceOrientation(orientation);

    // A child of the panel rather than of m_rootView, so hiddenView() does not hide it. It ignores
    // the mouse, so it does not block what lies under it.
    m_helpDownLoadImageView = newPicture(this, QStringLiteral("helpDownLoad.png"), QRectF(150, 50, 150, 120));
    m_helpDewnLoadLabel = new Label(QStringLiteral("点击这里下载"), m_helpDownLoadImageView);
    m_helpDewnLoadLabel->setFont(platform::Fonts::boldSystem(19));
    // Our hint picture is dark.
    m_helpDewnLoadLabel->setTextColor(Qt::white);
    View::setFrame(m_helpDewnLoadLabel, QRectF(19, 2, 150, 120));
    m_helpDownLoadImageView->hide();

    reSetFrameWithInterfaceOrientation(orientation);
}

// ---- layout ----

void PageSettingsView::reSetFrameWithInterfaceOrientation(int orientation) {
    m_interfaceOrientation = orientation;
    const QSizeF screen = screenSize(orientation);
    const qreal w = screen.width();
    const qreal h = screen.height();
    View::setFrame(m_topView, QRectF(0, 0, w, 54));
    View::setFrame(m_topimageview, QRectF(0, -1, w, 55));
    View::setFrame(m_returnButton, QRectF(0, 0, 56, 54));
    View::setFrame(m_setButton, QRectF(80, 0, 56, 54));
    View::setFrame(m_downLoadButton, QRectF(160, 0, 56, 54));
    View::setFrame(m_wispButton, QRectF(w - 65, 3, 56, 54));
    View::setFrame(m_rootView, QRectF(0, 54, w, h - 54));
    const QRectF root = View::bounds(m_rootView);
    View::setFrame(m_delView, QRectF(180, root.height() - 60, root.width() - 180, 60));
    View::setFrame(m_delButton, QRectF((View::frame(m_delView).width() - 130) / 2, 10, 130, 40));
    View::setFrame(m_twoListView, QRectF(0, 5, 180, h - 59));
    m_twoListView->reSetFrameWithInterfaceOrientation(orientation);

    resetQvGridView();
    // The open chooser is reframed in place, which keeps its buttons and their enabled state; its
    // dish counts are not taken again.
    if (m_selectPageModeView) {
        View::setFrame(m_selectPageModeView, QRectF(QPointF(0, 0), screen));
        layOutChooser();
        m_selectPageModeView->raise();
    }
    // The notes panel is rebuilt instead of reframed, because its bar, title and text are sized
    // from the screen only while building. Coming after the chooser, it also ends up above it when
    // both are open.
    if (m_wispView)
        buildWispPanel();
    layOutFullView();
}

// Switches the picture and title together, and blocks the download button for as long as the
// delete button reads as done.
void PageSettingsView::setDeleteButtonShowsDone(bool done) {
    m_delokImageView->setImageNamed(done ? QStringLiteral("pagesettingok.png")
                                         : QStringLiteral("pagesettingdel.png"));
    m_delokLabel->setText(done ? QStringLiteral("完  成") : QStringLiteral("删除页"));
    m_downLoadButton->setEnabled(!done);
}

void PageSettingsView::showHelpDownLoad() {
    m_helpDownLoadImageView->setVisible(true);
    m_helpDownLoadImageView->raise();
}

void PageSettingsView::hiddenView() {
    m_rootView->hide();
}

void PageSettingsView::openPageEditor() {
    showFullView();
    fade();
}

// The change block is empty because callers alter the views first and then call this, as
// wispClick() and closeWispClick() do.
void PageSettingsView::fade() {
    platform::Animator::crossFade(
        this, kFadeSeconds, [] {}, {}, platform::Animator::Curve::EaseInOut);
}

// ---- category and delete mode ----

void PageSettingsView::selectNode() {
    // Stored before the reset, which has to work with the new category.
    m_selectedType = m_twoListView->twoListString();
    // A delete must take the page its cell shows: the grid follows the new
    // category and leaves delete mode.
    resetQvGridView();
}

// Looks the code up afresh, so a selection that matches no stored type, such as a fallback "0"
// without a record, gives false.
bool PageSettingsView::chosenTypeIsCategory() const {
    return DBType::findCode(m_selectedType).has_value();
}

// The first tap starts delete mode and the second ends it through resetQvGridView(), the same
// route a category change takes. Does nothing while there is no grid.
void PageSettingsView::delClick() {
    if (!m_qvGridView)
        return;
    if (!m_qvGridView->isEditing()) {
        m_qvGridView->setEditing(true);
        // The state is read back from the grid, so the button follows what the grid really did and
        // not what was asked of it.
        setDeleteButtonShowsDone(m_qvGridView->isEditing());
        return;
    }
    resetQvGridView();
}

bool PageSettingsView::isDeleting() const {
    return m_qvGridView && m_qvGridView->isEditing();
}

// ---- top bar ----

void PageSettingsView::returnClick() {
    if (DBSetting::findInt(QStringLiteral("页设置状态")) == 0 || BaseHelper::getShowMode()) {
        if (m_pageSettingsSource)
            m_pageSettingsSource->closeWithPageSettings(-1);
        return;
    }
    platform::Alert alert;
    alert.title = QStringLiteral("是否上传您的设置?");
    alert.buttons = {QStringLiteral("取消"), QStringLiteral("开始上传"), QStringLiteral("以后上传")};
    alert.tag = kUploadQuestionTag;
    // The question may outlive this view; the guarded pointer turns null then and the answer is
    // dropped.
    const QPointer<PageSettingsView> self(this);
    alert.answered = [self](int index) {
        if (self)
            self->alertView(kUploadQuestionTag, index);
    };
    platform::AlertPresenter::current().show(alert);
}

void PageSettingsView::setButtonClick() {
    if (m_pageSettingsSource)
        m_pageSettingsSource->otherSetWithPageSettings();
}

void PageSettingsView::downLoadClick() {
    if (BaseHelper::getShowMode()) {
        platform::AlertPresenter::showMessage(QStringLiteral("演示模式无法下载"), QString(),
                                              QStringLiteral("好"));
        return;
    }
    platform::Alert alert;
    alert.title = QStringLiteral("确定要下载数据吗?");
    // The table check comes first, so the dishes are counted only when the table exists. Without
    // any dishes the data-only choice is left out.
    if (BaseHelper::existsTable() && DBSettingsFees::count() > 0) {
        alert.buttons = {QStringLiteral("取消"), QStringLiteral("只下载数据"),
                         QStringLiteral("下载数据和图片")};
        alert.tag = kDownloadQuestionTag;
    } else {
        alert.buttons = {QStringLiteral("取消"), QStringLiteral("下载数据和图片")};
        alert.tag = kPicturesOnlyQuestionTag;
    }
    const QPointer<PageSettingsView> self(this);
    // The tag is copied into the callback, so the answer does not depend on the local alert
    // object.
    alert.answered = [self, tag = alert.tag](int index) {
        if (self)
            self->alertView(tag, index);
    };
    platform::AlertPresenter::current().show(alert);
}

// Button 0 is cancel in all three questions and falls through without effect.
void PageSettingsView::alertView(int tag, int buttonIndex) {
    switch (tag) {
    case kDownloadQuestionTag:
        if (buttonIndex == 1 || buttonIndex == 2) {
            hiddenView();
            // The button index doubles as the download mode here: 1 is data only, 2 is data and
            // pictures.
            if (m_pageSettingsSource)
                m_pageSettingsSource->downloadWithMode(buttonIndex);
        }
        return;
    case kPicturesOnlyQuestionTag:
        if (buttonIndex == 1) {
            hiddenView();
            // This question has a single download button, at index 1, so the index cannot serve as
            // the mode and 2 is passed outright.
            if (m_pageSettingsSource)
                m_pageSettingsSource->downloadWithMode(2);
        }
        return;
    case kUploadQuestionTag:
        if (!m_pageSettingsSource)
            return;
        // Uploading now closes with 2; uploading later closes with -1, which leaves the layout
        // copy without an upload.
        if (buttonIndex == 1)
            m_pageSettingsSource->closeWithPageSettings(2);
        else if (buttonIndex == 2)
            m_pageSettingsSource->closeWithPageSettings(-1);
        return;
    default:
        return;
    }
}

// ---- style chooser ----

void PageSettingsView::selectAddItemMode() {
    // Removes a chooser that is still open, so at most one exists. The buttons are created without
    // frames and placed by layOutChooser() at the end, the same code that serves a change of
    // orientation.
    delete m_selectPageModeView.data();
    auto* chooser = new View(QRectF(QPointF(0, 0), screenSize(m_interfaceOrientation)), this);
    chooser->setBackgroundColor(Qt::white);
    m_selectPageModeView = chooser;
    Button* close = newPanelTopBar(chooser);
    connect(close, &Button::touchUpInside, this, &PageSettingsView::closeAddClick);

    // Both counts are taken once per opening. The first decides the picture styles and the second
    // only the list style.
    const int withPictures = DBSettingsFees::findNOSetFeesWithTypeCode(m_selectedType, 1);
    const int all = DBSettingsFees::findNOSetFeesWithTypeCode(m_selectedType, 0);
    for (int j = 0; j < 9; ++j) {
        const PageModeEntry& entry = kPageModes[j];
        auto* button = new Button(chooser);
        // The tag packs position and style: position 5 with style 8 gives 5 * 1000 + 8 + 1000 =
        // 6008. layOutChooser() finds the button by the same formula, so the two must change
        // together.
        View::setTag(button, j * 1000 + entry.style + 1000);
        auto* preview = new ImageView(button);
        View::setTag(preview, kPreviewTag);
        preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        Label* label = newCentredLabel(button, QString::fromUtf8(entry.label), 20, Qt::black);
        View::setTag(label, kModeLabelTag);
        const bool enabled = isPageModeEnabled(entry.style, withPictures, all);
        button->setEnabled(enabled);
        View::setAlpha(button, enabled ? 1.0 : 0.3);
        const int tag = View::tag(button);
        connect(button, &Button::touchUpInside, this, [this, tag] { selectPageMode(tag); });
    }
    layOutChooser();
    chooser->show();
    chooser->raise();
}

// Arranges the nine buttons three to a row, with j % 3 as column and j / 3 as row. In portrait,
// position 5 lands in column 2 of row 1, at x 524 and y 384. Returns at once when no chooser is
// open.
void PageSettingsView::layOutChooser() {
    if (!m_selectPageModeView)
        return;
    const bool portrait = isPortrait(m_interfaceOrientation);
    for (int j = 0; j < 9; ++j) {
        const PageModeEntry& entry = kPageModes[j];
        QWidget* button = View::viewWithTag(m_selectPageModeView, j * 1000 + entry.style + 1000);
        if (!button)
            continue;
        auto* preview = qobject_cast<ImageView*>(View::viewWithTag(button, kPreviewTag));
        QWidget* label = View::viewWithTag(button, kModeLabelTag);
        if (portrait) {
            View::setFrame(button, QRectF(40 + 242 * (j % 3), 74 + 310 * (j / 3), 202, 290));
            View::setFrame(preview, QRectF(0, 0, 202, 260));
            View::setFrame(label, QRectF(0, 260, 202, 30));
        } else {
            View::setFrame(button, QRectF(40 + 328 * (j % 3), 74 + 224 * (j / 3), 288, 204));
            View::setFrame(preview, QRectF(0, 0, 288, 174));
            View::setFrame(label, QRectF(0, 174, 288, 30));
        }
        // Drawn from the pages' own slots, so the picture cannot tell another layout.
        preview->setImage(PageStylePreview::picture(entry.style, portrait, View::frame(preview).size()));
    }
}

void PageSettingsView::closeAddClick() {
    // Out of sight at once; it goes when its button's call is over.
    if (m_selectPageModeView) {
        m_selectPageModeView->hide();
        m_selectPageModeView->deleteLater();
    }
    // Cleared now, ahead of the deferred deletion, so a layout pass in between does not treat the
    // closing chooser as open.
    m_selectPageModeView = nullptr;
}

// ---- version notes ----

QString PageSettingsView::wispText() {
    const QStringList lines = {
        QStringLiteral("2014-02-18          v3.0.17"),
        QString(),
        QStringLiteral("1.增加加单功能。"),
        QStringLiteral("2.优化了目录点菜的查找功能。"),
        QStringLiteral("3.发送界面增加直接开台功能。"),
        QStringLiteral("4.发送界面客位支持编号和助记符查找功能。"),
        QString(),
        QStringLiteral("2014-03-07          v3.0.19"),
        QString(),
        QStringLiteral("1.做法支持助记符模糊查询功能。"),
        QString(),
        QStringLiteral("2014-07-09          v3.0.29"),
        QString(),
        QStringLiteral("1.优化了自动配置，删除品项，设置密码要包含空格，版本信息的字体颜色功能。"),
        QString(),
    };
    // Each entry ends in a line break, so an empty entry becomes a blank line between the blocks.
    QString text;
    for (const QString& line : lines)
        text += line + '\n';
    return text;
}

void PageSettingsView::wispClick() {
    buildWispPanel();
    fade();
}

// Serves both the opening tap and a change of orientation, and therefore deletes an earlier panel
// first. The fade is left to wispClick(), so a rebuild on rotation does not start one.
void PageSettingsView::buildWispPanel() {
    delete m_wispView.data();
    const QSizeF screen = screenSize(m_interfaceOrientation);
    const qreal w = screen.width();
    const qreal h = screen.height();
    auto* panel = new View(QRectF(QPointF(0, 0), screen), this);
    panel->setBackgroundColor(Qt::white);
    m_wispView = panel;
    Button* close = newPanelTopBar(panel);
    connect(close, &Button::touchUpInside, this, &PageSettingsView::closeWispClick);
    auto* title = new Label(QStringLiteral("版本修改说明"), panel);
    title->setFont(platform::Fonts::boldSystem(30));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignHCenter);
    View::setFrame(title, QRectF((w - 200) / 2, 3, 200, 48));
    auto* text = new platform::TextView(panel);
    text->setBackgroundColor(Qt::black);
    text->setTextColor(Qt::white);
    text->setFont(platform::Fonts::system(30));
    text->setReadOnly(true);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setText(wispText());
    View::setFrame(text, QRectF(20, 74, w - 40, h - 94));
    m_wispTextView = text;
    panel->show();
    panel->raise();
}

void PageSettingsView::closeWispClick() {
    if (m_wispView) {
        m_wispView->hide();
        // The deletion is deferred because the close button, a child of this panel, is still
        // delivering the signal that led here.
        m_wispView->deleteLater();
    }
    // With the pointer cleared, a later orientation change does not rebuild the closed panel. The
    // text view belongs to the panel, so its pointer is dropped along with it.
    m_wispView = nullptr;
    m_wispTextView = nullptr;
    fade();
}
