/*
 * Drives the send-bill dialog with simulated taps and keys and checks what it shows, what it hands
 * to its delegate and what it leaves in the settings. A test writes settings and rows first, then
 * calls open(), which builds a new dialog in a popover, and only then makes an InputDriver for
 * that dialog. A tap on the action row saves the remark or sends, depending on the panel in view;
 * a send arrives in the recording delegate, and a refusal in the recording alert presenter. Both
 * recorders belong to the fixture and outlive a single dialog, so a test that loops over cases has
 * to clear them itself.
 */
#include "order/SendBillPOPODelegate.h"
#include "order/SendBillPOPOViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Popover.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/SecretStore.h"
#include "platform/Switch.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "store/DBAllRemark.h"
#include "store/DBChooseFees.h"
#include "store/DBDesk.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/RenderPath.h"
#include "support/TestEnvironment.h"
#include "support/TestWait.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <memory>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using platform::View;

namespace {
// Keeps every send as one string list in parameter order, and the tests read it by number: 0 table
// code, 1 user code, 2 password, 3 guest count, 4 remark, 5 gift flag, 6 authorisation code. A
// change in the order of append shifts all those checks.
class RecordingSendDelegate : public SendBillPOPODelegate {
public:
    void returnSendBillPOPOWithDeskCode(const QString& deskCode, const QString& userCode,
                                        const QString& userPWD, const QString& manCount,
                                        const QString& billRemark, const QString& giftFlag,
                                        const QString& attorneyCode) override {
        sends.append({deskCode, userCode, userPWD, manCount, billRemark, giftFlag, attorneyCode});
    }
    QList<QStringList> sends;
};

QString setting(const QString& item) {
    return DBSetting::find(item).value_or(QString("<none>"));
}

// The plain row of TabSetting, not the secret store.
QString plainRow(const QString& item) {
    QSqlQuery q(DBHelper::setup());
    q.prepare("SELECT NowValue FROM TabSetting WHERE Item = ?");
    q.addBindValue(item);
    return q.exec() && q.next() ? q.value(0).toString() : QString("<none>");
}
} // namespace

// The dialog in its popover over a screen of the terminal's size, with
// tables 8 ("八号"), 15 (no name) and 12 ("大厅"), three whole-bill remarks
// and a logged-in waiter.
class SendBillTest : public DatabaseTest {
protected:
    // The base fixture goes first because the rows below need its database. Table 21 has its code
    // as its name, the case in which the picker shows the name alone.
    void SetUp() override {
        DatabaseTest::SetUp();
        DBSetting::create();
        addDesk("8", "八号", "BH");
        addDesk("12", "大厅", "DT");
        addDesk("15", "", "");
        addDesk("21", "21", "EY");
        addRemark("01", "不要葱", "1");
        addRemark("02", "加辣", "2");
        addRemark("03", "打包", "3");
        // The logged-in waiter: these two values come back as items 1 and 2 of a send.
        DBSetting::updateWithItem("系统用户编号", "007");
        DBSetting::updateWithItem("系统用户密码", "4711");
    }
    void TearDown() override {
        // The widgets go before the base fixture is torn down, so none of them is still alive when
        // its environment goes.
        host.reset();
        DatabaseTest::TearDown();
    }
    static void addDesk(const QString& code, const QString& name, const QString& shortening) {
        EDesk desk;
        desk.code = code;
        desk.name = name;
        desk.shortening = shortening;
        // The code doubles as sort key and is compared as text, so the picker lists 12, 15, 21 and
        // then 8.
        desk.sortno = code;
        DBDesk::insert(desk);
    }
    static void addRemark(const QString& code, const QString& text, const QString& sortno) {
        EAllRemark remark;
        remark.code = code;
        remark.AllRemark = text;
        remark.sortno = sortno;
        DBAllRemark::insert(remark);
    }
    // A new dialog, as the bill screen makes one for each send.
    SendBillPOPOViewController* open(QSize screen = QSize(768, 1004)) {
        // Assigning the new screen destroys the one from an earlier open(), and dialog and popover
        // are then set anew. Rows, fields and input drivers taken from the earlier dialog must not
        // be used after this call.
        host = std::make_unique<View>(QRectF(QPointF(), QSizeF(screen)), nullptr);
        host->setBackgroundColor(QColor(60, 60, 60));
        dialog = new SendBillPOPOViewController;
        dialog->setSendBillPOPODelegate(&delegate);
        popover = new platform::Popover(dialog, host.get());
        popover->setTitle(SendBillPOPOViewController::title());
        popover->setContentSize(SendBillPOPOViewController::contentSize());
        host->show();
        // Keys go to the focused field of the active window.
        host->activateWindow();
        // The anchor is a 2 by 2 spot near the lower right corner: on a 768 by 1004 screen it lies
        // at (648, 944).
        popover->presentFromRect(QRectF(screen.width() - 120, screen.height() - 60, 2, 2), host.get());
        // Activation arrives through the event loop, so keys typed before it could miss the
        // focused field. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(waitUntil([&] { return host->isActiveWindow(); }));
        return dialog;
    }
    QWidget* row(TableView* table, int section, int r) { return table->cellForRowAtIndexPath({section, r}); }
    QString rowText(TableView* table, int section, int r) {
        // The cast gives null for a missing row as well as for a widget of another class, so a
        // wrong index fails with "<no row>" in the message instead of crashing the test.
        auto* cell = qobject_cast<TableViewCell*>(row(table, section, r));
        return cell ? cell->textLabel()->text() : QString("<no row>");
    }
    // False also when there is no such row, so a negative check proves something only where the
    // row is known to exist, for instance through rowText.
    bool checked(TableView* table, int section, int r) {
        auto* cell = qobject_cast<TableViewCell*>(row(table, section, r));
        return cell && cell->accessoryType() == TableViewCell::Accessory::Checkmark;
    }
    // A tap on the left part of a form row, where its label lies.
    void tapFormRow(InputDriver& input, int r) {
        // The point keeps clear of the row's field or switch, so the tap reaches the row itself.
        // Row 0 holds the table, row 2 the whole-bill remark.
        input.tap(row(dialog->sendGridHome(), 0, r), QPointF(40, 15));
    }
    // The action area is a table with a single row. The same tap saves the remark while the remark
    // list is open and sends while the form is; actionTitle() tells which.
    void tapAction(InputDriver& input) { input.tap(row(dialog->okclick(), 0, 0)); }

    // The dialog holds this object's address. Members are destroyed in reverse order, so standing
    // before host it outlives the screen.
    RecordingSendDelegate delegate;
    platform::RecordingAlertPresenter alerts;
    std::unique_ptr<View> host;
    // Plain pointers into the latest open(); nothing in the fixture deletes them, and they are
    // null until the first call.
    SendBillPOPOViewController* dialog = nullptr;
    platform::Popover* popover = nullptr;
};

TEST_F(SendBillTest, StartingValuesFreshOrRememberedUnderEachTableLock) {
    // The first four strings are written to the settings before the dialog opens; the rest is what
    // its form must then show.
    struct Case {
        const char* name;
        QString fresh, lock, remembered, adding;
        QString table; // what the table field shows
        bool tableLocked;
        QString remark, attorney;
        bool gift;
    };
    // With fresh "1" the lock value picks the source of the table: "1" takes the remembered one
    // and locks the field only if there is one, "0" prefers the adding table and falls back to the
    // remembered one, and another value takes neither. With fresh "0" the table is that of the
    // last send, 12, and the lock only decides whether it can be edited.
    const Case cases[] = {
        {"fresh, locked, remembered table with a name", "1", "1", "8", "15", "8.八号", true, "", "", false},
        {"fresh, locked, nothing remembered", "1", "1", "", "15", "", false, "", "", false},
        {"fresh, unlocked, adding table wins", "1", "0", "8", "15", "15", false, "", "", false},
        {"fresh, unlocked, no adding table", "1", "0", "8", "", "8.八号", false, "", "", false},
        {"fresh, other lock value: no table", "1", "2", "8", "15", "", false, "", "", false},
        {"remembered send, locked", "0", "1", "8", "15", "12.大厅", true, "不要葱,少辣", "99", true},
        {"remembered send, unlocked", "0", "0", "8", "15", "12.大厅", false, "不要葱,少辣", "99", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBSetting::updateWithItem("是否重写发送信息", c.fresh);
        DBSetting::updateWithItem("是否锁定餐台号", c.lock);
        DBSetting::updateWithItem("记忆餐台号", c.remembered);
        DBSetting::updateWithItem("加单桌台号", c.adding);
        // The last send is written for the fresh cases too, so their empty remark and
        // authorisation code show that it was ignored. User 009 differs from the waiter logged in,
        // which proves where the 007 in the form comes from.
        DBSetting::updateWithItem("nowDeskCode", "12");
        DBSetting::updateWithItem("nowManCount", "4");
        DBSetting::updateWithItem("nowUserCode", "009");
        DBSetting::updateWithItem("nowBillRemark", "不要葱,少辣");
        // The remark is kept twice: as text for the form and in the form that is sent, where 不要葱
        // is replaced by its code 01 and the handwritten 少辣 follows as it is.
        DBSetting::updateWithItem("nowBillRemarkSend", "01少辣");
        DBSetting::updateWithItem("nowGiftFlag", "1");
        DBSetting::updateWithItem("nowAttorneyCode", "99");
        open();
        EXPECT_EQ(dialog->deskText()->text(), c.table);
        EXPECT_EQ(dialog->deskText()->cursorPosition(), 0); // the code shows, not the name's end
        EXPECT_EQ(dialog->deskText()->isEnabled(), !c.tableLocked);
        // A locked table's field runs to a little before the row's right edge;
        // an unlocked one to a little before the 选择 button.
        EXPECT_EQ(View::frame(dialog->deskText()).width(), c.tableLocked ? 172 : 118);
        EXPECT_EQ(dialog->selectButton()->isVisibleTo(dialog), !c.tableLocked);
        // Always the waiter logged in now.
        EXPECT_EQ(dialog->userText()->text(), "007");
        EXPECT_FALSE(dialog->userText()->isEnabled());
        EXPECT_FALSE(dialog->userText()->isClearButtonEnabled());
        EXPECT_EQ(dialog->remarkLable()->text(), c.remark);
        EXPECT_EQ(dialog->giftSwitch()->isOn(), c.gift);
        EXPECT_EQ(dialog->attorneyText()->text(), c.attorney);
        EXPECT_TRUE(dialog->attorneyText()->isSecureEntry());
        EXPECT_EQ(dialog->actionTitle(), "   发    送   ");
        EXPECT_TRUE(dialog->sendGridHome()->isVisible());
        for (const QWidget* panel :
             {static_cast<QWidget*>(dialog->deskView()), static_cast<QWidget*>(dialog->beizhuTable()),
              static_cast<QWidget*>(dialog->shouxiebeizhu())})
            EXPECT_FALSE(panel->isVisible());
        // The guest count handed back is always empty; the remembered remark goes as sent.
        InputDriver input(dialog);
        // Two of the cases leave the field empty, and an empty table would be refused, so there
        // would be no send to check.
        if (dialog->deskText()->text().isEmpty())
            dialog->deskText()->setText("8");
        tapAction(input);
        ASSERT_EQ(delegate.sends.size(), 1);
        EXPECT_EQ(delegate.sends[0][1], "007");
        EXPECT_EQ(delegate.sends[0][2], "4711");
        EXPECT_EQ(delegate.sends[0][3], "");
        if (c.fresh == "0") {
            EXPECT_EQ(delegate.sends[0][4], "01少辣");
        }
        // A send empties the adding table, so it can't win again in the next dialog; the loop
        // writes it anew for each case.
        EXPECT_EQ(setting("加单桌台号"), "");
        // The delegate is shared by all rounds; without this the check for exactly one send would
        // fail in the second.
        delegate.sends.clear();
    }
}

TEST_F(SendBillTest, TheRemarkExampleIsShownSentAndStoredWithTheSecretKeptOutOfTheRows) {
    // Has to exist before the dialog opens, so that lines logged from its construction on are
    // caught as well.
    LogCapture log("terminal.*");
    open();
    InputDriver input(dialog);
    input.tap(dialog->deskText());
    ASSERT_TRUE(dialog->deskText()->hasFocus());
    input.type("12");
    tapFormRow(input, 2);
    ASSERT_TRUE(dialog->beizhuTable()->isVisible());
    EXPECT_TRUE(dialog->okclick()->isVisible());
    EXPECT_EQ(dialog->actionTitle(), "   保存全单备注   ");
    EXPECT_EQ(rowText(dialog->okclick(), 0, 0), "   保存全单备注   ");
    // Leaving the form for the remark list already takes over the typed table, before anything is
    // saved.
    EXPECT_EQ(dialog->nowDeskCode(), "12");
    EXPECT_EQ(rowText(dialog->beizhuTable(), 0, 0), "   手 写 输 入 备 注   ");
    EXPECT_FALSE(checked(dialog->beizhuTable(), 0, 0));

    // Section 1 lists the stored remarks by sort number. Rows 0 and 2 are tapped once, row 1
    // twice, so its second tap takes the mark off again and 01 and 03 stay chosen.
    input.tap(row(dialog->beizhuTable(), 1, 0));
    input.tap(row(dialog->beizhuTable(), 1, 2));
    input.tap(row(dialog->beizhuTable(), 1, 1));
    input.tap(row(dialog->beizhuTable(), 1, 1));
    EXPECT_TRUE(checked(dialog->beizhuTable(), 1, 0));
    EXPECT_FALSE(checked(dialog->beizhuTable(), 1, 1));
    EXPECT_TRUE(checked(dialog->beizhuTable(), 1, 2));

    input.tap(row(dialog->beizhuTable(), 0, 0));
    ASSERT_TRUE(dialog->shouxiebeizhu()->isVisible());
    EXPECT_FALSE(dialog->beizhuTable()->isVisible());
    EXPECT_TRUE(dialog->inputBeiZhu()->hasFocus());
    // The comma and the plus sign are there on purpose: the form must show them and the sent
    // remark must lose them.
    input.type("少辣,快+上");
    input.tap(dialog->beizhuButton());
    ASSERT_TRUE(dialog->beizhuTable()->isVisible());
    EXPECT_FALSE(dialog->inputBeiZhu()->hasFocus());
    EXPECT_EQ(rowText(dialog->beizhuTable(), 0, 0), "少辣,快+上");
    EXPECT_TRUE(checked(dialog->beizhuTable(), 0, 0));

    tapAction(input);
    ASSERT_TRUE(dialog->sendGridHome()->isVisible());
    EXPECT_EQ(dialog->actionTitle(), "   发    送   ");
    // Chosen remarks come first in list order, not in the order of the taps, and the handwriting
    // follows after a comma.
    EXPECT_EQ(dialog->remarkLable()->text(), "不要葱,打包,少辣,快+上");
    // Back on the form the typed "12" is written out as code and name.
    EXPECT_EQ(dialog->deskText()->text(), "12.大厅");

    input.tap(dialog->giftSwitch());
    input.tap(dialog->attorneyText());
    input.type("8A35");
    input.key(Qt::Key_Return);
    EXPECT_FALSE(dialog->attorneyText()->hasFocus());
    tapAction(input);
    ASSERT_EQ(delegate.sends.size(), 1);
    // The remark is made of the codes 01 and 03 without a separator, then the handwriting without
    // its comma and plus sign: "0103少辣快上".
    EXPECT_EQ(delegate.sends[0], QStringList({"12", "007", "4711", "", "0103少辣快上", "1", "8A35"}));
    // The send stores each value it handed over, and besides the coded remark the readable one.
    // The last item turns to "0", which makes the next dialog start from this send.
    const QList<std::pair<QString, QString>> rows = {
        {"nowDeskCode", "12"},
        {"nowUserCode", "007"},
        {"nowUserPWD", "4711"},
        {"nowManCount", ""},
        {"nowBillRemark", "不要葱,打包,少辣,快+上"},
        {"nowBillRemarkSend", "0103少辣快上"},
        {"nowGiftFlag", "1"},
        {"nowAttorneyCode", "8A35"},
        {"是否重写发送信息", "0"},
    };
    for (const auto& [item, value] : rows)
        EXPECT_EQ(setting(item), value) << item.toStdString();
    // The settings return both secrets, yet their rows must be there and empty; the authorisation
    // code is then looked up in the secret store under its "setting/" key.
    EXPECT_EQ(plainRow("nowAttorneyCode"), "");
    EXPECT_EQ(plainRow("nowUserPWD"), "");
    EXPECT_EQ(platform::SecretStore::instance().read("setting/nowAttorneyCode"), "8A35");
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("8A35")) << line.toStdString();
    // The dialog stays as it was; the bill screen dismisses it.
    EXPECT_TRUE(popover->isPresented());
}

TEST_F(SendBillTest, ARememberedSendKeepsItsSentRemarkWhateverIsSavedNow) {
    DBSetting::updateWithItem("是否重写发送信息", "0");
    DBSetting::updateWithItem("nowDeskCode", "8");
    DBSetting::updateWithItem("nowBillRemarkSend", "02");
    open();
    InputDriver input(dialog, InputDriver::Pointer::Touch);
    // The remembered send carries 02, and here 01 is chosen and saved over it. The form and
    // nowBillRemark follow the new choice, while the send and nowBillRemarkSend stay at "02", so
    // shown and sent remark differ in this case.
    tapFormRow(input, 2);
    input.tap(row(dialog->beizhuTable(), 1, 0));
    tapAction(input);
    EXPECT_EQ(dialog->remarkLable()->text(), "不要葱");
    tapAction(input);
    ASSERT_EQ(delegate.sends.size(), 1);
    EXPECT_EQ(delegate.sends[0][4], "02");
    EXPECT_EQ(setting("nowBillRemark"), "不要葱");
    EXPECT_EQ(setting("nowBillRemarkSend"), "02");
}

TEST_F(SendBillTest, TheTableFieldSendsThePartBeforeItsFirstPointAndEmptyFieldsAreRefused) {
    struct Case {
        QString table, user;
        QString sent;    // table code handed back; empty: refused
        QString message; // the refusal
    };
    // Only the first point counts, so "99.a.b" gives 99. No table 99 is stored in the fixture,
    // which shows that the code is not looked up before sending.
    const Case cases[] = {
        {"12.大厅", "007", "12", ""},   {"12", "007", "12", ""},       {"99.a.b", "007", "99", ""},
        {".5", "007", "", ""}, // nothing before the point goes as it is: empty
        {"", "007", "", "请输入台号!"}, {"12", "", "", "请输入工号!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString() + "/" + c.user.toStdString());
        // These values are set so that a refused send would betray itself: a send turns the first
        // to "0" and replaces "old" by the new table code.
        DBSetting::updateWithItem("是否重写发送信息", "1");
        DBSetting::updateWithItem("系统用户编号", c.user);
        DBSetting::updateWithItem("nowDeskCode", "old");
        alerts.clear();
        delegate.sends.clear();
        open();
        dialog->deskText()->setText(c.table);
        InputDriver input(dialog);
        tapAction(input);
        // The message decides whether a refusal is expected, not the empty code: ".5" has an empty
        // code too, but the field itself is not empty and the send goes through.
        if (!c.message.isEmpty()) {
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown()[0].title, "");
            EXPECT_EQ(alerts.shown()[0].message, c.message);
            EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"知道了"}));
            EXPECT_TRUE(delegate.sends.isEmpty());
            EXPECT_EQ(setting("nowDeskCode"), "old");
            EXPECT_EQ(setting("是否重写发送信息"), "1");
            continue;
        }
        EXPECT_TRUE(alerts.shown().isEmpty());
        ASSERT_EQ(delegate.sends.size(), 1);
        EXPECT_EQ(delegate.sends[0][0], c.sent);
        EXPECT_EQ(setting("nowDeskCode"), c.sent);
    }
}

TEST_F(SendBillTest, ThePickerSearchesCodesAndMnemonicsAndAChoiceReturnsToTheForm) {
    open();
    InputDriver input(dialog, InputDriver::Pointer::Touch);
    input.tap(dialog->attorneyText());
    ASSERT_TRUE(dialog->attorneyText()->hasFocus());
    // Typed before the picker opens, to check at the end that the visit to the picker leaves the
    // other fields of the form alone.
    input.type("55");
    input.tap(dialog->selectButton());
    ASSERT_TRUE(dialog->deskView()->isVisible());
    EXPECT_FALSE(dialog->sendGridHome()->isVisible());
    EXPECT_FALSE(dialog->okclick()->isVisible());
    EXPECT_EQ(dialog->feesSearch()->placeholderText(), "搜索编号和助记符...");
    EXPECT_EQ(dialog->deskArray().size(), 4);
    // The order is that of the sort keys as text, with 8 last. A table without a name keeps the
    // point after its code, as in "15.".
    EXPECT_EQ(rowText(dialog->deskTable(), 0, 0), "12.大厅");
    EXPECT_EQ(rowText(dialog->deskTable(), 0, 1), "15.");
    EXPECT_EQ(rowText(dialog->deskTable(), 0, 2), "21"); // code and name alike: the name alone
    EXPECT_EQ(rowText(dialog->deskTable(), 0, 3), "8.八号");

    // Text left in the search field must vanish when the field is tapped, so that typing starts a
    // new search.
    dialog->feesSearch()->setText("old search");
    input.tap(dialog->feesSearch());
    EXPECT_EQ(dialog->feesSearch()->text(), "");
    // The list narrows with each key, without a confirming one. The digit is found anywhere in the
    // code: 12, 15 and 21 match, 8 doesn't.
    input.type("1");
    EXPECT_EQ(dialog->deskArray().size(), 3);
    input.key(Qt::Key_Backspace);
    EXPECT_EQ(dialog->deskArray().size(), 4);
    // Small letters find the mnemonic DT, so case doesn't matter; only table 12 has it.
    input.type("dt");
    ASSERT_EQ(dialog->deskArray().size(), 1);
    input.tap(row(dialog->deskTable(), 0, 0));
    ASSERT_TRUE(dialog->sendGridHome()->isVisible());
    EXPECT_FALSE(dialog->deskView()->isVisible());
    EXPECT_FALSE(dialog->feesSearch()->hasFocus());
    EXPECT_EQ(dialog->nowDeskCode(), "12");
    EXPECT_EQ(dialog->deskText()->text(), "12.大厅");
    EXPECT_EQ(dialog->attorneyText()->text(), "55");
}

// Unlocked, the table field shows the whole "code.name" before its clear
// mark, a long name set smaller; the authorisation code field ends inside
// its row, above the group's bottom border.
TEST_F(SendBillTest, TheTableFieldShowsTheWholeTableAndTheCodeFieldEndsInItsRow) {
    // Two labels longer than the "8.八号" of the third case: "105.大厅05" and "3012.宴会厅一".
    addDesk("105", "大厅05", "");
    addDesk("3012", "宴会厅一", "");
    DBSetting::updateWithItem("是否重写发送信息", "1");
    DBSetting::updateWithItem("是否锁定餐台号", "0");
    for (const char* code : {"105", "3012", "8"}) {
        for (const QSize screen : {QSize(768, 1004), QSize(1024, 748)}) {
            SCOPED_TRACE(QString("%1 %2").arg(code).arg(screen.width()).toStdString());
            DBSetting::updateWithItem("记忆餐台号", code);
            open(screen);
            platform::TextField* field = dialog->deskText();
            ASSERT_TRUE(field->isEnabled());
            QToolButton* clear = nullptr;
            // The line edit's clear button is a tool button among its children. Hidden ones are
            // passed over, because the visible one is what the text could run into.
            for (QToolButton* b : field->findChildren<QToolButton*>())
                if (b->isVisibleTo(field))
                    clear = b;
            ASSERT_NE(clear, nullptr);
            // The measurement below relies on this: with the cursor at 0 the middle of its
            // rectangle is the left edge of the text, and adding the text's width gives its right
            // end.
            ASSERT_EQ(field->cursorPosition(), 0);
            const qreal textEnd = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x() +
                                  QFontMetricsF(field->font()).horizontalAdvance(field->text());
            EXPECT_LE(textEnd, clear->geometry().left()) << field->text().toStdString();
            // A text that fits keeps the fields' size.
            if (QString(code) == "8")
                EXPECT_EQ(field->font().pixelSize(), 17);
            // Shrinking has a floor: a long name may go down from 17 to 12 pixels, no further.
            EXPECT_GE(field->font().pixelSize(), 12);
            EXPECT_LE(View::frame(field).right(), View::frame(dialog->selectButton()).left());

            QWidget* codeRow = dialog->attorneyText()->parentWidget();
            // Two pixels are kept free above and below the field, so that it doesn't cover the
            // border of the group.
            EXPECT_LE(View::frame(dialog->attorneyText()).bottom(), codeRow->height() - 2);
            EXPECT_GE(View::frame(dialog->attorneyText()).top(), 2);
        }
    }
}

TEST_F(SendBillTest, ALockedBillKeepsRemarkAndGiftButStillSends) {
    EChooseFees line;
    line.billName = "临时账单";
    line.feesCode = "01001";
    line.amount = "1";
    // The bill needs its line and its lock before open(), as the dialog is expected to start with
    // remark and gift disabled.
    DBChooseFees::insert(line);
    DBChooseFees::lockFeesWithBillName("临时账单", true);
    DBSetting::updateWithItem("记忆餐台号", "8");
    open();
    EXPECT_FALSE(dialog->remarkLable()->isEnabled());
    EXPECT_FALSE(dialog->giftSwitch()->isEnabled());
    InputDriver input(dialog);
    input.tap(dialog->giftSwitch());
    EXPECT_FALSE(dialog->giftSwitch()->isOn());
    input.tap(dialog->deskText());
    ASSERT_TRUE(dialog->deskText()->hasFocus());
    // On a locked bill the tap opens no remark list, but it still takes the focus from the table
    // field.
    tapFormRow(input, 2);
    EXPECT_FALSE(dialog->deskText()->hasFocus());
    EXPECT_TRUE(dialog->sendGridHome()->isVisible());
    EXPECT_FALSE(dialog->beizhuTable()->isVisible());
    // A tap on the label of the table row must not put the focus into the field beside it.
    tapFormRow(input, 0);
    EXPECT_FALSE(dialog->deskText()->hasFocus());
    tapAction(input);
    ASSERT_EQ(delegate.sends.size(), 1);
    EXPECT_EQ(delegate.sends[0][0], "8");
    // The tap on the disabled switch had no effect, so the flag goes out as "0".
    EXPECT_EQ(delegate.sends[0][5], "0");
}

// Written by hand and confirmed, the remark waits with the bill when the
// dialog closes unsent, in every dialog opened for it, and goes with the send.
TEST_F(SendBillTest, AHandwrittenRemarkStaysWithTheBillUntilItIsSent) {
    // Opens the remark list, returns the text of its handwriting row and then enters the
    // handwriting panel, where the dialog stays. The row is checked exactly when it shows
    // something other than its prompt, and the prompt must never turn up as text in the input
    // field.
    const auto written = [this]() -> QString {
        InputDriver input(dialog);
        tapFormRow(input, 2);
        const QString shown = rowText(dialog->beizhuTable(), 0, 0);
        EXPECT_EQ(checked(dialog->beizhuTable(), 0, 0), shown != "   手 写 输 入 备 注   ");
        input.tap(row(dialog->beizhuTable(), 0, 0));
        EXPECT_EQ(dialog->inputBeiZhu()->text(), checked(dialog->beizhuTable(), 0, 0) ? shown : "");
        return shown;
    };
    open();
    InputDriver input(dialog);
    tapFormRow(input, 2);
    input.tap(row(dialog->beizhuTable(), 0, 0));
    input.type("少辣");
    // Confirming the handwriting is enough to keep it; the remark list itself is not saved before
    // the dialog closes.
    input.tap(dialog->beizhuButton());
    // Closed by a tap beside it, without a send, and opened again twice.
    InputDriver(host.get()).tap(host.get(), QPointF(20, 20));
    ASSERT_FALSE(popover->isPresented());
    // The second round shows that opening the dialog and looking at the remark doesn't use it up.
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        open();
        // What a fresh send would send is what the form shows.
        EXPECT_EQ(dialog->remarkLable()->text(), "少辣");
        EXPECT_EQ(written(), "少辣");
    }
    // The last call of written() left the dialog in the handwriting panel, so two steps lead back
    // to the form: confirm the text, then save the remark. Only the later tap on the action row
    // sends.
    InputDriver again(dialog);
    again.tap(dialog->beizhuButton());
    tapAction(again);
    again.tap(dialog->deskText());
    again.type("8");
    tapAction(again);
    ASSERT_EQ(delegate.sends.size(), 1);
    // No stored remark was chosen, so there is no code in front of the handwriting.
    EXPECT_EQ(delegate.sends[0][4], "少辣");
    // Gone once sent: the remembered repeat keeps it in its remark, and a
    // dialog after the server took the order starts empty.
    for (const QString fresh : {"0", "1"}) {
        SCOPED_TRACE(fresh.toStdString());
        DBSetting::updateWithItem("是否重写发送信息", fresh);
        open();
        EXPECT_EQ(dialog->remarkLable()->text(), fresh == "0" ? "少辣" : "");
        EXPECT_EQ(written(), "   手 写 输 入 备 注   ");
    }
}

// The handwriting panel says what its field is for, and its confirm button
// shows its edge on the white panel, where a title alone reads as text.
TEST_F(SendBillTest, TheHandwritingPanelHasACaptionAndAButtonThatLooksLikeOne) {
    open();
    InputDriver input(dialog);
    tapFormRow(input, 2);
    input.tap(row(dialog->beizhuTable(), 0, 0));
    QWidget* panel = dialog->shouxiebeizhu();
    const QRectF field = View::frame(dialog->inputBeiZhu());
    platform::Label* caption = nullptr;
    // Only direct children count, so a label inside another control can't be mistaken for the
    // caption.
    for (auto* label : panel->findChildren<platform::Label*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() == "手写备注")
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_LE(View::frame(caption).bottom(), field.top());
    EXPECT_GE(View::frame(caption).top(), 0);

    const QImage button = dialog->beizhuButton()->grab().toImage();
    // A pixel near the corner, away from caption, field and button, stands for the panel's
    // background.
    const QColor panelColour = panel->grab().toImage().pixelColor(2, 2);
    int edge = 0;
    // Only the middle half of the height is sampled, which leaves out the corners, and only the
    // two outermost columns on each side.
    for (int y = button.height() / 4; y < button.height() * 3 / 4; ++y) {
        for (const int x : {0, 1, button.width() - 2, button.width() - 1}) {
            const QColor c = button.pixelColor(x, y);
            // The comparison covers the whole sum, so a pixel adds 1 when red and green together
            // differ from the panel by more than 60, otherwise 0.
            edge += qAbs(c.red() - panelColour.red()) + qAbs(c.green() - panelColour.green()) > 60;
        }
    }
    // For a button 40 pixels high, 20 rows with 4 pixels each are looked at and more than 20 must
    // differ. A line one pixel wide on both sides gives 40 and passes; on one side only it gives
    // 20 and fails.
    EXPECT_GT(edge, button.height() / 2) << "no visible edge at the button's sides";
}

TEST_F(SendBillTest, RendersItsFourPanelsInBothOrientations) {
    DBSetting::updateWithItem("记忆餐台号", "8");
    for (const QSize screen : {QSize(768, 1004), QSize(1024, 748)}) {
        const QString side = screen.width() < screen.height() ? "portrait" : "landscape";
        // Each side starts without the handwriting the other left.
        DBSetting::updateWithItem("nowShouxieRemark", QString());
        open(screen);
        InputDriver input(dialog);
        // Takes the whole screen with the popover on it, not the panel alone. Panel and
        // orientation go into the file name, as in terminal-sendbill-form-portrait.png, so the
        // eight pictures don't overwrite each other.
        const auto save = [&](const QString& panel) {
            QImage image = ImageHelper::imageFromView(host.get());
            EXPECT_EQ(image.size(), screen);
            image.save(QString(renderDir() + "/terminal-sendbill-%1-%2.png").arg(panel, side));
        };
        dialog->attorneyText()->setText("1234");
        save("form");
        // Nothing runs past its row's right edge: the fields and the gift switch end inside it.
        platform::TableView* form = dialog->sendGridHome();
        for (int r = 0; r < form->numberOfRowsInSection(0); ++r) {
            QWidget* formRow = form->cellForRowAtIndexPath({0, r});
            ASSERT_NE(formRow, nullptr) << r;
            for (QWidget* child : formRow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Labels are left out; only visible line edits and buttons have to end at least 4
                // pixels before the row's right edge.
                const bool control = qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractButton*>(child);
                if (control && child->isVisibleTo(formRow))
                    EXPECT_LE(child->geometry().right(), formRow->width() - 4)
                        << side.toStdString() << " row " << r << " " << child->metaObject()->className();
            }
        }
        tapFormRow(input, 2);
        input.tap(row(dialog->beizhuTable(), 1, 1));
        save("remarks");
        input.tap(row(dialog->beizhuTable(), 0, 0));
        input.type("少辣");
        save("handwriting");
        // The picker is reached from the form, so the handwriting is confirmed and the remark
        // saved first. Typing 1 then leaves a narrowed list in the picture.
        input.tap(dialog->beizhuButton());
        tapAction(input);
        input.tap(dialog->selectButton());
        input.tap(dialog->feesSearch());
        input.type("1");
        save("picker");
    }
}
