#pragma once

#include "menubook/PageSuper.h"

#include <memory>

namespace platform {
class ImageView;
class MoviePlayer;
} // namespace platform

// A page without dishes: a full-page picture, or, where the page's video
// file exists, a video that plays once each time the page is built as the
// current page of the book.
class PageClosures : public PageSuper {
    Q_OBJECT
public:
    explicit PageClosures(QWidget* parent = nullptr);
    // No sound outlives its page.
    ~PageClosures() override;

    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation) override;
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation) override;
    void refreshlLoopMov(int code) override;
    void refreshlView() override {}
    void removeMovie() {}
    // The video ended (or could not play): the player goes, the page stays black.
    void myMovieFinishedCallback();

    // Null on a video page.
    platform::ImageView* closuresImageView() const { return m_closuresImageView; }
    bool setMovie() const { return m_setMovie; }
    // Present only while the current video page plays or pauses.
    platform::MoviePlayer* movie() const { return m_movie.get(); }
    // The picture file shown, empty when none.
    QString shownPictureName() const { return m_shownPictureName; }

private:
    bool isCurrentPage() const;
    void releaseMovie();

    platform::ImageView* m_closuresImageView = nullptr;
    bool m_setMovie = false;
    std::unique_ptr<platform::MoviePlayer> m_movie;
    QString m_shownPictureName;
};
