/*
 * Plays a user working on tables: a tile tap opens the menu, an entry leads to a form, a question,
 * a prompt for a second table or straight to a hand-over, and the recording source keeps what the
 * board sends. Questions and refusals land in the recording alert presenter, where a test reads
 * and answers them. open() has to come first, as it builds the board and empties both recorders.
 * Later tests render the board to an image and measure contrast and overlap on its pixels.
 */
#include "BoardFixture.h"
#include "RecordingDeskSources.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/OverlayAlertPresenter.h"
#include "platform/Picture.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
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
// The result is in the screen widget's own coordinates. It addresses pixels of a rendered image
// directly when that image has a device pixel ratio of 1.
QRect rectIn(QWidget* view, QWidget* screen) {
    return QRect(view->mapTo(screen, QPoint(0, 0)), view->size());
}
// The commonest colour among the pixels, in steps of 16 per channel.
QColor commonest(const QList<QRgb>& pixels) {
    // Dropping the low four bits lets slightly different shades count together: 0x35 and 0x3a both
    // fall under 0x30, while 0x3f and 0x40 fall apart.
    QHash<QRgb, QList<QRgb>> buckets;
    for (QRgb p : pixels)
        buckets[qRgb(qRed(p) & 0xf0, qGreen(p) & 0xf0, qBlue(p) & 0xf0)] << p;
    QList<QRgb> best;
    for (const auto& b : std::as_const(buckets))
        if (b.size() > best.size())
            best = b;
    // Gives a pixel that really occurs, the middle one in sampling order of the fullest bucket,
    // not the rounded key. No pixels give an invalid colour.
    return best.isEmpty() ? QColor() : QColor(best.at(best.size() / 2));
}
// The pixels along a rectangle's straight sides, its rounded corners left out.
QList<QRgb> ring(const QImage& shot, const QRect& r, int inset) {
    // For a 138 by 50 button and inset 1 the inner rectangle is 136 by 48. Skipping 10 at each end
    // leaves 116 columns and 28 rows, each read on two sides: 288 pixels.
    QList<QRgb> out;
    const QRect in = r.adjusted(inset, inset, -inset, -inset);
    for (int x = in.left() + 10; x <= in.right() - 10; ++x)
        out << shot.pixel(x, in.top()) << shot.pixel(x, in.bottom());
    for (int y = in.top() + 10; y <= in.bottom() - 10; ++y)
        out << shot.pixel(in.left(), y) << shot.pixel(in.right(), y);
    return out;
}
const char* name(Pointer pointer) {
    return pointer == Pointer::Mouse ? "mouse" : "touch";
}
// A hand-over carries five values: the table's code first, then up to three more, and an empty
// fifth. Places not given stay empty, so a value in the wrong place fails the comparison.
QStringList values(const char* p1, const char* p2 = "", const char* p3 = "", const char* p4 = "") {
    return {QString::fromUtf8(p1), QString::fromUtf8(p2), QString::fromUtf8(p3), QString::fromUtf8(p4), ""};
}
} // namespace

// The board over the fixture's tables, a recording source and the recording
// alert presenter; `input` drives the board's window.
class DeskOperationsTest : public BoardTest {
protected:
    // The driver holds a raw pointer to the board, so it is released first; the board goes before
    // the base fixture is taken down.
    void TearDown() override {
        input.reset();
        board.reset();
        BoardTest::TearDown();
    }
    // Rebuilds everything, so a test can call it once per case. The recorders are emptied last,
    // which keeps a former case and the building of the board out of what is compared.
    void open(int orientation = 1, Pointer pointer = Pointer::Mouse) {
        input.reset();
        board = makeBoard(orientation, &source);
        input = std::make_unique<InputDriver>(board.get(), pointer);
        source.clear();
        alerts.clear();
    }
    // Model index and tile index are the same, so the code is looked up in the model and the
    // widget taken by position. An unknown code gives null.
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
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // with its next line.
        ASSERT_NE(tile, nullptr) << code.toStdString();
        board->deskScrollView()->settleAt(View::frame(tile).topLeft());
        input->tap(tile);
    }
    // Null while the menu is closed, and also when the tag belongs to something other than a
    // button.
    Button* entry(int tag) const {
        return board->opeAlertView() ? qobject_cast<Button*>(View::viewWithTag(board->opeAlertView(), tag))
                                     : nullptr;
    }
    // The table's menu, then one of its entries.
    void choose(const QString& code, int tag) {
        tapTile(code);
        // The entry is looked up after the tap, because the menu it belongs to does not exist
        // before.
        ASSERT_NE(entry(tag), nullptr) << tag;
        input->tap(entry(tag));
    }
    // A null root, a missing tag and a widget of another type all give null, so callers assert on
    // the result before using it.
    template <typename T = QWidget> T* in(QWidget* root, int tag) const {
        return root ? qobject_cast<T*>(View::viewWithTag(root, tag)) : nullptr;
    }
    void typeInto(QWidget* root, int tag, const QString& text) {
        auto* field = in<TextField>(root, tag);
        ASSERT_NE(field, nullptr) << tag;
        // The tap gives the field the keyboard focus; the typed keys then go through the driver
        // and meet the field's own filters, which setting the text directly would bypass.
        input->tap(field);
        input->type(text);
    }
    static QString setting(const char* item) {
        return DBSetting::find(QString::fromUtf8(item)).value_or("(none)");
    }
    // Codes have two digits, "01", "02" and so on, so that joined codes can be read back: "0103"
    // is the first and the third remark.
    static void addRemarks(int n) {
        DBAllRemark::clear();
        for (int i = 1; i <= n; ++i)
            DBAllRemark::insert(
                {QString::asprintf("%02d", i), QStringLiteral("备注%1").arg(i), QString::number(i)});
    }
    // Cache keys are equal when both pictures share the same data, so this compares identity, not
    // pixels. It relies on named() handing out the same picture for the same name.
    static bool shows(Button* button, const char* picture) {
        return button->backgroundImage().cacheKey() == platform::Picture::named(picture).cacheKey();
    }

    // Declared before the board, which holds a pointer to it: members are destroyed in reverse
    // order, so the source outlives the board even if TearDown did not run to its end.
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
        // The panel is centred in 768 by 1004: (768 - 408) / 2 = 180 and (1004 - 490) / 2 = 257.
        EXPECT_EQ(View::frame(panel), QRectF(180, 257, 408, 490));
        EXPECT_EQ(static_cast<View*>(board->opeAlertView())->backgroundColor(), QColor(0, 0, 0, 128));
        const QStringList titles{"开台",     "预定开台", "撤台", "并台", "换台",     "修改人数", "整单备注",
                                 "打印账单", "催菜",     "起菜", "退单", "账单查询", "加单"};
        // Titles are listed by tag, so index 0 belongs to 7000 and index 12 to 7012.
        for (int tag = 7000; tag <= 7012; ++tag)
            EXPECT_EQ(entry(tag)->currentTitle(), titles.at(tag - 7000)) << tag;
        // Tags do not follow the places on the panel: 7012, the highest, lies in the right column
        // 330 above 7011 in the left one.
        EXPECT_EQ(View::frame(entry(7012)), QRectF(230, 90, 150, 45));
        EXPECT_EQ(View::frame(entry(7011)), QRectF(60, 420, 150, 45));

        // A tile beneath the layer takes no tap: the table stays the chosen one.
        DeskStatusItemView* other = tileOf("110");
        // The tap goes to the layer at the point where the other tile lies under it. Board
        // coordinates serve for this because the layer covers the board from its top left corner.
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
    // Entries 7008 to 7011 send the same "CXZD" with the same values. The open mode, equal to the
    // entry's tag, is what tells them apart, so it is checked along with the hand-over.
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
    // Both runs use the same expectations: the entries must behave alike whatever the table's
    // status is, and with either pointer.
    for (const auto& [desk, pointer] : runs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(desk).arg(c.tag).arg(c.answer).toStdString());
            open(1, pointer);
            // -1 is a mode no case expects, so a hand-over that never ran the callback fails. The
            // mode is taken inside the callback because the controller acts on its value at that
            // moment, not on the one left after the tap.
            int modeSeen = -1;
            source.seen = [&] {
                modeSeen = board->openmode();
            };
            choose(desk, c.tag);
            EXPECT_EQ(board->opeAlertView(), nullptr);
            // Tests the first character: an empty string stands for an entry that asks nothing and
            // acts at once.
            if (*c.sheet) {
                ASSERT_NE(alerts.open(), nullptr);
                EXPECT_EQ(alerts.open()->title, QString::fromUtf8(c.sheet));
                EXPECT_EQ(alerts.open()->style, platform::Alert::Style::ActionSheet);
                EXPECT_EQ(alerts.open()->buttons, (QStringList{QString::fromUtf8(c.destructive), "取消"}));
                EXPECT_EQ(alerts.open()->destructiveIndex, 0);
                // The question alone must send nothing; the hand-over may come after the answer.
                EXPECT_TRUE(source.operations.isEmpty());
                ASSERT_TRUE(alerts.answer(QString::fromUtf8(c.answer)));
            }
            // The case table is constant and written for 101, so each run takes a copy and puts
            // its own table's code in the first place.
            QList<HandOver> sent = c.sent;
            for (HandOver& h : sent)
                h.values[0] = desk;
            EXPECT_EQ(source.operations, sent);
            EXPECT_EQ(source.addFees, c.addsFees ? QStringList{desk} : QStringList{});
            // A cancelled question hands nothing over, so there is no moment at which the mode
            // could have been read.
            if (!sent.isEmpty() || c.addsFees) {
                EXPECT_EQ(modeSeen, c.openmode);
            }
        }
    }
}

// The three value forms: where they sit, what they send, what they refuse.
TEST_F(DeskOperationsTest, ValueFormsSendTheirValuesInTheirPlaces) {
    // The three forms use the same inner tags, each shifted by its own offset: 2000, 3000 for the
    // panel, 4001 to 4003 for the fields, 5001 for confirm and 5002 for cancel. That is why one
    // body can check them all.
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
            // Set to "1" in each round, since an earlier round with the open-table form leaves "0"
            // behind. Below, that form must have turned it to "0" and the other two must have left
            // it alone.
            DBSetting::updateWithItem("弹出开台界面", "1");
            choose("105", f.tag);
            // Guarded, because cancelling may delete the layer at once or merely hide it first;
            // the check after the cancel accepts both.
            QPointer<QWidget> layer = f.offset == 0                               ? board->openDeskView()
                                      : f.offset == DeskStatusView::bookTagOffset ? board->bookDeskView()
                                                                                  : board->peloDeskView();
            ASSERT_NE(layer.data(), nullptr);
            EXPECT_NE(in(layer, f.offset + 2000), nullptr);
            QWidget* panel = in(layer, f.offset + 3000);
            ASSERT_NE(panel, nullptr);
            // Centred across, (768 - 500) / 2 = 134, but set above the middle: centred down it
            // would start at 332.
            EXPECT_EQ(View::frame(panel), QRectF(134, 264, 500, 340));
            QStringList texts;
            for (auto* label : panel->findChildren<QLabel*>())
                texts.append(label->text());
            EXPECT_TRUE(texts.contains(QString::fromUtf8(f.title)));
            EXPECT_TRUE(texts.contains("桌105[105]"));
            EXPECT_TRUE(texts.contains("客人数量:"));
            const bool pelo = f.offset == DeskStatusView::peloTagOffset;
            // The guest-count form has no waiter field, which is also why nothing is typed into
            // 4002 and 4003 for it below.
            EXPECT_EQ(texts.contains("服  务  员:"), !pelo);

            // Confirmed empty: the guest-count form refuses, the others send empty values.
            input->tap(in(layer, f.offset + 5001));
            if (pelo) {
                ASSERT_NE(alerts.open(), nullptr);
                EXPECT_EQ(alerts.open()->title, "提示");
                EXPECT_EQ(alerts.open()->message, "客人数量不能为空");
                EXPECT_EQ(alerts.open()->buttons, QStringList{"知道了"});
                // The notice is answered before the test goes on with the form under it.
                alerts.answer(0);
                EXPECT_TRUE(source.operations.isEmpty());
            } else {
                EXPECT_EQ(source.operations, (QList<HandOver>{{f.oper, values("105")}}));
            }
            EXPECT_EQ(setting("弹出开台界面"), f.offset == 0 ? "0" : "1");
            // Forgets the empty hand-over, so the comparison after the second confirm sees one
            // operation.
            source.clear();

            // Letters, "|", "^" and a pasted paragraph never reach a count;
            // a code keeps what was typed; spaces go when sent.
            typeInto(layer, f.offset + 4001, "1 a|^2");
            // Follows the typed "1 a|^2", of which the count kept "12". The paste holds no digit,
            // so the text must still be "12" afterwards.
            QGuiApplication::clipboard()->setText("first line\nsecond line");
            input->key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(in<TextField>(layer, f.offset + 4001)->text(), "12");
            if (!pelo) {
                typeInto(layer, f.offset + 4002, "0 7|a^");
                typeInto(layer, f.offset + 4003, " 9 ");
            }
            input->tap(in(layer, f.offset + 5001));
            // The waiter's "0 7|a^" is sent as "07|a^": the space inside goes while the other
            // signs stay. " 9 " loses its outer spaces the same way.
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
            // The board must have let go of the form at once, even if the widget itself is deleted
            // later.
            EXPECT_EQ(board->openDeskView(), nullptr);
            EXPECT_EQ(board->bookDeskView(), nullptr);
            EXPECT_EQ(board->peloDeskView(), nullptr);
        }
    }
}

// Each form has a pair of calls: the one with the double b takes the focus from the field and
// leaves the form standing, the other closes it. Member pointers let one loop check all four
// forms. The order matters, since after the closing call there is no layer left to look at.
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
        // Without this the next check would prove nothing: a field that never had the focus cannot
        // be seen to lose it.
        ASSERT_EQ(board->focusWidget(), field);
        (board.get()->*f.bback)();
        EXPECT_NE(board->focusWidget(), field);
        EXPECT_TRUE(layer->isVisible());
        (board.get()->*f.back)();
        EXPECT_EQ((board.get()->*f.layer)(), nullptr);
        EXPECT_TRUE(!layer || !layer->isVisible());
    }
}

// The limit is judged by the length before the change. Of 22 typed characters 20 stay; a backspace
// leaves 19; replacing "abc" by "Z" leaves 17. At 17 a paste of 6 still goes in whole and gives
// 23, after which a single key is refused.
TEST_F(DeskOperationsTest, TypingStopsAtTwentyCharactersWhileDeletingAndReplacingWork) {
    open();
    choose("102", 7000);
    QWidget* layer = board->openDeskView();
    typeInto(layer, 4002, "abcdefghij0123456789XY");
    auto* waiter = in<TextField>(layer, 4002);
    EXPECT_EQ(waiter->text(), "abcdefghij0123456789");
    input->key(Qt::Key_Backspace);
    EXPECT_EQ(waiter->text(), "abcdefghij012345678");
    // Selects the first three characters, so the next key replaces them instead of adding to the
    // text.
    waiter->setSelection(0, 3);
    input->type("Z");
    EXPECT_EQ(waiter->text(), "Zdefghij012345678");
    // A paste into a field of at most 19 characters is taken whole.
    waiter->end(false);
    // The cursor was moved to the end without selecting; otherwise the paste would land behind the
    // "Z" just typed.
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

// A tap on a chosen remark takes it off again, and the codes follow the order of the taps. Taps 0,
// 2, 0 therefore leave "03", and 3, 3 leaves nothing. Typed text is appended without its spaces,
// comma and plus sign: "多,放+葱" becomes "多放葱". When neither part has anything left, the form
// refuses.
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
            // Both pictures are checked on all four choices, so a tap that also changed a
            // neighbour, or a second tap that left the old picture, would show.
            for (int i = 0; i < 4; ++i) {
                auto* choice = in<Button>(board->remarkScroller(), DeskStatusView::firstRemarkChoiceTag + i);
                const bool chosen = board->chooseRemarkArray().contains(board->remarkArray().at(i));
                EXPECT_TRUE(shows(choice, chosen ? "remarkxuanzhong.png" : "remarkweixuanzhong.png")) << i;
            }
            // A single space counts as something to type here; it is the form that reduces it to
            // nothing and refuses.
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
            // Sent or refused, confirming leaves the form open; closing it is up to the result.
            EXPECT_NE(board->remarkDeskView(), nullptr);
        }
    }
}

TEST_F(DeskOperationsTest, RemarkChoicesFillRowsOfThreeWithInertFillersAndScroll) {
    // Buttons are filled up to whole rows of three and to at least nine: 4 remarks need 5 fillers,
    // 11 need one, 60 need none.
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
        // Three rows come to 176.5 and fit the 183 high scroller; with a fourth the content is 232
        // high and has to scroll.
        EXPECT_EQ(scroller->contentSize(), QSizeF(440, 55.5 * c.rows + 10));
        const QList<Button*> buttons = scroller->contentView()->findChildren<Button*>();
        EXPECT_EQ(buttons.size(), c.buttons);
        for (int i = 0; i < c.buttons; ++i) {
            const bool choice = i < c.remarks;
            // Fillers have their own tag range but keep counting by position: with 4 remarks the
            // first filler is 1004. Index 4 lies in column 1 of row 1, at (143, 65.5).
            auto* button = in<Button>(scroller, (choice ? 100000 : 1000) + i);
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(View::frame(button), QRectF((i % 3) * 143, (i / 3) * 55.5 + 10, 138, 50)) << i;
            EXPECT_EQ(View::isTouchable(button), choice) << i;
            EXPECT_EQ(button->currentTitle(), choice ? QString("备注%1").arg(i + 1) : QString()) << i;
            EXPECT_TRUE(shows(button, choice ? "remarkweixuanzhong.png" : "remarkbaiban.png")) << i;
        }
        // The last remark has index 10, in row 3, and spans 176.5 to 226.5. The content can scroll
        // by 232 - 183 = 49, so a drag of 150 reaches the end and brings the button to 127.5,
        // wholly in sight.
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
    // A case has either a refusal, when the same table is tapped twice, or a question with an
    // answer. Only the confirming answer leads to a hand-over, with the first table's code before
    // the second's.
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
            // This mode decides what the next tile tap means: 0 opens the menu, 1 picks the table
            // to merge into, 2 the table to change to.
            EXPECT_EQ(board->selectDeskMode(), merge ? 1 : 2);
            QWidget* prompt = merge ? board->unitDeskView() : board->changeDeskView();
            ASSERT_NE(prompt, nullptr);
            auto* label = in<QLabel>(prompt, merge ? 20012 : 30012);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), merge ? "选择并到台号" : "选择换到台号");
            // Above the tiles, not over them.
            EXPECT_LE(label->mapTo(board.get(), QPoint(0, label->height())).y(),
                      View::frame(board->deskView()).top());

            tapTile(c.second);
            // The mode and the prompt are gone as soon as the second table is tapped, before the
            // question is answered, so a cancel has nothing left to undo.
            EXPECT_EQ(board->selectDeskMode(), 0);
            EXPECT_EQ(board->unitDeskView(), nullptr);
            EXPECT_EQ(board->changeDeskView(), nullptr);
            EXPECT_EQ(board->opeAlertView(), nullptr);
            // The second table is kept in its own place, even when it is refused. The stored
            // setting must still name the first one, on which the operation is carried out.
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

// Stacks a form, the remark panel, a prompt and the menu, then turns the board once. Each layer
// must fill the new screen, while typed text and the chosen remark survive the new layout.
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
    // In landscape the form and the remark panel are centred across, (1024 - 500) / 2 = 262, and
    // sit 8 from the top, whereas the menu stays centred both ways.
    EXPECT_EQ(View::frame(board->openForm()), QRectF(262, 8, 500, 340));
    EXPECT_EQ(View::frame(board->remarkPanel()), QRectF(262, 8, 500, 388));
    QWidget* prompt = in(board->changeDeskView(), 30012);
    ASSERT_NE(prompt, nullptr);
    const QRect promptRect(prompt->mapTo(board.get(), QPoint(0, 0)), prompt->size());
    EXPECT_TRUE(QRect(0, 0, 1024, 748).contains(promptRect));
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge that
    // may touch the tiles but not pass it.
    EXPECT_LE(promptRect.bottom() + 1, View::frame(board->deskView()).top());
    EXPECT_EQ(in<TextField>(board->openDeskView(), 4001)->text(), "4");
    EXPECT_EQ(board->remarkField()->text(), "加热");
    EXPECT_EQ(board->chooseRemarkArray().size(), 1);
    // The menu still lies over everything and still answers.
    input->tap(entry(7011));
    EXPECT_EQ(source.operations, (QList<HandOver>{{"CXZD", values("102")}}));
}

TEST_F(DeskOperationsTest, APickedRemarkStandsOutFromTheOthersAndItsTitleStaysReadable) {
    addRemarks(4);
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        open(orientation);
        choose("104", 7006);
        // Indices 1 and 2 stand side by side in the first row with the same size, so sampling both
        // at the same inset compares like with like.
        Button* picked = in<Button>(board->remarkScroller(), DeskStatusView::firstRemarkChoiceTag + 1);
        Button* other = in<Button>(board->remarkScroller(), DeskStatusView::firstRemarkChoiceTag + 2);
        ASSERT_NE(picked, nullptr);
        ASSERT_NE(other, nullptr);
        input->tap(picked);
        ASSERT_EQ(board->chooseRemarkArray().size(), 1);
        const QImage shot = ImageHelper::imageFromView(board.get()).convertToFormat(QImage::Format_RGB32);
        // The rectangles are in widget units; at any other ratio they would point at the wrong
        // pixels of the picture.
        ASSERT_EQ(shot.devicePixelRatio(), 1);
        // Its edge against the unpicked one's at the same places.
        for (int inset : {1, 2}) {
            // The commonest colour stands for the edge, so a few blended pixels do not decide the
            // ratio.
            const QColor pickedEdge = commonest(ring(shot, rectIn(picked, board.get()), inset));
            const QColor otherEdge = commonest(ring(shot, rectIn(other, board.get()), inset));
            EXPECT_GE(contrastRatio(pickedEdge, otherEdge), 3.0)
                << inset << " " << pickedEdge.name().toStdString() << " vs "
                << otherEdge.name().toStdString();
        }
        // Both titles on their own faces.
        int read = 0;
        // A text counts when both its wording and its place match a button, which keeps other
        // texts of the board out of the reading.
        for (const TextContrast& t : textContrasts(board.get(), shot)) {
            for (Button* b : {picked, other}) {
                if (t.text == b->currentTitle() && rectIn(b, board.get()).contains(t.where.center())) {
                    ++read;
                    EXPECT_GE(t.ratio, 4.5) << describe({t});
                }
            }
        }
        // Both titles must have been found; without this count a title that was not drawn at all
        // would pass unmeasured.
        EXPECT_EQ(read, 2) << describe(textContrasts(board.get(), shot));
    }
}

TEST_F(DeskOperationsTest, TheMenuTitleAndCloseMarkLieWithinItsTitleBand) {
    for (int orientation : {1, 3}) {
        SCOPED_TRACE(orientation);
        open(orientation);
        tapTile("104");
        QWidget* panel = View::viewWithTag(board->opeAlertView(), DeskStatusView::opeMenuTag);
        ASSERT_NE(panel, nullptr);
        platform::Label* title = nullptr;
        Button* close = nullptr;
        // Title and close button are found among the panel's direct children: the title by its
        // text, the button by tag 0, since the entries have tags from 7000 up.
        for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* label = qobject_cast<platform::Label*>(child); label && label->text() == "操作")
                title = label;
            if (auto* button = qobject_cast<Button*>(child); button && View::tag(button) == 0)
                close = button;
        }
        ASSERT_NE(title, nullptr);
        ASSERT_NE(close, nullptr);
        // Measures the letters themselves and not the label, whose box can be larger than what is
        // drawn in it.
        const QRect letters =
            title->fontMetrics().boundingRect(title->contentsRect(), int(title->alignment()), title->text());
        // From here to the bottom below, the span takes in the letters and the close mark
        // together, whichever reaches further.
        const int top = qMin(title->mapTo(panel, letters.topLeft()).y(), View::frame(close).toRect().top());
        const int bottom =
            qMax(title->mapTo(panel, letters.bottomLeft()).y(), View::frame(close).toRect().bottom());
        // Down the panel's left side, beside the title and the mark: one
        // colour, so no edge of a band runs through them.
        const QImage shot = ImageHelper::imageFromView(board.get()).convertToFormat(QImage::Format_RGB32);
        const QPoint origin = panel->mapTo(board.get(), QPoint(0, 0));
        // Rows are compared with this first pixel and not with the one above, so a gradual change
        // of colour adds up and is caught as well. The limit of 12 is the sum over the three
        // channels.
        const QRgb first = shot.pixel(origin.x() + 6, origin.y() + top);
        for (int y = top; y <= bottom; ++y) {
            const QRgb p = shot.pixel(origin.x() + 6, origin.y() + y);
            EXPECT_LE(qAbs(qRed(p) - qRed(first)) + qAbs(qGreen(p) - qGreen(first)) +
                          qAbs(qBlue(p) - qBlue(first)),
                      12)
                << "an edge at y " << y << " of the panel, between " << top << " and " << bottom;
        }
    }
}

TEST_F(DeskOperationsTest, TheMergeAndChangePromptReadsOnItsPlateAndLeavesTilesAndFiltersClear) {
    // Called before and after a turn, so it renders and measures afresh each time and takes the
    // label's place as it is then.
    const auto check = [this](QWidget* label, const std::string& what) {
        const QImage shot = ImageHelper::imageFromView(board.get());
        const QRect prompt = rectIn(label, board.get());
        EXPECT_TRUE(View::bounds(board.get()).toRect().contains(prompt)) << what;
        int read = 0;
        for (const TextContrast& t : textContrasts(board.get(), shot)) {
            if (prompt.contains(t.where.center())) {
                ++read;
                EXPECT_GE(t.ratio, t.needed) << what << "\n" << describe({t});
            }
        }
        // Exactly one text may have its centre in the prompt: none would mean the prompt was not
        // read, two that something shows through or lies over it.
        EXPECT_EQ(read, 1) << what;
        // Every shown tile's code and name, and the filters, stay uncovered.
        const QRect grid = rectIn(board->deskView(), board.get());
        for (int k = 0; k < board->model().tiles().size(); ++k) {
            DeskStatusItemView* tile = board->tile(k);
            if (!tile || !tile->isVisibleTo(board.get()))
                continue;
            // A tile's text is cut to the grid first, since what is scrolled outside the grid is
            // not seen and cannot be covered.
            for (QWidget* text :
                 {static_cast<QWidget*>(tile->codeLabel()), static_cast<QWidget*>(tile->nameLabel())})
                EXPECT_FALSE(prompt.intersects(rectIn(text, board.get()) & grid))
                    << what << " over " << tile->codeLabel()->text().toStdString();
        }
        if (board->typeSegmented())
            EXPECT_FALSE(prompt.intersects(rectIn(board->typeSegmented(), board.get()))) << what;
    };
    for (int orientation : {1, 3}) {
        for (const int tag : {7003, 7004}) {
            const std::string what = std::to_string(orientation) + " " + std::to_string(tag);
            open(orientation);
            choose("104", tag);
            QWidget* prompt = tag == 7003 ? board->unitDeskView() : board->changeDeskView();
            ASSERT_NE(prompt, nullptr);
            QWidget* label = in(prompt, tag == 7003 ? 20012 : 30012);
            ASSERT_NE(label, nullptr);
            // Checked as first placed and again after the turn below, which covers both ways of
            // turning over the two orientations.
            check(label, what);
            // Turned, it finds its place again.
            board->reSetFrameWithInterfaceOrientation(orientation > 2 ? 1 : 3);
            check(label, what + " turned");
        }
    }
}

TEST_F(DeskOperationsTest, RendersTheMenuFormsSheetAndPromptInBothOrientations) {
    addRemarks(11);
    for (int orientation : {1, 3}) {
        const QString side = orientation > 2 ? "landscape" : "portrait";
        // Captures the board by reference through the fixture, so each call renders the board that
        // the latest open() built.
        const auto save = [&](const QString& what) {
            const QImage picture = ImageHelper::imageFromView(board.get());
            EXPECT_EQ(picture.size(), View::frame(board.get()).size().toSize());
            picture.save(QString(renderDir() + "/terminal-tableops-%1-%2.png").arg(what, side));
            // Each text in the picture has to reach the contrast it needs; the ones that do not
            // are listed in the failure message.
            const QList<TextContrast> unreadable = unreadableTexts(board.get(), picture);
            EXPECT_TRUE(unreadable.isEmpty()) << what.toStdString() << " " << side.toStdString() << "\n"
                                              << describe(unreadable);
            // Something is read: a layer that hid the screen's texts would pass unseen.
            EXPECT_FALSE(textContrasts(board.get(), picture).isEmpty()) << what.toStdString();
        };
        const struct {
            int tag;
            const char* what;
        } shots[] = {{7000, "open"}, {7001, "book"}, {7005, "guests"}, {7006, "remark"}, {7003, "merge"}};
        open(orientation);
        tapTile("104");
        save("menu");
        for (const auto& shot : shots) {
            // A new board for each picture, so no form or prompt of the one before is left in it.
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
        // Drawn inside the board, unlike the recording presenter's alerts, so the sheet becomes
        // part of the rendered picture.
        platform::OverlayAlertPresenter overlay(board.get());
        platform::AlertPresenter::setCurrent(&overlay);
        choose("104", 7002);
        save("sheet");
        // The overlay is destroyed at the end of this round. The recording presenter has to be
        // current again before that, or the next alert would go to an object that no longer
        // exists.
        platform::AlertPresenter::setCurrent(&alerts);
    }
}
