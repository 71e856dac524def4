#pragma once

// What every test of a microblog screen stands on: the service on this
// machine, an accounts store of its own, instant animations, a shown screen
// to lay the screens over, and each test once with the mouse and once by touch.
#include "platform/Animator.h"
#include "store/DBHelper.h"
#include "store/DBSetting.h"
#include "support/InputDriver.h"
#include "support/TestEnvironment.h"
#include "support/WeiboServiceFixture.h"
#include "weibo/WeiboAccounts.h"
#include "weibo/WeiboQuery.h"
#include "weibo/WeiboRequest.h"

#include <gtest/gtest.h>

class WeiboScreenTest : public ::testing::TestWithParam<InputDriver::Pointer> {
protected:
    void SetUp() override {
        platform::Animator::setInstant(true);
        ASSERT_TRUE(service.start()) << service.server.error().toStdString();
        env.setSettingsApp("microblog/apiHost", service.host());
        env.setSettingsApp("showmode", "NO");
        WeiboRequest::http().setTrustedAuthorities(HttpsFixture::authority());
        WeiboAccounts::setShared(&accounts);
        screen.resize(768, 1004);
        screen.show();
    }
    void TearDown() override {
        const QList<std::shared_ptr<WeiboQuery>> running = WeiboQuery::queries();
        for (const std::shared_ptr<WeiboQuery>& query : running)
            query->cancel();
        WeiboRequest::http().setTrustedAuthorities({});
        WeiboAccounts::setShared(nullptr);
        platform::Animator::setInstant(false);
    }

    // Named, so that adding it fetches nothing.
    static WeiboAccount namedAccount(const QString& userId) {
        WeiboAccount account;
        account.userId = userId;
        account.accessToken = "token-of-" + userId;
        account.screenName = "name-" + userId;
        account.profileImageUrl = "https://127.0.0.1/" + userId + ".jpg";
        return account;
    }
    // What a sign-in hands over when it has its token.
    static WeiboAuthentication authenticationFor(const QString& userId) {
        WeiboAuthentication authentication;
        authentication.userId = userId;
        authentication.accessToken = "2.00token-" + userId;
        return authentication;
    }
    // The requests the service received for a path under "/2/".
    QList<HttpsFixture::Request> requestsTo(const QString& apiPath) const {
        QList<HttpsFixture::Request> found;
        for (const HttpsFixture::Request& request : service.server.requests) {
            if (request.path == "/2/" + apiPath)
                found.append(request);
        }
        return found;
    }

    const QString known = QString::number(WeiboServiceFixture::knownUserId);
    TestEnvironment env;
    WeiboServiceFixture service;
    WeiboAccounts accounts;
    QWidget screen;
};

#define WEIBO_SCREEN_TEST_WITH_MOUSE_AND_TOUCH(suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(                                                                                \
        MouseAndTouch, suite, ::testing::Values(InputDriver::Pointer::Mouse, InputDriver::Pointer::Touch),   \
        [](const auto& info) { return info.param == InputDriver::Pointer::Mouse ? "Mouse" : "Touch"; })
