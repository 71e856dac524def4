#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QStringList>
#include <functional>

namespace platform {
class Button;
class TableView;
} // namespace platform

// The picture-and-video list of the page editor's slot panel: the page
// pictures and videos 1 to 50 found in the picture folder ("p%d.mp4",
// "p%d.jpg", "ph%d.jpg"), one tall row each, a video marked by a badge.
class PagePictureList : public platform::View,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 200;
    static constexpr int kBadgeTag = 4242;

    PagePictureList(const QRectF& frame, QWidget* parent);

    std::function<void()> onBack;
    // The number of the chosen picture or video, as text.
    std::function<void(const QString&)> onChoose;

    // The numbers 1 to 50, as text, that have a page picture or video.
    static QStringList pageNumbers();

    platform::TableView* selectPageTableView() const { return m_selectPageTableView; }
    platform::Button* selectPageBackButton() const { return m_selectPageBackButton; }
    const QStringList& selectPageArray() const { return m_selectPageArray; }

    // TableViewDataSource
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::Button* m_selectPageBackButton = nullptr;
    platform::TableView* m_selectPageTableView = nullptr;
    QStringList m_selectPageArray;
};
