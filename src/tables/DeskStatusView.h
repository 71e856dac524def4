#pragma once

#include "platform/Scheduler.h"
#include "platform/View.h"
#include "tables/DeskStatusItemDelegate.h"
#include "tables/DeskStatusModel.h"

#include <QDateTime>
#include <QList>

class DeskStatusItemView;
class DeskStatusSource;
namespace platform {
class Button;
class Label;
class ScrollView;
class SegmentedControl;
} // namespace platform

// The waiter's board of every table: coloured tiles in a scrolling grid,
// filtered by area (a bar of buttons), table type (a segmented bar, only
// when types exist) and status (a column of buttons, each with the number of
// tables of the chosen area and type in that status), a refresh button that
// shows the time since the last reload, and a close button.
//
// The operations on a chosen table and their results build on this class
// in files of their own.
class DeskStatusView : public platform::View, public DeskStatusItemDelegate {
    Q_OBJECT
public:
    // Tags of the board's own views.
    static constexpr int refreshButtonTag = 555;
    static constexpr int closeButtonTag = 777;
    static constexpr int elapsedLabelTag = 333;
    static constexpr int firstAreaTag = 5001;
    static constexpr int firstStatusTag = 1001;
    static constexpr int firstStatusNameTag = 3001;
    // Seconds between two readings of the elapsed time.
    static constexpr double tickSeconds = 5.0;

    // Starts the elapsed time and its tick.
    explicit DeskStatusView(const QRectF& frame, QWidget* parent = nullptr);
    ~DeskStatusView() override;

    DeskStatusSource* deskStatusSource() const { return m_deskStatusSource; }
    void setDeskStatusSource(DeskStatusSource* source) { m_deskStatusSource = source; }

    // Builds every view for the orientation, lays them out and builds the tiles.
    void initalizeViewsWithInterfaceOrientation(int orientation);
    // Lays the board out again for the orientation; the filters stay.
    void reSetFrameWithInterfaceOrientation(int orientation);
    // Fresh statuses are stored: new tiles, and the elapsed time starts again.
    void refreshDeskViewForNet();
    // Asks the source to reload the statuses.
    void refreshview();
    // The end of a table operation run for this board.
    void fullDataWithSender(const QString& sender, bool succes, const QString& message);

    // DeskStatusItemDelegate
    void clickFromDeskStatusItemWithIndex(int index) override;

    // 0 normal; 1 and 2 while a merge or a change waits for its second table.
    int selectDeskMode() const { return m_selectDeskMode; }
    void setSelectDeskMode(int mode) { m_selectDeskMode = mode; }
    // 1 while the bill view is open: the elapsed time is left alone.
    int refreshFlag() const { return m_refreshFlag; }
    void setRefreshFlag(int flag) { m_refreshFlag = flag; }
    QDateTime startDate() const { return m_startDate; }
    void setStartDate(const QDateTime& date) { m_startDate = date; }
    // The elapsed-time tick runs.
    bool isTicking() const;
    // Taken off the screen (closed, or removed for adding dishes): the tick
    // ends with it, whenever the view itself goes.
    void setVisible(bool visible) override;

    const DeskStatusModel& model() const { return m_model; }
    int interfaceOrientation() const { return m_model.orientation(); }
    platform::ScrollView* deskScrollView() const { return m_deskScrollView; }
    platform::ScrollView* areaScrollView() const { return m_areaScrollView; }
    platform::SegmentedControl* typeSegmented() const { return m_typeSegmented; }
    QWidget* typeView() const { return m_typeView; }
    QWidget* deskView() const { return m_deskView; }
    QWidget* statusView() const { return m_statusView; }
    // The tile of the table at this index, if built.
    DeskStatusItemView* tile(int index) const;

    // Every label inside the view is restyled as a segment title of width w.
    static void changeDeskTypeSegmentFont(QWidget* view, qreal width);

private:
    void buildOperView();
    void buildAreaView();
    void buildTypeView();
    void buildStatusView();
    void layoutAreaButtons();
    void styleAreaButton(platform::Button* button, bool chosen);
    void refreshDeskView();
    void stopTimer();

    void refreshClick();
    void closeClick();
    void loopTime();
    void areaClick(int index);
    void typeSegmentedControl();
    void statusClick(int index);

    DeskStatusSource* m_deskStatusSource = nullptr;
    DeskStatusModel m_model;
    QDateTime m_startDate;
    platform::Scheduler::Id m_aLoopTimer = 0;
    int m_refreshFlag = 0;
    int m_selectDeskMode = 0;

    platform::View* m_operView = nullptr;
    platform::Button* m_refreshButton = nullptr;
    platform::Button* m_closeButton = nullptr;
    platform::Label* m_timeLabel = nullptr;
    platform::View* m_areaView = nullptr;
    platform::ScrollView* m_areaScrollView = nullptr;
    QList<platform::Button*> m_areaButtons;
    platform::View* m_typeView = nullptr;
    platform::ScrollView* m_typeScrollView = nullptr;
    platform::SegmentedControl* m_typeSegmented = nullptr;
    platform::View* m_statusView = nullptr;
    QList<platform::Button*> m_statusButtons;
    QList<platform::Label*> m_statusLabels;
    platform::View* m_deskView = nullptr;
    platform::ScrollView* m_deskScrollView = nullptr;
    QList<DeskStatusItemView*> m_tiles;
};
