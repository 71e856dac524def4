#pragma once

#include "menubook/FeesItemDelegate.h"
#include "platform/View.h"
#include "store/EFees.h"

#include <QPixmap>

namespace platform {
class ImageView;
class Label;
} // namespace platform

// One dish in one slot of a menu page: its picture, an information bar with
// name, price, unit and remaining stock, a recommendation badge and the order
// button with the ordered quantity. Texts, button state and badges are fixed
// when the tile is built; only the quantity follows the bill.
class FeesItemView : public platform::View {
    Q_OBJECT
public:
    explicit FeesItemView(QWidget* parent = nullptr);

    const EFees& entityFees() const { return m_entityFees; }
    void setEntityFees(const EFees& fees) { m_entityFees = fees; }
    FeesItemDelegate* feesItemDelegate() const { return m_feesItemDelegate; }
    void setFeesItemDelegate(FeesItemDelegate* delegate) { m_feesItemDelegate = delegate; }
    // Whether the portrait picture belongs to the portrait screen (true) or
    // to the landscape one (false).
    bool sameDirection() const { return m_sameDirection; }
    void setSameDirection(bool same) { m_sameDirection = same; }

    // Builds every part from the dish and the settings rows; the dish is set before.
    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation);
    // Lays the parts out for the tile's bounds; the page frames the tile first.
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation);
    // Renews the quantity badge from the current bill.
    void refreshlView();
    // Points the guest at the dish once.
    void mySelectValue();
    // The order button's tap and the picture's tap.
    void clickChooseItem();
    void clickChooseItem11();

    // The name shown for a dish under the settings row "语言模式".
    static QString displayName(const EFees& fees);
    // The price without trailing zeros; empty for a market price ("0" or none).
    static QString priceValue(const QString& price);

    platform::ImageView* rootImageView() const { return m_rootImageView; }
    platform::ImageView* recommendImageView() const { return m_recommendImageView; }
    QWidget* rootButton() const { return m_rootButton; }
    QWidget* backView() const { return m_backView; }
    platform::Label* nameLabel() const { return m_nameLabel; }
    platform::Label* priceLabel() const { return m_priceLabel; }
    platform::Label* unitLabel() const { return m_unitLabel; }
    QWidget* guqingxianliangImageView() const { return m_guqingxianliangImageView; }
    platform::Label* guqingxianliangredCircleLabel() const { return m_guqingxianliangredCircleLabel; }
    platform::Label* guqingxianliangredCircleLabelCount() const {
        return m_guqingxianliangredCircleLabelCount;
    }
    QWidget* clickAddDelButton() const { return m_clickAddDelButton; }
    platform::ImageView* clickAddDelImageView() const { return m_clickAddDelImageView; }
    platform::Label* clickAddDelLabel() const { return m_clickAddDelLabel; }
    platform::ImageView* redCircleImageView() const { return m_redCircleImageView; }
    platform::Label* redCircleLabel() const { return m_redCircleLabel; }
    // The picture file shown ("f1.jpg"), or "feesdefault.jpg".
    QString shownPictureName() const { return m_shownPictureName; }

private:
    bool soldOut() const;
    QPixmap loadPicture(const QStringList& names, QString* loadedName) const;

    EFees m_entityFees;
    FeesItemDelegate* m_feesItemDelegate = nullptr;
    bool m_sameDirection = true;
    int m_interfaceOrientation = 1;

    platform::ImageView* m_rootImageView = nullptr;
    platform::ImageView* m_recommendImageView = nullptr;
    platform::View* m_rootButton = nullptr;
    platform::View* m_backView = nullptr;
    platform::Label* m_nameLabel = nullptr;
    platform::Label* m_priceLabel = nullptr;
    platform::Label* m_unitLabel = nullptr;
    platform::View* m_guqingxianliangImageView = nullptr;
    platform::ImageView* m_guqingxianliangredCircleImageView = nullptr;
    platform::Label* m_guqingxianliangredCircleLabel = nullptr;
    platform::Label* m_guqingxianliangredCircleLabelCount = nullptr;
    platform::View* m_clickAddDelButton = nullptr;
    platform::ImageView* m_clickAddDelImageView = nullptr;
    platform::Label* m_clickAddDelLabel = nullptr;
    platform::ImageView* m_redCircleImageView = nullptr;
    platform::Label* m_redCircleLabel = nullptr;

    // Each picture is read once, the first time its orientation needs it.
    QPixmap m_rootImageV;
    QPixmap m_rootImageH;
    QString m_rootNameV;
    QString m_rootNameH;
    QString m_shownPictureName;
};
