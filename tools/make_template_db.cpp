// Writes the template database: an SQLite file holding every table of our schema, empty.
#include "store/DBSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

// Builds the database in a ".part" file beside the target and renames it into place at the end, so
// a failing statement leaves an earlier output untouched.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_template_db <output.sqlite>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString temporary = path + ".part";
    // A leftover from an interrupted run would otherwise be opened with its old tables.
    QFile::remove(temporary);
    bool ok = true;
    {
        // The inner scope destroys this handle before removeDatabase, which requires that the
        // connection is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "template");
        db.setDatabaseName(temporary);
        ok = db.open();
        for (const char* statement : DBSchema::createStatements) {
            QSqlQuery query(db);
            if (ok && !query.exec(QString::fromUtf8(statement))) {
                std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("template");
    if (!ok)
        return 1;
    // QFile::rename refuses to overwrite an existing file.
    QFile::remove(path);
    return QFile::rename(temporary, path) ? 0 : 1;
}
