#pragma once

#include "menubook/FeesFullItemSource.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QPointer>

class FeesFullItemView;
class FullImageSource;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The full-screen dish viewer: one dish at a time over the whole screen, the
// guest swiping sideways through the dishes with pictures in menu-book order.
// Three dish pages are re-bound around the current dish after every swipe, so
// the viewer never holds more, however long the menu. A top bar carries
// 返回, 已点 (with the bill's line count), 分享, 视频 and, when a table is
// remembered, 呼叫, and shows the dish's category.
class FullImageView : public platform::View, public FeesFullItemSource, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit FullImageView(const QRectF& frame, QWidget* parent = nullptr);
    ~FullImageView() override;

    FullImageSource* fullImageSource() const { return m_fullImageSource; }
    void setFullImageSource(FullImageSource* source) { m_fullImageSource = source; }

    // Builds the top bar, the pager and the three pages, then lays out.
    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation);
    // Lays out and binds the pages around the current dish.
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation);
    // The bill badge and, on every page, the order button and amount.
    void resetShowChooseFeesSumNumber();
    // While a paired device drives the viewer: no paging, no top bar, no close by the picture.
    void lockFullImageView(bool lock);
    bool isLocked() const { return m_islock; }

    void selectFeesFromFeesFullItem() override;
    void clickfeesAddOrAlertFromFeesItem() override;
    void returnClick();
    void inquireChooseClick();
    void weiboClick();
    void movieButtonClick();
    void hujiaoFWYClick();
    void scrollViewWillBeginDragging(platform::ScrollView*) override;
    void scrollViewDidEndDecelerating(platform::ScrollView*) override;
    // Decodes the neighbours' pictures now, if they still wait.
    void decodeSidePictures();
    // The share sheet's answer.
    void actionSheet(int tag, int buttonIndex);
    static constexpr int shareSheet = 1;

    platform::ScrollView* scrollView() const { return m_scrollView; }
    qreal scrollViewContentOffsetX() const { return m_scrollViewContentOffsetX; }
    FeesFullItemView* feesItemLeft() const { return m_feesItemLeft; }
    FeesFullItemView* feesItemMiddle() const { return m_feesItemMiddle; }
    FeesFullItemView* feesItemRight() const { return m_feesItemRight; }
    platform::View* topView() const { return m_topView; }
    platform::Button* returnButton() const { return m_returnButton; }
    platform::Button* downLoadButton() const { return m_downLoadButton; }
    platform::Button* weiboButton() const { return m_weiboButton; }
    platform::Button* movieButton() const { return m_movieButton; }
    platform::Button* hujiaoFWYButton() const { return m_hujiaoFWYButton; }
    platform::ImageView* redCircleImageView1() const { return m_redCircleImageView1; }
    platform::Label* redCircleLabel1() const { return m_redCircleLabel1; }
    platform::Label* feesTypeName() const { return m_feesTypeName; }

private:
    platform::Button* makeBarButton(const QString& icon, const QString& caption);
    bool isPortrait() const { return m_interfaceOrientation == 1 || m_interfaceOrientation == 2; }
    static bool pagingAllowed();
    void scheduleSidePictures();

    int m_interfaceOrientation = 1;
    qreal m_scrollViewContentOffsetX = 0;
    FullImageSource* m_fullImageSource = nullptr;
    platform::ScrollView* m_scrollView = nullptr;
    FeesFullItemView* m_feesItemLeft = nullptr;
    FeesFullItemView* m_feesItemMiddle = nullptr;
    FeesFullItemView* m_feesItemRight = nullptr;
    platform::View* m_topView = nullptr;
    platform::ImageView* m_topimageview = nullptr;
    platform::Button* m_returnButton = nullptr;
    platform::Button* m_downLoadButton = nullptr;
    platform::Button* m_weiboButton = nullptr;
    platform::Button* m_movieButton = nullptr;
    platform::Button* m_hujiaoFWYButton = nullptr;
    platform::ImageView* m_redCircleImageView1 = nullptr;
    platform::Label* m_redCircleLabel1 = nullptr;
    platform::Label* m_feesTypeName = nullptr;
    bool m_islock = false;
    platform::Scheduler::Id m_sidePictures = 0; // the pending decode of the neighbours' pictures
};
