#pragma once

#include "platform/View.h"
#include "store/ESettingsFees.h"
#include "store/ESettingsPage.h"

#include "platform/GestureRecognizer.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <optional>

class QvCellViewDelegate;

namespace platform {
class LongPressRecognizer;
class PanRecognizer;
class TapRecognizer;
} // namespace platform

// One page of the layout copy drawn at the size of the page canvas: a view
// per dish slot of the page's style with the dish picture, a list page as
// rows of names and prices, a static page as its picture or the name of its
// video. Mode 1 is the page under edit (with missing-picture and recommend
// marks on picture slots); any other mode draws the page thumbnail.
//
// Use: set the page and the mode, initalizeViewsWithInterfaceOrientation()
// once, set the frame, then reSetFrameWithInterfaceOrientation() whenever the
// slots must be laid out and their pictures loaded again.
class QvCellView : public platform::View {
    Q_OBJECT
public:
    // Tags of the subviews: slot n is slotTagBase + n.
    static constexpr int slotTagBase = 999;
    static constexpr int staticPictureTag = 1000;
    static constexpr int missingMarkTag = 55555;
    static constexpr int portraitMissingTag = 1111;
    static constexpr int landscapeMissingTag = 2222;
    static constexpr int recommendMarkTag = 66666;
    static constexpr int rowNameTag = 111;
    static constexpr int rowPriceTag = 222;
    static constexpr int rowRecommendTag = 333;
    static constexpr int listRows = 9;

    // A zero frame.
    explicit QvCellView(QWidget* parent = nullptr);
    QvCellView(const QRectF& frame, QWidget* parent);

    void setESettingsPage(const ESettingsPage& page) { m_eSettingsPage = page; }
    const ESettingsPage& eSettingsPage() const { return m_eSettingsPage; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setQvCellViewDelegate(QvCellViewDelegate* delegate) { m_qvCellViewDelegate = delegate; }
    QvCellViewDelegate* qvCellViewDelegate() const { return m_qvCellViewDelegate; }

    // Builds the slot views once, for interface orientation 1 to 4.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Lays the slot views out at the slot rectangles of the orientation and
    // loads their pictures.
    void reSetFrameWithInterfaceOrientation(int orientation);

    // Edit mode: the missing-picture mark (when a picture is missing) and the
    // recommend mark of a picture slot.
    void addDownLoadViewWithView(QWidget* view, const std::optional<ESettingsFees>& afees);
    // Edit mode: the missing-picture mark evaluated again; it goes when
    // nothing is missing any more, and is never created here.
    void refreshDownLoadViewWithView(QWidget* view, const std::optional<ESettingsFees>& afees);

    // Edit mode: the recognisers' targets. A tap chooses a slot (or asks for
    // a missing picture on the mark's button), a long press drags a slot's
    // dish onto another slot, a pan swipes a list row away to the left.
    void tapGestureUpdated(const QPointF& location);
    void sortingLongPressGestureUpdated(platform::GestureRecognizer::State state, const QPointF& location);
    void panGestureUpdated(platform::GestureRecognizer::State state);
    // Reports a swipe on the slot under the point.
    void tauchDelFeesWithPoint(const QPointF& point);

    platform::TapRecognizer* tapGesture() const { return m_tapGesture; }
    platform::LongPressRecognizer* sortingLongPressGesture() const { return m_sortingLongPressGesture; }
    platform::PanRecognizer* panGesture() const { return m_panGesture; }
    // The drag state: the last dragged slot view stays until the next drag.
    QWidget* shakeView() const { return m_shakeView; }
    QRectF shakeRect() const { return m_shakeRect; }
    QColor shakeColor() const { return m_shakeColor; }
    bool isAction() const { return m_isAction; }
    bool initialized() const { return m_initialized; }

    // The download button's area of slot n: the button of a mark centred in the slot.
    QRectF downloadButtonArea(int slot) const;
    // The first slot whose rectangle holds the point; 0 when none does.
    int slotAtPoint(const QPointF& point) const;

    static constexpr qreal kPressSeconds = 0.2;
    static constexpr qreal kExchangeSeconds = 0.5;
    static constexpr qreal kSwipeDistance = 35;

    // Slots drawn per page style number 0 to 8.
    const QList<int>& countArray() const { return m_countArray; }
    int orientMode() const { return m_orientMode; }
    // The page style number, or -1 outside 0..8.
    int pageStyle() const;

    // 0 nothing missing; 1 "%@.jpg", 2 "h%@.jpg", 3 both missing.
    static int missingPictureCode(const std::optional<ESettingsFees>& fees);
    // The name a list row shows under the settings row "语言模式".
    static QString rowName(const ESettingsFees& fees);

    // The whole page thumbnail: a thumbnail-mode cell built for portrait at
    // (0, 0, size) and rendered at scale 1.
    static QImage renderThumbnail(const ESettingsPage& page, const QSizeF& size);

private:
    std::optional<ESettingsFees> feesInSlot(int slot) const;
    void buildListRow(int row, const QRectF& frame);
    void buildStaticPage(const QRectF& frame);
    void layOutListRow(QWidget* row, int index, const QRectF& frame);
    void layOutPictureSlot(QWidget* slot, int index, const QRectF& frame);
    void showMissingLabels(QWidget* mark, int code);
    QRectF slotRect(int index) const;
    void addRecognizers(int style);
    // The pixels a picture view's picture is decoded at: its own size when
    // rendering a thumbnail, the file's size (an empty size) otherwise.
    QSize drawnPixels(const QWidget* view) const;

    ESettingsPage m_eSettingsPage;
    int m_mode = 0;
    QvCellViewDelegate* m_qvCellViewDelegate = nullptr;
    QList<int> m_countArray;
    int m_orientMode = 1;

    platform::TapRecognizer* m_tapGesture = nullptr;
    platform::LongPressRecognizer* m_sortingLongPressGesture = nullptr;
    platform::PanRecognizer* m_panGesture = nullptr;
    QPointer<QWidget> m_shakeView;
    QRectF m_shakeRect;
    QColor m_shakeColor;
    QPointF m_startTouchPoint;
    QPointF m_startCenterPoint;
    bool m_isAction = false;
    bool m_initialized = false;
    bool m_picturesAtViewSize = false;
};
