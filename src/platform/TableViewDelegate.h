#pragma once

#include "platform/IndexPath.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

class QWidget;

namespace platform {

class TableView;

// How a table lays its rows out and what it tells about taps on them.
class TableViewDelegate {
public:
    static constexpr qreal defaultRowHeight = 44;

    virtual ~TableViewDelegate() = default;
    virtual qreal heightForRowAtIndexPath(TableView*, const IndexPath&) { return defaultRowHeight; }
    // A section header: 0 high and no view unless a delegate gives them.
    virtual qreal heightForHeaderInSection(TableView*, int) { return 0; }
    // A new widget for the header; the table takes it over.
    virtual QWidget* viewForHeaderInSection(TableView*, int) { return nullptr; }
    virtual void didSelectRowAtIndexPath(TableView*, const IndexPath&) {}
    // The rows moved: by a drag, the wheel, the bars or a call. The offset may
    // lie past the content's end while a bouncing table is pulled.
    virtual void didScroll(TableView*, const QPointF& /*contentOffset*/, const QMarginsF& /*contentInset*/,
                           const QSizeF& /*contentSize*/) {}
};

} // namespace platform
