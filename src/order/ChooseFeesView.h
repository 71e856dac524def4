#pragma once

#include "order/ChooseFeesHightDelegate.h"
#include "order/ChoosePackageHightDelegate.h"
#include "order/DigitalKeyboard.h"
#include "order/DigitalKeyboardDelegate.h"
#include "order/QuantityDelegate.h"
#include "order/QuantityView.h"
#include "order/SavePickBillPOPODelegate.h"
#include "order/SendBillPOPODelegate.h"
#include "order/ServingModePOPOSource.h"
#include "order/TempFeesPOPODelegate.h"
#include "platform/Popover.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"
#include "store/EChooseFees.h"
#include "store/EType.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>

class ChooseFeesSource;

namespace platform {
class Button;
class ImageView;
class Label;
class Spinner;
class TableView;
} // namespace platform

// The current bill: its lines by category, the dishes of no known category,
// the temporary dishes and a total row. A tap expands a line with its
// buttons; the top bar clears, loads, saves, sets one serving mode, adds a
// temporary dish, sends and calls a waiter. While the bill is locked (a send
// is under way or done) only clear, save, send and call are allowed.
class ChooseFeesView : public platform::View,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public ChooseFeesHightDelegate,
                       public ChoosePackageHightDelegate,
                       public SendBillPOPODelegate,
                       public SavePickBillPOPODelegate,
                       public ServingModePOPOSource,
                       public TempFeesPOPODelegate,
                       public DigitalKeyboardDelegate,
                       public QuantityDelegate {
    Q_OBJECT
public:
    explicit ChooseFeesView(const QRectF& frame, QWidget* parent = nullptr);
    // An open dialog belongs to the window, not to this screen: it goes with it.
    ~ChooseFeesView() override;

    ChooseFeesSource* chooseFeesSource() const { return m_chooseFeesSource; }
    void setChooseFeesSource(ChooseFeesSource* source) { m_chooseFeesSource = source; }

    void initalizeViewsWithInterfaceOrientation(int orientation);
    void reSetFrameWithInterfaceOrientation(int orientation);
    // The bill was changed elsewhere: the list shows it again.
    void refreshlView();
    void showTempView() { loadTemp(); }
    // The temporary-dish dialog, when open, is locked while a new temporary
    // dish is made on the server.
    void lockWithNet(bool locked);
    // The busy overlay.
    void lockView(bool locked);
    // Rebuilds the sections from the current bill.
    void reloadTableView();
    // The saved-bill badge on 加载.
    void refreshHeadCooseView();

    // Top bar.
    void backView();
    void clearGrid();
    void pickBillClick();
    void saveBillClick();
    void servModeClick();
    void tempFeesClick();
    void sendFeesClick();
    void hujiaoFWYClick();
    void loadTemp();

    // The send dialog's answer: the seven texts go on to the application.
    void returnSendBillPOPOWithDeskCode(const QString& deskCode, const QString& userCode,
                                        const QString& userPWD, const QString& manCount,
                                        const QString& billRemark, const QString& giftFlag,
                                        const QString& attorneyCode) override;
    // The other dialogs' answers.
    void returnTempFeesPOPO() override;
    void returnServingModePOPO() override;
    void returnSavePickBillPOPO() override;
    void returnNewTempFeesWithName(const QString& name, const QString& price, const QString& type,
                                   const QString& unit) override;

    // The expanded row's buttons, ordinary and set-meal alike.
    void deleteChooseFeesHight() override;
    void alertChooseFeesHight() override;
    void amountAddChooseFeesHight() override;
    void amountSubChooseFeesHight() override;
    void servingModeChooseFeesHight() override;
    void quantityChooseFeesHight() override;
    void handselChooseFeesHight() override;
    void changeChooseFeesHight() override;
    // The price keypad closed; its digitalString holds the new price or "".
    void digitalKeyboardClose() override;
    // The piece-count editor's count for the selected line.
    void returnQuantity(const QString& quantity) override;

    // The list.
    int numberOfSectionsInTableView(platform::TableView*) override;
    int numberOfRowsInSection(platform::TableView*, int section) override;
    QString titleForHeaderInSection(platform::TableView*, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    // The answer to one of the screen's action sheets, by tag.
    void actionSheet(int tag, int buttonIndex);
    static constexpr int clearLockedQuestion = 111;
    static constexpr int clearQuestion = 333;
    static constexpr int deleteLineQuestion = 222;

    // The lock alert of every refused action.
    static void showLockAlert();

    int interfaceOrientation() const { return m_interfaceOrientation; }
    const QStringList& typeNames() const { return m_typeNameMutableArray; }
    const QList<QList<EChooseFees>>& sections() const { return m_feesMutableArray; }
    bool isAlert() const { return m_isAlert; }
    int selectrow() const { return m_selectrow; }
    int selectsection() const { return m_selectsection; }
    platform::TableView* chooseTableView() const { return m_chooseTableView; }
    platform::View* topView() const { return m_topView; }
    platform::Button* returnButton() const { return m_returnButton; }
    platform::Button* clearBillButton() const { return m_clearBillButton; }
    platform::Button* pickBillButton() const { return m_pickBillButton; }
    platform::Button* saveBillButton() const { return m_saveBillButton; }
    platform::Button* servModeButton() const { return m_servModeButton; }
    platform::Button* tempFeesButton() const { return m_tempFeesButton; }
    platform::Button* sendFeesButton() const { return m_sendFeesButton; }
    // Null unless a table is remembered.
    platform::Button* hujiaoFWYButton() const { return m_hujiaoFWYButton; }
    platform::ImageView* redCircleImageView() const { return m_redCircleImageView; }
    platform::Label* redCircleLabel() const { return m_redCircleLabel; }
    // The current bill's name; empty while the working bill is current.
    platform::Label* billNameLabel() const { return m_billNameLabel; }
    platform::View* avtbackView() const { return m_avtbackView; }
    platform::Popover* popoverController() const { return m_popoverController; }
    bool changePopoFlag() const { return m_changePopoFlag; }
    // The price keypad and the piece-count editor while they are shown.
    DigitalKeyboard* digitalKeyboard() const { return m_digitalKeyboard; }
    QuantityView* quantityview() const { return m_quantityview; }
    // The dialog whose place opened last ("savePickBill", "servingMode",
    // "tempFees", "tempFeesAlter", "sendBill"), and where it points.
    QString openedDialog() const { return m_openedDialog; }
    qreal openedDialogX() const { return m_openedDialogX; }

private:
    platform::Button* topButton(const QString& caption, const QString& icon,
                                void (ChooseFeesView::*action)());
    bool isLocked() const;
    bool isEmptyBill() const;
    QString currentBill() const;
    QString workingBill() const;
    bool isTotalSection(int section) const { return section + 1 == int(m_typeNameMutableArray.size()); }
    const EChooseFees* lineAt(const platform::IndexPath& indexPath) const;
    void dropPopover();
    // The one place where each dialog is created and presented from (x, 0, 1, 54).
    void openSavePickBill(int saveOrPick, qreal x);
    void openServingMode(qreal x);
    void openTempFees(qreal x);
    // The temporary-dish dialog altering the selected temporary line.
    void openTempFeesToAlter(qreal x);
    void openSendBill(qreal x);
    void presentTempFees(int addOrAlert, qreal x);
    void dialogOpensHere(const QString& dialog, qreal x);
    void clearWorkingBill(bool locked);
    // The selected line as stored now; nothing once it is gone.
    std::optional<EChooseFees> selectedLine() const;
    // The selected line for a change: nothing once it is gone, and nothing on
    // a locked bill (the row folds up and the lock message shows).
    std::optional<EChooseFees> lineToChange();
    void showLines();
    // Finds the selected line in the listing; clears a selection whose line has gone.
    void followSelection();
    // One portion more (+1) or less (-1), set-meal members following.
    void stepAmount(int step);
    void deleteSelectedLine();
    static void showWriteFailure();

    ChooseFeesSource* m_chooseFeesSource = nullptr;
    int m_interfaceOrientation = 1;
    QList<EType> m_typeArray;
    QStringList m_typeNameMutableArray;
    QList<EChooseFees> m_choosefeesarray;
    QList<QList<EChooseFees>> m_feesMutableArray;
    bool m_isAlert = false;
    int m_selectrow = 0;
    int m_selectsection = 0;
    QPointer<platform::Popover> m_popoverController;
    bool m_changePopoFlag = false;
    QPointer<DigitalKeyboard> m_digitalKeyboard;
    QPointer<QuantityView> m_quantityview;
    QString m_openedDialog;
    qreal m_openedDialogX = 0;
    platform::View* m_topView = nullptr;
    platform::ImageView* m_topimageview = nullptr;
    platform::Button* m_returnButton = nullptr;
    platform::Button* m_clearBillButton = nullptr;
    platform::Button* m_pickBillButton = nullptr;
    platform::Button* m_saveBillButton = nullptr;
    platform::Button* m_servModeButton = nullptr;
    platform::Button* m_tempFeesButton = nullptr;
    platform::Button* m_sendFeesButton = nullptr;
    platform::Button* m_hujiaoFWYButton = nullptr;
    platform::ImageView* m_redCircleImageView = nullptr;
    platform::Label* m_redCircleLabel = nullptr;
    platform::Label* m_billNameLabel = nullptr;
    platform::TableView* m_chooseTableView = nullptr;
    platform::View* m_avtbackView = nullptr;
    platform::View* m_avtBox = nullptr;
    platform::Spinner* m_avt = nullptr;
};
