// Reading a timeline reply of 100 statuses, each with its author and a
// repost with its own author, into models: the JSON decoding included, as a
// reply arrives.
#include "weibo/Resources.h"
#include "weibo/Status.h"

#include "support/BenchMain.h"
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

// Only id and screen_name depend on i; the other fields are the same for every author. The largest
// i passed is 1099, giving 1404377659, which still fits a 32-bit int.
QJsonObject user(int i) {
    return {{"id", 1404376560 + i},
            {"screen_name", QString("食客%1").arg(i)},
            {"name", "zaku"},
            {"province", "11"},
            {"city", "5"},
            {"location", "北京 朝阳区"},
            {"description", "人生五十年，如梦亦如幻"},
            {"url", "http://blog.example"},
            {"profile_image_url", "http://tp1.example/50/1.jpg"},
            {"avatar_large", "http://tp1.example/180/1.jpg"},
            {"domain", "zaku"},
            {"gender", "m"},
            {"followers_count", 1204},
            {"friends_count", 447},
            {"statuses_count", 2908},
            {"favourites_count", 3},
            {"bi_followers_count", 12},
            {"created_at", "Fri Aug 28 00:00:00 +0800 2009"},
            {"following", false},
            {"follow_me", true},
            {"verified", false},
            {"verified_reason", ""},
            {"allow_all_act_msg", true},
            {"geo_enabled", true},
            {"allow_all_comment", true},
            {"online_status", 1}};
}

// Builds one status whose id, idstr and mid carry the same number, the latter two as text. The LL
// suffix is needed because 3500000000000000 exceeds 32 bits; it is below 2^53, so even a double
// holds it exactly.
QJsonObject status(int i, bool withRepost) {
    QJsonObject s{{"created_at", "Tue May 31 17:46:55 +0800 2011"},
                  {"id", 3500000000000000LL + i},
                  {"idstr", QString::number(3500000000000000LL + i)},
                  {"mid", QString::number(3500000000000000LL + i)},
                  {"text", "今天的宫保鸡丁很好吃，推荐大家来尝尝！#美食# http://t.example/abc"},
                  {"source", "<a href=\"http://app.example/birch\" rel=\"nofollow\">BirchPost</a>"},
                  {"favorited", false},
                  {"truncated", false},
                  {"in_reply_to_status_id", ""},
                  {"in_reply_to_user_id", ""},
                  {"in_reply_to_screen_name", ""},
                  {"thumbnail_pic", "http://ww1.example/thumbnail/a.jpg"},
                  {"bmiddle_pic", "http://ww1.example/bmiddle/a.jpg"},
                  {"original_pic", "http://ww1.example/large/a.jpg"},
                  {"geo", QJsonObject{{"type", "Point"}, {"coordinates", QJsonArray{39.9, 116.4}}}},
                  {"reposts_count", 8},
                  {"comments_count", 9},
                  {"user", user(i)}};
    // The nested call passes false, which ends the recursion after one level. The offset of 1000
    // keeps reposts apart from the 100 outer statuses: status 5 has id 3500000000000005, and its
    // repost has 3500000000001005 with author 1404377565.
    if (withRepost)
        s.insert("retweeted_status", status(i + 1000, false));
    return s;
}

void BM_ReadTimeline(benchmark::State& state) {
    QJsonArray statuses;
    for (int i = 0; i < 100; ++i)
        statuses.append(status(i, true));
    // Serialised once before the loop, so writing the JSON is not timed; each iteration starts
    // from the same bytes.
    const QByteArray reply =
        QJsonDocument(QJsonObject{{"statuses", statuses}}).toJson(QJsonDocument::Compact);
    Resources::provinces(); // built once per process, not per reply
    for (auto _ : state) {
        const QJsonArray list = QJsonDocument::fromJson(reply).object().value("statuses").toArray();
        // Local to the iteration, so releasing the models is part of the measured time.
        std::vector<std::shared_ptr<const Status>> models;
        models.reserve(list.size());
        for (const QJsonValue& entry : list)
            models.push_back(Status::statusWithJson(entry.toObject()));
        benchmark::DoNotOptimize(models.data());
    }
    // Counts the outer statuses only. With their reposts, the reply holds 200 status objects and
    // 200 authors.
    state.SetItemsProcessed(state.iterations() * 100);
    // Multiplies by the compact reply's length, so the byte rate refers to JSON without
    // indentation.
    state.SetBytesProcessed(state.iterations() * reply.size());
    bench::goalMs(state, 10); // one iteration reads the 100
}
BENCHMARK(BM_ReadTimeline)->Unit(benchmark::kMillisecond);

} // namespace

TERMINAL_BENCHMARK_MAIN()
