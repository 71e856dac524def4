/*
 * Fills a page with either one picture or one video, depending on whether the page's video file
 * exists. initalizeViewsWithInterfaceOrientation makes that choice and creates the view or player;
 * reSetFrameWithInterfaceOrientation must follow, as it sets the frame and loads the picture.
 * m_setMovie tells the layout which branch to take and is true while this page has a player.
 * refreshlLoopMov then steers a running player from outside by number.
 */
#include "menubook/PageClosures.h"

#include "menubook/PageDelegate.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "store/BaseHelper.h"
#include "store/DBSetting.h"

using platform::View;

PageClosures::PageClosures(QWidget* parent) : PageSuper(parent) {}

PageClosures::~PageClosures() {
    releaseMovie();
}

bool PageClosures::isCurrentPage() const {
    // A missing setting reads as an empty string, which matches just a page whose own code is
    // empty.
    return m_epage.code == DBSetting::find(QStringLiteral("当前选择页编号")).value_or(QString());
}

void PageClosures::initalizeViewsWithInterfaceOrientation(int) {
    setBackgroundColor(Qt::white);
    m_setMovie = false;
    const QString video = QStringLiteral("p%1.mp4").arg(m_epage.imageName);
    if (!BaseHelper::existsImageWithName(video)) {
        m_closuresImageView = new platform::ImageView(this);
        m_closuresImageView->setVisible(true);
        // The picture is not loaded yet, because its file and pixel size depend on the orientation
        // known at layout.
        return;
    }
    setBackgroundColor(Qt::black);
    // Only the page the guest looks at plays; the others stay black.
    if (!isCurrentPage())
        return;
    m_setMovie = true;
    // A rebuild while the player lives lets it run on instead of starting the video again.
    if (m_movie)
        return;
    m_movie = platform::MoviePlayer::create();
    m_movie->setFile(BaseHelper::pictureFolder() + '/' + video);
    m_movie->setControlsEmbedded(true);
    if (QWidget* view = m_movie->view()) {
        view->setParent(this);
        view->show();
    }
    connect(m_movie.get(), &platform::MoviePlayer::finished, this, &PageClosures::myMovieFinishedCallback);
    m_movie->play();
    if (m_pageDelegate)
        m_pageDelegate->stopMusicIfMoving();
}

void PageClosures::reSetFrameWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    const int orientation = rectOrientation(interfaceOrientation);
    const QRectF rect = BaseHelper::getPageModeRectWithPageMode(7, 1, orientation);
    if (m_setMovie) {
        if (m_movie && m_movie->view())
            View::setFrame(m_movie->view(), rect);
        return;
    }
    // Reached without a picture view on a video page that is not current or whose player is gone;
    // it stays black.
    if (!m_closuresImageView)
        return;
    View::setFrame(m_closuresImageView, rect);
    const QString tall = QStringLiteral("p%1.jpg").arg(m_epage.imageName);
    const QString wide = QStringLiteral("ph%1.jpg").arg(m_epage.imageName);
    // The picture drawn for the orientation is tried first, the other one is the fallback: for
    // image name 5, orientation 1 tries p5.jpg and then ph5.jpg.
    const QStringList names = orientation == 1 ? QStringList{tall, wide} : QStringList{wide, tall};
    // Cleared before the search, so that when neither file exists the page shows no picture and
    // reports no name.
    m_shownPictureName.clear();
    m_closuresImageView->setImage(QPixmap());
    const qreal ratio = devicePixelRatioF();
    // The rect is in points, the picture is loaded in device pixels: 100 points at ratio 2 ask for
    // 200 pixels. Setting the same ratio on the pixmap brings it back to 100 points on screen.
    const QSize pixels(qCeil(rect.width() * ratio), qCeil(rect.height() * ratio));
    for (const QString& name : names) {
        if (!BaseHelper::existsImageWithName(name))
            continue;
        QPixmap picture = QPixmap::fromImage(BaseHelper::loadImageWithName(name, pixels));
        picture.setDevicePixelRatio(ratio);
        m_closuresImageView->setImage(picture);
        m_shownPictureName = name;
        break;
    }
}

void PageClosures::refreshlLoopMov(int code) {
    if (!m_movie)
        return;
    // Codes 1 and 2 can drop the player for good: a later 4 then stops at the null test above, and
    // the video returns when the page is built again as the current one.
    switch (code) {
    case 1:
        if (!isCurrentPage())
            releaseMovie();
        break;
    case 2:
        releaseMovie();
        break;
    case 3:
        m_movie->pause();
        break;
    case 4:
        m_movie->play();
        break;
    default:
        break;
    }
}

void PageClosures::myMovieFinishedCallback() {
    if (!m_movie)
        return;
    platform::MoviePlayer::releaseFinished(std::move(m_movie), this);
    // Sends later layouts past the video branch, since there is no player left to place.
    m_setMovie = false;
}

void PageClosures::releaseMovie() {
    if (!m_movie)
        return;
    m_movie->disconnect(this);
    m_movie->stop();
    m_movie.reset();
    m_setMovie = false;
}
