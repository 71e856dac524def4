#include "BoardFixture.h"
#include "RecordingDeskSources.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/OverlayAlertPresenter.h"
#include "platform/Picture.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "store/DBAllRemark.h"
#include "store/ImageHelper.h"
#include "support/InputDriver.h"
#include "support/RenderPath.h"
#include "support/TextContrast.h"
#include "tables/DeskStatusItemView.h"
#include "tables/DeskStatusView.h"
#include "tables/DeskValueForm.h"

#include <QClipboard>
#include <QGuiApplication>

using platform::Button;
using platform::TextField;
using platform::View;
using Pointer = InputDriver::Pointer;

namespace {
const Pointer pointers[] = {Pointer::Mouse, Pointer::Touch};
const char* name(Pointer pointer) {
    return pointer == Pointer::Mouse ? "mouse" : "touch";
}
QStringList values(const char* p1, const char* p2 = "", const char* p3 = "", const char* p4 = "") {
    return {QString::fromUtf8(p1), QString::fromUtf8(p2), QString::fromUtf8(p3), QString::fromUtf8(p4), ""};
}
} // namespace

// The board over the fixture's tables, a recording source and the recording
// alert presenter; `input` drives the board's window.
class DeskOperationsTest : public BoardTest {
protected:
    void TearDown() override {
        input.reset();
        board.reset();
        BoardTest::TearDown();
    }
    void open(int orientation = 1, Pointer pointer = Pointer::Mouse) {
        input.reset();
        board = makeBoard(orientation, &source);
        input = std::make_unique<InputDriver>(board.get(), pointer);
        source.clear();
        alerts.clear();
    }
    DeskStatusItemView* tileOf(const QString& code) const {
        const auto& tiles = board->model().tiles();
        for (int k = 0; k < tiles.size(); ++k)
            if (tiles.at(k).desk.code == code)
                return board->tile(k);
        return nullptr;
    }
    // Brings the table's tile into sight and taps it.
    void tapTile(const QString& code) {
        DeskStatusItemView* tile = tileOf(code);
        ASSERT_NE(tile, nullptr) << code.toStdString();
        board->deskScrollView()->settleAt(View::frame(tile).topLeft());
        input->tap(tile);
    }
    Button* entry(int tag) const {
        return board->opeAlertView() ? qobject_cast<Button*>(View::viewWithTag(board->opeAlertView(), tag))
                                     : nullptr;
    }
    // The table's menu, then one of its entries.
    void choose(const QString& code, int tag) {
        tapTile(code);
        ASSERT_NE(entry(tag), nullptr) << tag;
        input->tap(entry(tag));
    }
    template <typename T = QWidget> T* in(QWidget* root, int tag) const {
        return root ? qobject_cast<T*>(View::viewWithTag(root, tag)) : nullptr;
    }
    void typeInto(QWidget* root, int tag, const QString& text) {
        auto* field = in<TextField>(root, tag);
        ASSERT_NE(field, nullptr) << tag;
        input->tap(field);
        input->type(text);
    }
    static QString setting(const char* item) {
        return DBSetting::find(QString::fromUtf8(item)).value_or("(none)");
    }
    static void addRemarks(int n) {
        DBAllRemark::clear();
        for (int i = 1; i <= n; ++i)
            DBAllRemark::insert(
                {QString::asprintf("%02d", i), QStringLiteral("备注%1").arg(i), QString::number(i)});
    }
    static bool shows(Button* button, const char* picture) {
        return button->backgroundImage().cacheKey() == platform::Picture::named(picture).cacheKey();
    }

    RecordingDeskSource source;
    std::unique_ptr<DeskStatusView> board;
    std::unique_ptr<InputDriver> input;
};

TEST_F(DeskOperationsTest, ATileTapOpensTheMenuOverADimLayerThatBlocksTheBoard) {
    for (Pointer pointer : pointers) {
        SCOPED_TRACE(name(pointer));
        open(1, pointer);
        tapTile("103");
        ASSERT_NE(board->opeAlertView(), nullptr);
        EXPECT_EQ(setting("当前选择的桌台编号"), "103");
        QWidget* panel = View::viewWithTag(board->opeAlertView(), DeskStatusView::opeMenuTag);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(View::frame(panel), QRectF(180, 257, 408, 490));
        EXPECT_EQ(static_cast<View*>(board->opeAlertView())->backgroundColor(), QColor(0, 0, 0, 128));
        const QStringList titles{"开台",     "预定开台", "撤台", "并台", "换台",     "修改人数", "整单备注",
                                 "打印账单", "催菜",     "起菜", "退单", "账单查询", "加单"};
        for (int tag = 7000; tag <= 7012; ++tag)
            EXPECT_EQ(entry(tag)->currentTitle(), titles.at(tag - 7000)) << tag;
        EXPECT_EQ(View::frame(entry(7012)), QRectF(230, 90, 150, 45));
        EXPECT_EQ(View::frame(entry(7011)), QRectF(60, 420, 150, 45));

        // A tile beneath the layer takes no tap: the table stays the chosen one.
        DeskStatusItemView* other = tileOf("110");
        input->tap(board->opeAlertView(), other->mapTo(board.get(), QPointF(10, 10).toPoint()));
        EXPECT_EQ(setting("当前选择的桌台编号"), "103");
        EXPECT_FALSE(other->isShaded());

        // The close button takes the menu away and sends nothing.
        input->tap(board->opeAlertView(), QPointF(180 + 338 + 22, 257 + 30 + 22));
        EXPECT_EQ(board->opeAlertView(), nullptr);
        EXPECT_TRUE(source.operations.isEmpty());
    }
}

// Every entry of a free table (101, status "01") as of an ordered one: what
// it asks, and what it hands over when answered.
TEST_F(DeskOperationsTest, EachEntryHandsTheControllerItsOperation) {
    const struct {
        int tag;
        const char* sheet;       // the question asked first, if any
        const char* destructive; // its destructive button
        const char* answer;      // the button pressed
        QList<HandOver> sent;
        int openmode; // as it stands when the hand-over happens
        bool addsFees;
    } cases[] = {
        {7002, "确定要撤台吗?", "撤台!", "撤台!", {{"CT", values("101")}}, 0, false},
        {7002, "确定要撤台吗?", "撤台!", "取消", {}, 0, false},
        {7007, "确定要打印点菜单吗?", "打印!", "打印!", {{"DYDC", values("101")}}, 0, false},
        {7007, "确定要打印点菜单吗?", "打印!", "取消", {}, 0, false},
        {7008, "", "", "", {{"CXZD", values("101")}}, 7008, false},
        {7009, "", "", "", {{"CXZD", values("101")}}, 7009, false},
        {7010, "", "", "", {{"CXZD", values("101")}}, 7010, false},
        {7011, "", "", "", {{"CXZD", values("101")}}, 7011, false},
        {7012, "", "", "", {}, 7012, true},
    };
    // A free table with the mouse, an ordered one (104, status "04") by touch.
    const std::pair<QString, Pointer> runs[] = {{"101", Pointer::Mouse}, {"104", Pointer::Touch}};
    for (const auto& [desk, pointer] : runs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(desk).arg(c.tag).arg(c.answer).toStdString());
            open(1, pointer);
            int modeSeen = -1;
            source.seen = [&] {
                modeSeen = board->openmode();
            };
            choose(desk, c.tag);
            EXPECT_EQ(board->opeAlertView(), nullptr);
            if (*c.sheet) {
                ASSERT_NE(alerts.open(), nullptr);
                EXPECT_EQ(alerts.open()->title, QString::fromUtf8(c.sheet));
                EXPECT_EQ(alerts.open()->style, platform::Alert::Style::ActionSheet);
                EXPECT_EQ(alerts.open()->buttons, (QStringList{QString::fromUtf8(c.destructive), "取消"}));
                EXPECT_EQ(alerts.open()->destructiveIndex, 0);
                EXPECT_TRUE(source.operations.isEmpty());
                ASSERT_TRUE(alerts.answer(QString::fromUtf8(c.answer)));
            }
            QList<HandOver> sent = c.sent;
            for (HandOver& h : sent)
                h.values[0] = desk;
            EXPECT_EQ(source.operations, sent);
            EXPECT_EQ(source.addFees, c.addsFees ? QStringList{desk} : QStringList{});
            if (!sent.isEmpty() || c.addsFees) {
                EXPECT_EQ(modeSeen, c.openmode);
            }
        }
    }
}

// The three value forms: where they sit, what they send, what they refuse.
TEST_F(DeskOperationsTest, ValueFormsSendTheirValuesInTheirPlaces) {
    const struct {
        int tag;
        int offset;
        const char* title;
        const char* oper;
    } forms[] = {
        {7000, 0, "开台", "KT"},
        {7001, DeskStatusView::bookTagOffset, "预定开台", "YDKT"},
        {7005, DeskStatusView::peloTagOffset, "修改人数", "XGTT"},
    };
    for (Pointer pointer : pointers) {
        for (const auto& f : forms) {
            SCOPED_TRACE(QString("%1 %2").arg(name(pointer)).arg(f.tag).toStdString());
            open(1, pointer);
            DBSetting::updateWithItem("弹出开台界面", "1");
            choose("105", f.tag);
            QPointer<QWidget> layer = f.offset == 0                               ? board->openDeskView()
                                      : f.offset == DeskStatusView::bookTagOffset ? board->bookDeskView()
                                                                                  : board->peloDeskView();
            ASSERT_NE(layer.data(), nullptr);
            EXPECT_NE(in(layer, f.offset + 2000), nullptr);
            QWidget* panel = in(layer, f.offset + 3000);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(View::frame(panel), QRectF(134, 264, 500, 340));
            QStringList texts;
            for (auto* label : panel->findChildren<QLabel*>())
                texts.append(label->text());
            EXPECT_TRUE(texts.contains(QString::fromUtf8(f.title)));
            EXPECT_TRUE(texts.contains("桌105[105]"));
            EXPECT_TRUE(texts.contains("客人数量:"));
            const bool pelo = f.offset == DeskStatusView::peloTagOffset;
            EXPECT_EQ(texts.contains("服  务  员:"), !pelo);

            // Confirmed empty: the guest-count form refuses, the others send empty values.
            input->tap(in(layer, f.offset + 5001));
            if (pelo) {
                ASSERT_NE(alerts.open(), nullptr);
                EXPECT_EQ(alerts.open()->title, "提示");
                EXPECT_EQ(alerts.open()->message, "客人数量不能为空");
                EXPECT_EQ(alerts.open()->buttons, QStringList{"知道了"});
                alerts.answer(0);
                EXPECT_TRUE(source.operations.isEmpty());
            } else {
                EXPECT_EQ(source.operations, (QList<HandOver>{{f.oper, values("105")}}));
            }
            EXPECT_EQ(setting("弹出开台界面"), f.offset == 0 ? "0" : "1");
            source.clear();

            // Letters, "|", "^" and a pasted paragraph never reach a count;
            // a code keeps what was typed; spaces go when sent.
            typeInto(layer, f.offset + 4001, "1 a|^2");
            QGuiApplication::clipboard()->setText("first line\nsecond line");
            input->key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(in<TextField>(layer, f.offset + 4001)->text(), "12");
            if (!pelo) {
                typeInto(layer, f.offset + 4002, "0 7|a^");
                typeInto(layer, f.offset + 4003, " 9 ");
            }
            input->tap(in(layer, f.offset + 5001));
            EXPECT_EQ(
                source.operations,
                (QList<HandOver>{{f.oper, pelo ? values("105", "12") : values("105", "12", "07|a^", "9")}}));
            // It stays until the result comes, with its values.
            ASSERT_TRUE(board->openDeskView() || board->bookDeskView() || board->peloDeskView());
            EXPECT_TRUE(layer->isVisible());
            EXPECT_EQ(in<TextField>(layer, f.offset + 4001)->text(), "12");

            // Cancel closes at once and sends nothing.
            source.clear();
            input->tap(in(layer, f.offset + 5002));
            EXPECT_TRUE(!layer || !layer->isVisible());
            EXPECT_TRUE(source.operations.isEmpty());
            EXPECT_EQ(board->openDeskView(), nullptr);
            EXPECT_EQ(board->bookDeskView(), nullptr);
            EXPECT_EQ(board->peloDeskView(), nullptr);
        }
    }
}

TEST_F(DeskOperationsTest, FormsCloseOnTheResultOrOnlyLetGoOfTheKeyboard) {
    open();
    const struct {
        int tag;
        void (DeskStatusView::*back)();
        void (DeskStatusView::*bback)();
        QWidget* (DeskStatusView::*layer)() const;
    } forms[] = {
        {7000, &DeskStatusView::backOpenDesk, &DeskStatusView::bbackOpenDesk, &DeskStatusView::openDeskView},
        {7001, &DeskStatusView::backBookDesk, &DeskStatusView::bbackBookDesk, &DeskStatusView::bookDeskView},
        {7005, &DeskStatusView::backPeloDesk, &DeskStatusView::bbackPeloDesk, &DeskStatusView::peloDeskView},
        {7006, &DeskStatusView::backRemarkDesk, &DeskStatusView::bbackRemarkDesk,
         &DeskStatusView::remarkDeskView},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.tag);
        choose("102", f.tag);
        QPointer<QWidget> layer = (board.get()->*f.layer)();
        ASSERT_NE(layer.data(), nullptr);
        auto* field = layer->findChild<TextField*>();
        input->tap(field);
        ASSERT_EQ(board->focusWidget(), field);
        (board.get()->*f.bback)();
        EXPECT_NE(board->focusWidget(), field);
        EXPECT_TRUE(layer->isVisible());
        (board.get()->*f.back)();
        EXPECT_EQ((board.get()->*f.layer)(), nullptr);
        EXPECT_TRUE(!layer || !layer->isVisible());
    }
}

TEST_F(DeskOperationsTest, TypingStopsAtTwentyCharactersWhileDeletingAndReplacingWork) {
    open();
    choose("102", 7000);
    QWidget* layer = board->openDeskView();
    typeInto(layer, 4002, "abcdefghij0123456789XY");
    auto* waiter = in<TextField>(layer, 4002);
    EXPECT_EQ(waiter->text(), "abcdefghij0123456789");
    input->key(Qt::Key_Backspace);
    EXPECT_EQ(waiter->text(), "abcdefghij012345678");
    waiter->setSelection(0, 3);
    input->type("Z");
    EXPECT_EQ(waiter->text(), "Zdefghij012345678");
    // A paste into a field of at most 19 characters is taken whole.
    waiter->end(false);
    QGuiApplication::clipboard()->setText("PQRSTU");
    input->key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(waiter->text(), "Zdefghij012345678PQRSTU");
    input->type("1");
    EXPECT_EQ(waiter->text(), "Zdefghij012345678PQRSTU");
    // The Done key types nothing and sends nothing.
    input->key(Qt::Key_Return);
    EXPECT_EQ(waiter->text(), "Zdefghij012345678PQRSTU");
    EXPECT_TRUE(source.operations.isEmpty());
    // The guest count has the same limit.
    typeInto(layer, 4001, "1234567890123456789012");
    EXPECT_EQ(in<TextField>(layer, 4001)->text(), "12345678901234567890");
}

TEST_F(DeskOperationsTest, WholeBillRemarkIsTheChosenCodesInOrderThenTheTypedText) {
    addRemarks(4);
    const struct {
        QList<int> taps; // choice indices tapped, in order
        const char* typed;
        const char* sent; // empty: refused
    } cases[] = {
        {{0, 2}, "少 辣", "0103少辣"},
        {{2, 0}, "少 辣", "0301少辣"},
        {{0, 2, 0}, "少 辣", "03少辣"},
        {{1}, "", "02"},
        {{}, "多,放+葱", "多放葱"},
        {{}, " ", ""},
        {{3, 3}, "", ""},
    };
    for (Pointer pointer : pointers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(
                QString("%1 %2").arg(QString(name(pointer)), QString::fromUtf8(c.typed)).toStdString());
            open(1, pointer);
            choose("108", 7006);
            QWidget* layer = board->remarkDeskView();
            ASSERT_NE(layer, nullptr);
            for (int i : c.taps)
                input->tap(in(board->remarkScroller(), DeskStatusView::firstRemarkChoiceTag + i));
            for (int i = 0; i < 4; ++i) {
                auto* choice = in<Button>(board->remarkScroller(), DeskStatusView::firstRemarkChoiceTag + i);
                const bool chosen = board->chooseRemarkArray().contains(board->remarkArray().at(i));
                EXPECT_TRUE(shows(choice, chosen ? "remarkxuanzhong.png" : "remarkweixuanzhong.png")) << i;
            }
            if (*c.typed)
                typeInto(layer, DeskStatusView::remarkFieldTag, QString::fromUtf8(c.typed));
            input->tap(in(layer, DeskStatusView::remarkConfirmTag));
            if (*c.sent) {
                EXPECT_EQ(source.operations, (QList<HandOver>{{"KHYQ", values("108", c.sent)}}));
                EXPECT_TRUE(alerts.shown().isEmpty());
            } else {
                EXPECT_TRUE(source.operations.isEmpty());
                ASSERT_NE(alerts.open(), nullptr);
                EXPECT_EQ(alerts.open()->title, "提示");
                EXPECT_EQ(alerts.open()->message, "选择或者输入备注");
                EXPECT_EQ(alerts.open()->buttons, QStringList{"知道了"});
            }
            EXPECT_NE(board->remarkDeskView(), nullptr);
        }
    }
}

TEST_F(DeskOperationsTest, RemarkChoicesFillRowsOfThreeWithInertFillersAndScroll) {
    const struct {
        int remarks;
        int buttons;
        int rows;
    } cases[] = {{0, 9, 3}, {4, 9, 3}, {9, 9, 3}, {11, 12, 4}, {60, 60, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remarks);
        addRemarks(c.remarks);
        open();
        choose("102", 7006);
        platform::ScrollView* scroller = board->remarkScroller();
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(View::frame(board->remarkPanel()), QRectF(134, 264, 500, 388));
        EXPECT_EQ(View::frame(scroller), QRectF(40, 180, 440, 183));
        EXPECT_EQ(scroller->contentSize(), QSizeF(440, 55.5 * c.rows + 10));
        const QList<Button*> buttons = scroller->contentView()->findChildren<Button*>();
        EXPECT_EQ(buttons.size(), c.buttons);
        for (int i = 0; i < c.buttons; ++i) {
            const bool choice = i < c.remarks;
            auto* button = in<Button>(scroller, (choice ? 100000 : 1000) + i);
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(View::frame(button), QRectF((i % 3) * 143, (i / 3) * 55.5 + 10, 138, 50)) << i;
            EXPECT_EQ(View::isTouchable(button), choice) << i;
            EXPECT_EQ(button->currentTitle(), choice ? QString("备注%1").arg(i + 1) : QString()) << i;
            EXPECT_TRUE(shows(button, choice ? "remarkweixuanzhong.png" : "remarkbaiban.png")) << i;
        }
        if (c.remarks == 11) {
            // The last row lies below the scroller until it is dragged up.
            input->swipe(scroller, {220, 170}, {220, 20});
            auto* last = in<Button>(scroller, 100010);
            const QRect seen = QRect(last->mapTo(scroller, QPoint(0, 0)), last->size());
            EXPECT_TRUE(scroller->rect().contains(seen)) << seen.y();
            input->tap(last);
            EXPECT_EQ(board->chooseRemarkArray().size(), 1);
        }
    }
}

// Merge and change: the prompt lets the next tile tap through to the board.
TEST_F(DeskOperationsTest, MergeAndChangeAskForASecondTableAndConfirm) {
    const struct {
        int tag;
        const char* second;
        const char* refusal; // the same table twice
        const char* question;
        const char* answer;
        QList<HandOver> sent;
    } cases[] = {
        {7003, "103", "台号相同,不能并台", "", "", {}},
        {7003, "110", "", "确定要将 桌103 并到  桌110 吗?", "并台!", {{"BT", values("103", "110")}}},
        {7003, "110", "", "确定要将 桌103 并到  桌110 吗?", "取消", {}},
        {7004, "103", "台号相同,不能换台", "", "", {}},
        {7004, "111", "", "确定要将 桌103 换到  桌111 吗?", "换台!", {{"HT", values("103", "111")}}},
        {7004, "111", "", "确定要将 桌103 换到  桌111 吗?", "取消", {}},
    };
    for (Pointer pointer : pointers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2 %3 %4")
                             .arg(name(pointer))
                             .arg(c.tag)
                             .arg(c.second)
                             .arg(c.answer)
                             .toStdString());
            open(1, pointer);
            choose("103", c.tag);
            const bool merge = c.tag == 7003;
            EXPECT_EQ(board->selectDeskMode(), merge ? 1 : 2);
            QWidget* prompt = merge ? board->unitDeskView() : board->changeDeskView();
            ASSERT_NE(prompt, nullptr);
            auto* label = in<QLabel>(prompt, merge ? 20012 : 30012);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), merge ? "选择并到台号" : "选择换到台号");
            EXPECT_EQ(View::frame(label), QRectF(0, 654, 768, 200));

            tapTile(c.second);
            EXPECT_EQ(board->selectDeskMode(), 0);
            EXPECT_EQ(board->unitDeskView(), nullptr);
            EXPECT_EQ(board->changeDeskView(), nullptr);
            EXPECT_EQ(board->opeAlertView(), nullptr);
            EXPECT_EQ(merge ? board->selectUnitDeskCode() : board->selectChangeDeskCode(), c.second);
            EXPECT_EQ(setting("当前选择的桌台编号"), "103");
            ASSERT_NE(alerts.open(), nullptr);
            if (*c.refusal) {
                EXPECT_EQ(alerts.open()->title, "提示");
                EXPECT_EQ(alerts.open()->message, QString::fromUtf8(c.refusal));
                EXPECT_EQ(alerts.open()->buttons, QStringList{"知道了"});
            } else {
                EXPECT_EQ(alerts.open()->title, QString::fromUtf8(c.question));
                EXPECT_EQ(alerts.open()->buttons.value(alerts.open()->destructiveIndex),
                          merge ? "并台!" : "换台!");
                EXPECT_TRUE(alerts.answer(QString::fromUtf8(c.answer)));
            }
            EXPECT_EQ(source.operations, c.sent);
            // The board is back in its normal mode: a tap opens the menu again.
            alerts.clear();
            tapTile("104");
            EXPECT_NE(board->opeAlertView(), nullptr);
        }
    }
}

TEST_F(DeskOperationsTest, RotationKeepsTypedTextAndPlacesEveryPanelAgain) {
    addRemarks(5);
    open(1);
    choose("102", 7000);
    typeInto(board->openDeskView(), 4001, "4");
    // The forms' layers take every tap: what lies over them opens by program.
    board->showRemarkDeskView();
    input->tap(in(board->remarkScroller(), 100001));
    typeInto(board->remarkDeskView(), DeskStatusView::remarkFieldTag, "加热");
    board->opeListClick(7004);
    board->selectOpeAlertView();

    board->reSetFrameWithInterfaceOrientation(3);
    const QRectF screen(0, 0, 1024, 748);
    for (QWidget* layer :
         {board->opeAlertView(), board->openDeskView(), board->remarkDeskView(), board->changeDeskView()}) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(View::frame(layer), screen);
    }
    EXPECT_EQ(View::frame(in(board->openDeskView(), 2000)), screen);
    EXPECT_EQ(View::frame(in(board->opeAlertView(), 83830)), QRectF(308, 129, 408, 490));
    EXPECT_EQ(View::frame(board->openForm()), QRectF(262, 8, 500, 340));
    EXPECT_EQ(View::frame(board->remarkPanel()), QRectF(262, 8, 500, 388));
    EXPECT_EQ(View::frame(in(board->changeDeskView(), 30012)), QRectF(262, 8, 500, 340));
    EXPECT_EQ(in<TextField>(board->openDeskView(), 4001)->text(), "4");
    EXPECT_EQ(board->remarkField()->text(), "加热");
    EXPECT_EQ(board->chooseRemarkArray().size(), 1);
    // The menu still lies over everything and still answers.
    input->tap(entry(7011));
    EXPECT_EQ(source.operations, (QList<HandOver>{{"CXZD", values("102")}}));
}

TEST_F(DeskOperationsTest, RendersTheMenuFormsSheetAndPromptInBothOrientations) {
    addRemarks(11);
    for (int orientation : {1, 3}) {
        const QString side = orientation > 2 ? "landscape" : "portrait";
        const auto save = [&](const QString& what) {
            const QImage picture = ImageHelper::imageFromView(board.get());
            EXPECT_EQ(picture.size(), View::frame(board.get()).size().toSize());
            picture.save(QString(renderDir() + "/terminal-tableops-%1-%2.png").arg(what, side));
            const QList<TextContrast> unreadable = unreadableTexts(board.get(), picture);
            EXPECT_TRUE(unreadable.isEmpty()) << what.toStdString() << " " << side.toStdString() << "\n"
                                              << describe(unreadable);
        };
        const struct {
            int tag;
            const char* what;
        } shots[] = {{7000, "open"}, {7001, "book"}, {7005, "guests"}, {7006, "remark"}, {7003, "merge"}};
        open(orientation);
        tapTile("104");
        save("menu");
        for (const auto& shot : shots) {
            open(orientation);
            choose("104", shot.tag);
            if (shot.tag == 7000)
                typeInto(board->openDeskView(), 4001, "12");
            if (shot.tag == 7006)
                input->tap(in(board->remarkScroller(), 100001));
            save(shot.what);
        }
        // A sheet as the in-window presenter draws it over the board.
        open(orientation);
        platform::OverlayAlertPresenter overlay(board.get());
        platform::AlertPresenter::setCurrent(&overlay);
        choose("104", 7002);
        save("sheet");
        platform::AlertPresenter::setCurrent(&alerts);
    }
}
