/*
 * Drives drag gestures through a new view and delegate for each case and compares the direction
 * codes the delegate received, in order, with those expected.
 */
#include "menubook/PanView.h"
#include "menubook/PanViewDelegate.h"
#include "support/InputDriver.h"

#include <QList>

namespace {
class RecordingPanDelegate : public PanViewDelegate {
public:
    void PanedDirection(int direction) override { directions.append(direction); }
    QList<int> directions;
};
} // namespace

// Whole gestures over the view: press at the centre, then moves one step apart.
TEST(PanView, ReportsEachSwipeOnceAtTheThirtyFivePointThreshold) {
    const struct {
        const char* name;
        // Offsets count from the start, not from the previous move: -20, -40, -90 passes 35 on the
        // second move, and the third adds no second report.
        QList<QPointF> path;
        // 0 is left, 1 right, 2 up and 3 down. A tie such as (-40, -40) counts as vertical, and an
        // empty list means no report.
        QList<int> expected;
    } cases[] = {
        {"left and a little down", {{-20, 5}, {-40, 10}, {-90, 12}}, {0}},
        {"right, first below then past 35", {{10, 0}, {30, 0}, {36, 0}}, {1}},
        {"exactly 35", {{10, 0}, {20, 0}, {35, 0}}, {}},
        {"down drifting right", {{2, 20}, {5, 50}}, {3}},
        {"down drifting left", {{-2, 20}, {-5, 50}}, {3}},
        {"equal up and left", {{-20, -20}, {-40, -40}}, {2}},
    };
    for (const auto& c : cases) {
        PanView view;
        view.resize(400, 400);
        RecordingPanDelegate delegate;
        view.setPanViewDelegate(&delegate);
        const QPointF start(200, 200);
        QList<QPointF> path{start};
        for (const QPointF& offset : c.path)
            path.append(start + offset);
        InputDriver(&view).drag(&view, path);
        EXPECT_EQ(delegate.directions, c.expected) << c.name;
    }
}
