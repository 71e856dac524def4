/*
 * Puts the open-table form over this view and passes its outcome to the source. Both orientation
 * calls rebuild layer and form from the current bounds, so the view must have its new size before
 * they are made. Confirm hands over the values and leaves the form standing, while cancel takes it
 * down first and then tells the source.
 */
#include "tables/OpenDeskView.h"

#include "store/DBDesk.h"
#include "store/DBSetting.h"
#include "tables/DeskValueForm.h"
#include "tables/OpenDeskSource.h"

OpenDeskView::OpenDeskView(const QRectF& frame, QWidget* parent) : View(frame, parent) {}

void OpenDeskView::initalizeViewsWithInterfaceOrientation(int) {
    showOpenDeskView();
}

void OpenDeskView::reSetFrameWithInterfaceOrientation(int) {
    showOpenDeskView();
}

void OpenDeskView::showOpenDeskView() {
    const QString code = DBSetting::find(QStringLiteral("nowDeskCode")).value_or(QString());
    const std::optional<EDesk> desk = DBDesk::findCode(code);
    if (m_openDeskView) {
        // Gone at once; deleted once the event that led here is over.
        m_openDeskView->hide();
        m_openDeskView->deleteLater();
    }
    m_openDeskView = DeskValueForm::addDimLayer(this, DeskValueForm::catcherTag);
    // The form is a child of the layer, so deleting the layer deletes the form with it.
    m_form = new DeskValueForm(DeskValueForm::Kind::Open, 0, desk, code, m_openDeskView);
    setFrame(m_form, DeskValueForm::panelFrame(bounds(this).size(), DeskValueForm::panelHeight));
    connect(m_form, &DeskValueForm::buttonTapped, this, &OpenDeskView::selectOpenDeskClick);
    m_form->show();
}

void OpenDeskView::selectOpenDeskClick(int tag) {
    // The tag offset is 0 here, so the plain constant matches; any other tag counts as cancel.
    if (tag != DeskValueForm::confirmTag || !m_form) {
        backOpenDesk();
        return;
    }
    // The table of the send form itself: an empty table code must never go
    // out, and it equals the row's code whenever the row exists.
    const QString code = DBSetting::find(QStringLiteral("nowDeskCode")).value_or(QString());
    const QStringList values = m_form->values();
    if (m_openDeskSource)
        m_openDeskSource->returnOpenDeskWithOper(QStringLiteral("KT"), code, values.at(0), values.at(1),
                                                 values.at(2), QString());
}

// This can run inside a tap signal from a button on the layer, hence deleteLater() instead of an
// immediate delete. The pointers are cleared and the source is called last, so a source that shows
// the form again starts afresh.
void OpenDeskView::backOpenDesk() {
    if (m_form)
        m_form->resignFields();
    if (m_openDeskView) {
        m_openDeskView->hide();
        m_openDeskView->deleteLater();
    }
    m_openDeskView = nullptr;
    m_form = nullptr;
    if (m_openDeskSource)
        m_openDeskSource->closeWithOpenDesk();
}
