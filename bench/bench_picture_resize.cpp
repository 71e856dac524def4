// Picture resizing after a download: 200 generated photos (2048x1536 JPEG)
// decoded, stretched to the slot sizes of their dish (V, H) and to the 87x87
// thumbnail, and written as JPEG at quality 100, the way the POS link does it
// for every dish. Reports pictures (source photos) and megapixels per second.
//
// The process is pinned to one CPU, so the figures are those of one core.
// When ImageMagick's convert or libvips' vipsthumbnail is installed, the same
// resizes are timed with it in the same run for comparison; otherwise that
// benchmark is left out. Every benchmark reports pictures per wall second and
// per CPU second (of this process and of the child processes it ran).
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

#include <chrono>
#include <map>
#include <sys/resource.h>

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

// Wall and CPU time from the start of a benchmark's timed loop. The CPU time
// is that of the whole process and of the child processes it has waited for.
class Stopwatch {
public:
    Stopwatch() : m_wall(std::chrono::steady_clock::now()), m_cpu(cpuSeconds()) {}
    double wallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count();
    }
    double cpuSecondsSpent() const { return cpuSeconds() - m_cpu; }

private:
    static double cpuSeconds() {
        double seconds = 0;
        for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage usage{};
            getrusage(who, &usage);
            for (const timeval& t : {usage.ru_utime, usage.ru_stime})
                seconds += double(t.tv_sec) + double(t.tv_usec) / 1e6;
        }
        return seconds;
    }
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu;
};

// Pictures per wall second of the dish benchmarks, by benchmark and photo
// set, for the comparison that follows them.
std::map<std::pair<std::string, int>, double>& dishRates() {
    static std::map<std::pair<std::string, int>, double> rates;
    return rates;
}

void report(benchmark::State& state, const Photos& set, qint64 pictures, const Stopwatch& watch) {
    const double megapixels = double(pictures) * kPhotoSize.width() * kPhotoSize.height() / 1e6;
    state.counters["pictures/s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
    state.counters["MP/s"] = benchmark::Counter(megapixels, benchmark::Counter::kIsRate);
    state.counters["KB/photo"] = double(set.bytes) / set.paths.size() / 1024;
    state.counters["wall pict/s"] = double(pictures) / watch.wallSeconds();
    state.counters["CPU pict/s"] = double(pictures) / watch.cpuSecondsSpent();
}

// One pass over the photo set of the benchmark's argument per iteration:
// resizeOne(set, i, slot) resizes photo i for a dish in that slot and says
// whether it succeeded. The wall rate is kept under keepAs for the comparison.
template <typename ResizeOne>
void timePhotos(benchmark::State& state, const char* keepAs, ResizeOne resizeOne) {
    const Photos& all = photos(int(state.range(0)));
    qint64 pictures = 0;
    const Stopwatch watch;
    for (auto _ : state) {
        for (int i = 0; i < all.paths.size(); ++i) {
            if (!resizeOne(all, i, kSlots[i % kSlots.size()]))
                state.SkipWithError("a resize failed");
            ++pictures;
        }
    }
    report(state, all, pictures, watch);
    if (keepAs)
        dishRates()[{keepAs, int(state.range(0))}] = state.counters["wall pict/s"].value;
}

// One dish: "f" at V, "fh" at H and "fa" at 87x87 from its portrait picture.
void BM_ResizeDishPhotos(benchmark::State& state) {
    timePhotos(state, "terminal", [](const Photos& all, int i, const DishSlot& slot) {
        return PictureResizer::resize(all.paths[i], {{all.out("f.jpg"), slot.v},
                                                     {all.out("fa.jpg"), QSizeF(87, 87)},
                                                     {all.out("fh.jpg"), slot.h}}) == 3;
    });
}
// "pictures/s" per CPU second of the whole process, which runs on one core.
BENCHMARK(BM_ResizeDishPhotos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A page picture: in place at the portrait page canvas, and the landscape one from it.
void BM_ResizePagePhotos(benchmark::State& state) {
    timePhotos(state, nullptr, [](const Photos& all, int i, const DishSlot&) {
        return PictureResizer::resize(all.paths[i], {{all.out("p.jpg"), QSizeF(674, 910)},
                                                     {all.out("ph.jpg"), QSizeF(928, 656)}}) == 2;
    });
}
BENCHMARK(BM_ResizePagePhotos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Whether the program runs and names itself by marker when asked for its version.
bool present(const QString& program, const QString& versionOption, const QByteArray& marker) {
    QProcess tool;
    tool.start(program, {versionOption});
    if (!tool.waitForFinished(10000))
        return false;
    return tool.readAllStandardOutput().contains(marker);
}

// The same dish resizes by ImageMagick: one process per photo, decoding once
// and writing the three sizes at quality 100.
void BM_ImageMagickDishPhotos(benchmark::State& state) {
    timePhotos(state, nullptr, [](const Photos& all, int i, const DishSlot& slot) {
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
        return convert.waitForFinished(60000) && convert.exitCode() == 0;
    });
    // Its work is in child processes: wall time is the measure here.
}

// vipsthumbnail's arguments for one size: stretched to exactly that size
// ("!"), written at quality 100 with the terminal's chroma subsampling (4:2:0;
// at that quality vips would otherwise keep full chroma, a larger file).
QStringList vipsSize(const QSizeF& size, const QString& out) {
    return {"--size", QString("%1x%2!").arg(size.width()).arg(size.height()), "-o",
            out + "[Q=100,subsample-mode=on]"};
}

bool runVips(const QStringList& arguments) {
    QProcess vips;
    vips.start("vipsthumbnail", arguments);
    return vips.waitForFinished(120000) && vips.exitStatus() == QProcess::NormalExit && vips.exitCode() == 0;
}

// The same dish resizes by vipsthumbnail, run like ImageMagick's: child
// processes per photo. It makes one size a run, so a photo takes three runs,
// each decoding the photo at the JPEG scale that size allows.
void BM_VipsDishPhotos(benchmark::State& state) {
    timePhotos(state, "vips", [](const Photos& all, int i, const DishSlot& slot) {
        const std::pair<QString, QSizeF> outputs[] = {
            {"vips-f.jpg", slot.v}, {"vips-fa.jpg", QSizeF(87, 87)}, {"vips-fh.jpg", slot.h}};
        for (const auto& [name, size] : outputs) {
            if (!runVips(QStringList{all.paths[i]} + vipsSize(size, all.out(name))))
                return false;
        }
        return true;
    });
    // Its work is in child processes: wall time is the measure here.
}

// vipsthumbnail at its best: one run per slot and size takes all the photos
// of that slot, so its start (about a tenth of a second) is paid 27 times
// instead of 600. Not how the terminal works; it shows what is start-up.
void BM_VipsBatchDishPhotos(benchmark::State& state) {
    const Photos& all = photos(int(state.range(0)));
    qint64 pictures = 0;
    const Stopwatch watch;
    for (auto _ : state) {
        for (int s = 0; s < kSlots.size(); ++s) {
            QStringList sources;
            for (int i = s; i < all.paths.size(); i += kSlots.size())
                sources << all.paths[i];
            const std::pair<QString, QSizeF> outputs[] = {{"vips-%s-f.jpg", kSlots[s].v},
                                                          {"vips-%s-fa.jpg", QSizeF(87, 87)},
                                                          {"vips-%s-fh.jpg", kSlots[s].h}};
            for (const auto& [name, size] : outputs) {
                if (!runVips(sources + vipsSize(size, all.out(name))))
                    state.SkipWithError("vipsthumbnail failed");
            }
            pictures += sources.size();
        }
    }
    report(state, all, pictures, watch);
    dishRates()[{"vips batch", int(state.range(0))}] = state.counters["wall pict/s"].value;
}

// The terminal's dish resizing against vipsthumbnail's, from the figures of
// the dish benchmarks above in this run: pictures per wall second, the
// terminal's divided by vipsthumbnail's, run per photo and batched; the
// terminal is to be at least three times as fast either way.
void BM_VipsComparison(benchmark::State& state) {
    const int set = int(state.range(0));
    for (auto _ : state) {
    }
    const auto& rates = dishRates();
    const auto terminal = rates.find({"terminal", set});
    const auto vips = rates.find({"vips", set});
    const auto batch = rates.find({"vips batch", set});
    if (terminal == rates.end() || vips == rates.end() || batch == rates.end()) {
        state.SkipWithError(
            "runs only after BM_ResizeDishPhotos, BM_VipsDishPhotos and BM_VipsBatchDishPhotos");
        return;
    }
    state.counters["x vips"] = terminal->second / vips->second;
    state.counters["x vips batch"] = terminal->second / batch->second;
    bench::goal(state, "x vips", bench::atLeast(3));
    bench::goal(state, "x vips batch", bench::atLeast(3));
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
    if (present("convert", "-version", "Version: ImageMagick"))
        benchmark::RegisterBenchmark("BM_ImageMagickDishPhotos", BM_ImageMagickDishPhotos)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    else
        std::fprintf(stderr, "ImageMagick's convert is not installed: no comparison in this run.\n");
    if (present("vipsthumbnail", "--vips-version", "libvips")) {
        for (auto* vips : {benchmark::RegisterBenchmark("BM_VipsDishPhotos", BM_VipsDishPhotos),
                           benchmark::RegisterBenchmark("BM_VipsBatchDishPhotos", BM_VipsBatchDishPhotos)})
            vips->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_VipsComparison", BM_VipsComparison)->Arg(0)->Arg(1)->Iterations(1);
    } else {
        std::fprintf(stderr, "libvips' vipsthumbnail is not installed: no comparison with it in this run.\n");
    }
    photos(0); // generated before any timing
    photos(1);
    return bench::runBenchmarks(argc, argv);
}
