// Picture resizing after a download: 200 generated photos (2048x1536 JPEG)
// decoded, stretched to the slot sizes of their dish (V, H) and to the 87x87
// thumbnail, and written as JPEG at quality 100, the way the POS link does it
// for every dish. Reports pictures (source photos) and megapixels per second.
//
// The process is pinned to one CPU, so the figures are those of one core.
// When ImageMagick's convert is installed, the same resizes are timed with it
// in the same run for comparison; otherwise that benchmark is left out.
#include "comm/PictureResizer.h"
#include "support/BenchMain.h"
#include "support/BenchPhoto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

constexpr int kPhotos = 200;
constexpr QSize kPhotoSize(2048, 1536);

struct DishSlot {
    QSizeF v, h;
};

// The (V, H) pairs of the dish slots of the page styles in set A, the four
// exchanged slots included; the photos take them in turn.
const QList<DishSlot> kSlots = {
    {{674, 910}, {928, 656}}, {{459, 656}, {674, 450}}, {{459, 656}, {674, 450}},
    {{332, 450}, {459, 323}}, {{332, 450}, {459, 323}}, {{218, 297}, {303, 212}},
    {{218, 296}, {302, 212}}, {{332, 297}, {303, 323}}, {{332, 296}, {302, 323}},
};

QImage photo(int index, int grain) {
    return bench::photo(kPhotoSize, index, grain);
}

// The two sets of photos: argument 0 typical, 1 grainy.
constexpr int kGrain[] = {4, 12};

struct Photos {
    QTemporaryDir folder;
    QStringList paths;
    qint64 bytes = 0;
    explicit Photos(int grain) {
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = folder.filePath(QString("%1.jpg").arg(1000 + i));
            photo(i, grain).save(path, "JPG", 90);
            paths << path;
            bytes += QFileInfo(path).size();
        }
    }
    QString out(const QString& name) const { return folder.filePath(name); }
};

const Photos& photos(int set) {
    static const Photos typical(kGrain[0]);
    static const Photos grainy(kGrain[1]);
    return set == 0 ? typical : grainy;
}

void report(benchmark::State& state, const Photos& set, qint64 pictures) {
    const double megapixels = double(pictures) * kPhotoSize.width() * kPhotoSize.height() / 1e6;
    state.counters["pictures/s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
    state.counters["MP/s"] = benchmark::Counter(megapixels, benchmark::Counter::kIsRate);
    state.counters["KB/photo"] = double(set.bytes) / set.paths.size() / 1024;
}

// One dish: "f" at V, "fh" at H and "fa" at 87x87 from its portrait picture.
void BM_ResizeDishPhotos(benchmark::State& state) {
    const Photos& all = photos(int(state.range(0)));
    qint64 pictures = 0;
    for (auto _ : state) {
        for (int i = 0; i < all.paths.size(); ++i) {
            const DishSlot& slot = kSlots[i % kSlots.size()];
            const int written = PictureResizer::resize(all.paths[i], {{all.out("f.jpg"), slot.v},
                                                                      {all.out("fa.jpg"), QSizeF(87, 87)},
                                                                      {all.out("fh.jpg"), slot.h}});
            if (written != 3)
                state.SkipWithError("a resize failed");
            ++pictures;
        }
    }
    report(state, all, pictures);
}
// Rates per CPU second of the whole process, which runs on one core.
BENCHMARK(BM_ResizeDishPhotos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A page picture: in place at the portrait page canvas, and the landscape one from it.
void BM_ResizePagePhotos(benchmark::State& state) {
    const Photos& all = photos(int(state.range(0)));
    qint64 pictures = 0;
    for (auto _ : state) {
        for (const QString& path : all.paths) {
            PictureResizer::resize(
                path, {{all.out("p.jpg"), QSizeF(674, 910)}, {all.out("ph.jpg"), QSizeF(928, 656)}});
            ++pictures;
        }
    }
    report(state, all, pictures);
}
BENCHMARK(BM_ResizePagePhotos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

bool imageMagickPresent() {
    QProcess convert;
    convert.start("convert", {"-version"});
    if (!convert.waitForFinished(10000))
        return false;
    return convert.readAllStandardOutput().contains("Version: ImageMagick");
}

// The same dish resizes by ImageMagick: one process per photo, decoding once
// and writing the three sizes at quality 100.
void BM_ImageMagickDishPhotos(benchmark::State& state) {
    const Photos& all = photos(int(state.range(0)));
    qint64 pictures = 0;
    for (auto _ : state) {
        for (int i = 0; i < all.paths.size(); ++i) {
            const DishSlot& slot = kSlots[i % kSlots.size()];
            auto geometry = [](const QSizeF& s) {
                return QString("%1x%2!").arg(s.width()).arg(s.height());
            };
            QProcess convert;
            convert.start("convert", {all.paths[i],
                                      "-quality",
                                      "100",
                                      "(",
                                      "+clone",
                                      "-resize",
                                      geometry(slot.v),
                                      "-write",
                                      all.out("im-f.jpg"),
                                      "+delete",
                                      ")",
                                      "(",
                                      "+clone",
                                      "-resize",
                                      "87x87!",
                                      "-write",
                                      all.out("im-fa.jpg"),
                                      "+delete",
                                      ")",
                                      "-resize",
                                      geometry(slot.h),
                                      all.out("im-fh.jpg")});
            if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
                state.SkipWithError("convert failed");
            ++pictures;
        }
    }
    // Its work is in child processes: wall time is the measure here.
    report(state, all, pictures);
}

} // namespace

int main(int argc, char** argv) {
#ifdef __linux__
    // One core: Qt's image scaling would otherwise spread over every CPU.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    sched_setaffinity(0, sizeof(one), &one);
#endif
    QCoreApplication app(argc, argv);
    if (imageMagickPresent())
        benchmark::RegisterBenchmark("BM_ImageMagickDishPhotos", BM_ImageMagickDishPhotos)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    else
        std::fprintf(stderr, "ImageMagick's convert is not installed: no comparison in this run.\n");
    photos(0); // generated before any timing
    photos(1);
    return bench::runBenchmarks(argc, argv);
}
