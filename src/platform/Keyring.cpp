#include "platform/Keyring.h"

#ifdef TERMINAL_HAVE_KEYCHAIN
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <qt6keychain/keychain.h>
#endif

namespace platform {

#ifdef TERMINAL_HAVE_KEYCHAIN
namespace {

constexpr auto kService = "OrderingTerminal";

// QtKeychain jobs run on a thread of their own, so that the main thread can
// wait for an answer without spinning a nested event loop. One job at a time:
// while a job has not answered (an unlock prompt), later calls come back at
// once without an answer instead of each waiting again, and none overtakes it.
class DesktopKeyring : public Keyring {
public:
    DesktopKeyring() {
        m_thread.setObjectName("keychain");
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~DesktopKeyring() override {
        m_thread.quit();
        m_thread.wait();
    }

    std::optional<QString> read(const QString& key) override {
        const std::shared_ptr<Reply> reply = start([key] {
            auto* job = new QKeychain::ReadPasswordJob(kService);
            job->setKey(key);
            return job;
        });
        if (!reply)
            return std::nullopt;
        return reply->value;
    }

    bool write(const QString& key, const QString& value) override {
        return start([key, value]() -> QKeychain::Job* {
                   if (value.isEmpty()) {
                       auto* job = new QKeychain::DeletePasswordJob(kService);
                       job->setKey(key);
                       return job;
                   }
                   auto* job = new QKeychain::WritePasswordJob(kService);
                   job->setKey(key);
                   job->setTextData(value);
                   return job;
               }) != nullptr;
    }

private:
    // Shared with the job, which may answer after the wait has given up.
    struct Reply {
        QSemaphore done;
        bool ok = false;
        QString value;
    };

    // Runs the job; the reply once it answered in time and without an error
    // ("no such entry" is an answer), else nullptr.
    template <typename MakeJob> std::shared_ptr<Reply> start(MakeJob makeJob) {
        if (m_unanswered) {
            if (!m_unanswered->done.tryAcquire())
                return nullptr;
            m_unanswered.reset();
        }
        auto reply = std::make_shared<Reply>();
        QMetaObject::invokeMethod(&m_context, [reply, makeJob] {
            QKeychain::Job* job = makeJob();
            QObject::connect(job, &QKeychain::Job::finished, [reply, job] {
                reply->ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
                if (auto* readJob = qobject_cast<QKeychain::ReadPasswordJob*>(job);
                    readJob && job->error() == QKeychain::NoError)
                    reply->value = readJob->textData();
                reply->done.release();
            });
            job->start();
        });
        if (!reply->done.tryAcquire(1, kWaitMs)) {
            m_unanswered = reply;
            return nullptr;
        }
        return reply->ok ? reply : nullptr;
    }

    static constexpr int kWaitMs = 3000;
    QThread m_thread;
    QObject m_context;
    std::shared_ptr<Reply> m_unanswered;
};

} // namespace
#endif

std::unique_ptr<Keyring> Keyring::system() {
#ifdef TERMINAL_HAVE_KEYCHAIN
    return std::make_unique<DesktopKeyring>();
#else
    return nullptr;
#endif
}

} // namespace platform
