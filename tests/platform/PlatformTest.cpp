/*
 * Checks file name screening, property list parsing and two stores by their results. The store
 * tests set up a TestEnvironment before touching a store, and look at the file on disk as well as
 * at what the store returns.
 */
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

TEST(Paths, BareFileNames) {
    // Separators of both kinds and control characters disqualify a name, as do the empty name and
    // the two directory entries. "..." passes, so dots alone are no reason to refuse.
    const std::pair<QString, bool> cases[] = {
        {"12.jpg", true},       {"h12.jpg", true},   {"中文.jpg", true}, {"", false},
        {".", false},           {"..", false},       {"a/b.jpg", false}, {"..\\x.jpg", false},
        {"/etc/passwd", false}, {"a\nb.jpg", false}, {"a\tb", false},    {"...", true},
    };
    for (const auto& [name, bare] : cases)
        EXPECT_EQ(platform::Paths::isBareFileName(name), bare) << name.toStdString();
}

TEST(PropertyList, ReadsNestedValues) {
    const QVariant v = platform::PropertyList::read(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>A</key><array><string>x</string><integer>3</integer><true/><false/></array>
  <key>B</key><dict><key>C</key><real>1.5</real></dict>
</dict></plist>)");
    const QVariantMap m = v.toMap();
    const QVariantList a = m.value("A").toList();
    // The size must hold before the elements are indexed; they are expected in document order.
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0].toString(), "x");
    EXPECT_EQ(a[1].toLongLong(), 3);
    EXPECT_EQ(a[2].toBool(), true);
    EXPECT_EQ(a[3].toBool(), false);
    EXPECT_DOUBLE_EQ(m.value("B").toMap().value("C").toDouble(), 1.5);
    // Unreadable input yields an invalid QVariant, which a caller can tell from an empty
    // dictionary.
    EXPECT_FALSE(platform::PropertyList::read("not xml").isValid());
}

TEST(SecretStore, FileStoreIsOwnerOnlyAndRoundTrips) {
    TestEnvironment env;
    const QString path = env.config() + "/secrets.ini";
    platform::FileSecretStore store(path);
    store.write("k", "v1");
    EXPECT_EQ(store.read("k"), "v1");
    // The mask keeps just the group and other bits, so equality with the empty set means none of
    // them is granted. Owner bits are not examined.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // An empty value must replace "v1"; reading it back gives an empty string.
    store.write("k", "");
    EXPECT_EQ(store.read("k"), "");
}

TEST(UserDefaults, WritesReachTheFileAtOnce) {
    TestEnvironment env;
    platform::UserDefaults::setValue("MovieState", "1");
    // Reading through a separate QFile shows that the value has left memory without any explicit
    // flush by the caller.
    QFile f(platform::UserDefaults::path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("MovieState=1"));
    EXPECT_EQ(platform::UserDefaults::value("MovieState").toString(), "1");
}
