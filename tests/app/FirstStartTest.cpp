// What a new user meets at start when the data or the settings are not as
// the program left them.
#include "AppFixture.h"
#include "app/AppDelegate.h"
#include "app/RootViewController.h"
#include "menubook/FlipperSlide.h"
#include "overlay/LockView.h"
#include "platform/View.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QProcess>
#include <functional>

namespace {

// Joins the recorded alerts into one text for failure messages, so that a wrong count also shows
// what was said.
std::string messages(const platform::RecordingAlertPresenter& alerts) {
    QStringList texts;
    for (const platform::Alert& alert : alerts.shown())
        texts << alert.title + ": " + alert.message;
    return texts.join('\n').toStdString();
}

// A file that cannot be opened gives the same empty result as an empty file. A folder at the path
// therefore reads as empty both before and after a start.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folder first. The assertion ends only this helper, so a caller carries on
// after a failed open, though the test is marked as failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The delegate is built with the fixture but not launched, so a test can still damage the files
// before it calls didFinishLaunching.
class FirstStartTest : public AppTest {
protected:
    AppDelegate delegate;
};

TEST_F(FirstStartTest, ADamagedDatabaseIsKeptAsideAndTheUserIsTold) {
    useNormalMode();
    const QString path = env.documents() + "/Pelican2.sqlite";
    // Plain text in place of the database, written before the launch that opens it.
    writeFile(path, "bills that SQLite cannot read");
    ASSERT_TRUE(delegate.didFinishLaunching(1));

    // The name ends in the date and time of the start; it can be compared exactly because the test
    // clock stands at a known moment. The old bytes must be there unchanged.
    const QString kept = path + ".damaged-20240515-093000";
    EXPECT_EQ(readAll(kept), "bills that SQLite cannot read");
    ASSERT_EQ(alerts.shown().size(), 1) << messages(alerts);
    EXPECT_EQ(alerts.shown()[0].title, "警告");
    EXPECT_TRUE(alerts.shown()[0].message.contains(kept)) << alerts.shown()[0].message.toStdString();
    // The terminal goes on with a fresh database.
    EXPECT_NE(delegate.rootViewController()->flipperSlide(), nullptr);
    // The new database comes with its default settings, which this value stands for.
    EXPECT_EQ(DBSetting::find("方向调整").value_or(""), "3");
}

TEST_F(FirstStartTest, AnUnusableDataFolderIsToldOnceAndTheWindowAppears) {
    for (const bool showMode : {false, true}) {
        SCOPED_TRACE(showMode ? "show mode" : "normal mode");
        // Each mode gets an environment, an alert recorder and an app of its own, so the counts
        // below start from zero and are read from told instead of the fixture's alerts.
        TestEnvironment fresh;
        platform::RecordingAlertPresenter told;
        fresh.setSettingsApp("showmode", showMode ? "YES" : "NO");
        fresh.setSettingsApp("serverip", "10.0.0.5");
        fresh.setSettingsApp("deviceindex", "7");
        // A file where the data folder should be: nobody, root included, can use it.
        writeFile(fresh.documents(), "in the way");
        LogCapture log("terminal.none");
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching(1));
        // 300 steps of 0.1 seconds let half a minute pass on the manual clock, enough for repeated
        // timers to show whether they report the same trouble again.
        for (int i = 0; i < 300; ++i)
            platform::Scheduler::advance(0.1);
        log.stop();

        EXPECT_TRUE(app.window()->isVisible());
        EXPECT_NE(app.rootViewController()->flipperSlide(), nullptr);
        EXPECT_EQ(app.rootViewController()->lockView(), nullptr);
        // One line about the database and fewer than five in total: the failure is logged once and
        // not again at each later access.
        EXPECT_EQ(log.lines().filter("database cannot be used").size(), 1) << log.lines().size();
        EXPECT_LT(log.lines().size(), 5) << log.lines().join('\n').toStdString();
        ASSERT_EQ(told.shown().size(), 1) << messages(told);
        EXPECT_TRUE(told.shown()[0].message.contains(fresh.documents()));
    }
}

TEST_F(FirstStartTest, AnUnreadableSettingsFileIsToldAndNeverWrittenOver) {
    // Each row damages the settings path in its own way and names the words that the alert must
    // contain for that cause.
    const struct {
        const char* name;
        std::function<void(const QString& path)> spoil;
        const char* problem;
    } cases[] = {
        {"unparsable", [](const QString& path) { writeFile(path, "[General\nshowmode=NO\n\x01\x02==\n"); },
         "格式错误"},
        // A folder in its place cannot be read by anyone, root included.
        {"unreadable", [](const QString& path) { QDir().mkpath(path); }, "没有访问权限"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment fresh;
        platform::RecordingAlertPresenter told;
        const QString path = platform::SettingsApp::iniPath();
        c.spoil(path);
        // Settings are held in memory, so the spoiled file is noticed only after a reload.
        platform::SettingsApp::reload();
        const QByteArray before = readAll(path);
        LogCapture log("terminal.none");
        AppDelegate app;
        ASSERT_TRUE(app.didFinishLaunching(1));
        log.stop();

        ASSERT_FALSE(told.shown().isEmpty());
        EXPECT_TRUE(told.shown()[0].message.contains(path));
        EXPECT_TRUE(told.shown()[0].message.contains(c.problem));
        // However often the settings are read during the start, the problem is logged once.
        EXPECT_EQ(log.lines().filter("settings file").size(), 1);
        // The start's own write waits; the file stays as staff left it.
        platform::SettingsApp::setValue("systeminitialization", "NO");
        // The new value is readable from memory while the file keeps its bytes. In the folder row
        // both reads are empty, so there the check rests on the value below.
        EXPECT_EQ(readAll(path), before);
        EXPECT_EQ(platform::SettingsApp::value("systeminitialization").toString(), "NO");
    }
}

TEST_F(FirstStartTest, AWaitingWriteReachesTheFileOnceItReadsAgain) {
    const QString path = platform::SettingsApp::iniPath();
    // The section header lacks its closing bracket, which makes the file unparsable.
    writeFile(path, "[General\n");
    platform::SettingsApp::reload();
    platform::SettingsApp::setValue("systeminitialization", "NO");
    EXPECT_EQ(readAll(path), "[General\n");
    writeFile(path, "[General]\nshowmode=NO\n");
    // The reload finds a readable file and brings both sides together: showmode comes from the
    // file as mended, and the value set while it was broken is now written beside it.
    platform::SettingsApp::reload();
    EXPECT_EQ(platform::SettingsApp::readProblem(), "");
    const QByteArray mended = readAll(path);
    EXPECT_TRUE(mended.contains("showmode=NO"));
    EXPECT_TRUE(mended.contains("systeminitialization=NO"));
}

// Starts the built program as a separate process, without the app fixture, since exit codes and
// console output can be seen only from outside. Help and version end with 0, mistakes in the
// arguments with 2.
TEST(CommandLine, HelpVersionAndMistakesNeedNoDisplay) {
    const struct {
        QStringList arguments;
        int exitCode;
        const char* output;
    } cases[] = {
        {{"--help"}, 0, "--orientation"},
        {{"-h"}, 0, "--data-dir"},
        {{"--version"}, 0, "OrderingTerminal"},
        {{"--no-such-option"}, 2, "Unknown option"},
        {{"--orientation", "sideways"}, 2, "portrait or landscape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess terminal;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables a graphical start would have no display to use, so the answer
        // has to come before the program needs one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        terminal.setProcessEnvironment(environment);
        terminal.start(QStringLiteral(TERMINAL_BINARY), c.arguments);
        ASSERT_TRUE(terminal.waitForFinished(120000));
        // A crash also sets an exit code, so the normal end is checked separately.
        EXPECT_EQ(terminal.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(terminal.exitCode(), c.exitCode);
        // Both streams are joined, so a row need not say whether its text goes to standard output
        // or standard error.
        const QString output =
            QString::fromLocal8Bit(terminal.readAllStandardOutput() + terminal.readAllStandardError());
        EXPECT_TRUE(output.contains(c.output)) << output.toStdString();
    }
}
