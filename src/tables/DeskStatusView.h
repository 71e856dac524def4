#pragma once

#include "platform/Button.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"
#include "platform/ToolBar.h"
#include "platform/View.h"
#include "tables/DeskStatusItemDelegate.h"
#include "tables/DeskStatusModel.h"
#include "tables/DeskValueForm.h"
#include "tables/InquireChooseFeesCellDelegate.h"

#include "store/EAllRemark.h"
#include "store/EInquireChooseFees.h"
#include "store/EType.h"
#include "store/EWhys.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <memory>

class DeskStatusItemView;
class DeskStatusSource;
namespace platform {
class Label;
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
class DeskStatusView : public platform::View,
                       public DeskStatusItemDelegate,
                       public InquireChooseFeesCellDelegate,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    // Tags of the board's own views.
    static constexpr int refreshButtonTag = 555;
    static constexpr int closeButtonTag = 777;
    static constexpr int elapsedLabelTag = 333;
    static constexpr int firstAreaTag = 5001;
    static constexpr int firstStatusTag = 1001;
    static constexpr int firstStatusNameTag = 3001;
    static constexpr int firstStatusSwatchTag = 3101;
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

    // ---- Operations on the chosen table (DeskStatusViewOperations.cpp) ----
    // Every operation acts on the table of the settings row
    // "当前选择的桌台编号", written by the tile tap that opened the menu.
    static constexpr int opeMenuTag = 83830;
    static constexpr int firstEntryTag = 7000;
    static constexpr int lastEntryTag = 7012;
    // Added to the open form's tags (DeskValueForm) for the other two forms.
    static constexpr int bookTagOffset = 10000;
    static constexpr int peloTagOffset = 50000;
    static constexpr int remarkCatcherTag = 62000;
    static constexpr int remarkPanelTag = 63000;
    static constexpr int remarkFieldTag = 64001;
    static constexpr int remarkConfirmTag = 65001;
    static constexpr int remarkCancelTag = 65002;
    static constexpr int remarkScrollerTag = 65002;
    static constexpr int firstRemarkChoiceTag = 100000;
    static constexpr int firstRemarkFillerTag = 1000;
    static constexpr int unitPromptTag = 20012;
    static constexpr int changePromptTag = 30012;
    static constexpr qreal remarkPanelHeight = 388;
    static constexpr qreal remarkRowHeight = 55.5;

    // The menu of the thirteen operations, over a dim layer that takes every touch.
    void selectOpeAlertView();
    void closeOpeListClick();
    // Runs the entry of that tag; the menu goes first.
    void opeListClick(int tag);
    // Each builds its form anew, with empty fields, in place of one still shown.
    void showOpenDeskView();
    void showBookDeskView();
    void showPeloDeskView();
    void showRemarkDeskView();
    // A form's confirm tag sends; any other tag cancels.
    void selectOpenDeskClick(int tag);
    void selectBookDeskClick(int tag);
    void selectPeloDeskClick(int tag);
    void selectRemarkDeskClick(int tag);
    // Close a form: its fields give up the keyboard and it goes. Called when
    // the operation's result arrives.
    void backOpenDesk();
    void backBookDesk();
    void backPeloDesk();
    void backRemarkDesk();
    // Only give up the keyboard; the form stays. Nothing calls them yet.
    void bbackOpenDesk();
    void bbackBookDesk();
    void bbackPeloDesk();
    void bbackRemarkDesk();
    // Toggles the remark of that choice button and redraws the choices.
    void selectRemark(int tag);
    void reloadRemark();
    // The second table is chosen: ask whether to merge or to change.
    void unitDeskClick();
    void changeDeskClick();
    // The answer to a confirmation sheet: only its destructive button sends.
    void actionSheetDidDismissWithButtonIndex(int sheetTag, int destructiveIndex, int buttonIndex);

    // The bill view's mode: the tag of the last rush, call-up, return,
    // query or add entry; 0 before any.
    int openmode() const { return m_openmode; }
    QWidget* opeAlertView() const { return m_opeAlertView; }
    QWidget* openDeskView() const { return m_openDeskView; }
    QWidget* bookDeskView() const { return m_bookDeskView; }
    QWidget* peloDeskView() const { return m_peloDeskView; }
    QWidget* remarkDeskView() const { return m_remarkDeskView; }
    QWidget* unitDeskView() const { return m_unitDeskView; }
    QWidget* changeDeskView() const { return m_changeDeskView; }
    DeskValueForm* openForm() const { return m_openForm; }
    DeskValueForm* bookForm() const { return m_bookForm; }
    DeskValueForm* peloForm() const { return m_peloForm; }
    QWidget* remarkPanel() const { return m_remarkPanel; }
    platform::TextField* remarkField() const { return m_remarkField; }
    platform::ScrollView* remarkScroller() const { return m_remarkScroller; }
    QString selectUnitDeskCode() const { return m_selectUnitDeskCode; }
    QString selectChangeDeskCode() const { return m_selectChangeDeskCode; }
    const QList<EAllRemark>& remarkArray() const { return m_remarkArray; }
    const QList<EAllRemark>& chooseRemarkArray() const { return m_chooseRemarkArray; }

    // ---- Operation results and the bill view (DeskStatusViewBill.cpp) ----
    static constexpr int rushMode = 7008;
    static constexpr int callUpMode = 7009;
    static constexpr int returnMode = 7010;
    static constexpr int queryMode = 7011;
    static constexpr int billTitleTag = 12321;
    static constexpr int selectAllTag = 9907;
    static constexpr int reasonFieldTag = 9902;
    static constexpr int reasonButtonTag = 9903;
    static constexpr int authorisationFieldTag = 9905;
    static constexpr int firstGroupButtonTag = 21000;
    static constexpr int reasonPanelTag = 82432;
    static constexpr int reasonCancelTag = 824322;
    static constexpr qreal billRowHeight = 45;

    // The lines of one category on the bill view, and whether all are picked.
    struct TypeGroup {
        EType type;
        int allPicked = 0;
        QList<std::shared_ptr<EInquireChooseFees>> lines;
    };

    // The end of a table operation run for this board: the server's message,
    // the form it came from closed, the board refreshed; a bill query opens
    // the bill view.
    void fullDataWithSender(const QString& sender, bool succes, const QString& message);
    // Builds the bill view's header controls for the open mode and lays them out.
    void resetTopView();
    // Lays the header controls out for the open mode and the orientation.
    void reloadBillItemView();
    // Closes the bill view; the elapsed time starts again.
    void backButtonClick();
    // The calendar difference of two times, as the elapsed time reads it.
    static DeskStatusModel::DateComponents getDateToDateDays(const QDateTime& from, const QDateTime& to);
    // The show mode's bill of the table asked about ("001" when none is):
    // header rows and eight lines whose money adds up to the total.
    static void writeSampleBill(const QString& deskCode);

    platform::View* billDeskView() const { return m_billDeskView; }
    platform::ToolBar* showToolbar() const { return m_showToolbar; }
    platform::TableView* showBillTableView() const { return m_showBillTableView; }
    const QList<TypeGroup>& billMutableArray() const { return m_billMutableArray; }
    // The table whose bill the view shows: rush, call-up and return go to it.
    QString billDeskCode() const { return m_billDeskCode; }

    // ---- Picking lines, the return reason and 确定 (DeskStatusViewPicking.cpp) ----
    void selectedIndexPath(const platform::IndexPath& indexPath) override;
    void addAmount(EInquireChooseFees& line) override;
    void subAmount(EInquireChooseFees& line) override;
    void headerClick(int tag);
    void cesllSelectClick();
    void setTypeSelected();
    void setAllSelected();
    // The return-reason picker over the board, and its 取消.
    void selectBackFeesWhy();
    void selectBackFeesWhyClick();
    // 确定: the picks are stored and the operation of the open mode sent.
    void bButtonClick();

    int cesllSelectFlag() const { return m_cesllSelectFlag; }
    QString backFeesWhyString() const { return m_backFeesWhyString; }
    platform::View* backFeesWhyView() const { return m_backFeesWhyView; }
    platform::TableView* backFeesWhyTableView() const { return m_backFeesWhyTableView; }

    // TableViewDataSource and TableViewDelegate, of the bill and of the reason list.
    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

private:
    void billQueryAnswer(bool succes, const QString& message);
    void openBillView();
    void layoutBillView();
    void groupBillLines();
    // Redraws the rows made so far and the pick buttons from the picks.
    void reloadBillRows();
    void showSelectAll(bool picked);
    void setPicked(EInquireChooseFees& line, bool picked);
    void refreshAfter(double seconds);
    void layoutReasonPicker();

    // The operations' views follow the board's new bounds; typed text stays.
    void layoutOperations();
    void showValueForm(int tagOffset);
    void selectValueFormClick(int tagOffset, int tag);
    void selectSecondDesk(int mode);
    void secondDeskChosen(const QString& code);
    void askSheet(int sheetTag, const QString& question, const QString& destructive);
    void sendOperation(const QString& oper, const QString& p1, const QString& p2 = {}, const QString& p3 = {},
                       const QString& p4 = {});
    QPointer<platform::View>& formView(int tagOffset);
    QPointer<DeskValueForm>& valueForm(int tagOffset);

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
    // The colour key: a swatch of the status colour beside each status name
    // (none for "all").
    QList<platform::View*> m_statusSwatches;
    platform::View* m_deskView = nullptr;
    platform::ScrollView* m_deskScrollView = nullptr;
    // The tiles on the board, in order, and every tile made for this grid:
    // those beyond the board's tiles are hidden.
    QList<DeskStatusItemView*> m_tiles;
    QList<DeskStatusItemView*> m_tilePool;

    int m_openmode = 0;
    QString m_selectUnitDeskCode;
    QString m_selectChangeDeskCode;
    QList<EAllRemark> m_remarkArray;
    QList<EAllRemark> m_chooseRemarkArray;
    QPointer<platform::View> m_opeAlertView;
    QPointer<platform::View> m_openDeskView;
    QPointer<platform::View> m_bookDeskView;
    QPointer<platform::View> m_peloDeskView;
    QPointer<platform::View> m_remarkDeskView;
    QPointer<platform::View> m_unitDeskView;
    QPointer<platform::View> m_changeDeskView;
    QPointer<DeskValueForm> m_openForm;
    QPointer<DeskValueForm> m_bookForm;
    QPointer<DeskValueForm> m_peloForm;
    QPointer<platform::View> m_remarkPanel;
    QPointer<platform::TextField> m_remarkField;
    QPointer<platform::ScrollView> m_remarkScroller;
    QList<QPointer<platform::Button>> m_remarkButtons;

    QPointer<platform::View> m_billDeskView;
    QPointer<platform::ToolBar> m_showToolbar;
    QPointer<platform::TableView> m_showBillTableView;
    QList<TypeGroup> m_billMutableArray;
    QString m_billDeskCode;
    int m_cesllSelectFlag = 0;
    QString m_backFeesWhyString;
    QPointer<platform::View> m_backFeesWhyView;
    QList<EWhys> m_backFeesWhyArray;
    QPointer<platform::TableView> m_backFeesWhyTableView;
};
