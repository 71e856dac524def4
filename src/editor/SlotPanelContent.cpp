/*
 * Colours the view it is given and stacks a picture, a title and, on request, a button on it, each
 * created as a child of that view.
 */
#include "editor/SlotPanelContent.h"

#include "platform/Button.h"
#include "platform/Fonts.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"

using platform::View;

platform::Button* SlotPanelContent::dress(View* view, const QString& title, const QString& backgroundPicture,
                                          bool withBackButton) {
    view->setBackgroundColor(kPanelColour);
    auto* picture = new platform::ImageView(view);
    picture->setImageNamed(backgroundPicture);
    // The picture covers the view, so touches have to pass through it.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    View::setFrame(picture, QRectF(0, 0, kWidth, 640));
    auto* label = new platform::Label(title, view);
    label->setFont(platform::Fonts::named(QStringLiteral("Futura"), 27));
    label->setTextAlignment(Qt::AlignHCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    View::setFrame(label, QRectF(0, 0, kWidth, 50));
    if (!withBackButton)
        return nullptr;
    // Created last, so it lies above the picture and the title.
    auto* back = new platform::Button(view);
    View::setFrame(back, QRectF(0, 0, 70, 60));
    return back;
}
