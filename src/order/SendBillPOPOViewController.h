#pragma once

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Switch.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "store/EAllRemark.h"
#include "store/EDesk.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

class SendBillPOPODelegate;

namespace platform {
class TableView;
} // namespace platform

// The send dialog shown in a popover from the bill screen: table, waiter,
// whole-bill remark, gift flag and authorisation code of the order. Its
// panels: the form with the action row below it, the table picker, the
// remark list and the handwriting panel. A send that passes its checks
// stores the values in the send form's settings rows (so that a send that
// did not complete can be repeated) and hands them to the delegate.
class SendBillPOPOViewController : public platform::View,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
public:
    // Loads the starting values and builds every panel.
    explicit SendBillPOPOViewController(QWidget* parent = nullptr);
    ~SendBillPOPOViewController() override;

    static QString title() { return QStringLiteral(" 落 单 "); }
    static QSizeF contentSize() { return {300, 262}; }
    static constexpr qreal formRowHeight = 38;
    static constexpr qreal rowHeight = 35;

    SendBillPOPODelegate* sendBillPOPODelegate() const { return m_sendBillPOPODelegate; }
    void setSendBillPOPODelegate(SendBillPOPODelegate* delegate) { m_sendBillPOPODelegate = delegate; }

    // What the action row does.
    enum Action { Send = 0, SaveRemark = 1 };
    int OKisSendorBeizhu() const { return m_OKisSendorBeizhu; }

    const QString& nowDeskCode() const { return m_nowDeskCode; }
    const QString& nowUserCode() const { return m_nowUserCode; }
    const QString& nowManCount() const { return m_nowManCount; }
    const QString& nowBillRemark() const { return m_nowBillRemark; }
    const QString& nowBillRemarkSend() const { return m_nowBillRemarkSend; }
    const QString& nowShouxieRemark() const { return m_nowShouxieRemark; }
    const QString& nowSelectRemark() const { return m_nowSelectRemark; }
    bool nowGiftFlag() const { return m_nowGiftFlag; }
    const QList<EDesk>& deskArray() const { return m_deskArray; }
    // Whether the whole-bill remark of this row of the list is chosen.
    bool isRemarkChosen(int row) const { return m_remarks.value(row).chosen; }
    QString handwrittenRemark() const { return m_handwritten; }

    // The panels and the controls of the form as the last reload built them.
    platform::TableView* sendGridHome() const { return m_sendGridHome; }
    platform::TableView* okclick() const { return m_okclick; }
    platform::View* deskView() const { return m_deskView; }
    platform::TextField* feesSearch() const { return m_feesSearch; }
    platform::TableView* deskTable() const { return m_deskTable; }
    platform::TableView* beizhuTable() const { return m_beizhuTable; }
    platform::View* shouxiebeizhu() const { return m_shouxiebeizhu; }
    platform::TextField* inputBeiZhu() const { return m_inputBeiZhu; }
    platform::Button* beizhuButton() const { return m_beizhuButton; }
    platform::TextField* deskText() const { return m_deskText; }
    platform::TextField* userText() const { return m_userText; }
    platform::Label* remarkLable() const { return m_remarkLable; }
    platform::Switch* giftSwitch() const { return m_giftSwitch; }
    platform::TextField* attorneyText() const { return m_attorneyText; }
    platform::Button* selectButton() const { return m_selectButton; }
    // The text of the action row.
    QString actionTitle() const;

    // Actions.
    void selectdeskok();
    void beizhuok();
    void switchValueChanged(bool on);
    // Every field of the dialog gives up the keyboard.
    void guanbijianpan();

    // TableViewDataSource and TableViewDelegate, for all four tables.
    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QWidget* cellForRowAtIndexPath(platform::TableView* tableView,
                                   const platform::IndexPath& indexPath) override;
    QString titleForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView,
                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView,
                                 const platform::IndexPath& indexPath) override;

    // The search text changed: the tables whose code or mnemonic hold it.
    void searchTextDidChange(const QString& text);
    // Editing the search starts afresh with every table.
    void searchTextDidBeginEditing();

private:
    struct Remark {
        EAllRemark remark;
        bool chosen = false;
    };
    void loadStartingValues();
    void buildViews();
    QWidget* formCell(int row);
    QWidget* centredCell(const QString& text, const QColor& color, bool checked);
    void formRowTapped(int row);
    void showRemarkList();
    void saveRemark();
    void send();
    // The part of the table field before its first ".".
    QString deskCodeOfField() const;
    bool billLocked() const;
    // Hides every panel but the one given (the action row follows the form and the list).
    void showPanel(QWidget* panel);

    SendBillPOPODelegate* m_sendBillPOPODelegate = nullptr;
    int m_OKisSendorBeizhu = Send;
    bool m_fresh = true;
    QString m_nowDeskCode;
    QString m_nowUserCode;
    QString m_nowUserPWD;
    QString m_nowManCount;
    QString m_nowBillRemark;
    QString m_nowBillRemarkSend;
    QString m_nowShouxieRemark;
    QString m_nowSelectRemark;
    QString m_nowAttorneyCode;
    bool m_nowGiftFlag = false;
    QList<EDesk> m_deskArray;
    // The handwritten remark confirmed in this dialog, and the whole-bill remarks.
    QString m_handwritten;
    QList<Remark> m_remarks;

    platform::TableView* m_sendGridHome;
    platform::TableView* m_okclick;
    platform::View* m_deskView;
    platform::TextField* m_feesSearch;
    platform::TableView* m_deskTable;
    platform::TableView* m_beizhuTable;
    platform::View* m_shouxiebeizhu;
    platform::TextField* m_inputBeiZhu;
    platform::Button* m_beizhuButton;
    // Rebuilt with the form's rows.
    QPointer<platform::TextField> m_deskText;
    QPointer<platform::TextField> m_userText;
    QPointer<platform::Label> m_remarkLable;
    QPointer<platform::Switch> m_giftSwitch;
    QPointer<platform::TextField> m_attorneyText;
    QPointer<platform::Button> m_selectButton;
};
