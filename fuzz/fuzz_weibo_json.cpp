// The microblog service's answers on arbitrary bytes: the JSON models (user,
// status with its user, place and retweet, timelines) and the token reply.
// No crash, and the token reply is read only when it names a token and a user.
// Besides the bytes read as JSON, the bytes also build an object from the keys
// the models read, so that every kind of value reaches every field.
#include "weibo/GeoInfo.h"
#include "weibo/Status.h"
#include "weibo/User.h"
#include "weibo/WeiboTokenReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The pool that build() picks from with a byte modulo the array's length: with 41 entries, byte 40
// gives "expires_in" and byte 41 wraps round to "id". A key added here comes within reach with no
// other change, though it shifts what existing inputs build.
const char* const keys[] = {"id",
                            "idstr",
                            "mid",
                            "text",
                            "source",
                            "created_at",
                            "user",
                            "retweeted_status",
                            "geo",
                            "coordinates",
                            "screen_name",
                            "name",
                            "province",
                            "city",
                            "location",
                            "description",
                            "url",
                            "profile_image_url",
                            "avatar_large",
                            "domain",
                            "gender",
                            "followers_count",
                            "friends_count",
                            "statuses_count",
                            "favourites_count",
                            "verified",
                            "following",
                            "latitude",
                            "longitude",
                            "reposts_count",
                            "comments_count",
                            "thumbnail_pic",
                            "bmiddle_pic",
                            "original_pic",
                            "in_reply_to_status_id",
                            "truncated",
                            "favorited",
                            "statuses",
                            "access_token",
                            "uid",
                            "expires_in"};

// Takes bytes from the front of the input.
struct Input {
    // A cursor over memory it doesn't own, so the fuzzer's buffer has to outlive it. Both readers
    // move data and size together; passing a copy instead of a reference would make the caller
    // read the same bytes again.
    const uint8_t* data;
    size_t size;
    uint8_t byte() {
        // An exhausted input reads as zeros, so a build cut short still finishes: value() then
        // takes case 0 and returns an empty string.
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    QByteArray bytes(size_t most) {
        // Clamped to what is left, so the result may be shorter than asked for, or empty.
        const size_t n = std::min<size_t>(most, size);
        const QByteArray out(reinterpret_cast<const char*>(data), qsizetype(n));
        data += n;
        size -= n;
        return out;
    }
};

// Declared ahead because value() and build() call each other.
QJsonObject build(Input& in, int depth);

// One byte picks the kind of value and the chosen case takes what more it needs. The depth limit
// ends the recursion: build() starts at 0, and at depth 3 an object becomes null and an array
// stays empty.
QJsonValue value(Input& in, int depth) {
    switch (in.byte() % 7) {
    case 0:
        return QString::fromUtf8(in.bytes(in.byte() % 40));
    case 1: {
        // Starts at zero because fewer than eight bytes may be left; the copy then fills only part
        // of it.
        double d = 0;
        const QByteArray raw = in.bytes(sizeof d);
        std::memcpy(&d, raw.constData(), size_t(raw.size()));
        return d;
    }
    case 2:
        return bool(in.byte() & 1);
    case 3:
        return depth < 3 ? QJsonValue(build(in, depth + 1)) : QJsonValue();
    case 4: {
        QJsonArray array;
        const int count = depth < 3 ? in.byte() % 4 : 0;
        for (int i = 0; i < count; ++i)
            array.append(QJsonValue(build(in, depth + 1)));
        return array;
    }
    case 5:
        return QJsonValue(QJsonValue::Null);
    default:
        // A number held as text: byte 0 gives "-500000000", byte 255 gives "-244999235".
        return QString::number(qint64(in.byte()) * 1000003 - 500000000);
    }
}

QJsonObject build(Input& in, int depth) {
    QJsonObject object;
    const int count = in.byte() % 12;
    // Up to 11 inserts, fewer if the input runs out. A repeated key replaces the earlier value, so
    // the object can end up smaller than count.
    for (int i = 0; i < count && in.size > 0; ++i)
        object.insert(QLatin1String(keys[in.byte() % std::size(keys)]), value(in, depth));
    return object;
}

// The results are dropped, since only a crash counts here.
void readModels(const QJsonObject& object) {
    User::fromJson(object);
    User::fromArchive(object);
    Status::fromJson(object);
    Status::fromArchive(object);
    Status::statusWithJson(object);
    GeoInfo::fromJson(object);
    GeoInfo::fromArchive(object);
    // A value that isn't an array gives no rounds, and an item that isn't an object is passed on
    // as an empty one.
    for (const QJsonValue& item : object.value(QStringLiteral("statuses")).toArray())
        Status::statusWithJson(item.toObject());
}

void checkToken(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject object = document.object();
    const QJsonValue token = object.value(QStringLiteral("access_token"));
    const QJsonValue uid = object.value(QStringLiteral("uid"));
    // The expected answer, worked out apart from WeiboTokenReply: both values must be non-empty
    // strings, so a numeric uid must be refused. A mismatch either way aborts.
    const bool readable = document.isObject() && token.isString() && !token.toString().isEmpty() &&
                          uid.isString() && !uid.toString().isEmpty();
    const std::optional<WeiboTokenReply> reply = WeiboTokenReply::read(body);
    if (bool(reply) != readable)
        std::abort();
    if (reply && (reply->accessToken != token.toString() || reply->userId != uid.toString()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        readModels(document.object());
    checkToken(bytes);

    Input in{data, size};
    const QJsonObject built = build(in, 0);
    readModels(built);
    // Written out as text because checkToken() parses bytes. The root is always an object here, so
    // the check turns on the two fields.
    checkToken(QJsonDocument(built).toJson(QJsonDocument::Compact));
    return 0;
}
