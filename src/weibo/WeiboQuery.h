#pragma once

#include "weibo/WeiboRequest.h"
#include "weibo/WeiboRequestDelegate.h"

#include <QList>
#include <memory>

// A one-shot query of the service. A query is in the running-query list
// exactly while its request runs, and the list keeps it alive: the caller may
// let go of it once the query has started. Main thread only.
class WeiboQuery : public WeiboRequestDelegate, public std::enable_shared_from_this<WeiboQuery> {
public:
    ~WeiboQuery() override;

    // The running-query list, shared by every kind of query.
    static const QList<std::shared_ptr<WeiboQuery>>& queries();
    // Adds the query unless it is there already.
    static void addQuery(const std::shared_ptr<WeiboQuery>& query);
    static void removeQuery(const WeiboQuery* query);

    // Cancels a request still running, then makes a new one reporting to
    // this query and enters the query into the list.
    void initRequest();
    void getWithAPIPath(const QString& apiPath, const WeiboRequest::Params& params);
    void postWithAPIPath(const QString& apiPath, const WeiboRequest::Params& params);
    // Cancels the request; this query reports nothing afterwards.
    void cancel();
    // Drops the request and leaves the list.
    void clearRequest();
    WeiboRequest* currentRequest() const { return m_request.get(); }

    void request(WeiboRequest* request, const QJsonDocument& reply) override;
    void request(WeiboRequest* request, const WeiboError& error) override;

    // Answered by the kinds of query; nothing in the base.
    virtual void requestFinishedWithObject(const QJsonDocument& reply);
    virtual void requestFailedWithError(const WeiboError& error);

protected:
    WeiboQuery() = default;
    // Grows with every query operation and cancel, so that work still under
    // way for an earlier one reports nothing.
    quint64 generation() const { return m_generation; }

private:
    std::unique_ptr<WeiboRequest> m_request;
    quint64 m_generation = 0;
};
