#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>

// The full-screen views of the root controller, in the order in which a
// rotation reaches them.
enum class Screen {
    flipperSlide,
    flipperType,
    flipperPage,
    chooseFeesView,
    pageSettingsView,
    loginview,
    operationView,
    floatingView,
    packageMainView,
    fullImageView,
    weiboViewcController,
    movieView,
    callWaiterView,
    otherSetView,
    customFeesView,
    lockView,
    deskStaticView,
    openDeskView,
};

// The screen fields of the root controller: at most one view per screen, each
// with the call that lays it out again for an orientation. A field reads
// empty once its view is removed or destroyed.
class OpenScreens {
public:
    using Relayout = std::function<void(int orientation)>;
    static constexpr int count = int(Screen::openDeskView) + 1;

    // Any view with reSetFrameWithInterfaceOrientation(int).
    template <typename T> void put(Screen screen, T* view) {
        QPointer<T> guarded(view);
        set(screen, view, [guarded](int orientation) {
            if (guarded)
                guarded->reSetFrameWithInterfaceOrientation(orientation);
        });
    }
    void set(Screen screen, QWidget* view, Relayout relayout);

    QWidget* view(Screen screen) const { return m_slots[index(screen)].view; }
    template <typename T> T* get(Screen screen) const { return qobject_cast<T*>(view(screen)); }
    bool isOpen(Screen screen) const { return view(screen) != nullptr; }

    // Takes the view off the screen and drops it. The field is empty at once;
    // the view itself goes when the event loop next turns, so a screen may
    // ask for its own removal from one of its buttons.
    void remove(Screen screen);
    // Empties the field without touching the view.
    void forget(Screen screen);

    // The open screens, in rotation order.
    QList<Screen> openInOrder() const;
    void setFrameOfAll(const QRectF& frame);
    // Every open screen lays itself out again; before runs just before each one.
    void reSetFrameOfAll(int orientation, const std::function<void(Screen)>& before = {});

private:
    static int index(Screen screen) { return int(screen); }
    struct Slot {
        QPointer<QWidget> view;
        Relayout relayout;
    };
    std::array<Slot, count> m_slots;
};
