// The order by date taken of a folder of photos, their dates read cold (a fresh cache)
// and sorted, against the bare reads that any reader of those dates must make: open each
// file, read its first 64 KiB and close it, on one thread.
#include "engine/folder_facts.h"
#include "engine/folder_listing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr char kTemplateDate[] = "2020:01:01 00:00:00";

// A camera's JPEG as far as its head goes: EXIF with a date and a maker's block of some
// kilobytes, then picture data past the first 64 KiB.
QByteArray photoTemplate()
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + u"/template.jpg"_s).toStdString();
    {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        auto image = Exiv2::ImageFactory::create(Exiv2::ImageType::jpeg, path);
        image->exifData()["Exif.Image.Make"] = "Camera";
        image->exifData()["Exif.Image.Model"] = "Model 1";
        image->exifData()["Exif.Image.DateTime"] = kTemplateDate;
        image->exifData()["Exif.Photo.DateTimeOriginal"] = kTemplateDate;
        image->exifData()["Exif.Photo.SubSecTimeOriginal"] = "00";
        image->exifData()["Exif.Photo.UserComment"] = std::string(12000, 'm');
        image->writeMetadata();
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll() + QByteArray(96 * 1024, '\x55');
}

struct PhotoFolder {
    std::unique_ptr<QTemporaryDir> dir;
    QByteArray path;
    std::vector<QByteArray> names;
};

// One folder of n photos, each with its own date, made once per size for the whole run.
const PhotoFolder& photoFolder(int n)
{
    static std::map<int, PhotoFolder> folders;
    PhotoFolder& folder = folders[n];
    if (folder.dir)
        return folder;
    folder.dir = std::make_unique<QTemporaryDir>();
    folder.path = QFile::encodeName(folder.dir->path());
    const QByteArray photo = photoTemplate();
    for (int i = 0; i < n; ++i) {
        const int k = (i * 7919) % n;
        QByteArray bytes = photo;
        const QByteArray date = QStringLiteral("2020:%1:%2 %3:%4:%5")
                                    .arg(1 + k % 12, 2, 10, QChar(u'0'))
                                    .arg(1 + k % 28, 2, 10, QChar(u'0'))
                                    .arg(k % 24, 2, 10, QChar(u'0'))
                                    .arg(k % 60, 2, 10, QChar(u'0'))
                                    .arg((k / 60) % 60, 2, 10, QChar(u'0'))
                                    .toLatin1();
        bytes.replace(kTemplateDate, date);
        const QByteArray name = "IMG_" + QByteArray::number(i) + ".jpg";
        const int fd =
            ::open((folder.path + '/' + name).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            return folder;
        ::close(fd);
        folder.names.push_back(name);
    }
    return folder;
}

void BM_HeaderReadFloor(benchmark::State& state)
{
    const PhotoFolder& folder = photoFolder(int(state.range(0)));
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        const int dirFd = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY);
        for (const QByteArray& name : folder.names) {
            const int fd = ::openat(dirFd, name.constData(), O_RDONLY);
            benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
            ::close(fd);
        }
        ::close(dirFd);
    }
}

void BM_DateTakenOrder(benchmark::State& state)
{
    const int n = int(state.range(0));
    const PhotoFolder& folder = photoFolder(n);
    const tavrel::engine::FilePattern pattern(u"*.jpg"_s);
    const tavrel::engine::OrderChoice byDate{tavrel::engine::FileOrder::DateTaken, false};
    std::vector<quint32> found;
    int standIns = 0;
    int threads = 0;
    for (auto _ : state) {
        const auto listing = tavrel::engine::FolderListing::read(folder.path);
        tavrel::engine::DateTakenCache cache;
        const auto facts = tavrel::engine::readFolderFacts(*listing, true, cache);
        found = listing->matching(pattern, byDate, facts.files);
        benchmark::DoNotOptimize(found.data());
        standIns = 0;
        for (const auto& file : facts.files)
            standIns += file.takenStandIn ? 1 : 0;
        threads = facts.threads;
    }
    state.counters["threads"] = threads;
    if (int(found.size()) != n || standIns != 0)
        state.SkipWithError("not every photo was ordered by its date taken");
}

} // namespace

BENCHMARK(BM_HeaderReadFloor)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DateTakenOrder)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
