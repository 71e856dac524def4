/*
 * Plays the video of the currently chosen dish inside a backdrop button that covers the screen.
 * Building looks the dish up, creates button and player together and ends in the layout method,
 * which can also be called alone when the orientation changes. The player can go before the
 * button, at the end of the video, so the two pointers are tested separately.
 */
#include "menubook/MovieView.h"

#include "menubook/MovieViewDelegate.h"
#include "platform/Button.h"
#include "platform/MoviePlayer.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBSetting.h"

using platform::View;

MovieView::MovieView(QWidget* parent) : View(parent) {}

MovieView::~MovieView() {
    releaseMovie();
}

void MovieView::releaseMovie() {
    if (!m_movie)
        return;
    // Disconnecting first keeps a finished signal sent during stop from entering
    // myMovieFinishedCallback while the player is being torn down.
    m_movie->disconnect(this);
    m_movie->stop();
    m_movie.reset();
}

void MovieView::initalizeViewsWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    const QString code = DBSetting::find(QStringLiteral("当前选择菜品编号")).value_or(QString());
    QString path;
    if (const std::optional<EFees> dish = DBFees::findCode(code)) {
        const QString video = QStringLiteral("%1.mp4").arg(dish->code);
        if (BaseHelper::existsImageWithName(video))
            path = BaseHelper::pictureFolder() + '/' + video;
    }
    // Without a dish or its file nothing is built and the layout below finds nothing to place.
    // While a player exists, a second call keeps it and just lays out again.
    if (!m_movie && !path.isEmpty()) {
        m_cancelButton = new platform::Button(this);
        m_cancelButton->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.5)));
        connect(m_cancelButton, &platform::Button::touchUpInside, this, &MovieView::removeMovieView);
        m_cancelButton->show();
        m_movie = platform::MoviePlayer::create();
        m_movie->setFile(path);
        m_movie->setControlsEmbedded(true);
        // As a child of the button the video is placed in the button's coordinates and is hidden
        // along with it.
        if (QWidget* view = m_movie->view()) {
            view->setParent(m_cancelButton);
            view->show();
        }
        connect(m_movie.get(), &platform::MoviePlayer::finished, this, &MovieView::myMovieFinishedCallback);
        m_movie->play();
    }
    reSetFrameWithInterfaceOrientation(interfaceOrientation);
}

void MovieView::reSetFrameWithInterfaceOrientation(int interfaceOrientation) {
    m_interfaceOrientation = interfaceOrientation;
    // Values 1 and 2 are portrait, any other is landscape. The heights add up to the backdrop's:
    // 55 + 869 + 80 = 1004 and 55 + 613 + 80 = 748.
    const bool portrait = interfaceOrientation == 1 || interfaceOrientation == 2;
    if (m_cancelButton)
        View::setFrame(m_cancelButton, portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748));
    // 55 points of backdrop above the video and 80 below it.
    if (m_movie && m_movie->view())
        View::setFrame(m_movie->view(), portrait ? QRectF(0, 55, 768, 869) : QRectF(0, 55, 1024, 613));
}

void MovieView::removeMovieView() {
    releaseMovie();
    // Its own tap brought us here: it goes once the tap has returned.
    if (m_cancelButton) {
        m_cancelButton->hide();
        m_cancelButton->deleteLater();
        m_cancelButton = nullptr;
    }
    // Called last, when player and button are already given up, so no member is used after the
    // delegate returns.
    if (m_movieViewDelegate)
        m_movieViewDelegate->movieViewCancelButtonClickDelegate();
}

void MovieView::myMovieFinishedCallback() {
    // The backdrop stays until it is tapped.
    platform::MoviePlayer::releaseFinished(std::move(m_movie), this);
}
