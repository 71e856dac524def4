#pragma once

#include "editor/PageDishList.h"
#include "editor/PagePictureList.h"
#include "editor/QvCellView.h"
#include "editor/QvCellViewDelegate.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/SegmentedControl.h"
#include "platform/Switch.h"
#include "platform/View.h"
#include "store/ESettingsFees.h"
#include "store/ESettingsPage.h"

#include <QPointer>
#include <functional>
#include <optional>

class PageSettingsSource;

// The page editor panel of the layout editor: one page of the layout copy
// at page-canvas size as an editable page view, and the slot panel that
// slides in from the right for a tapped slot: the dish's properties, the
// list of unplaced dishes, or for a picture-or-video page the list of page
// pictures and videos. Every write of a slot goes to the layout copy in one
// transaction; a refused write changes nothing and says so.
//
// The layout editor frames the panel, gives it its top bar and closes it.
class PageEditorView : public platform::View, public QvCellViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kSlideSeconds = 0.5;
    static constexpr qreal kFlipSeconds = 0.5;
    static constexpr qreal kDimAlpha = 0.7;

    // addOrAlert 0: the page was just added; 1: an existing page is edited.
    PageEditorView(const ESettingsPage& page, int addOrAlert, int orientation, QWidget* parent);

    void setPageSettingsSource(PageSettingsSource* source) { m_pageSettingsSource = source; }
    // The fade of the layout editor, run after a dish was swiped off.
    std::function<void()> onFade;

    // Frames the panel, the page view and an open slot panel for the orientation.
    void reSetFrameWithInterfaceOrientation(int orientation);
    // A new page view replaces the old one.
    void reloadQvCellView();
    // The page view lays its pictures and marks out again.
    void refreshPage();

    // QvCellViewDelegate
    void touchPage(const QString& pageCode, const QString& sortno) override;
    void changePage(const QString& pageCode, const QString& asortno, const QString& osortno) override;
    void touchDelPage(const QString& pageCode, const QString& sortno) override;
    void downImageWithFeesName(const QString& feesCode, int mode) override;

    // Slot panel.
    void showPropertyView();
    void showSelectView();
    void showSelectPageImageView();
    void feesSetClick();
    void feesBackClick();
    void pageBackClick();
    void backSelectFees();
    void toggleControls(int index);
    void recommendChange(bool on);
    void chooseFees(const ESettingsFees& fees);
    void choosePageImage(const QString& number);

    // A segmented control's titles: centred in a room of the width, in the
    // system font of 16 points.
    static void changeSegmentFont(platform::SegmentedControl* control, qreal width);

    const ESettingsPage& alertPage() const { return m_alertPage; }
    int addOrAlert() const { return m_addOrAlert; }
    int interfaceOrientation() const { return m_orientation; }
    QvCellView* qvCellView() const { return m_qvCellView; }
    QString selectPageCode() const { return m_selectPageCode; }
    QString selectFeesSortno() const { return m_selectFeesSortno; }
    platform::View* backView() const { return m_backView; }
    platform::Button* backButton() const { return m_backButton; }
    platform::View* showView() const { return m_showView; }
    bool isSlotPanelOpen() const { return m_slotPanelOpen; }
    platform::View* propertyView() const { return m_propertyView; }
    platform::Label* feesSetLabel() const { return m_feesSetLabel; }
    platform::Button* feesSetButton() const { return m_feesSetButton; }
    platform::SegmentedControl* feesStatusSegmentedControl() const { return m_feesStatusSegmentedControl; }
    platform::Switch* recommendSwitch() const { return m_recommendSwitch; }
    PageDishList* selectView() const { return m_selectView; }
    PagePictureList* selectPageView() const { return m_selectPageView; }

private:
    QSizeF screen() const;
    std::optional<ESettingsFees> feesInSlot() const;
    // Runs the writes in one transaction, with the change flag for an
    // existing page; false (and the alert) when any of them was refused.
    bool write(const std::function<bool()>& writes);
    // Takes the current content out of the slot panel.
    void dropContent();
    void flip(const std::function<void()>& change);
    void layOutSlotPanel();

    PageSettingsSource* m_pageSettingsSource = nullptr;
    ESettingsPage m_alertPage;
    int m_addOrAlert = 0;
    int m_orientation = 1;
    QPointer<QvCellView> m_qvCellView;
    QString m_selectPageCode;
    QString m_selectFeesSortno;
    QPointer<platform::View> m_backView;
    QPointer<platform::Button> m_backButton;
    QPointer<platform::View> m_showView;
    bool m_slotPanelOpen = false;
    QPointer<platform::View> m_propertyView;
    QPointer<platform::Label> m_feesSetLabel;
    QPointer<platform::Button> m_feesSetButton;
    QPointer<platform::SegmentedControl> m_feesStatusSegmentedControl;
    QPointer<platform::Switch> m_recommendSwitch;
    QPointer<PageDishList> m_selectView;
    QPointer<PagePictureList> m_selectPageView;
};
