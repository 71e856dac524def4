/*
 * Declares a popover list that serves as both data source and delegate of its single table. Row
 * numbers are positions in m_qcfsarray, so the list and the table have to stay in step: a change
 * to one needs a reload of the other. Choosing a row ends in a call to the source, which is
 * optional.
 */
#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/EServingMode.h"

#include <QList>
#include <QSizeF>

class ServingModePOPOSource;

namespace platform {
class TableView;
} // namespace platform

// The serving modes in a popover list: a tap gives every line of the current
// bill, set-meal lines included, that mode. There is no entry for none.
class ServingModePOPOViewController : public platform::View,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit ServingModePOPOViewController(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral(" 全单 "); }
    static QSizeF contentSize() { return {245, 270}; }
    static constexpr qreal rowHeight = 44;

    ServingModePOPOSource* servingModePOPOSource() const { return m_servingModePOPOSource; }
    void setServingModePOPOSource(ServingModePOPOSource* source) { m_servingModePOPOSource = source; }

    const QList<EServingMode>& qcfsarray() const { return m_qcfsarray; }
    platform::TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView*, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override {
        return rowHeight;
    }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

private:
    // Not owned: the view never deletes it, so it must outlive the view or be set back to null.
    // While it is null a tap still applies the mode, but nobody is told.
    ServingModePOPOSource* m_servingModePOPOSource = nullptr;
    QList<EServingMode> m_qcfsarray;
    platform::TableView* m_tableView;
};
