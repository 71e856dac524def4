#pragma once

#include "platform/View.h"

#include <QPointer>

class OtherSetDelegate;

namespace platform {
class Button;
class ImageView;
class Label;
class SegmentedControl;
class TextField;
} // namespace platform

// The other-settings page: the default table and its lock, the display mode
// of dish tiles, swiping in the full-picture view and the small categories.
// Each control writes its settings row at once; there is no save step.
class OtherSetView : public platform::View {
    Q_OBJECT
public:
    static constexpr int kMaxTableCharacters = 4;

    explicit OtherSetView(const QRectF& frame, QWidget* parent = nullptr);

    OtherSetDelegate* otherSetDelegate() const { return m_otherSetDelegate; }
    void setOtherSetDelegate(OtherSetDelegate* delegate) { m_otherSetDelegate = delegate; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    // The same layout for every orientation, for the page's current size.
    void reSetFrameWithInterfaceOrientation(int orientation);

    void memoryYesClick();
    void memoryNoClick();
    void actionSegmentedControl(platform::SegmentedControl* control);
    void canceledButton();
    // Whether the table field takes the edit: an insertion is refused once
    // the field holds more than three characters.
    static bool shouldChangeCharacters(const QString& before, int length, const QString& replacement);
    void textFieldDidEndEditing();
    // A segmented control's titles: centred in a room of the width, in the
    // system font of 24 points.
    static void ChangeSegmentFont(platform::SegmentedControl* control, qreal width);

    QWidget* ttooppview() const { return m_ttooppview; }
    platform::Button* closeFullButton() const { return m_closeFullButton; }
    QWidget* aview() const { return m_aview; }
    platform::ImageView* memoryImageView() const { return m_memoryImageView; }
    platform::TextField* memoryTextField() const { return m_memoryTextField; }
    platform::Button* memoryYesButton() const { return m_memoryYesButton; }
    platform::Button* memoryNoButton() const { return m_memoryNoButton; }
    platform::SegmentedControl* showFeesNamePriceSegmentedControl() const { return m_showFeesNamePrice; }
    platform::SegmentedControl* fuilImageClickActionSegmentedControl() const {
        return m_fuilImageClickAction;
    }
    platform::SegmentedControl* bigOrSmallTypeSegmentedControl() const { return m_bigOrSmallType; }
    // The lock picture's name as shown; empty for none.
    QString memoryImageName() const { return m_memoryImageName; }

private:
    platform::Label* newCaption(const QString& text, qreal y);
    platform::SegmentedControl* newSegments(const QString& a, const QString& b, qreal y, const QString& item);
    void showLock(const QString& value);
    void endTableEditing();
    void retitleSegments();

    OtherSetDelegate* m_otherSetDelegate = nullptr;
    platform::View* m_ttooppview = nullptr;
    platform::ImageView* m_ttooppimageview = nullptr;
    platform::Button* m_closeFullButton = nullptr;
    platform::ImageView* m_cImageView = nullptr;
    platform::Label* m_cLabel = nullptr;
    platform::View* m_aview = nullptr;
    platform::ImageView* m_memoryImageView = nullptr;
    QString m_memoryImageName;
    platform::TextField* m_memoryTextField = nullptr;
    platform::Button* m_memoryYesButton = nullptr;
    platform::Button* m_memoryNoButton = nullptr;
    platform::SegmentedControl* m_showFeesNamePrice = nullptr;
    platform::SegmentedControl* m_fuilImageClickAction = nullptr;
    platform::SegmentedControl* m_bigOrSmallType = nullptr;
};
