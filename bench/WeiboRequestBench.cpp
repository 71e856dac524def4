// The microblog client's work that a waiter waits on: a timeline reply of 200
// statuses decoded and read into models off the main thread (with the main
// thread's own share, main_thread_ms), and the accounts file written after a
// change.
#include "platform/SecretStore.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"
#include "weibo/Resources.h"
#include "weibo/TimelineQuery.h"
#include "weibo/WeiboAccounts.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <ctime>

namespace {

QJsonObject user(int i) {
    return {{"id", 1404376560 + i},
            {"screen_name", QString("食客%1").arg(i)},
            {"name", "zaku"},
            {"province", "11"},
            {"city", "5"},
            {"location", "北京 朝阳区"},
            {"description", "人生五十年，如梦亦如幻"},
            {"profile_image_url", "http://tp1.example/50/1.jpg"},
            {"avatar_large", "http://tp1.example/180/1.jpg"},
            {"gender", "m"},
            {"followers_count", 1204},
            {"friends_count", 447},
            {"statuses_count", 2908},
            {"created_at", "Fri Aug 28 00:00:00 +0800 2009"},
            {"verified", false}};
}

QJsonObject status(qint64 id, bool withRepost) {
    QJsonObject s{{"created_at", "Tue May 31 17:46:55 +0800 2011"},
                  {"id", id},
                  {"idstr", QString::number(id)},
                  {"mid", QString::number(id)},
                  {"text", "今天的宫保鸡丁很好吃，推荐大家来尝尝！#美食# http://t.example/abc"},
                  {"source", "<a href=\"http://app.example/birch\" rel=\"nofollow\">BirchPost</a>"},
                  {"thumbnail_pic", "http://ww1.example/thumbnail/a.jpg"},
                  {"bmiddle_pic", "http://ww1.example/bmiddle/a.jpg"},
                  {"original_pic", "http://ww1.example/large/a.jpg"},
                  {"reposts_count", 8},
                  {"comments_count", 9},
                  {"user", user(int(id % 1000))}};
    if (withRepost)
        s.insert("retweeted_status", status(id + 100000, false));
    return s;
}

// Tokens stay in memory: the benchmark measures the file, not the keyring.
void useMemorySecrets() {
    static platform::MemorySecretStore secrets;
    platform::SecretStore::setInstance(&secrets);
}

double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BM_TimelineReplyOffMainThread(benchmark::State& state) {
    QTemporaryDir folder;
    bench::useFolder(folder.path(), false);
    useMemorySecrets();
    Resources::provinces(); // built once per process, not per reply
    QJsonArray statuses;
    for (int i = 0; i < 200; ++i)
        statuses.append(status(9007199254740993LL + i, i % 2 == 0));
    platform::HttpResponse reply;
    reply.status = 200;
    reply.body = QJsonDocument(QJsonObject{{"statuses", statuses}}).toJson(QJsonDocument::Compact);
    double mainThread = 0;
    for (auto _ : state) {
        QEventLoop loop;
        qsizetype read = 0;
        // The statuses stay with their reader, as a screen keeps them: letting
        // them go is the reader's work, not the delivery's.
        std::optional<TimelineQuery::Statuses> kept;
        std::shared_ptr<TimelineQuery> query = TimelineQuery::query();
        query->setCompletionBlock([&](WeiboRequest*, const std::optional<TimelineQuery::Statuses>& list,
                                      const std::optional<WeiboError>&) {
            read = list ? list->size() : -1;
            kept = list;
            loop.quit();
        });
        // The reply as the HTTP client hands it over.
        const double start = threadMs();
        query->initRequest();
        query->currentRequest()->requestFinished(reply);
        query.reset();
        loop.exec(); // idle while the workers decode and read
        mainThread += threadMs() - start;
        state.PauseTiming();
        kept.reset();
        state.ResumeTiming();
        if (read != 200)
            state.SkipWithError("the statuses did not all arrive");
    }
    state.counters["main_thread_ms"] = benchmark::Counter(mainThread, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 200);
    state.SetBytesProcessed(state.iterations() * reply.body.size());
    bench::goalMs(state, 30);
    bench::goal(state, "main_thread_ms", bench::atMost(1));
}
BENCHMARK(BM_TimelineReplyOffMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAccounts(benchmark::State& state) {
    QTemporaryDir folder;
    bench::useFolder(folder.path(), false);
    useMemorySecrets();
    WeiboAccounts accounts;
    for (int i = 0; i < 5; ++i) {
        WeiboAccount account;
        account.userId = QString::number(1404376560 + i);
        account.accessToken = "2.00token" + account.userId;
        account.expirationDate = QDateTime::currentDateTimeUtc();
        account.screenName = QString("食客%1").arg(i);
        account.profileImageUrl = "https://tp1.example/180/" + account.userId + ".jpg";
        accounts.addAccount(account);
    }
    for (auto _ : state)
        accounts.saveWeiboAccounts();
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 5);
}
BENCHMARK(BM_SaveAccounts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

TERMINAL_BENCHMARK_MAIN()
