#pragma once

// A benchmark's terminal lives in a folder of its own: the program's
// documents and configuration folders point into it, and the settings start
// from nothing but the show-mode switch.
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "store/EFees.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

namespace bench {

inline void useFolder(const QString& folder, bool showMode) {
    platform::Paths::setDocumentsDir(folder + "/Documents");
    platform::Paths::setConfigDir(folder + "/config");
    platform::SettingsApp::reset();
    platform::SettingsApp::setValue("showmode", showMode ? "YES" : "NO");
    DBHelper::close();
}

// useFolder, then a new database with its settings rows.
inline void freshTerminal(const QString& folder, bool showMode) {
    useFolder(folder, showMode);
    DBHelper::createTable();
    DBSetting::create();
}

// A fresh terminal in a temporary folder with an in-memory secret store,
// for as long as it lives.
class FreshTerminal {
public:
    explicit FreshTerminal(bool showMode) {
        platform::SecretStore::setInstance(&m_secrets);
        freshTerminal(m_dir.path(), showMode);
    }
    ~FreshTerminal() {
        DBHelper::close();
        platform::SecretStore::setInstance(nullptr);
    }
    FreshTerminal(const FreshTerminal&) = delete;
    FreshTerminal& operator=(const FreshTerminal&) = delete;

private:
    QTemporaryDir m_dir;
    platform::MemorySecretStore m_secrets;
};

// Views removed with deleteLater go now, outside the timed part.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A dish of a generated menu: one code, name and price, on a page slot.
inline EFees dish(int code, const QString& typeCode, const QString& pageCode, int slot) {
    EFees fees;
    fees.code = QString::number(code);
    fees.name = QStringLiteral("红烧狮子头%1").arg(code);
    fees.price = "38.50";
    fees.unit = "份";
    fees.rankings = "-1";
    fees.typeCode = typeCode;
    fees.pageCode = pageCode;
    fees.sortno = QString::number(slot);
    return fees;
}

} // namespace bench
