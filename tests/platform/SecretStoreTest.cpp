#include "platform/SystemSecretStore.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <map>

namespace {

enum class Answer { InTime, Late, Never };

// A desktop keyring that answers in time, late (a write is done, but the
// store has stopped waiting for it) or not at all. Its entries outlive the
// store, as a keyring outlives the program.
class ScriptedKeyring : public platform::Keyring {
public:
    ScriptedKeyring(QHash<QString, QString>* entries, const Answer* answer)
        : m_entries(entries), m_answer(answer) {}

    std::optional<QString> read(const QString& key) override {
        if (*m_answer != Answer::InTime)
            return std::nullopt;
        return m_entries->value(key);
    }
    bool write(const QString& key, const QString& value) override {
        if (*m_answer == Answer::Never)
            return false;
        if (value.isEmpty())
            m_entries->remove(key);
        else
            m_entries->insert(key, value);
        return *m_answer == Answer::InTime;
    }

private:
    QHash<QString, QString>* m_entries;
    const Answer* m_answer;
};

class SecretStoreKeyring : public ::testing::Test {
protected:
    SecretStoreKeyring() { restart(); }

    // A new run of the program: nothing remembered but the keyring and the file.
    void restart(bool withKeyring = true) {
        store.reset();
        store = std::make_unique<platform::SystemSecretStore>(
            withKeyring ? std::make_unique<ScriptedKeyring>(&keyringEntries, &answer) : nullptr, path());
    }

    void write(const QString& key, const QString& value) {
        store->write(key, value);
        written[key] = value;
    }

    // Every value reads back as last written; but a value kept only in a
    // keyring that does not answer is unknown, and reads empty.
    void expectReadsBack(const char* when, const QStringList& onlyInSilentKeyring = {}) {
        for (const auto& [key, value] : written)
            EXPECT_EQ(store->read(key), onlyInSilentKeyring.contains(key) ? QString() : value)
                << when << ": " << key.toStdString();
    }

    QString path() const { return env.config() + "/secrets.ini"; }
    QByteArray fileText() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void expectOwnerOnlyFile() const {
        if (QFileInfo::exists(path())) {
            EXPECT_EQ(QFileInfo(path()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }

    TestEnvironment env;
    LogCapture log;
    QHash<QString, QString> keyringEntries;
    Answer answer = Answer::InTime;
    std::unique_ptr<platform::SystemSecretStore> store;
    std::map<QString, QString> written;
};

TEST_F(SecretStoreKeyring, ValuesReadBackAsWrittenWhileTheKeyringIsLateSilentAndBackAgain) {
    write("PassWord", "pw-1");
    write("setting/授权码", "auth-1");
    write("QuillonAppID", "id-1");
    write("setting/token", "token-1");

    // A new run: an unlock prompt makes the keyring answer late, then not at all.
    restart();
    EXPECT_EQ(store->read("QuillonAppID"), "id-1");
    answer = Answer::Late;
    write("PassWord", "pw-2");
    write("fresh", "fresh-1");
    answer = Answer::Never;
    write("PassWord", "pw-3");
    write("setting/授权码", "");
    write("other", "other-1");
    expectReadsBack("keyring silent", {"setting/token"});
    expectOwnerOnlyFile();

    // Unlocked: a value kept only in the keyring reads again, and the file
    // hands over what it kept.
    answer = Answer::InTime;
    write("late", "late-1");
    expectReadsBack("keyring back");
    const QByteArray file = fileText();
    for (const char* secret : {"pw-2", "pw-3", "fresh-1", "other-1", "late-1"})
        EXPECT_FALSE(file.contains(secret)) << secret;

    restart();
    expectReadsBack("next run");
    EXPECT_FALSE(keyringEntries.contains("setting/授权码"));

    for (const QString& line : LogCapture::lines())
        for (const auto& [key, value] : written)
            if (!value.isEmpty()) {
                EXPECT_FALSE(line.contains(value)) << line.toStdString();
            }
}

// The next run starts with the keyring still locked, or still slow.
TEST_F(SecretStoreKeyring, ARunThatStartsWithoutTheKeyringNeverReadsAnOlderValue) {
    for (const Answer atStart : {Answer::Late, Answer::Never}) {
        SCOPED_TRACE(atStart == Answer::Late ? "late" : "never");
        keyringEntries.clear();
        QFile::remove(path());
        written.clear();
        answer = Answer::InTime;
        restart();
        write("PassWord", "old");
        write("setting/授权码", "auth-old");
        write("QuillonAppID", "id-1");
        answer = Answer::Late;
        write("PassWord", "new");
        answer = Answer::Never;
        write("setting/授权码", "");

        restart();
        answer = atStart;
        EXPECT_EQ(store->read("PassWord"), "new");
        EXPECT_EQ(store->read("setting/授权码"), "");
        write("PassWord", "newer");
        expectReadsBack("keyring not back", {"QuillonAppID"});
        answer = Answer::InTime;
        expectReadsBack("keyring back");
        restart();
        expectReadsBack("next run");
        expectOwnerOnlyFile();
    }
}

TEST_F(SecretStoreKeyring, WithoutAKeyringTheOwnerOnlyFileKeepsEverything) {
    restart(false);
    write("PassWord", "pw-1");
    write("setting/授权码", "auth-1");
    write("setting/授权码", "");
    expectOwnerOnlyFile();
    restart(false);
    expectReadsBack("next run");
    EXPECT_FALSE(platform::FileSecretStore(path()).holds("setting/授权码"));

    // A keyring that turns up later takes over what the file kept.
    restart();
    expectReadsBack("keyring arrived");
    EXPECT_EQ(keyringEntries.value("PassWord"), "pw-1");
    EXPECT_FALSE(fileText().contains("pw-1"));
}

// Tokens are written from worker threads too: writes that meet in time must
// neither lose one another nor break the file.
TEST_F(SecretStoreKeyring, WritesFromSeveralThreadsAtOnceAreAllKept) {
    restart(false);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t)
        threads.push_back(std::unique_ptr<QThread>(QThread::create([this, t] {
            for (int i = 0; i < 25; ++i)
                store->write(QStringLiteral("token/%1-%2").arg(t).arg(i),
                             QStringLiteral("v%1-%2").arg(t).arg(i));
        })));
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(60000));
    restart(false);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(store->read(QStringLiteral("token/%1-%2").arg(t).arg(i)),
                      QStringLiteral("v%1-%2").arg(t).arg(i));
}

} // namespace
