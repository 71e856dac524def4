/*
 * Checks how a reply becomes a status with its author, place and repost, and how readable text is
 * made from the raw values: the source link, the age of a post, and the names of provinces and
 * cities. One long reply serves both the field test and the archive test, which sends the status
 * out to JSON text and back. The remaining tests are mostly tables of input and expected result.
 * The timestamp test replaces the process-wide clock and puts it back at its end.
 */
#include "platform/Clock.h"
#include "weibo/Resources.h"
#include "weibo/Status.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse, or whose root is not an object, gives an empty object, so a slip in a
// test's JSON shows up as missing fields.
QJsonObject parse(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// A reply status as the service sends it: a repost with its author and place.
const char* const statusReply = R"({
    "created_at": "Tue May 31 17:46:55 +0800 2011", "id": 11488058246, "idstr": "11488058246",
    "mid": 5612814510546515491, "text": "求关注。",
    "source": "<a href=\"http://weibo.com\" rel=\"nofollow\">新浪微博</a>",
    "favorited": true, "truncated": 0, "in_reply_to_status_id": "9", "in_reply_to_user_id": 8,
    "in_reply_to_screen_name": "rabbit", "thumbnail_pic": "t.jpg", "bmiddle_pic": "m.jpg", "original_pic": "o.jpg",
    "reposts_count": 8, "comments_count": "9",
    "geo": {"type": "Point", "coordinates": [39.9, 116.4]},
    "user": {"id": 1404376560, "screen_name": "zaku", "name": "zaku", "province": "11", "city": "5",
             "location": "北京 朝阳区", "description": "人生五十年", "url": "http://blog.example",
             "profile_image_url": "p.jpg", "avatar_large": "l.jpg", "domain": "zaku", "gender": "m",
             "followers_count": 1204, "friends_count": 447, "statuses_count": 2908, "favourites_count": 0,
             "bi_followers_count": 12, "created_at": "Fri Aug 28 00:00:00 +0800 2009", "following": false,
             "follow_me": true, "verified": false, "verified_reason": "", "allow_all_act_msg": "1",
             "geo_enabled": true, "allow_all_comment": true, "online_status": 1},
    "retweeted_status": {"id": 7, "text": "原文", "source": "手机"}
})";

} // namespace

// The reply mixes kinds on purpose of the checks below: comments_count and in_reply_to_status_id
// are texts, truncated is the number 0 and allow_all_act_msg is "1", yet they must arrive as
// numbers and booleans.
TEST(Status, ReadsEveryFieldOfAReplyWithItsAuthorPlaceAndRepost) {
    const Status s = Status::fromJson(parse(statusReply));
    EXPECT_EQ(s.statusIdString, "11488058246");
    EXPECT_EQ(s.statusId, 11488058246LL);
    // This number is far above 2^53, so a detour through a double would change its last digits.
    EXPECT_EQ(s.mid, 5612814510546515491LL);
    // 17:46:55 at +0800 is 09:46:55 UTC, which is second 1306835215.
    EXPECT_EQ(s.createdAt, 1306835215);
    EXPECT_EQ(s.text, QStringLiteral("求关注。"));
    EXPECT_EQ(s.source, QStringLiteral("新浪微博"));
    EXPECT_EQ(s.sourceUrl, "http://weibo.com");
    EXPECT_TRUE(s.favorited);
    EXPECT_FALSE(s.truncated);
    EXPECT_EQ(s.inReplyToStatusId, 9);
    EXPECT_EQ(s.inReplyToUserId, 8);
    EXPECT_EQ(s.inReplyToScreenName, "rabbit");
    EXPECT_EQ(s.thumbnailImageUrl, "t.jpg");
    EXPECT_EQ(s.middleImageUrl, "m.jpg");
    EXPECT_EQ(s.originalImageUrl, "o.jpg");
    EXPECT_EQ(s.repostsCount, 8);
    EXPECT_EQ(s.commentsCount, 9);
    ASSERT_TRUE(s.geo);
    // The coordinates come as latitude first, then longitude.
    EXPECT_DOUBLE_EQ(s.geo->latitude, 39.9);
    EXPECT_DOUBLE_EQ(s.geo->longitude, 116.4);
    ASSERT_TRUE(s.retweetedStatus);
    EXPECT_EQ(s.retweetedStatus->statusId, 7);
    EXPECT_EQ(s.retweetedStatus->source, QStringLiteral("手机"));
    // The repost was sent without an author, so it has none; the outer author is not passed down
    // to it.
    EXPECT_FALSE(s.retweetedStatus->user);

    ASSERT_TRUE(s.user);
    const User& u = *s.user;
    EXPECT_EQ(u.userId, 1404376560);
    EXPECT_EQ(u.screenName, "zaku");
    // The reply holds codes, not names: 11 is looked up as the province, and 5 as a city within
    // that province.
    EXPECT_EQ(u.province, QStringLiteral("北京"));
    EXPECT_EQ(u.city, QStringLiteral("朝阳区"));
    EXPECT_EQ(u.location, QStringLiteral("北京 朝阳区"));
    EXPECT_EQ(u.description, QStringLiteral("人生五十年"));
    EXPECT_EQ(u.url, "http://blog.example");
    EXPECT_EQ(u.profileImageUrl, "p.jpg");
    EXPECT_EQ(u.profileLargeImageUrl, "l.jpg");
    EXPECT_EQ(u.domain, "zaku");
    EXPECT_EQ(u.gender, 1);
    EXPECT_EQ(u.followersCount, 1204);
    EXPECT_EQ(u.friendsCount, 447);
    EXPECT_EQ(u.statusesCount, 2908);
    EXPECT_EQ(u.biFollowersCount, 12);
    // Midnight at +0800 is 16:00 UTC on the day before, August 27.
    EXPECT_EQ(u.createdAt, 1251388800);
    EXPECT_FALSE(u.following);
    EXPECT_TRUE(u.followedBy);
    EXPECT_TRUE(u.allowAllActMsg);
    EXPECT_TRUE(u.geoEnabled);
    EXPECT_TRUE(u.allowComment);
    EXPECT_EQ(u.onlineStatus, 1);
    EXPECT_TRUE(u.verifiedReason.isEmpty());
}

// A part of the wrong kind, such as a text for the user or an array for the repost, is treated
// like a missing one and does not spoil the rest of the status. Numbers and times that cannot be
// read become 0.
TEST(Status, MissingPartsStayNoneAndMalformedOnesAreSkipped) {
    const Status s = Status::fromJson(parse(R"({"geo": null, "user": "zaku", "retweeted_status": [1],
                                               "id": "not a number", "created_at": "soon"})"));
    EXPECT_FALSE(s.geo);
    EXPECT_FALSE(s.user);
    EXPECT_FALSE(s.retweetedStatus);
    EXPECT_EQ(s.statusId, 0);
    EXPECT_EQ(s.createdAt, 0);
    // An absent source stays null, whereas splitSource gives empty strings that are not null.
    EXPECT_TRUE(s.source.isNull());
    EXPECT_TRUE(s.sourceUrl.isNull());
    EXPECT_TRUE(s.text.isNull());
}

// Text that does not begin as a lower-case link is taken whole as the name, with no address. Once
// it counts as a link, name and address are found separately, so one can be empty while the other
// is filled.
TEST(Status, SplitsTheSourceLinkIntoNameAndAddress) {
    struct Case {
        const char* html;
        const char* source;
        const char* url;
    };
    // In the fifth case the address runs to the next quote and so takes in the first </a>. That
    // closing tag lies before the end of the opening tag, so no name is found.
    const Case cases[] = {
        {R"(<a href="http://app.example/x" rel="nofollow">Birch</a>)", "Birch", "http://app.example/x"},
        {"iPad client", "iPad client", ""},
        {"", "", ""},
        {R"(<a href="http://a.example">Birch)", "", "http://a.example"},      // no closing tag
        {R"(<a href="http://a.example></a>">x)", "", "http://a.example></a>"}, // </a> before the tag ends
        {R"(<a href=http://a.example>Birch</a>)", "", ""},                   // target without quotes
        {R"(<a href="http://a.example)", "", ""},                            // no closing quote
        {R"(<A HREF="x">y</a>)", R"(<A HREF="x">y</a>)", ""},                // not a link in our sense
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        QString source, url;
        Status::splitSource(QString::fromUtf8(c.html), &source, &url);
        EXPECT_EQ(source, QString::fromUtf8(c.source));
        EXPECT_EQ(url, QString::fromUtf8(c.url));
        // An equal comparison would let a null string pass for an empty one, so both results are
        // also checked for not being null.
        EXPECT_FALSE(source.isNull());
        EXPECT_FALSE(url.isNull());
    }
}

TEST(Status, TimestampNamesTheDistanceToNowAndFallsBackToTheDate) {
    // The extra 900 ms show that ages are cut to whole seconds: a post 59.9 s old is still "59
    // seconds ago", where rounding would make it a minute.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000).addMSecs(900);
    platform::Clock::setNowFunction([now] { return now; });
    struct Case {
        qint64 ago;
        const char* text; // null: the absolute form
    };
    // The values sit on both sides of each change of unit: 119 s is one whole minute and 120 s is
    // two. Four weeks are 2419200 s, and from there the date is shown, one second after "3 weeks
    // ago". A moment 30 s in the future counts as 0 seconds.
    const Case cases[] = {
        {0, "0 seconds ago"},      {1, "1 second ago"},        {59, "59 seconds ago"},
        {60, "1 minute ago"},      {119, "1 minute ago"},      {120, "2 minutes ago"},
        {3599, "59 minutes ago"},  {3600, "1 hour ago"},       {7199, "1 hour ago"},
        {7200, "2 hours ago"},     {86399, "23 hours ago"},    {86400, "1 day ago"},
        {172799, "1 day ago"},     {172800, "2 days ago"},     {604799, "6 days ago"},
        {604800, "1 week ago"},    {1209599, "1 week ago"},    {1209600, "2 weeks ago"},
        {2419199, "3 weeks ago"},  {2419200, nullptr},         {-30, "0 seconds ago"},
    };
    const qint64 nowSeconds = 1700000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ago);
        const qint64 moment = nowSeconds - c.ago;
        // The expected date is formatted in local time, so the test does not depend on the time
        // zone of the machine.
        const QString expected = c.text ? QString::fromLatin1(c.text)
                                        : QDateTime::fromSecsSinceEpoch(moment).toString("yyyy-MM-dd HH:mm");
        EXPECT_EQ(Status::timestamp(moment), expected);
    }
    Status s;
    s.createdAt = nowSeconds - 120;
    EXPECT_EQ(s.statusTimeString(), "2 minutes ago");
    EXPECT_FALSE(s.statusDateTimeString().isEmpty());
    // The checks above are EXPECTs, which do not leave the test when they fail, so the clock is
    // put back in any case.
    platform::Clock::reset();
}

// An archive carries a version, and one with a different version or none is refused as a whole
// instead of being read in part.
TEST(Status, ArchiveKeepsEveryFieldAndRefusesOtherVersions) {
    const Status original = Status::fromJson(parse(statusReply));
    const QJsonObject archive = original.toArchive();
    // The archive goes through its text form, as it would when stored, so losses in writing or
    // parsing numbers would show too.
    const QJsonObject through = QJsonDocument::fromJson(QJsonDocument(archive).toJson()).object();
    const std::optional<Status> back = Status::fromArchive(through);
    ASSERT_TRUE(back);
    // Writing the read-back status again gives the same archive: nothing was lost.
    EXPECT_EQ(back->toArchive(), archive);
    EXPECT_EQ(back->mid, 5612814510546515491LL);
    EXPECT_EQ(back->user->city, QStringLiteral("朝阳区"));
    EXPECT_EQ(back->retweetedStatus->text, QStringLiteral("原文"));
    EXPECT_TRUE(back->sourceUrl == original.sourceUrl);
    EXPECT_EQ(back->statusKey(), original.statusKey());

    QJsonObject future = archive;
    future.insert("version", 2);
    EXPECT_FALSE(Status::fromArchive(future));
    EXPECT_FALSE(Status::fromArchive(QJsonObject{}));
    // The version has to be a number: the text "1" is refused, although the getters for replies
    // would read it as 1.
    EXPECT_FALSE(User::fromArchive(QJsonObject{{"version", "1"}}));
}

// Equal addresses show that both calls return the same stored string and not a new one each time.
// The key is the id in decimal.
TEST(Status, StatusKeyIsMadeOnceFromTheId) {
    const Status s = Status::fromJson(parse(R"({"id": 5612814510546515491})"));
    EXPECT_EQ(&s.statusKey(), &s.statusKey());
    EXPECT_EQ(s.statusKey().toLongLong(), 5612814510546515491LL);
}

// The list must hold exactly two coordinates. With one, three, or a text in its place, the result
// is 0, 0, not a half-filled place.
TEST(GeoInfo, OnlyAPairOfCoordinatesIsAPlace) {
    struct Case {
        const char* json;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {R"({"coordinates": [1.5, 2.5]})", 1.5, 2.5},
        {R"({"coordinates": [1.5]})", 0, 0},
        {R"({"coordinates": [1.5, 2.5, 3.5]})", 0, 0},
        {R"({"coordinates": "1.5,2.5"})", 0, 0},
        {R"({})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const GeoInfo geo = GeoInfo::fromJson(parse(c.json));
        EXPECT_DOUBLE_EQ(geo.latitude, c.latitude);
        EXPECT_DOUBLE_EQ(geo.longitude, c.longitude);
    }
}

TEST(User, GenderAndPlaceNamesComeFromTheirCodes) {
    struct Case {
        const char* json;
        int gender;
        const char* province;
        const char* city;
    };
    // Gender is 1 for "m" and 2 for "f", and 0 for other input, including "M" and the number 1.
    // Codes may be texts or numbers. Province 100 is known but has no cities, while 99 is unknown,
    // so both names stay empty.
    const Case cases[] = {
        {R"({"gender": "m", "province": "11", "city": "5"})", 1, "北京", "朝阳区"},
        {R"({"gender": "f", "province": 50, "city": 84})", 2, "重庆", "南川市"},
        {R"({"gender": "x", "province": "100", "city": "1"})", 0, "其他", ""},
        {R"({"gender": "M", "province": "99", "city": "1"})", 0, "", ""},
        {R"({"province": "11", "city": "2"})", 0, "北京", ""}, // a city the table does not hold
        {R"({"gender": 1})", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const User u = User::fromJson(parse(c.json));
        EXPECT_EQ(u.gender, c.gender);
        EXPECT_EQ(u.province, QString::fromUtf8(c.province));
        EXPECT_EQ(u.city, QString::fromUtf8(c.city));
    }
}

TEST(Resources, TheTableHoldsTheProvincesAndOnlyTheCitiesItKnows) {
    const auto& provinces = Resources::provinces();
    EXPECT_EQ(provinces.size(), 36);
    // The same address twice means the table is built once and shared.
    EXPECT_EQ(&provinces, &Resources::provinces());
    EXPECT_EQ(Resources::getProvinceName("400"), QStringLiteral("海外"));
    // A city code has meaning only within its province, so each lookup takes both codes.
    EXPECT_EQ(Resources::getCityName("400", "16"), QStringLiteral("其他"));
    EXPECT_EQ(Resources::getCityName("11", "29"), QStringLiteral("延庆县"));
    EXPECT_EQ(Resources::getCityName("46", "90"), QStringLiteral("其他"));
    EXPECT_EQ(Resources::getCityName("71", "90"), QStringLiteral("其他"));
    EXPECT_TRUE(provinces.value("100").cities.isEmpty());
    EXPECT_EQ(Resources::getProvinceName(""), "");

    // A table that cannot be read gives no provinces rather than a fault.
    EXPECT_TRUE(Resources::readProvinces("not json").isEmpty());
    EXPECT_TRUE(Resources::readProvinces(R"({"provinces": 3})").isEmpty());
    // Entries that are not objects, here 7 and 5, are skipped and their neighbours kept. The
    // numeric id 1 becomes the text key "1".
    EXPECT_EQ(Resources::readProvinces(R"({"provinces": [7, {"id": 1, "name": "x", "citys": [{"2": "y"}, 5]}]})")
                  .value("1")
                  .cities.value("2"),
              "y");
}
