/*
 * Keeps one slot per screen, indexed by the enum value, and walks the filled slots in that order
 * for framing and relayout.
 */
#include "app/OpenScreens.h"

#include "platform/View.h"

void OpenScreens::set(Screen screen, QWidget* view, Relayout relayout) {
    // A view already in the slot is only let go, neither hidden nor deleted; call remove first to
    // close it.
    m_slots[index(screen)] = {view, std::move(relayout)};
}

void OpenScreens::remove(Screen screen) {
    QWidget* view = m_slots[index(screen)].view;
    forget(screen);
    if (!view)
        return;
    view->hide();
    view->deleteLater();
}

void OpenScreens::forget(Screen screen) {
    m_slots[index(screen)] = {};
}

QList<Screen> OpenScreens::openInOrder() const {
    QList<Screen> open;
    for (int i = 0; i < count; ++i) {
        if (m_slots[i].view)
            open.append(Screen(i));
    }
    return open;
}

void OpenScreens::setFrameOfAll(const QRectF& frame) {
    for (Screen screen : openInOrder())
        platform::View::setFrame(view(screen), frame);
}

void OpenScreens::reSetFrameOfAll(int orientation, const std::function<void(Screen)>& before) {
    for (Screen screen : openInOrder()) {
        // A layout may close another screen; skip what has gone meanwhile.
        if (!m_slots[index(screen)].view)
            continue;
        if (before)
            before(screen);
        // Copied, because the layout may empty or refill its own slot while it runs.
        const Relayout relayout = m_slots[index(screen)].relayout;
        if (relayout)
            relayout(orientation);
    }
}
