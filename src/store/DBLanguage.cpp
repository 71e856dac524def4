/*
 * Keeps interface texts in TabLanguage and looks them up for the language mode in force. create()
 * puts the built-in rows in through insert(), and find() asks DBSetting for the mode at each call
 * before it queries the table, so callers never pass a mode themselves.
 */
#include "store/DBLanguage.h"

#include "store/DBHelper.h"
#include "store/DBSetting.h"

#include <QDebug>

// Only adds rows and removes none, so call clear() first when the table should hold just this set.
void DBLanguage::create() {
    static const ELanguage rows[] = {
        {"cn", "glideleft", "向左滑动"},
        {"cn", "username", "redu"},
        {"cn", "chooseFeesInquireButtonText", "已点菜品"},
        {"cn", "feesInquireButtonText", "菜品查询"},
        {"cn", "copyright", "电子点菜系统 版权所有"},
    };
    for (const ELanguage& row : rows)
        insert(row);
}

void DBLanguage::insert(const ELanguage& row) {
    DBHelper::exec("INSERT INTO TabLanguage(Mode, Item, LangValue) VALUES (?,?,?)",
                   {row.mode, row.item, row.langValue},
                   {"INSERT INTO TabLanguage(Mode, Item, LangValue) VALUES (%@,%@,%@)", "DBLanguage insert"});
}

void DBLanguage::clear() { DBHelper::exec("DELETE FROM TabLanguage", {}, {"", "DBLanguage clear"}); }

QString DBLanguage::find(const QString& item) {
    // In mode "cn" with the rows of create(), "glideleft" gives "向左滑动"; an item without a row, say
    // "exit", comes back as "exit", so a screen still has something to show.
    const QString mode = DBSetting::find("应用语言模式").value_or(QString());
    return DBHelper::first("SELECT LangValue FROM TabLanguage WHERE Mode=? AND Item=? ", {mode, item},
                           [](const DBRow& row) { return row.text("LangValue"); },
                           {"SELECT LangValue FROM TabLanguage WHERE Mode=%@ AND Item=%@",
                            "DBLanguage findWithMode Item"})
        .value_or(item);
}

QList<ELanguage> DBLanguage::findAll() {
    return DBHelper::list("SELECT * FROM TabLanguage", {}, [](const DBRow& row) {
        return ELanguage{row.text("Mode"), row.text("Item"), row.text("LangValue")};
    });
}

void DBLanguage::testShowAll() {
    const QList<ELanguage> rows = findAll();
    qDebug().noquote() << QString("Language count :  %1").arg(rows.size());
    for (const ELanguage& row : rows) {
        qDebug().noquote()
            << QString(" mode:   %1   item:   %2   nowvalue:  %3    ").arg(row.mode, row.item, row.langValue);
    }
}
