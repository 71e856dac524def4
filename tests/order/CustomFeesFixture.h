/*
 * Prepares a bill with one dish on offer, opens the customisation screen over it and drives that
 * screen as a user would. A test writes its rows through the static helpers first and calls open()
 * afterwards, because the screen starts from the stored lines and the two selection settings. The
 * outcome is then read from two sides: tabTexts() and labels() give what the screen displays,
 * lines() and selectedLine() what has been stored. The fixture is also the screen's source, so it
 * counts the requests to close.
 */
#pragma once

#include "order/CustomFeesView.h"
#include "order/CustomFeesSource.h"
#include "order/DigitalKeyPad.h"
#include "order/DigitalKeyboard.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/RecordingAlertPresenter.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "platform/TextView.h"
#include "store/BaseHelper.h"
#include "store/BillRows.h"
#include "store/DBFees.h"
#include "store/DBManufacture.h"
#include "store/DBManufactureType.h"
#include "store/DBRequest.h"
#include "store/DBRequestType.h"
#include "store/DBServingMode.h"
#include "store/DBTaste.h"
#include "store/DBTasteType.h"
#include "support/InputDriver.h"

#include <QDir>
#include <QImage>
#include <memory>

using platform::View;
using Pointer = InputDriver::Pointer;

// The customisation screen over a dish "D1" of the current bill: 12.8 a
// portion ("份"), 20 a plate ("盘", correspond code "C2").
class CustomFeesTest : public BillTest, public CustomFeesSource {
protected:
    void closeWithCustomFees() override { ++closes; }

    void SetUp() override {
        BillTest::SetUp();
        DBFees::insert(dish("D1"));
        select("D1");
    }
    // Members are destroyed only after BillTest::TearDown, so the screen is dropped here while
    // what the base class set up still stands.
    void TearDown() override {
        screen.reset();
        BillTest::TearDown();
    }
    // The defaults give two complete unit options. Passing "" for a unit makes that option
    // incomplete, and a test that wants a third one fills price3, unit3 and correspondCode3
    // afterwards.
    static EFees dish(const QString& code, const QString& price = "12.8", const QString& unit = "份",
                      const QString& price2 = "20", const QString& unit2 = "盘",
                      const QString& correspondCode2 = "C2") {
        EFees fees;
        fees.code = code;
        fees.name = "菜" + code;
        fees.oName = "Dish " + code;
        fees.unit = unit;
        fees.price = price;
        fees.unit2 = unit2;
        fees.price2 = price2;
        fees.correspondCode2 = correspondCode2;
        fees.unit3 = fees.price3 = fees.correspondCode3 = "";
        fees.typeCode = "T1";
        fees.change = "0";
        fees.pluralFlag = "2";
        fees.paketFlag = "0";
        fees.rankings = "-1";
        return fees;
    }
    // A lineCode of "0" means that no bill line is selected.
    static void select(const QString& feesCode, const QString& lineCode = "0") {
        DBSetting::updateWithItem("当前选择菜品编号", feesCode);
        DBSetting::updateWithItem("当前选择已点菜品编号", lineCode);
    }
    // A stored line of D1 on the current bill.
    static QString add(const QString& amount, const QString& unit = "份", const QString& correspondCode = "",
                       const QString& quantity = "0", const QString& feesCode = "D1") {
        // The price stays as billLine sets it, 10 and not the dish's 12.8, which lets a test tell
        // a stored price from one the screen has put in.
        EChooseFees line = billLine(feesCode, currentBill(), amount);
        line.unit = unit;
        line.correspondCode = correspondCode;
        line.quantity = quantity;
        return insertLine(line);
    }
    static QList<EChooseFees> lines(const QString& feesCode = "D1") {
        return DBChooseFees::findWithFeesCode(feesCode, currentBill());
    }
    // The option tables: methods M1 (3 a portion) and M2 (2 once) of type
    // "炒法", M3 (3, flag 2) of type "蒸法", a type "空类" without methods, M5
    // only as a special method (of no type's list); two serving modes; a
    // single-choice taste type (K1, K2), a multiple-choice one (K3, K4); one
    // multiple-choice request type (R1, R2).
    static void insertOptions() {
        DBManufactureType::insert({"MT1", "炒法", "cf", "1"});
        DBManufactureType::insert({"MT3", "空类", "kl", "2"});
        DBManufactureType::insert({"MT2", "蒸法", "zf", "3"});
        // The sixth value tells how the price after it counts: M1 has "1" and costs 3 for each
        // portion, M2 has "0" and costs 2 once, so two portions with both come to 3 x 2 + 2 = 8.
        DBManufacture::insert({"M1", "爆炒", "bc", "0", "MT1", "1", "3", "1"});
        DBManufacture::insert({"M2", "清炒", "qc", "0", "MT1", "0", "2", "2"});
        DBManufacture::insert({"M3", "清蒸", "qz", "0", "MT2", "2", "3", "3"});
        DBManufacture::insert({"M5", "秘炒", "mc", "1", "MT1", "0", "5", "5"});
        DBServingMode::insert({"S1", "先上", "1"});
        DBServingMode::insert({"S2", "后上", "2"});
        DBTasteType::insert({"TT1", "辣度", "ld", "1", "1"});
        DBTasteType::insert({"TT2", "口感", "kg", "0", "2"});
        DBTaste::insert({"K1", "微辣", "wl", "TT1", "1"});
        DBTaste::insert({"K2", "中辣", "zl", "TT1", "2"});
        DBTaste::insert({"K3", "脆", "c", "TT2", "3"});
        DBTaste::insert({"K4", "软", "r", "TT2", "4"});
        DBRequestType::insert({"RT1", "速度", "sd", "0", "1"});
        DBRequest::insert({"R1", "快", "k", "RT1", "1"});
        DBRequest::insert({"R2", "打包", "db", "RT1", "2"});
    }
    static QString selectedLine() { return DBSetting::value("当前选择已点菜品编号"); }

    // Orientations 1 and 2 are portrait, the others landscape. Each call destroys the previous
    // screen, so widget pointers taken before it dangle afterwards, while closes keeps its count.
    void open(int orientation = 3) {
        screen.reset();
        const bool portrait = orientation == 1 || orientation == 2;
        screen =
            std::make_unique<CustomFeesView>(portrait ? QRectF(0, 0, 768, 1004) : QRectF(0, 0, 1024, 748));
        screen->setCustomFeesSource(this);
        screen->initalizeViewsWithInterfaceOrientation(orientation);
        screen->show();
    }
    void tap(QWidget* view, Pointer pointer = Pointer::Mouse) {
        InputDriver(screen.get(), pointer).tap(view);
    }
    // Opens the keypad through the row and types on it: digits, "." and
    // "ok" or "close" at the end.
    void typeOnKeypad(QWidget* row, const QString& keys, const QString& end,
                      Pointer pointer = Pointer::Mouse) {
        // A failed ASSERT leaves this helper but not the test that called it. The helper suits
        // entries the keypad accepts or abandons; a refused one leaves the keypad open and would
        // fail the last check.
        tap(row, pointer);
        DigitalKeyboard* keypad = screen->digitalKeyboard();
        ASSERT_TRUE(keypad);
        for (QChar c : keys)
            tap(c == '.' ? keypad->digitald() : keypad->digital(c.digitValue()), pointer);
        tap(end == "ok" ? keypad->okDigital() : keypad->returnDigital(), pointer);
        EXPECT_FALSE(screen->digitalKeyboard()); // removed in every case
    }
    QStringList tabTexts() const {
        QStringList texts;
        for (int k = 0; screen->tabButton(k); ++k)
            texts << screen->tabLabel(k)->text();
        return texts;
    }
    // In order: price with unit, portions, pieces, total, then the figures of the portions row and
    // the pieces row. One portion at 12.8 reads "12.8/份", "x1", "", "¥12.8", "1", "0".
    QStringList labels() const {
        return {screen->feesPriceLabel()->text(),         screen->feesAmountLabel()->text(),
                screen->feesZhishuLabel()->text(),        screen->feesJineLabel()->text(),
                screen->yidianfenshushuziLabel()->text(), screen->yidianzhishushuziLabel()->text()};
    }
    static QImage picture(const QString& name) { return platform::Picture::named(name).toImage(); }

    platform::RecordingAlertPresenter alerts;
    std::unique_ptr<CustomFeesView> screen;
    int closes = 0;
};
