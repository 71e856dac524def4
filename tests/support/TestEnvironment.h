#pragma once

#include "platform/SecretStore.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

// A fresh world for one test: documents, config and (optionally) resources in
// temporary folders, an in-memory secret store, no open database.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString documents() const { return m_root.path() + "/Documents"; }
    QString config() const { return m_root.path() + "/config"; }
    QString caches() const { return m_root.path() + "/Caches"; }

    // Serve resources from a temporary folder instead of the embedded ones.
    // The folder starts empty: no template database, no Settings bundle.
    QString useEmptyResources();
    // Writes a Settings bundle into the redirected resources.
    void writeSettingsBundle(const QVariantMap& defaults, const QStringList& keysWithoutDefault = {});

    // Sets Settings-app values as staff would in the INI file.
    void setSettingsApp(const QString& key, const QString& value);

    platform::MemorySecretStore secrets;

private:
    QTemporaryDir m_root;
};

// The first column of a query's rows as a second connection reads them: what
// has been committed to the database file.
QStringList committedRows(const QString& sql);

// Creates the table DanglingChild, whose rows refer to a row that never
// exists and are checked only at commit: a transaction that inserts one
// cannot commit.
void createDanglingChildTable();

// Fixture for tests that work on the database: show mode off, tables created.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    TestEnvironment env;
};
