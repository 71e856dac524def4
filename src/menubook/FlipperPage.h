#pragma once

#include "menubook/FlipperScrollDelegate.h"
#include "menubook/LoopScrollSidebarDelegate.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "store/EType.h"

#include <QList>
#include <QPointer>
#include <array>

class FlipperPageDelegate;
class FlipperScrollView;
class LoopScrollSidebar;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The menu book: the page scroller framed by a tool bar (返回, 已点 with the
// bill badge, 目录, 刷新, 呼叫, music, 帮助), the page number and total, the
// sidebar of big categories, the small-category bar while small categories
// are on, and a help overlay. It keeps the current big category, category and
// page number of the settings rows in step with what the reader chooses and
// sends every request that leaves the book to its delegate.
class FlipperPage : public platform::View,
                    public LoopScrollSidebarDelegate,
                    public FlipperScrollDelegate,
                    public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    // Tags looked up on the screen.
    static constexpr int soundIconTag = 1111;
    static constexpr int soundCaptionTag = 2222;
    static constexpr int smallTypeButtonTag = 30000;
    static constexpr int smallTypeLabelTag = 20000;

    explicit FlipperPage(const QRectF& frame, QWidget* parent = nullptr);
    ~FlipperPage() override;

    FlipperPageDelegate* flipperPageDelegate() const { return m_flipperPageDelegate; }
    void setFlipperPageDelegate(FlipperPageDelegate* delegate) { m_flipperPageDelegate = delegate; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);
    // After a change of the bill or the data: pages, badge, mirroring.
    void refreshlViewWithFlipperPage();
    // The page video resumes (an overlay over the book closed).
    void gotoMov();
    // Kept for callers that expect them; neither is reached today.
    void refreshlView() {}
    void refreshLoopBarFlipperSupper();

    // FlipperScrollDelegate.
    void selectFeesWithFlipperScroll() override;
    void refreshlLoopScrollSidebar() override;
    void refreshSmallType() override;
    void gotoPageBWithFlipperScroll() override;
    void refreshlPageCodeWithFlipperScroll() override;
    void clickfeesAddOrAlertWithFlipperScroll() override;
    void closeMov(int code) override;
    void stopMusicIfMoving() override;

    // LoopScrollSidebarDelegate.
    void selectAValue() override;
    void setSmallTypeDelegateWithTypeCode(const QString& typeCode) override;

    // Keeps the current category of the small-category bar in view.
    void reSetSmallTypeFrameWithInterfaceOrientation(int orientation);

    // Font size and caption width of a small-category name of that many characters.
    struct NameStyle {
        qreal fontSize;
        qreal width;
    };
    static NameStyle smallTypeNameStyle(qsizetype length);
    // The help picture for a page style, orientation and whether a table is remembered.
    static QString helpPictureName(int pageMode, int orientation, bool tableRemembered);

    int interfaceOrientation() const { return m_interfaceOrientation; }
    LoopScrollSidebar* loopScrollSidebar() const { return m_loopScrollSidebar; }
    FlipperScrollView* flipperScrollView() const { return m_flipperScrollView; }
    platform::Button* backButton() const { return m_backButton; }
    platform::Button* chooseFeesInquireButton() const { return m_chooseFeesInquireButton; }
    platform::Button* feesInquireButton() const { return m_feesInquireButton; }
    platform::Button* guqingxianlingButton() const { return m_guqingxianlingButton; }
    // Null when the book was built without a remembered table.
    platform::Button* hujiaoFWYButton() const { return m_hujiaoFWYButton; }
    platform::Button* soundButton() const { return m_soundButton; }
    platform::Button* helpButton() const { return m_helpButton; }
    platform::Label* nowNumberLabel() const { return m_nowNumberLabel; }
    platform::Label* allNumberLabel() const { return m_allNumberLabel; }
    platform::ImageView* redCircleImageView() const { return m_redCircleImageView; }
    platform::Label* redCircleLabel() const { return m_redCircleLabel; }
    platform::Button* helpShowButton() const { return m_helpShowButton; }
    platform::ImageView* helpShowImageView() const { return m_helpShowImageView; }
    // The picture the help overlay shows.
    QString helpShowImageName() const { return m_helpShowImageName; }
    // helpLabel1, helpLabel5 ... helpLabel11 by their number; null for any other.
    platform::Label* helpLabel(int number) const;
    const QList<EType>& smallTypeArray() const { return m_smallTypeArray; }
    // Null while small categories are off.
    platform::ScrollView* smallTypeScroll() const { return m_smallTypeScroll; }
    qreal cellWidth() const { return m_cellWidth; }

private:
    void backclick();
    void chooseFeesInquireClick();
    void feesInquireClick();
    void guqingxianlingClick();
    void hujiaoFWYClick();
    void soundClick();
    void refreshSound();
    void helpClick();
    void helpShowClick();
    void reLoadHelpView();
    void refreshHeadFlipperSupper();
    void reloadSmallType();
    void smallTypeButtonClick(int tag);
    void stopMOV();

    platform::Button* makeToolButton(const QString& icon, const QString& caption);
    void layoutSmallType();
    void markSmallType(int index, bool highlighted);
    bool smallTypesOn() const;
    bool isPortrait() const;

    FlipperPageDelegate* m_flipperPageDelegate = nullptr;
    int m_interfaceOrientation = 1;
    bool m_laidOut = false;
    LoopScrollSidebar* m_loopScrollSidebar = nullptr;
    FlipperScrollView* m_flipperScrollView = nullptr;
    platform::Button* m_backButton = nullptr;
    platform::Button* m_chooseFeesInquireButton = nullptr;
    platform::Button* m_feesInquireButton = nullptr;
    platform::Button* m_guqingxianlingButton = nullptr;
    platform::Button* m_hujiaoFWYButton = nullptr;
    platform::Button* m_soundButton = nullptr;
    platform::Button* m_helpButton = nullptr;
    platform::Label* m_nowNumberLabel = nullptr;
    platform::Label* m_allNumberLabel = nullptr;
    platform::ImageView* m_redCircleImageView = nullptr;
    platform::Label* m_redCircleLabel = nullptr;
    platform::Button* m_helpShowButton = nullptr;
    platform::ImageView* m_helpShowImageView = nullptr;
    QString m_helpShowImageName;
    std::array<platform::Label*, 8> m_helpLabels{};
    QList<EType> m_smallTypeArray;
    QPointer<platform::ScrollView> m_smallTypeScroll;
    qreal m_cellWidth = 0;
};
