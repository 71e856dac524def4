// The dish sharing screen as a guest meets it, under the offscreen platform:
// building it signed in until it is painted, the first page of the own
// timeline requested, and showing a page of 10 statuses once its reply has
// been read, the ten decoded on the way. The service is a closed port on
// this machine: nothing leaves it, and the reply is handed to the request in
// place of the refused connection.
#include "platform/SecretStore.h"
#include "platform/SettingsApp.h"
#include "store/DBFees.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"
#include "weibo/Resources.h"
#include "weibo/TimelineQuery.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboViewController.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace {

QJsonObject status(qint64 id) {
    const QJsonObject user{{"id", 1404376560},
                           {"screen_name", "食客"},
                           {"profile_image_url", "https://127.0.0.1:1/50/1404376560.jpg"},
                           {"avatar_large", "https://127.0.0.1:1/180/1404376560.jpg"}};
    return {{"created_at", "Tue May 31 17:46:55 +0800 2011"},
            {"id", id},
            {"idstr", QString::number(id)},
            {"text", "今天的宫保鸡丁很好吃，推荐大家来尝尝！#美食# 有机会大家来尝尝，感觉👍。"},
            {"source", "<a href=\"http://app.example/birch\" rel=\"nofollow\">BirchPost</a>"},
            {"user", user}};
}

// A terminal with a selected dish and a signed-in account.
struct SignedInTerminal {
    SignedInTerminal() {
        // Tokens stay in memory, for the whole program: the store outlives every terminal.
        static platform::MemorySecretStore secrets;
        platform::SecretStore::setInstance(&secrets);
        bench::freshTerminal(folder.path(), false);
        platform::SettingsApp::setValue("microblog/apiHost", "127.0.0.1:1");
        DBFees::insert(bench::dish(1001, "1", "1", 0));
        DBSetting::updateWithItem("当前选择菜品编号", "1001");
        DBSetting::updateWithItem("酒店名称", "北京饭店");
        // Made only now: it reads and writes its file in the folder just set.
        accounts = std::make_unique<WeiboAccounts>();
        WeiboAccounts::setShared(accounts.get());
        WeiboAccount account;
        account.userId = "1404376560";
        account.accessToken = "2.00benchtoken";
        account.screenName = "食客";
        account.profileImageUrl = "https://127.0.0.1:1/180/1404376560.jpg";
        accounts->addAccount(account);
        Resources::provinces();
    }
    ~SignedInTerminal() { WeiboAccounts::setShared(nullptr); }

    QTemporaryDir folder;
    std::unique_ptr<WeiboAccounts> accounts;
};

void BM_BuildSignedIn(benchmark::State& state) {
    SignedInTerminal terminal;
    bench::terminalWindow();
    for (auto _ : state) {
        // Inside the terminal's window, as the root controller makes it.
        auto screen = std::make_unique<WeiboViewController>(&bench::terminalWindow());
        screen->initalizeViewsWithInterfaceOrientation(3);
        const bool requested = screen->isQuerying();
        // Shown and painted once, on the event loop's turn after the
        // screen's own posted work.
        screen->show();
        screen->update();
        QCoreApplication::processEvents();
        if (!requested) {
            state.SkipWithError("the first page was not requested");
            break;
        }
        state.PauseTiming();
        screen.reset();
        bench::flushDeletes();
        state.ResumeTiming();
    }
    bench::goalMs(state, 100);
}
BENCHMARK(BM_BuildSignedIn)->Unit(benchmark::kMillisecond);

void BM_ShowAPageOfTen(benchmark::State& state) {
    SignedInTerminal terminal;
    QJsonArray statuses;
    for (int i = 0; i < WeiboViewController::pageSize; ++i)
        statuses.append(status(9007199254740993LL + i));
    platform::HttpResponse reply;
    reply.status = 200;
    reply.body = QJsonDocument(QJsonObject{{"statuses", statuses}}).toJson(QJsonDocument::Compact);
    WeiboViewController screen;
    screen.initalizeViewsWithInterfaceOrientation(3);
    bench::showExposed(&screen);
    for (auto _ : state) {
        state.PauseTiming();
        screen.refresh();
        std::shared_ptr<WeiboQuery> running;
        for (const std::shared_ptr<WeiboQuery>& query : WeiboQuery::queries()) {
            if (std::dynamic_pointer_cast<TimelineQuery>(query))
                running = query;
        }
        if (!running || !running->currentRequest()) {
            state.SkipWithError("no timeline query");
            break;
        }
        // The reply read in place of the connection's refusal: the statuses
        // wait for the main thread.
        running->currentRequest()->cancel();
        running->currentRequest()->requestFinished(reply);
        running.reset();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        state.ResumeTiming();
        while (screen.isQuerying() && std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        screen.repaint();
        if (screen.wbstatuses().size() != WeiboViewController::pageSize) {
            state.SkipWithError("the page did not arrive");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * WeiboViewController::pageSize);
    bench::goalMs(state, 20);
}
BENCHMARK(BM_ShowAPageOfTen)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
