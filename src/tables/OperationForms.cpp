/*
 * Holds the table-driven description of fourteen forms and the arithmetic that places their views.
 * A mode is turned into an index into one constant array, and the entry found there decides the
 * kinds of up to four fields, which in turn decide the pick buttons and keyboards. Positions are
 * fixed numbers per mode, field and orientation. Nothing here keeps state, so calls may come in
 * any order.
 */
#include "tables/OperationForms.h"

#include "platform/TextField.h"

using Kind = OperationForm::Kind;
using platform::TextField;

namespace {
const char* const deskPick = "选择台号";
constexpr qreal rowHeight = 50;
const QSizeF buttonSize(150, 50);

const OperationForm::Field desk(const char* caption) {
    return {Kind::Desk, caption, deskPick};
}

// The index is the mode minus 1000, so the entries must stay in mode order without gaps. An empty
// field entry has kind None and is skipped.
const std::array<OperationForm, OperationForms::count> forms{{
    {1000,
     " 开  台 ",
     "开台",
     "KT",
     {desk("台      号:"), {Kind::Count, "客人数量:"}, {Kind::Text, "服  务  员:"}, {}}},
    {1001, " 换  台 ", "换台", "HT", {desk("原  台  号:"), desk("新  台  号:"), {}, {}}},
    {1002, " 并  台 ", "并台", "BT", {desk("原  台  号:"), desk("并到台号:"), {}, {}}},
    {1003, " 撤  台 ", "撤台", "CT", {desk("被撤台号:"), {}, {}, {}}},
    {1004,
     " 修改人数 ",
     "修改人数",
     "XGTT",
     {desk("台      号:"), {Kind::Count, "客人数量:"}, {Kind::Text, "服  务  员:"}, {}}},
    {1005, " 账单查询 ", "账单查询", "ZDCX", {desk("台      号:"), {}, {}, {}}, true},
    {1006, " 整桌催菜 ", "整桌催菜", "ZZCC", {desk("台      号:"), {}, {}, {}}},
    {1007,
     "按类别催菜",
     "按类催菜",
     "CLCC",
     {desk("台      号:"), {Kind::Picked, "催菜类别:", "选择类别"}, {}, {}}},
    {1008,
     " 菜品催菜 ",
     "按菜品催菜",
     "CPCC",
     {desk("台      号:"), {Kind::Picked, "催菜菜品:", "选择菜品"}, {}, {}}},
    {1009,
     " 退   菜 ",
     "退菜",
     "TC",
     {desk("台号:"),
      {Kind::Picked, "菜品:", "选择菜品"},
      {Kind::Amount, "数量:"},
      {Kind::Picked, "理由:", "选择理由"}}},
    {1010, " 打印点菜单 ", "打印点菜单", "DYDC", {desk("台      号:"), {}, {}, {}}},
    {1011, " 客户要求 ", "客户要求", "KHYQ", {desk("台      号:"), {Kind::Request, "客户要求:"}, {}, {}}},
    {1012,
     " 修改密码 ",
     "修改密码",
     "XGMM",
     {{{Kind::Secret, "新  密  码:"}, {Kind::Secret, "确认密码:"}, {}, {}}}},
    {1013, " 会员查询 ", "会员查询", "HYCX", {{{Kind::Text, "会  员  号:"}, {}, {}, {}}}, true},
}};

FieldFrames portraitFrames(int mode, int field) {
    // Rows lie 100 apart, so field 4 ends at 450, above the buttons at 500.
    const qreal y = 100.0 * field;
    if (mode == 1011) {
        return {QRectF(50, y, 130, rowHeight), QRectF(190, y, field == 1 ? 250 : 500, rowHeight),
                QRectF(500, y, 190, rowHeight)};
    }
    const qreal fieldX = mode == 1009 ? 220 : 250;
    return {QRectF(120, y, 130, rowHeight), QRectF(fieldX, y, 300, rowHeight),
            QRectF(fieldX + 300, y, 200, rowHeight)};
}

FieldFrames landscapeFrames(int mode, int field) {
    if (mode == 1009) {
        // Two columns: table and quantity on the left, dish and reason on the right.
        const bool right = field == 2 || field == 4;
        // Fields 1 and 2 share the upper row, 3 and 4 the lower one.
        const qreal y = field <= 2 ? 100 : 200;
        return {QRectF(right ? 530 : 50, y, 70, rowHeight), QRectF(right ? 600 : 120, y, 200, rowHeight),
                QRectF(right ? 820 : 340, y, 150, rowHeight)};
    }
    // The third field, and the password's confirmation, go to the right.
    if (field == 3 || (mode == 1012 && field == 2)) {
        const qreal y = field == 3 ? 200 : 100;
        return {QRectF(450, y, 130, rowHeight), QRectF(580, y, 200, rowHeight), QRectF()};
    }
    const qreal y = field == 1 ? 100 : 200;
    const qreal fieldWidth = mode == 1011 && field == 2 ? 750 : 200;
    // In 1005 the pick button runs from 400 to 600; at 450 it would reach 650 and cover the back
    // button, which starts at 630.
    const qreal pickX = mode == 1005 ? 400 : 450;
    return {QRectF(50, y, 130, rowHeight), QRectF(180, y, fieldWidth, rowHeight),
            QRectF(pickX, y, 200, rowHeight)};
}
} // namespace

const OperationForm& OperationForms::form(int mode) {
    // Any other mode, such as the menu's 9, gets the first form instead of an out-of-range index.
    return forms.at(isForm(mode) ? mode - first : 0);
}

FieldFrames OperationForms::frames(int mode, int field, bool portrait) {
    return portrait ? portraitFrames(mode, field) : landscapeFrames(mode, field);
}

std::pair<QRectF, QRectF> OperationForms::buttonFrames(int mode, bool portrait) {
    QPointF back, ok;
    // Forms with an answer list keep their buttons above it: in portrait they end at 225 and the
    // list starts at 250.
    if (form(mode).answers) {
        back = portrait ? QPointF(250, 175) : QPointF(630, 100);
        ok = portrait ? QPointF(450, 175) : QPointF(800, 100);
    } else {
        back = portrait ? QPointF(250, 500) : QPointF(350, 300);
        ok = portrait ? QPointF(450, 500) : QPointF(650, 300);
    }
    return {QRectF(back, buttonSize), QRectF(ok, buttonSize)};
}

int OperationForms::pickTag(int mode, int field) {
    // Field must be 1 to 4, as at() throws otherwise. The dish of 1009 gives 110 and its reason
    // gives 111.
    const Kind kind = form(mode).fields.at(field - 1).kind;
    if (kind == Kind::Desk)
        return field == 1 ? 112 : field == 2 ? 113 : 0;
    if (kind == Kind::Picked)
        return field == 2 ? 110 : field == 4 ? 111 : 0;
    return 0;
}

void OperationForms::setKeyboard(TextField* field, Kind kind) {
    // The same text fields serve all forms, so hiding is switched off as well as on; otherwise a
    // table code would stay masked after the password form.
    field->setSecureEntry(kind == Kind::Secret);
    // Counts and quantities refuse what is not a number; table codes, waiter
    // codes, passwords and member numbers may hold letters and get the
    // number pad as a hint only.
    if (kind == Kind::Count) {
        field->setNumberInput(TextField::NumberInput::Count);
    } else if (kind == Kind::Amount) {
        field->setNumberInput(TextField::NumberInput::Amount);
    } else {
        // Lifts the number rule an earlier form may have left on this field.
        field->setNumberInput(TextField::NumberInput::Any);
        field->setNumberPad(kind != Kind::Request);
    }
}
