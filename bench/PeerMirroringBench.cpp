// Peer mirroring on a menu of 3,000 dishes on 300 pages, over the in-process
// loopback link. Two measures:
// - from a received "jump" to the open viewer painted on the new dish (the
//   message delivered on the next turn of the event loop, the settings rows
//   written, the viewer re-laid out, locked and painted);
// - peer messages framed, read back and parsed as commands, per second
//   (messages_per_s).
#include "app/GameKitHelper.h"
#include "app/PeerCommand.h"
#include "app/RootViewController.h"
#include "menubook/FullImageView.h"
#include "platform/Animator.h"
#include "platform/LoopbackPeerLink.h"
#include "platform/SecretStore.h"
#include "store/BaseHelper.h"
#include "store/DBFees.h"
#include "store/DBHelper.h"
#include "store/DBPage.h"
#include "store/DBSetting.h"
#include "support/BenchFolder.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kDishes = 3000;

// The folder and the secret store are locals used through global state, so everything relying on
// them is shut down before the function returns.
void jumpToDish(benchmark::State& state) {
    QTemporaryDir dir;
    platform::MemorySecretStore secrets;
    platform::SecretStore::setInstance(&secrets);
    bench::freshTerminal(dir.path(), false);
    platform::Animator::setInstant(true);
    {
        DBHelper::Transaction transaction;
        int code = 0;
        for (int page = 1; page <= kDishes / 10; ++page) {
            EPage row;
            row.code = row.sortno = QString::number(page);
            row.mode = "4";
            row.typeCode = "T1";
            DBPage::insert(row);
            for (int slot = 1; slot <= 10; ++slot) {
                // Codes follow page and slot as (page - 1) * 10 + slot, so page 4, slot 10 is dish
                // 40 and the dishes jumped to below lie on pages 1 to 4.
                EFees fees = bench::dish(++code, row.typeCode, row.code, slot);
                fees.hasImage = "1";
                DBFees::insert(fees);
            }
        }
        transaction.commit();
    }
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(QColor(180, 90, 40));
    // Only dishes 1 to 40 get a picture, the same range the jump loop cycles through.
    for (int code = 1; code <= 40; ++code)
        picture.save(BaseHelper::pictureFolder() + QString("/%1.jpg").arg(code), "JPG", 85);
    DBSetting::updateWithItem("全图点击作用", "1");

    platform::LoopbackPeerLink other("other", "other");
    other.start();
    // Borrowed pointer: the factory's caller receives the link itself. It stays null until the
    // factory runs, so the connection form has to be opened before self is used.
    platform::LoopbackPeerLink* self = nullptr;
    GameKitHelper& peer = GameKitHelper::sharedInstance();
    peer.setLinkFactory([&](const platform::PeerLinkConfig& config, platform::PeerLinkDelegate* delegate) {
        auto link = std::make_unique<platform::LoopbackPeerLink>("self", config.displayName, delegate);
        platform::LoopbackPeerLink::join(link.get(), &other);
        self = link.get();
        return link;
    });
    auto root = std::make_unique<RootViewController>();
    root->resize(768, 1004);
    bench::showExposed(root.get());
    root->connectionFormFlipperType();
    self->connectToPeer("other");
    // The other side accepts the request that connectToPeer() has just made; messages are sent
    // only after this.
    other.answerConnection(other.request(), true);
    DBSetting::updateWithItem("当前选择菜品编号", "1");
    root->selectFees();
    bench::flushDeletes();

    // After this error the loop below makes no pass, but the cleanup after it still runs.
    if (!root->fullImageView())
        state.SkipWithError("the viewer did not open");
    // The viewer opens on dish 1, so jumps begin at 2. A jump to the current dish would satisfy
    // the wait below at once, before its message was delivered.
    int next = 2;
    for (auto _ : state) {
        const QString code = QString::number(next);
        QString error;
        other.send("jump|" + code.toUtf8(), &error);
        // Delivery happens in the event loop, so events are processed until the setting row holds
        // the new code; that row is the sign that the jump was handled.
        while (DBSetting::value("当前选择菜品编号") != code)
            QCoreApplication::processEvents();
        // The viewer is asked for again after every jump, so a closed one is noticed and no old
        // pointer is used.
        if (FullImageView* viewer = root->fullImageView()) {
            viewer->repaint();
        } else {
            state.SkipWithError("the viewer closed");
            // SkipWithError() does not leave the loop body by itself.
            break;
        }
        // Cycles through 1 to 40: 39 gives 40, and 40 gives 40 % 40 + 1 = 1, so consecutive jumps
        // never name the same dish.
        next = next % 40 + 1;
    }
    state.SetItemsProcessed(state.iterations());
    bench::goalMs(state, 60);
    peer.disconnect();
    // The helper is shared and outlives this function, while the factory captures locals by
    // reference, so it must be cleared here.
    peer.setLinkFactory({});
    root.reset();
    bench::flushDeletes();
    platform::Animator::setInstant(false);
    // The database is closed after the views are gone and before the temporary folder is removed.
    DBHelper::close();
    platform::SecretStore::setInstance(nullptr);
}
BENCHMARK(jumpToDish)->Unit(benchmark::kMillisecond);

void frameAndParse(benchmark::State& state) {
    const QByteArray messages[] = {"goto|12", "jump|100234", "jump|100234|0", "goto|backtype"};
    QByteArray stream;
    // The stream holds 256 frames, 64 of each message, built once so that only reading and parsing
    // are timed.
    for (int i = 0; i < 256; ++i)
        stream += platform::PeerLink::frame(platform::PeerLink::FrameKind::Message, messages[i % 4]);
    qint64 parsed = 0;
    for (auto _ : state) {
        // A new decoder for each pass starts with nothing buffered and receives the whole stream
        // in one feed.
        platform::PeerLink::FrameDecoder decoder;
        decoder.feed(stream);
        platform::PeerLink::Frame frame;
        while (decoder.next(&frame)) {
            benchmark::DoNotOptimize(PeerCommand::parse(frame.payload));
            ++parsed;
        }
    }
    // Counts messages, not passes: 1,000 passes give 256,000 items.
    state.SetItemsProcessed(parsed);
    state.counters["messages_per_s"] = benchmark::Counter(double(parsed), benchmark::Counter::kIsRate);
    // At the goal of 100,000 messages a second, one pass of 256 may take 2.56 ms.
    bench::goal(state, "messages_per_s", bench::atLeast(100000));
}
BENCHMARK(frameAndParse);

} // namespace

TERMINAL_WIDGET_BENCHMARK_MAIN()
