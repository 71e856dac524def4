// The page editor as the layout editor opens and closes it: the panel with
// its top bar and title, and on closing the page thumbnail, the completeness
// check and the page grid.
#include "editor/PageSettingsView.h"

#include "editor/PageEditorView.h"
#include "editor/QvCellView.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "store/BaseHelper.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/DBSettingsPage.h"
#include "store/ImageHelper.h"
#include "store/SettingsPageCleanup.h"

using platform::View;

namespace {
// Used for thumbnails in both orientations; thumbnailForPage assumes the same size when it cannot
// read a stored one.
constexpr QSizeF kPageCanvas(674, 910);
} // namespace

PageEditorView* PageSettingsView::fullView() const {
    return m_fullView.data();
}

platform::Button* PageSettingsView::fullCloseButton() const {
    return m_fullCloseButton.data();
}

// Does nothing without a chosen page. An editor that is already open is replaced: it is hidden at
// once but deleted later, so that a handler of its own still running can finish.
void PageSettingsView::showFullView() {
    if (!m_alertPage)
        return;
    if (m_fullView) {
        m_fullView->hide();
        m_fullView->deleteLater();
    }
    auto* panel = new PageEditorView(*m_alertPage, m_addOrAlert, m_interfaceOrientation, this);
    panel->setPageSettingsSource(m_pageSettingsSource);
    panel->onFade = [this] {
        fade();
    };
    // Has to be set before layOutFullView, which works on m_fullView and returns at once when it
    // is null.
    m_fullView = panel;
    layOutFullView();
    panel->show();
    panel->raise();
}

// Can be called repeatedly for the same panel. Deleting the close button's parent removes the
// whole old bar, title included; after a replacement in showFullView that is the bar of the former
// panel.
void PageSettingsView::layOutFullView() {
    if (!m_fullView)
        return;
    m_fullView->reSetFrameWithInterfaceOrientation(m_interfaceOrientation);
    // The top bar is made anew for the width.
    if (m_fullCloseButton)
        delete m_fullCloseButton->parentWidget();
    platform::Button* close = newPanelTopBar(m_fullView);
    connect(close, &platform::Button::touchUpInside, this, &PageSettingsView::closeFullClick);
    QWidget* bar = close->parentWidget();
    m_fullCloseButton = close;
    const qreal w = View::frame(m_fullView).width();
    auto* title = new platform::Label(QStringLiteral("第 %1 页").arg(m_fullView->alertPage().code), bar);
    title->setFont(platform::Fonts::boldSystem(30));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignHCenter);
    // Lets mouse events over the title pass through to the bar beneath it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    View::setFrame(title, QRectF((w - 200) / 2, 3, 200, 48));
    bar->show();
    // Under an open slot panel.
    if (m_fullView->backView())
        m_fullView->backView()->raise();
    m_fullView->raise();
}

// With no editor open there is nothing to lay out, and only the setting is written.
void PageSettingsView::refreshPage() {
    if (m_fullView)
        m_fullView->refreshPage();
    else
        DBSetting::updateWithItem(QStringLiteral("FTP下载内容模式"), QStringLiteral("0"));
}

void PageSettingsView::closeFullClick() {
    if (!m_fullView)
        return;
    PageEditorView* panel = m_fullView;
    const int addOrAlert = panel->addOrAlert();
    // The page is read again by its code rather than taken from the panel's copy, so the thumbnail
    // and the completeness check use what the database holds now. If the page is gone, the panel
    // just closes.
    const auto page = DBSettingsPage::findCode(panel->alertPage().code);
    if (page) {
        // The thumbnail always shows the portrait page canvas.
        const QString name = QStringLiteral("sp%1.jpg").arg(page->code);
        if (BaseHelper::acceptFileName(name, QStringLiteral("PageSettingsView closeFullClick"))) {
            const QImage drawn = QvCellView::renderThumbnail(*page, kPageCanvas);
            ImageHelper::writeJpeg(ImageHelper::imageFillSize(drawn, kPageCanvas),
                                   BaseHelper::pictureFolder() + '/' + name, 100);
        }
        // A complete page stays, and the layout is marked as changed here only if the page was
        // being added (0). An incomplete page is dropped, and then the mark is written for an
        // existing page (1), in the same transaction as the removal.
        if (SettingsPageCleanup::isFinished(*page)) {
            if (addOrAlert == 0)
                DBSetting::updateWithItem(QStringLiteral("页设置状态"), QStringLiteral("1"));
        } else {
            bool done = false;
            {
                DBHelper::Transaction transaction;
                // Taking an existing page out changes the layout as much as
                // a deletion in the grid does.
                if (addOrAlert == 1)
                    DBSetting::updateWithItem(QStringLiteral("页设置状态"), QStringLiteral("1"));
                done = SettingsPageCleanup::dropPage(*page) && transaction.commit();
            }
            // The panel closes even when the removal fails; the page then remains and the new grid
            // below still shows it.
            if (!done)
                platform::AlertPresenter::showMessage(QStringLiteral("提示"), QStringLiteral("保存失败"),
                                                      QStringLiteral("好"));
        }
    }
    // Both pointers are cleared before the grid is rebuilt, so fullView() already reports no open
    // editor. The panel is deleted later because its own close button may have started this call.
    m_fullView = nullptr;
    m_fullCloseButton = nullptr;
    panel->hide();
    panel->deleteLater();
    resetQvGridView();
    fade();
}
