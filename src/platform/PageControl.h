#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// A row of dots, one per page, the current page's dot in its own picture. A
// tap on the right of the current dot moves on by one page, on its left back
// by one, and tells pageChanged; a page set by the program tells nothing.
class PageControl : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal dotSpacing = 16;

    explicit PageControl(QWidget* parent = nullptr);

    void setNumberOfPages(int pages);
    int numberOfPages() const { return m_pages; }
    // 0-based; kept inside the pages.
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }
    void setHidesForSinglePage(bool hides);
    void setDotImages(const QPixmap& current, const QPixmap& other);
    void setDotImages(const QString& currentName, const QString& otherName);
    // A rounded band behind the dots, for light dots on a light ground; none by default.
    void setBackdropColor(const QColor& color);
    // Where the dot of a page is drawn, in the control's coordinates.
    QRectF dotRect(int page) const;

Q_SIGNALS:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateVisibility();
    QSizeF dotSize() const;

    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QPixmap m_currentDot;
    QPixmap m_otherDot;
    QColor m_backdrop = Qt::transparent;
};

} // namespace platform
