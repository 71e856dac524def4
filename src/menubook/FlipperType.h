#pragma once

#include "menubook/PanViewDelegate.h"
#include "menubook/TypeItemDelegate.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class FlipperTypeDelegate;
class PanView;
class TypeItemView;

namespace platform {
class Button;
class ImageView;
class Label;
class PageControl;
} // namespace platform

// A category home screen: the restaurant's logo and name, a row of function
// buttons (operations, pairing, the bill with its badge, the dish finder,
// refresh, waiter call, help) and a login button over a grid of category
// tiles, twelve to a tile page (3 × 4 upright, 4 × 3 on its side), paged by
// swipes and by a page control. A tile opens the menu book at its category.
class FlipperType : public platform::View, public TypeItemDelegate, public PanViewDelegate {
    Q_OBJECT
public:
    static constexpr int tilesPerPage = 12;
    static constexpr qreal pageSeconds = 0.5;
    static constexpr qreal headHeight = 60;

    explicit FlipperType(const QRectF& frame, QWidget* parent = nullptr);

    FlipperTypeDelegate* flipperTypeDelegate() const { return m_flipperTypeDelegate; }
    void setFlipperTypeDelegate(FlipperTypeDelegate* delegate) { m_flipperTypeDelegate = delegate; }
    // Whether a paired terminal is connected; the pairing button follows it.
    using PeerState = std::function<bool()>;
    void setPeerState(PeerState state) { m_peerState = std::move(state); }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);

    // Swipe paging; off at creation.
    bool isPan() const { return m_isPan; }
    void setIsPan(bool isPan) { m_isPan = isPan; }

    // The bill badge: the current bill's lines without set-meal items.
    void refreshHeadFlipperType();
    // The pairing button shows the connection as it is now.
    void reSetConState();
    // One step of the picture loop on the tile page shown.
    void changeTypeImageLoopInFlipperType();
    // The tiles' names again, for the language now chosen.
    void refreshLanguageString();
    // Shows tile page `page` (0-based), pushed in from the side it lies on.
    void showTilePage(int page);

    void selectTypeItem() override;
    void PanedDirection(int direction) override;

    // The number of tiles for a number of categories: the smallest multiple of 12 not below it.
    static int tileCountFor(int categories);

    int interfaceOrientation() const { return m_interfaceOrientation; }
    int currentTilePage() const { return m_page; }
    int tilePageCount() const { return m_tileCount / tilesPerPage; }
    int changeTypeIndex() const { return m_changeTypeIndex; }
    const QList<TypeItemView*>& typeItems() const { return m_items; }
    platform::Button* opeButton() const { return m_opeButton; }
    platform::Button* conButton() const { return m_conButton; }
    platform::Button* inquireButton() const { return m_inquireButton; }
    platform::Button* lookupButton() const { return m_lookupButton; }
    platform::Button* guqingxianlingButton() const { return m_guqingxianlingButton; }
    platform::Button* hujiaoFWYButton() const { return m_hujiaoFWYButton; }
    platform::Button* helpButton() const { return m_helpButton; }
    platform::Button* loginButton() const { return m_loginButton; }
    platform::ImageView* loginImageView() const { return m_loginImageView; }
    platform::ImageView* redCircleImageView() const { return m_redCircleImageView; }
    platform::Label* redCircleLabel() const { return m_redCircleLabel; }
    platform::ImageView* userLogImage() const { return m_userLogImage; }
    platform::Label* userNameLabel() const { return m_userNameLabel; }
    platform::Label* footerLabel() const { return m_footerLabel; }
    platform::View* typeBackView() const { return m_typeBackView; }
    PanView* typePanView() const { return m_typePanView; }
    platform::PageControl* typePageControl() const { return m_typePageControl; }
    platform::Button* helpShowButton() const { return m_helpShowButton; }
    platform::ImageView* helpShowImageView() const { return m_helpShowImageView; }
    // helpLabel1 … helpLabel8.
    platform::Label* helpLabel(int number) const;
    // The caption of a function button, by the button.
    static platform::Label* captionOf(platform::Button* button);

private:
    bool isPortrait() const { return m_interfaceOrientation == 1 || m_interfaceOrientation == 2; }
    QSizeF screenSize() const;
    platform::Button* makeFunctionButton(const QString& picture, const QString& caption);
    void layoutHead();
    void layoutTiles();
    void layoutHelp();

    void opeButtonClick();
    void conButtonClick();
    void inquireButtonClick();
    void lookupButtonClick();
    void guqingxianlingButtonClick();
    void hujiaoFWYButtonClick();
    void helpButtonClick();
    void helpShowButtonClick();
    void loginButtonClick();
    void logOutAnswered(int buttonIndex);

    FlipperTypeDelegate* m_flipperTypeDelegate = nullptr;
    PeerState m_peerState;
    bool m_isPan = false;
    int m_interfaceOrientation = 1;
    int m_categoryCount = 0;
    int m_tileCount = 0;
    int m_page = 0;
    int m_changeTypeIndex = 1;

    platform::Button* m_opeButton = nullptr;
    platform::Button* m_conButton = nullptr;
    platform::Button* m_inquireButton = nullptr;
    platform::Button* m_lookupButton = nullptr;
    platform::Button* m_guqingxianlingButton = nullptr;
    platform::Button* m_hujiaoFWYButton = nullptr;
    platform::Button* m_helpButton = nullptr;
    platform::Button* m_loginButton = nullptr;
    platform::ImageView* m_loginImageView = nullptr;
    platform::ImageView* m_redCircleImageView = nullptr;
    platform::Label* m_redCircleLabel = nullptr;
    platform::ImageView* m_userLogImage = nullptr;
    platform::Label* m_userNameLabel = nullptr;
    platform::Label* m_footerLabel = nullptr;
    platform::View* m_typeBackView = nullptr;
    PanView* m_typePanView = nullptr;
    platform::PageControl* m_typePageControl = nullptr;
    QList<TypeItemView*> m_items;
    platform::Button* m_helpShowButton = nullptr;
    platform::ImageView* m_helpShowImageView = nullptr;
    std::array<platform::Label*, 8> m_helpLabels{};
};
