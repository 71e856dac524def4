// Throughput of the POS wire codec, in bytes of wire text per second, on a
// realistic reply: one page of three dish records with Chinese names.
#include "comm/PosReceiveBuffer.h"
#include "comm/PosWireCodec.h"

#include "support/BenchMain.h"
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QString dishPage() {
    const QStringList names = {"宫保鸡丁", "水煮鱼片配时令蔬菜", "清蒸东星斑"};
    QStringList fields = {"8F0C2A51-3B7D-4E22-9A10-6C5D4E3F2B1A0930150127", "0", "TBPP", "1", "3", "1"};
    for (int i = 0; i < names.size(); ++i) {
        const QString code = QString("10%1").arg(i + 1);
        fields << code << names[i] << "Kung Pao Chicken"
               << "GBJD"
               << "份"
               << ""
               << ""
               << ""
               << "38.00"
               << "0"
               << "0"
               << "0"
               << ""
               << ""
               << ""
               << "0"
               << "3"
               << "0"
               << "1"
               << "-1"
               << "01,03"
               << "选用鸡腿肉，配花生米与干辣椒，微辣。"
               << "01"
               << "0101"
               << "0" << QString::number(i + 2) << QString::number(i + 1);
    }
    return fields.join('|');
}

void BM_Encode(benchmark::State& state) {
    const QString text = dishPage();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray wire = PosWireCodec::encode(text);
        benchmark::DoNotOptimize(wire.constData());
        bytes += wire.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    const QByteArray wire = PosWireCodec::encode(dishPage());
    for (auto _ : state) {
        const QString text = PosWireCodec::decodeWire(wire);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * wire.size());
}
BENCHMARK(BM_Decode);

// As the link reads: the reply arrives in two reads and is framed first.
void BM_FrameAndDecode(benchmark::State& state) {
    const QString page = dishPage();
    const QString timeId = page.section('|', 0, 0);
    const QByteArray wire = PosWireCodec::encode(page);
    const qsizetype half = wire.size() / 2;
    PosReceiveBuffer buffer;
    for (auto _ : state) {
        // A fresh link each time: the same reply again under its time id is a
        // duplicate, which the buffer skips.
        buffer.reset();
        buffer.expectMessage(timeId);
        buffer.append(QByteArrayView(wire).first(half));
        const PosReceiveBuffer::Result r = buffer.append(QByteArrayView(wire).sliced(half));
        benchmark::DoNotOptimize(r.message.constData());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * wire.size());
}
BENCHMARK(BM_FrameAndDecode);

} // namespace

TERMINAL_BENCHMARK_MAIN()
