/*
 * Points the program's global paths, settings, secrets, clock and database at a temporary world
 * for one test and resets most of them afterwards. This state is process-wide, so two environments
 * must not be alive at once. The free functions at the end help tests check what was really
 * committed and provoke a commit that fails.
 */
#include "support/TestEnvironment.h"

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SettingsApp.h"
#include "store/DBHelper.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

TestEnvironment::TestEnvironment() {
    platform::Paths::setDocumentsDir(documents());
    platform::Paths::setConfigDir(config());
    platform::Paths::setCachesDir(caches());
    platform::Paths::setResourceDir(QString());
    platform::SettingsApp::reset();
    platform::SecretStore::setInstance(&secrets);
    platform::Clock::reset();
    DBHelper::close();
}

TestEnvironment::~TestEnvironment() {
    // Closes the database while its folder still exists: m_root is destroyed, and the folder
    // removed, only after this body.
    DBHelper::close();
    // A batch lost in this test is not told to the next one.
    DBHelper::commitBatch();
    // The registered store is the member `secrets`, so the global pointer must be dropped before
    // that member dies.
    platform::SecretStore::setInstance(nullptr);
    platform::SettingsApp::reset();
    platform::Clock::reset();
    platform::Paths::setResourceDir(QString());
}

QString TestEnvironment::useEmptyResources() {
    const QString dir = m_root.path() + "/resources";
    QDir().mkpath(dir);
    platform::Paths::setResourceDir(dir);
    return dir;
}

// Writes to the folder useEmptyResources() makes but does not redirect to it, so that method has
// to be called as well.
void TestEnvironment::writeSettingsBundle(const QVariantMap& defaults,
                                          const QStringList& keysWithoutDefault) {
    const QString dir = m_root.path() + "/resources/Settings.bundle";
    QDir().mkpath(dir);
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                  "<key>PreferenceSpecifiers</key>\n<array>\n";
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        xml += "<dict><key>Key</key><string>" + it.key() + "</string><key>DefaultValue</key>";
        // The variant's type picks the plist element: true gives <true/>, 5 gives
        // <integer>5</integer>, and other types such as a double become strings.
        if (it.value().typeId() == QMetaType::Bool)
            xml += it.value().toBool() ? "<true/>" : "<false/>";
        else if (it.value().typeId() == QMetaType::Int)
            xml += "<integer>" + it.value().toString() + "</integer>";
        else
            xml += "<string>" + it.value().toString() + "</string>";
        xml += "</dict>\n";
    }
    for (const QString& key : keysWithoutDefault)
        xml += "<dict><key>Key</key><string>" + key + "</string></dict>\n";
    xml += "</array>\n</dict>\n</plist>\n";
    QFile f(dir + "/Root.plist");
    f.open(QIODevice::WriteOnly);
    f.write(xml.toUtf8());
}

void TestEnvironment::setSettingsApp(const QString& key, const QString& value) {
    platform::SettingsApp::setValue(key, value);
}

void DatabaseTest::SetUp() {
    env.setSettingsApp("showmode", "NO");
    DBHelper::createTable();
}

QStringList committedRows(const QString& sql) {
    QStringList rows;
    {
        // A named connection of its own sees only committed data, not another connection's open
        // transaction. If it cannot open, the result is an empty list.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "committed-rows");
        db.setDatabaseName(DBHelper::databasePath());
        if (db.open()) {
            QSqlQuery q(sql, db);
            while (q.next())
                rows << q.value(0).toString();
        }
    }
    // Qt wants no database or query object left on a connection when it is removed; the block
    // above ends their lives first.
    QSqlDatabase::removeDatabase("committed-rows");
    return rows;
}

void createDanglingChildTable() {
    // SQLite normally leaves foreign keys unenforced on a new connection; without this the
    // dangling row would commit.
    DBHelper::exec("PRAGMA foreign_keys=ON");
    DBHelper::exec("CREATE TABLE DanglingParent(Id INTEGER PRIMARY KEY)");
    DBHelper::exec(
        "CREATE TABLE DanglingChild(ParentId REFERENCES DanglingParent(Id) DEFERRABLE INITIALLY DEFERRED)");
}
