/*
 * Runs one request at a time for a query and holds the query in a static list meanwhile. A get or
 * post goes through initRequest(); the answer comes back through one of the request() overloads,
 * which call the handler of the concrete query and then clear up. A query must be owned by a
 * shared_ptr before it starts, since shared_from_this() is used throughout.
 */
#include "weibo/WeiboQuery.h"

namespace {
QList<std::shared_ptr<WeiboQuery>>& runningQueries() {
    static QList<std::shared_ptr<WeiboQuery>> list;
    return list;
}
} // namespace

WeiboQuery::~WeiboQuery() = default;

const QList<std::shared_ptr<WeiboQuery>>& WeiboQuery::queries() {
    return runningQueries();
}

void WeiboQuery::addQuery(const std::shared_ptr<WeiboQuery>& query) {
    if (query && !runningQueries().contains(query))
        runningQueries().append(query);
}

void WeiboQuery::removeQuery(const WeiboQuery* query) {
    runningQueries().removeIf(
        [query](const std::shared_ptr<WeiboQuery>& held) { return held.get() == query; });
}

void WeiboQuery::initRequest() {
    // Leaving the list may drop the last hold on this query.
    const std::shared_ptr<WeiboQuery> self = shared_from_this();
    if (m_request)
        cancel();
    // Counted even when cancel() has just counted too; only a difference from the earlier value
    // matters.
    ++m_generation;
    m_request = std::make_unique<WeiboRequest>(this);
    addQuery(self);
}

void WeiboQuery::getWithAPIPath(const QString& apiPath, const WeiboRequest::Params& params) {
    initRequest();
    m_request->getFromPath(apiPath, params);
}

void WeiboQuery::postWithAPIPath(const QString& apiPath, const WeiboRequest::Params& params) {
    initRequest();
    m_request->postToPath(apiPath, params);
}

void WeiboQuery::cancel() {
    ++m_generation;
    if (m_request)
        m_request->cancel();
    clearRequest();
}

void WeiboQuery::clearRequest() {
    m_request.reset();
    // Last, because the list may hold the only reference and this object may be gone when the call
    // returns.
    removeQuery(this);
}

void WeiboQuery::request(WeiboRequest* request, const QJsonDocument& reply) {
    const std::shared_ptr<WeiboQuery> self = shared_from_this();
    requestFinishedWithObject(reply);
    // The answer may have started another query operation on this object;
    // that one keeps its request.
    if (m_request.get() == request)
        clearRequest();
}

void WeiboQuery::request(WeiboRequest* request, const WeiboError& error) {
    // Keeps the query alive to the end of this method, even if the handler cancels it or
    // clearRequest() drops the list's reference.
    const std::shared_ptr<WeiboQuery> self = shared_from_this();
    requestFailedWithError(error);
    if (m_request.get() == request)
        clearRequest();
}

void WeiboQuery::requestFinishedWithObject(const QJsonDocument&) {}

void WeiboQuery::requestFailedWithError(const WeiboError&) {}
