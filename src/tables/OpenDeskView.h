#pragma once

#include "platform/View.h"

#include <QPointer>

class DeskValueForm;
class OpenDeskSource;

// The open-table form shown when an order goes to a table that is not open:
// the table of the send form ("nowDeskCode"), the guest count, the waiter
// and the salesman, handed over as "KT". It checks nothing itself; the
// server decides. Each layout builds it anew, so a rotation empties it.
class OpenDeskView : public platform::View {
    Q_OBJECT
public:
    explicit OpenDeskView(const QRectF& frame, QWidget* parent = nullptr);

    OpenDeskSource* openDeskSource() const { return m_openDeskSource; }
    void setOpenDeskSource(OpenDeskSource* source) { m_openDeskSource = source; }

    // Both build the whole form again for the form's bounds.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);
    void showOpenDeskView();
    // Confirm (5001) hands the values over; any other tag cancels.
    void selectOpenDeskClick(int tag);
    // The fields give up the keyboard, the form goes and the source hears it.
    void backOpenDesk();

    // The dimming layer that holds the panel; null once cancelled.
    platform::View* dimLayer() const { return m_openDeskView; }
    DeskValueForm* form() const { return m_form; }

private:
    OpenDeskSource* m_openDeskSource = nullptr;
    QPointer<platform::View> m_openDeskView;
    QPointer<DeskValueForm> m_form;
};
