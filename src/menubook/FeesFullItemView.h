#pragma once

#include "menubook/EnlargeImageDelegate.h"
#include "menubook/EnlargeImageView.h"
#include "platform/View.h"
#include "store/EFees.h"

#include <QPointer>
#include <optional>

class FeesFullItemSource;

namespace platform {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace platform

// One dish page of the full-screen viewer: the zoomable picture over the
// whole page, a bottom strip with name, price, unit, description and the
// remaining stock, the order button with the ordered amount and the
// recommendation badge. The page shows the dish at the current dish's
// position plus its index, and is bound anew at every layout.
class FeesFullItemView : public platform::View, public EnlargeImageDelegate {
    Q_OBJECT
public:
    explicit FeesFullItemView(QWidget* parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    const std::optional<EFees>& efees() const { return m_efees; }
    FeesFullItemSource* feesFullItemSource() const { return m_feesFullItemSource; }
    void setFeesFullItemSource(FeesFullItemSource* source) { m_feesFullItemSource = source; }

    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation);
    // Binds the page to its dish and lays it out for its frame. Without
    // `pictureNow` the dish's picture waits for decodePicture().
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation, bool pictureNow = true);
    // Decodes the picture bound without it; nothing when it is decoded already.
    void decodePicture();
    // The order button and the ordered amount, from the current bill.
    void resetShowChooseFeesSumNumber();
    // The order button shows unless a paired device drives or ordering is off.
    void resetShowRankings();
    // The order button's tap.
    void clickadddelclick1();
    void clickEnlargeImage() override;

    platform::ImageView* feesView() const { return m_feesView; }
    EnlargeImageView* enlargeImageView() const { return m_enlargeImageView; }
    // The "暂无图片" label, while the dish has no picture file.
    platform::Label* noPictureLabel() const;
    QWidget* backView() const { return m_backView; }
    platform::Label* nameLabel() const { return m_nameLabel; }
    platform::Label* priceLabel() const { return m_priceLabel; }
    platform::Label* unitLabel() const { return m_unitLabel; }
    platform::TextView* synopsisTextView() const { return m_synopsisTextView; }
    QWidget* guqingxianliangImageView() const { return m_guqingxianliangImageView; }
    platform::Label* guqingxianliangredCircleLabel() const { return m_guqingxianliangredCircleLabel; }
    platform::Label* guqingxianliangredCircleLabelCount() const {
        return m_guqingxianliangredCircleLabelCount;
    }
    platform::Button* clickAddDelButton() const { return m_clickAddDelButton; }
    platform::ImageView* clickAddDelImageView() const { return m_clickAddDelImageView; }
    platform::Label* clickAddDelLabel() const { return m_clickAddDelLabel; }
    platform::ImageView* redCircleImageView() const { return m_redCircleImageView; }
    platform::Label* redCircleLabel() const { return m_redCircleLabel; }
    platform::ImageView* recommendImageView() const { return m_recommendImageView; }

    static constexpr int noPictureTag = 22222;

private:
    bool isPortrait() const { return m_interfaceOrientation == 1 || m_interfaceOrientation == 2; }
    void bindTexts();
    void bindStock();
    void bindPicture(bool decodeNow);
    void layoutViews();

    int m_index = 0;
    std::optional<EFees> m_efees;
    FeesFullItemSource* m_feesFullItemSource = nullptr;
    int m_interfaceOrientation = 1;

    platform::ImageView* m_feesView = nullptr;
    QPointer<EnlargeImageView> m_enlargeImageView;
    platform::View* m_backView = nullptr;
    platform::Label* m_nameLabel = nullptr;
    platform::Label* m_priceLabel = nullptr;
    platform::Label* m_unitLabel = nullptr;
    platform::TextView* m_synopsisTextView = nullptr;
    platform::View* m_guqingxianliangImageView = nullptr;
    platform::ImageView* m_guqingxianliangredCircleImageView = nullptr;
    platform::Label* m_guqingxianliangredCircleLabel = nullptr;
    platform::Label* m_guqingxianliangredCircleLabelCount = nullptr;
    platform::Button* m_clickAddDelButton = nullptr;
    platform::ImageView* m_clickAddDelImageView = nullptr;
    platform::Label* m_clickAddDelLabel = nullptr;
    platform::ImageView* m_redCircleImageView = nullptr;
    platform::Label* m_redCircleLabel = nullptr;
    platform::ImageView* m_recommendImageView = nullptr;
};
