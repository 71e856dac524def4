#pragma once

#include "editor/QvGridViewActionDelegate.h"
#include "editor/QvGridViewDataSource.h"
#include "editor/QvGridViewSortingDelegate.h"
#include "editor/QvGridViewTransformationDelegate.h"
#include "menubook/TwoListSource.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "store/ESettingsPage.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <optional>

class PageEditorView;
class PageSettingsSource;
class QvGridView;
class TwoListView;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The menu-layout editor: a category tree, the pages of the chosen category
// as thumbnails on a sortable grid with a trailing cell that adds a page, a
// delete mode, and a top bar that leaves, opens the other settings, asks for
// a menu download and shows the version notes. It works on the layout copy
// only; page order, dishes and the page thumbnails "sp%d.jpg" always move
// together, and a refused write changes nothing.
class PageSettingsView : public platform::View,
                         public QvGridViewDataSource,
                         public QvGridViewSortingDelegate,
                         public QvGridViewTransformationDelegate,
                         public QvGridViewActionDelegate,
                         public TwoListSource {
    Q_OBJECT
public:
    // Alert tags.
    static constexpr int kDownloadQuestionTag = 77777;
    static constexpr int kPicturesOnlyQuestionTag = 88888;
    static constexpr int kUploadQuestionTag = 99999;
    static constexpr QSizeF kItemSize{172, 204.6};
    static constexpr qreal kFadeSeconds = 0.5;
    static constexpr qreal kMovingSeconds = 0.3;

    explicit PageSettingsView(QWidget* parent = nullptr);
    PageSettingsView(const QRectF& frame, QWidget* parent);
    ~PageSettingsView() override;

    PageSettingsSource* pageSettingsSource() const { return m_pageSettingsSource; }
    void setPageSettingsSource(PageSettingsSource* source) { m_pageSettingsSource = source; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);
    // The download hint, shown when there is no dish yet.
    void showHelpDownLoad();
    // Everything under the top bar goes out of sight.
    void hiddenView();
    // The page open in the page editor is laid out again (its pictures came).
    void refreshPage();

    // Top bar, delete bar and panels.
    void returnClick();
    void setButtonClick();
    void downLoadClick();
    void wispClick();
    void delClick();
    // A style button of the chooser, by its tag.
    void selectPageMode(int tag);
    void selectAddItemMode();
    void closeAddClick();
    void closeWispClick();
    void alertView(int tag, int buttonIndex);

    // The page grid is made anew for the chosen category, outside delete mode.
    void resetQvGridView();
    // The grid's frame size for n pages.
    static QSizeF gridSizeForPages(int n, bool portrait, const QSizeF& screen);
    // The full screen of an orientation: 768 × 1004 or 1024 × 748.
    static QSizeF screenSize(int orientation);
    // The page style numbers in chooser order, and whether the style may be
    // added with v unplaced dishes with pictures and a unplaced dishes in all.
    static const QList<int>& pageModeArray();
    static bool isPageModeEnabled(int style, int withPictures, int all);

    // The page editor's one place of creation; it opens on alertPage().
    void openPageEditor();
    // The page editor (PageSettingsViewPage.cpp): opened on alertPage();
    // closing writes the page thumbnail and keeps the page only when it is
    // complete. Closing with no page editor open does nothing.
    void showFullView();
    void closeFullClick();
    PageEditorView* fullView() const;
    platform::Button* fullCloseButton() const;

    // QvGridViewDataSource
    int numberOfItemsInQvGridView(QvGridView* gridView) override;
    QSizeF sizeForItemsInQvGridView(QvGridView* gridView) override;
    QvGridViewCell* cellForItemAtIndex(QvGridView* gridView, int index) override;
    QString showLabelForItemAtIndex(QvGridView* gridView, int index) override;
    QGraphicsWidget* showViewForItemAtIndex(QvGridView* gridView, int index) override;
    void deleteItemAtIndex(QvGridView* gridView, int index) override;
    bool answersDeleteItemAtIndex() const override { return true; }
    // QvGridViewSortingDelegate
    void moveItemAtIndex(QvGridView* gridView, int index, int toIndex) override;
    void exchangeItemAtIndex(QvGridView* gridView, int index, int withItemAtIndex) override;
    void didStartMovingCell(QvGridView* gridView, QvGridViewCell* cell) override;
    void didEndMovingCell(QvGridView* gridView, QvGridViewCell* cell) override;
    bool shouldAllowShakingBehaviorWhenMovingCell(QvGridView*, QvGridViewCell*, int) override { return true; }
    bool answersShouldAllowShakingBehavior() const override { return true; }
    // QvGridViewTransformationDelegate (the page grid keeps full size off)
    static constexpr QSizeF kFullSize{768, 1004};
    QSizeF sizeInFullSizeForCell(QvGridView* gridView, QvGridViewCell* cell, int atIndex) override;
    QGraphicsWidget* fullSizeViewForCell(QvGridView* gridView, QvGridViewCell* cell, int atIndex) override;
    void didStartTransformingCell(QvGridView* gridView, QvGridViewCell* cell) override;
    void didEnterFullSizeForCell(QvGridView* gridView, QvGridViewCell* cell) override;
    void didEndTransformingCell(QvGridView* gridView, QvGridViewCell* cell) override;
    // QvGridViewActionDelegate
    void didTapOnItemAtIndex(QvGridView* gridView, int index) override;
    // TwoListSource
    void selectNode() override;

    int interfaceOrientation() const { return m_interfaceOrientation; }
    QWidget* topView() const { return m_topView; }
    platform::Button* returnButton() const { return m_returnButton; }
    platform::Button* setButton() const { return m_setButton; }
    platform::Button* downLoadButton() const { return m_downLoadButton; }
    platform::Button* wispButton() const { return m_wispButton; }
    QWidget* rootView() const { return m_rootView; }
    TwoListView* twoListView() const { return m_twoListView; }
    QvGridView* qvGridView() const;
    QString selectedType() const { return m_selectedType; }
    int nowTypeCount() const { return m_nowTypeCount; }
    QWidget* delView() const { return m_delView; }
    platform::Button* delButton() const { return m_delButton; }
    platform::ImageView* delokImageView() const { return m_delokImageView; }
    platform::Label* delokLabel() const { return m_delokLabel; }
    bool isDeleting() const;
    QWidget* selectPageModeView() const { return m_selectPageModeView; }
    QWidget* wispView() const { return m_wispView; }
    platform::TextView* wispTextView() const { return m_wispTextView; }
    platform::ImageView* helpDownLoadImageView() const { return m_helpDownLoadImageView; }
    platform::Label* helpDewnLoadLabel() const { return m_helpDewnLoadLabel; }
    int addOrAlert() const { return m_addOrAlert; }
    const std::optional<ESettingsPage>& alertPage() const { return m_alertPage; }

    // The version notes, line by line.
    static QString wispText();

private:
    void buildTopBar();
    platform::Button* newBarButton(QWidget* parent, const QString& picture, const QString& title);
    // A panel's top bar with its close button; the close button is returned.
    platform::Button* newPanelTopBar(QWidget* panel);
    void layOutChooser();
    void buildWispPanel();
    void setDeleteButtonShowsDone(bool done);
    void fade();
    // The grid shows the database again once the current grid call is over.
    void refuseWrite();
    // The chosen category is one of the categories (a big category without
    // any gives "0", which is none).
    bool chosenTypeIsCategory() const;
    QImage thumbnailForPage(const QString& pageCode) const;
    void layOutFullView();
    std::optional<ESettingsPage> pageAtIndex(int index) const;

    PageSettingsSource* m_pageSettingsSource = nullptr;
    int m_interfaceOrientation = 1;
    QWidget* m_topView = nullptr;
    platform::ImageView* m_topimageview = nullptr;
    platform::Button* m_returnButton = nullptr;
    platform::Button* m_setButton = nullptr;
    platform::Button* m_downLoadButton = nullptr;
    platform::Button* m_wispButton = nullptr;
    platform::View* m_rootView = nullptr;
    TwoListView* m_twoListView = nullptr;
    QPointer<QvGridView> m_qvGridView;
    QString m_selectedType;
    int m_nowTypeCount = 0;
    platform::View* m_delView = nullptr;
    platform::Button* m_delButton = nullptr;
    platform::ImageView* m_delokImageView = nullptr;
    platform::Label* m_delokLabel = nullptr;
    QPointer<QWidget> m_selectPageModeView;
    QPointer<QWidget> m_wispView;
    QPointer<platform::TextView> m_wispTextView;
    platform::ImageView* m_helpDownLoadImageView = nullptr;
    platform::Label* m_helpDewnLoadLabel = nullptr;
    int m_addOrAlert = 0;
    std::optional<ESettingsPage> m_alertPage;
    bool m_rebuildQueued = false;
    QPointer<PageEditorView> m_fullView;
    QPointer<platform::Button> m_fullCloseButton;
};
