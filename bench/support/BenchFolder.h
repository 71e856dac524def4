#pragma once

// A benchmark's terminal lives in a folder of its own: the program's
// documents and configuration folders point into it, and the settings start
// from nothing but the show-mode switch.
#include "platform/Paths.h"
#include "platform/SettingsApp.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"

#include <QString>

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

} // namespace bench
