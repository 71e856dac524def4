#pragma once

#include "platform/View.h"
#include "store/ESettingsFees.h"
#include "store/ESettingsPage.h"

#include <QImage>
#include <QList>
#include <optional>

class QvCellViewDelegate;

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

    ESettingsPage m_eSettingsPage;
    int m_mode = 0;
    QvCellViewDelegate* m_qvCellViewDelegate = nullptr;
    QList<int> m_countArray;
    int m_orientMode = 1;
};
