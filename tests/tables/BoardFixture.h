#pragma once

#include "app/AppFixture.h"
#include "store/DBDesk.h"
#include "store/DBDeskArea.h"
#include "store/DBDeskStatic.h"
#include "store/DBDeskType.h"
#include "tables/DeskStatusView.h"

#include <memory>

// Three areas (one whose code holds "ALL"), two table types, the "ALL" row
// with six statuses and a seventh beyond the palette, and forty tables: 39
// spread over every area, type and status, and "999" in status "07" that is
// not in the list.
class BoardTest : public AppTest {
protected:
    static inline const QStringList areaCodes{"A", "B", "HALL"};
    static inline const QStringList typeCodes{"T1", "T2"};
    static inline const QStringList stateCodes{"01", "02", "03", "04", "05", "06", "08"};

    void SetUp() override {
        AppTest::SetUp();
        createData();
        DBDeskArea::insert({"A", "大厅", "1"});
        DBDeskArea::insert({"B", "包房", "2"});
        DBDeskArea::insert({"HALL", "宴会厅", "3"});
        DBDeskType::insert({"T1", "散台", "1"});
        DBDeskType::insert({"T2", "卡座", "2"});
        const char* names[] = {"空闲", "预订", "开台", "点菜", "预结", "停用", "清台"};
        DBDeskStatic::insert({"ALL", "全部", "0"});
        for (int i = 0; i < stateCodes.size(); ++i)
            DBDeskStatic::insert({stateCodes.at(i), QString::fromUtf8(names[i]), QString::number(i + 1)});
        for (int i = 0; i < 39; ++i)
            addDesk(QString::number(101 + i), QStringLiteral("桌%1").arg(101 + i), areaCodes.at(i % 3),
                    typeCodes.at(i % 2), stateCodes.at(i % 7));
        addDesk("999", "外卖", "A", "T1", "07");
    }
    static void addDesk(const QString& code, const QString& name, const QString& area, const QString& type,
                        const QString& state) {
        EDesk desk;
        desk.code = code;
        desk.name = name;
        desk.area = area;
        desk.typeName = type;
        desk.deskStatic = state;
        desk.sortno = code;
        DBDesk::insert(desk);
    }
    // Only n plain tables, all in status "01".
    static void keepTables(int n) {
        DBDesk::clear();
        for (int i = 0; i < n; ++i)
            addDesk(QString::number(500 + i), "桌", "A", "T1", "01");
    }
    // A shown board for the orientation, reporting to `source`, as the controller makes it.
    static std::unique_ptr<DeskStatusView> makeBoard(int orientation, DeskStatusSource* source) {
        const bool landscape = orientation > 2;
        auto board =
            std::make_unique<DeskStatusView>(landscape ? QRectF(0, 0, 1024, 748) : QRectF(0, 0, 768, 1004));
        board->initalizeViewsWithInterfaceOrientation(orientation);
        board->setDeskStatusSource(source);
        board->show();
        return board;
    }
    // Expected from the fixture: the tables matching the filters (empty = any).
    static int expected(const QString& area, const QString& type, const QString& state) {
        int n = 0;
        for (const EDesk& d : DBDesk::findAll())
            n += (area.isEmpty() || d.area == area) && (type.isEmpty() || d.typeName == type) &&
                 (state.isEmpty() || d.deskStatic == state);
        return n;
    }
};
