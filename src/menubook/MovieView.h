#pragma once

#include "platform/Button.h"
#include "platform/View.h"

#include <QPointer>
#include <memory>

class MovieViewDelegate;

namespace platform {
class MoviePlayer;
} // namespace platform

// The dish video over a half-transparent dark backdrop. The video plays at
// once with small controls inside its area; a tap on the backdrop closes the
// screen, also while it plays. At the end of the video the player goes and
// the backdrop stays until it is tapped.
class MovieView : public platform::View {
    Q_OBJECT
public:
    explicit MovieView(QWidget* parent = nullptr);
    ~MovieView() override;

    MovieViewDelegate* movieViewDelegate() const { return m_movieViewDelegate; }
    void setMovieViewDelegate(MovieViewDelegate* delegate) { m_movieViewDelegate = delegate; }

    // Builds and starts the player on the video of "当前选择菜品编号", then lays out.
    void initalizeViewsWithInterfaceOrientation(int interfaceOrientation);
    void reSetFrameWithInterfaceOrientation(int interfaceOrientation);
    // The backdrop's tap.
    void removeMovieView();
    // The player's end.
    void myMovieFinishedCallback();

    platform::MoviePlayer* movie() const { return m_movie.get(); }
    platform::Button* cancelButton() const { return m_cancelButton; }

private:
    void releaseMovie();

    int m_interfaceOrientation = 1;
    std::unique_ptr<platform::MoviePlayer> m_movie;
    QPointer<platform::Button> m_cancelButton;
    MovieViewDelegate* m_movieViewDelegate = nullptr;
};
