// A whole menu download of a large restaurant from the fake POS server over
// loopback, on the real clock, next to a wire-only replay of the same
// requests (encode, send, read, decode and split each reply; store nothing)
// as the floor. The download's own cost is its total time less the waits
// it must keep: 0.2 s before each further page of set-meal contents and
// 0.2 s before the end. The server runs on a thread of its own.
#include "comm/PosReceiveBuffer.h"
#include "comm/PosReply.h"
#include "comm/PosWireCodec.h"
#include "comm/SocketWork.h"
#include "comm/SocketWorkDelegate.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBLanguage.h"
#include "store/DBSetting.h"
#include "support/BenchGoal.h"
#include "support/BenchMain.h"
#include "support/FtpTestServer.h"
#include "support/fakepos/FakePosMenu.h"
#include "support/fakepos/FakePosServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// Waits the download itself prescribes.
constexpr double kSetMealPageSpacing = 0.2;

class TimingDelegate : public SocketWorkDelegate {
public:
    explicit TimingDelegate(QEventLoop& loop) : m_loop(loop) {}
    void beginWorkWithSender(const QString&, const QString& message) override {
        if (message == "下载菜品信息")
            dishesBegan = clock.nsecsElapsed();
        else if (message == "下载套餐明细信息")
            dishesEnded = clock.nsecsElapsed();
    }
    void runingWorkWithSender(const QString&, bool, const QString&) override {}
    void endWorkWithSender(const QString&, bool ok, const QString& message) override {
        succes = ok;
        endMessage = message;
        m_loop.quit();
    }
    void againConnWorkWithMessage() override {
        endMessage = "suspended";
        m_loop.quit();
    }

    QElapsedTimer clock;
    qint64 dishesBegan = 0;
    qint64 dishesEnded = 0;
    bool succes = false;
    QString endMessage;

private:
    QEventLoop& m_loop;
};

// Sends each request once its predecessor's reply has been read whole.
class WireReplay {
public:
    WireReplay(quint16 port, QStringList requests) : m_requests(std::move(requests)) {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] { sendNext(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
        m_socket.connectToHost("127.0.0.1", port);
    }
    void run() { m_loop.exec(); }
    qint64 fieldsRead() const { return m_fields; }
    bool complete() const { return m_next == m_requests.size() && m_replies == m_requests.size(); }

private:
    void sendNext() {
        if (m_next == m_requests.size()) {
            m_loop.quit();
            return;
        }
        const QString& request = m_requests.at(m_next++);
        m_buffer.expectMessage(request.section('|', 0, 0));
        m_socket.write(PosWireCodec::encode(request));
    }
    void read() {
        const PosReceiveBuffer::Result result = m_buffer.append(m_socket.readAll());
        if (result.status != PosReceiveBuffer::Status::Complete)
            return;
        const PosReply reply(result.message);
        m_fields += reply.size();
        ++m_replies;
        sendNext();
    }

    QStringList m_requests;
    QTcpSocket m_socket;
    PosReceiveBuffer m_buffer;
    QEventLoop m_loop;
    qsizetype m_next = 0;
    qsizetype m_replies = 0;
    qint64 m_fields = 0;
};

// CPU time of the calling thread: the download and the replay run on this one.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

void freshDatabase(const QTemporaryDir& dir, quint16 port) {
    platform::Paths::setDocumentsDir(dir.path() + "/Documents");
    platform::Paths::setConfigDir(dir.path() + "/config");
    platform::SettingsApp::setValue("showmode", "NO");
    platform::SettingsApp::setValue("serverip", "127.0.0.1");
    platform::SettingsApp::setValue("serverippost", QString::number(port));
    platform::SettingsApp::setValue("deviceindex", "7");
    DBHelper::uninstall();
    DBHelper::createTable();
    DBSetting::create();
    DBLanguage::create();
}

void BM_MenuDownload(benchmark::State& state) {
    QLoggingCategory::setFilterRules(qEnvironmentVariableIsSet("BENCH_LOG") ? "" : "*.debug=false");
    platform::MemorySecretStore secrets;
    platform::SecretStore::setInstance(&secrets);
    QTemporaryDir dir;
    FakePosMenu::Size size;
    size.dishes = int(state.range(0));
    // The server runs on a thread of its own, as a POS server is a machine of its own.
    QThread serverThread;
    serverThread.start();
    auto server = std::make_unique<FakePosServer>();
    server->menu() = FakePosMenu::large(size);
    server->moveToThread(&serverThread);
    const auto onServer = [&](const std::function<void()>& fn) {
        QMetaObject::invokeMethod(server.get(), fn, Qt::BlockingQueuedConnection);
    };
    quint16 port = 0;
    onServer([&] { port = server->listen() ? server->port() : 0; });
    const auto stopServer = [&] {
        onServer([&] { server.reset(); });
        serverThread.quit();
        serverThread.wait();
    };
    if (!port) {
        stopServer();
        state.SkipWithError("the fake POS server cannot listen");
        return;
    }

    // Every download first probes the picture server on the same host.
    FtpTestServer ftp;
    if (!ftp.start()) {
        stopServer();
        state.SkipWithError("the FTP server for the probe cannot start");
        return;
    }

    double total = 0, waits = 0, floor = 0, dishStep = 0, cpu = 0, replayCpu = 0;
    int dishes = 0;
    for (auto _ : state) {
        freshDatabase(dir, port);
        qsizetype requestsBefore = 0;
        onServer([&] { requestsBefore = server->requests().size(); });
        QEventLoop loop;
        TimingDelegate delegate(loop);
        SocketWork work;
        work.setSocketWorkDelegate(&delegate);
        work.setFtpPort(ftp.port());
        const double cpuBefore = threadCpuSeconds();
        delegate.clock.start();
        work.downLoadWithMode(1);
        loop.exec();
        const double seconds = delegate.clock.nsecsElapsed() / 1e9;
        cpu += threadCpuSeconds() - cpuBefore;
        if (!delegate.succes) {
            stopServer();
            state.SkipWithError(
                QString("the download did not succeed: " + delegate.endMessage).toStdString().c_str());
            return;
        }
        QStringList requests;
        int setMealPages = 0;
        onServer([&] {
            for (qsizetype i = requestsBefore; i < server->requests().size(); ++i) {
                requests << server->requests().at(i).text;
                setMealPages += server->requests().at(i).code() == "TBTCMX";
            }
        });
        QElapsedTimer replayClock;
        const double replayCpuBefore = threadCpuSeconds();
        replayClock.start();
        WireReplay replay(port, requests);
        replay.run();
        const double replaySeconds = replayClock.nsecsElapsed() / 1e9;
        replayCpu += threadCpuSeconds() - replayCpuBefore;
        if (!replay.complete()) {
            stopServer();
            state.SkipWithError("the wire replay did not complete");
            return;
        }
        benchmark::DoNotOptimize(replay.fieldsRead());

        state.SetIterationTime(seconds);
        total += seconds;
        waits += (setMealPages - 1) * kSetMealPageSpacing + work.resetImageTime();
        floor += replaySeconds;
        dishStep += (delegate.dishesEnded - delegate.dishesBegan) / 1e9;
        dishes = DBFees::count();
    }
    const double n = double(state.iterations());
    const double own = (total - waits) / n;
    state.counters["total_s"] = total / n;
    state.counters["prescribed_waits_s"] = waits / n;
    state.counters["own_s"] = own;
    state.counters["wire_floor_s"] = floor / n;
    state.counters["own_per_floor"] = own / (floor / n);
    // The terminal's thread alone, which a loaded machine disturbs less.
    state.counters["own_cpu_s"] = cpu / n;
    state.counters["wire_floor_cpu_s"] = replayCpu / n;
    state.counters["dishes_stored"] = dishes;
    // Over the dish step, and over the whole download's own cost.
    state.counters["dish_records_per_s"] = dishes / (dishStep / n);
    state.counters["dish_records_per_own_s"] = dishes / own;
    bench::goal(state, "own_per_floor", bench::atMost(1.25));
    bench::goal(state, "dish_records_per_s", bench::atLeast(10000));
    stopServer();
    DBHelper::close();
    platform::SecretStore::setInstance(nullptr);
}
BENCHMARK(BM_MenuDownload)->Arg(3000)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

TERMINAL_BENCHMARK_MAIN()
