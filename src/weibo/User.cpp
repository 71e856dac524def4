/*
 * Builds the author of a status from the service's JSON and converts it to and from the archive
 * form. fromJson turns codes into what the program shows: province and city codes become names
 * through Resources, and the gender letter becomes a number. The archive keeps those results and
 * not the codes, so fromArchive needs no lookup. Both archive functions use the struct's field
 * names as keys and have to be changed together.
 */
#include "weibo/User.h"

#include "weibo/ArchiveFields.h"
#include "weibo/JsonAdditions.h"
#include "weibo/Resources.h"

namespace {
using J = JsonAdditions;
using A = ArchiveFields;

// The match is exact and case-sensitive: "m" gives 1 and "f" gives 2, while "M", an empty text or
// anything else gives 0.
int genderOf(const QString& text) {
    if (text == QLatin1String("m"))
        return 1;
    if (text == QLatin1String("f"))
        return 2;
    return 0;
}
} // namespace

// Several service names differ from the fields they fill: "avatar_large" goes to
// profileLargeImageUrl, "follow_me" to followedBy and "allow_all_comment" to allowComment.
// imageData is not part of the reply and starts empty.
User User::fromJson(const QJsonObject& json) {
    User user;
    user.userId = J::longLongValueForKey(json, QStringLiteral("id"));
    user.screenName = J::stringValueForKey(json, QStringLiteral("screen_name"));
    user.name = J::stringValueForKey(json, QStringLiteral("name"));
    // The codes live only in these locals. Once the names are looked up, the user has no way back
    // to them.
    const QString provinceId = J::stringValueForKey(json, QStringLiteral("province"));
    const QString cityId = J::stringValueForKey(json, QStringLiteral("city"));
    user.province = Resources::getProvinceName(provinceId);
    // A city is looked up by both codes, so an unknown province leaves the city "" too, whatever
    // its own code is.
    user.city = Resources::getCityName(provinceId, cityId);
    user.location = J::stringValueForKey(json, QStringLiteral("location"));
    user.description = J::stringValueForKey(json, QStringLiteral("description"));
    user.url = J::stringValueForKey(json, QStringLiteral("url"));
    user.profileImageUrl = J::stringValueForKey(json, QStringLiteral("profile_image_url"));
    user.profileLargeImageUrl = J::stringValueForKey(json, QStringLiteral("avatar_large"));
    user.domain = J::stringValueForKey(json, QStringLiteral("domain"));
    user.verifiedReason = J::stringValueForKey(json, QStringLiteral("verified_reason"));
    user.gender = genderOf(J::stringValueForKey(json, QStringLiteral("gender")));
    user.followersCount = J::intValueForKey(json, QStringLiteral("followers_count"));
    user.friendsCount = J::intValueForKey(json, QStringLiteral("friends_count"));
    user.statusesCount = J::intValueForKey(json, QStringLiteral("statuses_count"));
    // The service spells this member the British way, while the field and the archive key use
    // "favorites"; the two spellings are not interchangeable.
    user.favoritesCount = J::intValueForKey(json, QStringLiteral("favourites_count"));
    user.biFollowersCount = J::intValueForKey(json, QStringLiteral("bi_followers_count"));
    user.createdAt = J::timeValueForKey(json, QStringLiteral("created_at"));
    user.following = J::boolValueForKey(json, QStringLiteral("following"));
    user.followedBy = J::boolValueForKey(json, QStringLiteral("follow_me"));
    user.verified = J::boolValueForKey(json, QStringLiteral("verified"));
    user.allowAllActMsg = J::boolValueForKey(json, QStringLiteral("allow_all_act_msg"));
    user.geoEnabled = J::boolValueForKey(json, QStringLiteral("geo_enabled"));
    user.allowComment = J::boolValueForKey(json, QStringLiteral("allow_all_comment"));
    user.onlineStatus = J::intValueForKey(json, QStringLiteral("online_status"));
    return user;
}

// Writes a self-contained object that Status::toArchive nests under "user". The avatar bytes are
// left out, so a restored user starts with empty imageData and only the image addresses.
QJsonObject User::toArchive() const {
    // The version goes into the user itself as well as into the status around it, because
    // fromArchive checks it at each level. The two 64-bit values are written as text, the counts
    // and flags as plain JSON values.
    QJsonObject a{{QStringLiteral("version"), A::version},
                  {QStringLiteral("userId"), A::int64Text(userId)},
                  {QStringLiteral("gender"), gender},
                  {QStringLiteral("followersCount"), followersCount},
                  {QStringLiteral("friendsCount"), friendsCount},
                  {QStringLiteral("statusesCount"), statusesCount},
                  {QStringLiteral("favoritesCount"), favoritesCount},
                  {QStringLiteral("biFollowersCount"), biFollowersCount},
                  {QStringLiteral("createdAt"), A::int64Text(createdAt)},
                  {QStringLiteral("onlineStatus"), onlineStatus},
                  {QStringLiteral("following"), following},
                  {QStringLiteral("followedBy"), followedBy},
                  {QStringLiteral("verified"), verified},
                  {QStringLiteral("allowAllActMsg"), allowAllActMsg},
                  {QStringLiteral("geoEnabled"), geoEnabled},
                  {QStringLiteral("allowComment"), allowComment}};
    A::putText(a, QStringLiteral("screenName"), screenName);
    A::putText(a, QStringLiteral("name"), name);
    // Stores the name as it was looked up when the reply was read; a later change to the province
    // table does not reach users already archived.
    A::putText(a, QStringLiteral("province"), province);
    A::putText(a, QStringLiteral("city"), city);
    A::putText(a, QStringLiteral("location"), location);
    A::putText(a, QStringLiteral("description"), description);
    A::putText(a, QStringLiteral("url"), url);
    A::putText(a, QStringLiteral("profileImageUrl"), profileImageUrl);
    A::putText(a, QStringLiteral("profileLargeImageUrl"), profileLargeImageUrl);
    A::putText(a, QStringLiteral("domain"), domain);
    A::putText(a, QStringLiteral("verifiedReason"), verifiedReason);
    return a;
}

// A refused version gives nothing at all instead of a user with default fields.
// Status::fromArchive then restores the status without its author.
std::optional<User> User::fromArchive(const QJsonObject& a) {
    if (!A::hasVersion(a))
        return std::nullopt;
    User user;
    user.userId = A::int64(a, QStringLiteral("userId"));
    user.screenName = A::text(a, QStringLiteral("screenName"));
    user.name = A::text(a, QStringLiteral("name"));
    user.province = A::text(a, QStringLiteral("province"));
    user.city = A::text(a, QStringLiteral("city"));
    user.location = A::text(a, QStringLiteral("location"));
    user.description = A::text(a, QStringLiteral("description"));
    user.url = A::text(a, QStringLiteral("url"));
    user.profileImageUrl = A::text(a, QStringLiteral("profileImageUrl"));
    user.profileLargeImageUrl = A::text(a, QStringLiteral("profileLargeImageUrl"));
    user.domain = A::text(a, QStringLiteral("domain"));
    user.verifiedReason = A::text(a, QStringLiteral("verifiedReason"));
    // Already the number genderOf chose, so it is read back as it is, without another mapping.
    user.gender = A::integer(a, QStringLiteral("gender"));
    user.followersCount = A::integer(a, QStringLiteral("followersCount"));
    user.friendsCount = A::integer(a, QStringLiteral("friendsCount"));
    user.statusesCount = A::integer(a, QStringLiteral("statusesCount"));
    user.favoritesCount = A::integer(a, QStringLiteral("favoritesCount"));
    user.biFollowersCount = A::integer(a, QStringLiteral("biFollowersCount"));
    // Needs the 64-bit reader, matching the int64Text used when it was written; the counts around
    // it use the int reader.
    user.createdAt = A::int64(a, QStringLiteral("createdAt"));
    user.onlineStatus = A::integer(a, QStringLiteral("onlineStatus"));
    user.following = A::flag(a, QStringLiteral("following"));
    user.followedBy = A::flag(a, QStringLiteral("followedBy"));
    user.verified = A::flag(a, QStringLiteral("verified"));
    user.allowAllActMsg = A::flag(a, QStringLiteral("allowAllActMsg"));
    user.geoEnabled = A::flag(a, QStringLiteral("geoEnabled"));
    user.allowComment = A::flag(a, QStringLiteral("allowComment"));
    return user;
}
