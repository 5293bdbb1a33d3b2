// The date a picture was taken, read from its metadata: the tags and their order of
// preference, files that hold no date or a broken one, files that are no pictures at all,
// the Exif item of HEIF files (HEIC, AVIF), and the order by date taken of a folder (a
// burst within one second included), read on threads with a cache.
#include "engine/folder_facts.h"
#include "engine/folder_listing.h"
#include "listing_names.h"
#include "photo_files.h"
#include "platform/files/photo_date.h"
#include "temp_folder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using tavrel::platform::parseMetadataDate;
using tavrel::platform::readPhotoDate;
using tavrel::platform::WallClock;

// Lets the table of parse() hold an optional date as a column, with nullopt for a text that is no
// date.
Q_DECLARE_METATYPE(std::optional<WallClock>)

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers check
// the size or the content they rely on.
QByteArray fileContent(const QByteArray& path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder that cannot be opened gives nullopt too, like a picture without a date. Tests that
// expect nullopt therefore also read a dated file from the same folder, as brokenFiles does at its
// end.
std::optional<WallClock> dateOf(const TempFolder& folder, const QByteArray& name)
{
    const tavrel::platform::Descriptor dir = tavrel::platform::openFolderForReading(folder.path());
    return dir.isOpen() ? readPhotoDate(dir.get(), name.constData()) : std::nullopt;
}

// Sets access and modification time alike, on a whole second, so that the wall clock expected of a
// file without a date is exact.
bool setModified(const TempFolder& folder, const QByteArray& name, qint64 seconds)
{
    const timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    return ::utimensat(AT_FDCWD, folder.pathOf(name).constData(), times, 0) == 0;
}

// Exif data from its TIFF header on, holding the tags.
QByteArray exifTiff(const PhotoTags& tags)
{
    Exiv2::ExifData exif;
    for (const auto& [key, value] : tags)
        exif[key] = value;
    // The encoded bytes begin with the TIFF header itself; the Exif prefix that a HEIF item
    // carries before it is added by heifFile.
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::bigEndian, exif);
    // The array copies the bytes, since the blob they lie in is gone once the function returns.
    return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

// Writes the highest byte first, so 258 in two bytes is 01 02. A width of 0 gives an empty array,
// which heifFile uses to leave out optional fields; bits above the width are dropped.
QByteArray bigEndian(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

// The size counts the box's own eight header bytes, so a body of 16 bytes is written as 24. The
// type must be four characters long.
QByteArray box(const char* type, const QByteArray& body)
{
    return bigEndian(quint64(8 + body.size()), 4) + QByteArray(type, 4) + body;
}

// The version is the top byte of a four-byte field whose other three are the flags, here zero:
// version 2 is written 02 00 00 00.
QByteArray fullBox(const char* type, int version, const QByteArray& body)
{
    return box(type, bigEndian(quint64(version) << 24, 4) + body);
}

// How a HEIF file made by heifFile() keeps its Exif item.
struct HeifLayout {
    // Version 0 has no field for the method and no extent index; version 2 writes item numbers in
    // four bytes instead of two.
    int ilocVersion = 1;
    // Version 2 writes the item number in two bytes, any other value here in four.
    int infeVersion = 2;
    int method = 0;        // 0: in the file, 1: in the meta box's idat, 2: built from items
    int dataReference = 0; // 0: this file
    int pieces = 1;        // extents, laid out in the file last first
    // When set, the extents' offsets count from an eight-byte base that holds the start of the
    // item's data.
    bool baseOffset = false;
    bool lengthToEnd = false; // the extent's length written as 0: to the end of the file
    bool largeSize = false;   // the mdat box with a 64-bit size
    qsizetype picture = 16;   // bytes of picture in the mdat box before the item
    qint64 misplaced = 0;     // added to the item's offsets
    qsizetype cut = 0;        // bytes cut off the file's end
    // An extent of no bytes, at the end of its data, listed before the item's own.
    bool emptyPieceFirst = false;
};

// A HEIF file of a picture item and an Exif item (an Exif item starts with the offset of
// its TIFF header, past an "Exif\0\0" prefix), laid out as the layout says.
QByteArray heifFile(const QByteArray& tiff, const HeifLayout& layout)
{
    // The leading 6 is the number of bytes between this field and the TIFF header, the length of
    // the prefix that follows.
    const QByteArray item = bigEndian(6, 4) + QByteArray("Exif\0\0", 6) + tiff;
    std::vector<QByteArray> pieces;
    // Rounded up, so that no more pieces come out than asked for: 100 bytes in three pieces give
    // steps of 34, 34 and 32. The layout must ask for at least one.
    const qsizetype step = (item.size() + layout.pieces - 1) / layout.pieces;
    for (qsizetype at = 0; at < item.size(); at += step)
        pieces.push_back(item.mid(at, step));
    // The length is given because the literal holds zero bytes, at the first of which it would
    // otherwise end.
    const QByteArray ftyp = box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
    // An entry is the item's number, a protection index of 0, its type and an empty name, which is
    // the single zero byte at the end.
    const auto infe = [&](quint32 id, const char* type) {
        return fullBox("infe", layout.infeVersion,
                       bigEndian(id, layout.infeVersion == 2 ? 2 : 4) + bigEndian(0, 2) +
                           QByteArray(type, 4) + QByteArray(1, '\0'));
    };
    // The Exif item has number 7 though it is the second entry, so a reader that takes its place
    // in the list for its number finds nothing.
    const QByteArray iinf = fullBox("iinf", 0, bigEndian(2, 2) + infe(1, "hvc1") + infe(7, "Exif"));
    const int v = layout.ilocVersion;
    // A width of 0 makes bigEndian write nothing, so the same code builds entries with and without
    // these fields. The header of iloc states the same widths, and the two must agree.
    const int baseSize = layout.baseOffset ? 8 : 0;
    const int indexSize = v > 0 ? 4 : 0;
    // This width applies to the count of items as well as to each item's number.
    const int idWidth = v < 2 ? 2 : 4;
    // The meta box for the data starting at `start` in the file; its size does not
    // depend on the offsets, so it is made once to learn it and once for good.
    const auto meta = [&](quint64 start) {
        const quint64 pictureAt = start;
        // The item follows the picture's bytes directly, so a picture of 300000 bytes puts it that
        // far into the data.
        const quint64 itemAt = start + quint64(layout.picture);
        // The first byte states four bytes each for offsets and lengths, as the extents below are
        // written. The second joins the base and index widths: with a base offset and version 1 it
        // is 0x84.
        QByteArray iloc = bigEndian(0x44, 1) + bigEndian(quint64(baseSize << 4 | indexSize), 1) +
                          bigEndian(2, idWidth);
        // Writes one item's locations. The fields have to come in this order, as a reader finds
        // each only by the widths of those before it.
        const auto entry = [&](quint32 id, int method, quint64 base,
                               const std::vector<std::pair<quint64, quint64>>& extents) {
            QByteArray e = bigEndian(id, idWidth);
            if (v > 0)
                e += bigEndian(quint64(method), 2);
            // Only the Exif item can be said to lie in another file; the picture keeps reference
            // 0.
            e += bigEndian(quint64(id == 7 ? layout.dataReference : 0), 2) +
                 bigEndian(base, baseSize) + bigEndian(extents.size(), 2);
            for (const auto& [offset, length] : extents)
                e += bigEndian(0, indexSize) + bigEndian(offset, 4) + bigEndian(length, 4);
            return e;
        };
        // The picture has an entry of its own, so a reader has to pick the right item and not just
        // the first location.
        iloc += entry(1, 0, 0, {{pictureAt, quint64(layout.picture)}});
        // In the file the pieces lie last first; in idat, in order from its start.
        const quint64 dataAt = layout.method == 1 ? 0 : itemAt;
        // With a base the offsets count from the start of the item's data, without one from the
        // start of the file, or of idat.
        const quint64 base = layout.baseOffset ? dataAt : 0;
        std::vector<std::pair<quint64, quint64>> extents;
        quint64 at = dataAt;
        if (layout.method == 1) {
            // In idat the pieces follow each other from offset 0, so the extents simply add up.
            for (const QByteArray& piece : pieces) {
                extents.emplace_back(at - base, piece.size());
                at += quint64(piece.size());
            }
        } else {
            extents.resize(pieces.size());
            // Offsets are given out from the last piece to the first while each extent keeps its
            // index, so the table stays in reading order. For pieces of 34, 34 and 32 bytes the
            // offsets from the item's start are 66, 32 and 0. The decrement inside the condition
            // keeps the unsigned index from wrapping.
            for (size_t i = pieces.size(); i-- > 0;) {
                extents[i] = {at - base, quint64(pieces[i].size())};
                at += quint64(pieces[i].size());
            }
        }
        // A length of 0 stands for everything up to the end, which gives the item's own bytes only
        // for a single piece at the end of the file.
        for (auto& extent : extents) {
            extent.first += quint64(layout.misplaced);
            if (layout.lengthToEnd)
                extent.second = 0;
        }
        // Added after the loop above, so misplaced does not move it. Its length of 0 may be read
        // as up to the end, but from the end that is no bytes either.
        if (layout.emptyPieceFirst) {
            const quint64 end = layout.method == 1 ? quint64(item.size()) : at;
            extents.insert(extents.begin(), {end - base, 0});
        }
        iloc += entry(7, layout.method, base, extents);
        // The handler box is written with plain box() because its eight leading zeros already
        // include the version and flags. The primary item is the picture, number 1.
        QByteArray body = box("hdlr", QByteArray(8, '\0') + "pict" + QByteArray(13, '\0')) +
                          fullBox("pitm", 0, bigEndian(1, 2)) + iinf + fullBox("iloc", v, iloc);
        // The item then lies inside the meta box and makes it larger, and the mdat box holds the
        // picture alone.
        if (layout.method == 1)
            body += box("idat", item);
        return fullBox("meta", 0, body);
    };
    // A 64-bit size adds eight bytes to the header and moves all the data on by as much.
    const qsizetype mdatHeader = layout.largeSize ? 16 : 8;
    // The first call serves only to measure the box. Each offset has a fixed width whatever its
    // value, so the second call with the real start gives a box of the same size.
    const quint64 start = quint64(ftyp.size() + meta(0).size() + mdatHeader);
    QByteArray data(layout.picture, 'p');
    // The pieces must be appended in the same backward order in which meta() gave out their
    // offsets, or the extents point at the wrong bytes.
    if (layout.method != 1) {
        for (size_t i = pieces.size(); i-- > 0;)
            data += pieces[i];
    }
    // A 32-bit size of 1 says that the real size follows the type in eight bytes; that size counts
    // all 16 header bytes.
    const QByteArray mdat =
        layout.largeSize ? bigEndian(1, 4) + "mdat" + bigEndian(quint64(16 + data.size()), 8) + data
                         : box("mdat", data);
    const QByteArray file = ftyp + meta(start) + mdat;
    // The mdat box comes last and the item is last in it, so unless the item lies in idat the cut
    // takes off its final bytes.
    return file.left(file.size() - layout.cut);
}

// Runs a program to the end; false, saying why, when it fails.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait fails when the program did not start as well as after 60 seconds. A crash is tested
    // for on its own, as the exit code means something only after a normal end.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Stops at the first question whether to go on, and counts the reports.
class Control : public BatchControl {
public:
    // The answer is fixed for the object's whole life: with true, the work is told to stop the
    // first time it asks.
    explicit Control(bool cancel) : m_cancel(cancel) {}
    bool cancelRequested() override { return m_cancel; }
    // Each report replaces the one before it, so after a run last holds the final counts.
    void progressed(const BatchProgress& progress) override { last = progress; }
    BatchProgress last;

private:
    bool m_cancel;
};

} // namespace

// Lets a whole layout be one column of the table of heifBoxes.
Q_DECLARE_METATYPE(HeifLayout)

class TestPhotoDate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Three hours behind UTC, no summer time: a modification time taken for a date
        // taken is that wall clock.
        qputenv("TZ", "BRT3");
        // Makes the C library take up the new zone at once, whatever it had read before. The times
        // expected for files without a date depend on it.
        tzset();
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("subSeconds");
        QTest::addColumn<std::optional<WallClock>>("expected");
        using W = WallClock;
        const std::optional<WallClock> none;
        QTest::newRow("exif") << u"2021:03:04 05:06:07"_s << QString()
                              << std::optional(W{2021, 3, 4, 5, 6, 7, 0});
        // The digits are a decimal fraction and not a count: 25 is .25 of a second, 250000000
        // nanoseconds.
        QTest::newRow("exif with sub-seconds") << u"2021:03:04 05:06:07"_s << u"25"_s
                                               << std::optional(W{2021, 3, 4, 5, 6, 7, 250000000});
        // The zeros in front count and the blank at the end does not: .007 of a second is 7000000
        // nanoseconds.
        QTest::newRow("sub-seconds padded") << u"2021:03:04 05:06:07"_s << u"007 "_s
                                            << std::optional(W{2021, 3, 4, 5, 6, 7, 7000000});
        // The zone is read past and not applied: the clock stays at 23:59:58 and is not moved two
        // hours to UTC.
        QTest::newRow("xmp with zone and fraction")
            << u"2019-12-31T23:59:58.5+02:00"_s << QString()
            << std::optional(W{2019, 12, 31, 23, 59, 58, 500000000});
        QTest::newRow("xmp minutes only")
            << u"2019-12-31T23:59Z"_s << QString() << std::optional(W{2019, 12, 31, 23, 59, 0, 0});
        // Parts the text leaves out take their lowest value, here midnight and in the next row
        // January 1 as well.
        QTest::newRow("xmp date alone")
            << u"2019-07-08"_s << QString() << std::optional(W{2019, 7, 8, 0, 0, 0, 0});
        QTest::newRow("xmp year alone")
            << u"2019"_s << QString() << std::optional(W{2019, 1, 1, 0, 0, 0, 0});
        QTest::newRow("leap day") << u"2024:02:29 00:00:00"_s << QString()
                                  << std::optional(W{2024, 2, 29, 0, 0, 0, 0});
        // The day is checked against its month and year: 2023 has no February 29, while 2024 above
        // does.
        QTest::newRow("no leap day") << u"2023:02:29 00:00:00"_s << QString() << none;
        QTest::newRow("zeros") << u"0000:00:00 00:00:00"_s << QString() << none;
        // The separators are in place but the digits are blank; this must count as no date so that
        // the next tag gets its turn.
        QTest::newRow("blank") << u"    :  :     :  :  "_s << QString() << none;
        QTest::newRow("empty") << QString() << QString() << none;
        QTest::newRow("month 13") << u"2021:13:01 00:00:00"_s << QString() << none;
        QTest::newRow("hour 24") << u"2021:01:01 24:00:00"_s << QString() << none;
        QTest::newRow("letters") << u"abcd:ef:gh"_s << QString() << none;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, subSeconds);
        QFETCH(std::optional<WallClock>, expected);
        QCOMPARE(parseMetadataDate(text.toStdString(), subSeconds.toStdString()), expected);
    }

    // Each case gives competing tags different dates, so reading the wrong tag shows as a wrong
    // date. An original date goes before a digitized one and that before the date of change. A
    // blank tag is passed over, any usable EXIF date goes before XMP, and Photoshop's date goes
    // before XMP's creation date.
    void fromFiles()
    {
        TempFolder folder;
        QVERIFY(folder.isValid());
        using Exiv2::ImageType::jpeg;
        using Exiv2::ImageType::png;
        using Exiv2::ImageType::tiff;
        const struct {
            const char* name;
            int type;
            PhotoTags tags;
            std::optional<WallClock> expected;
        } cases[] = {
            {"original.jpg",
             jpeg,
             {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"},
              {"Exif.Photo.SubSecTimeOriginal", "12"},
              {"Exif.Image.DateTime", "2022:01:01 00:00:00"}},
             WallClock{2021, 3, 4, 5, 6, 7, 120000000}},
            {"digitized.jpg",
             jpeg,
             {{"Exif.Photo.DateTimeDigitized", "2020:02:03 04:05:06"},
              {"Exif.Image.DateTime", "2022:01:01 00:00:00"}},
             WallClock{2020, 2, 3, 4, 5, 6, 0}},
            {"changed.jpg",
             jpeg,
             {{"Exif.Image.DateTime", "2018:05:06 07:08:09"}},
             WallClock{2018, 5, 6, 7, 8, 9, 0}},
            {"blank original.jpg",
             jpeg,
             {{"Exif.Photo.DateTimeOriginal", "    :  :     :  :  "},
              {"Exif.Image.DateTime", "2018:05:06 07:08:09"}},
             WallClock{2018, 5, 6, 7, 8, 9, 0}},
            {"exif before xmp.jpg",
             jpeg,
             {{"Exif.Image.DateTime", "2018:05:06 07:08:09"},
              {"Xmp.exif.DateTimeOriginal", "2001-01-01T01:01:01"}},
             WallClock{2018, 5, 6, 7, 8, 9, 0}},
            {"raw.tif",
             tiff,
             {{"Exif.Image.Make", "Cam"}, {"Exif.Photo.DateTimeOriginal", "2017:08:09 10:11:12"}},
             WallClock{2017, 8, 9, 10, 11, 12, 0}},
            {"tiff original.tif",
             tiff,
             {{"Exif.Image.DateTimeOriginal", "2016:01:02 03:04:05"}},
             WallClock{2016, 1, 2, 3, 4, 5, 0}},
            {"xmp.png",
             png,
             {{"Xmp.xmp.CreateDate", "2015-06-07T08:09:10"}},
             WallClock{2015, 6, 7, 8, 9, 10, 0}},
            {"photoshop.png",
             png,
             {{"Xmp.xmp.CreateDate", "2015-06-07T08:09:10"},
              {"Xmp.photoshop.DateCreated", "2014-01-01"}},
             WallClock{2014, 1, 1, 0, 0, 0, 0}},
            {"plain.jpg", jpeg, {}, std::nullopt},
            {"plain.png", png, {}, std::nullopt},
            {"other tags.jpg", jpeg, {{"Exif.Image.Make", "Cam"}}, std::nullopt},
        };
        for (const auto& c : cases) {
            // The message names the file, since the line number of a failure is the same for all
            // the cases.
            QVERIFY2(writePhoto(folder.pathOf(c.name), c.type, c.tags), c.name);
            QVERIFY2(dateOf(folder, c.name) == c.expected, c.name);
        }
    }

    void brokenFiles()
    {
        TempFolder folder;
        QVERIFY(folder.isValid());
        // The 3000-byte artist makes the EXIF data long, so that the cut after 40 bytes falls well
        // inside it.
        QVERIFY(writePhoto(folder.pathOf("whole.jpg"), Exiv2::ImageType::jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"},
                            {"Exif.Image.Artist", std::string(3000, 'a')}}));
        const QByteArray whole = fileContent(folder.pathOf("whole.jpg"));
        // Makes sure the long tag was written; with a shorter file the cuts below would test
        // something else.
        QVERIFY(whole.size() > 3000);
        // A TIFF header whose first directory lies far past the end, and one whose
        // directory claims more entries than a file could hold.
        const QByteArray farOffset = QByteArray("II*\0\xf0\xff\xff\x7f", 8) + QByteArray(64, '\0');
        // The explicit length keeps the zero bytes, at the first of which the literal would
        // otherwise end.
        const QByteArray manyEntries =
            QByteArray("II*\0\x08\0\0\0\xff\xff\x32\x01\x02\0\xff\xff\xff\x0f\0\0\0\0", 22);
        // The literal is split before Exif because a hexadecimal escape takes in every hex digit
        // that follows, and E is one.
        const QByteArray exifSegment = QByteArray("\xff\xd8\xff\xe1\xff\xff"
                                                  "Exif\0\0MM\0*\0\0\0\x08\x7f\xff",
                                                  22) +
                                       QByteArray(40, '\xff');
        const std::pair<QByteArray, QByteArray> cases[] = {
            {"empty.jpg", {}},
            {"garbage.jpg", QByteArray(5000, '\x5a')},
            {"truncated in exif.jpg", whole.left(40)},
            {"truncated header.jpg", whole.left(3)},
            {"far offset.tif", farOffset},
            {"many entries.tif", manyEntries},
            {"huge segment.jpg", exifSegment},
            {"text.txt", "2021:03:04 05:06:07"},
        };
        // The text file holds a well-formed date, so it must be refused for not being a picture
        // and not for its content.
        for (const auto& [name, content] : cases) {
            QVERIFY(folder.addFile(name, content));
            QVERIFY2(!dateOf(folder, name), name.constData());
        }
        // A folder, a FIFO (never waited on) and a link (never followed) give nothing.
        QVERIFY(folder.addFolder("folder.jpg"));
        // An ordinary open for reading waits until someone opens the other end to write; nobody
        // does here, so such a read would hang the test.
        QVERIFY(::mkfifo(folder.pathOf("fifo.jpg").constData(), 0644) == 0);
        // The link leads to a picture that has a date, so finding none shows that it was not
        // followed.
        QVERIFY(folder.addSymlink("link.jpg", "whole.jpg"));
        for (const char* name : {"folder.jpg", "fifo.jpg", "link.jpg", "missing.jpg"})
            QVERIFY2(!dateOf(folder, name), name);
        // The counterpart to all the refusals: the same folder and the same helper do give a date
        // for an intact picture.
        QVERIFY(dateOf(folder, "whole.jpg"));
    }

    void dateBesidesLargeSegments()
    {
        TempFolder folder;
        QVERIFY(folder.isValid());
        // A colour profile longer than the head read after the EXIF segment: the read ends
        // inside it, the date before it counts.
        const QByteArray profiled = folder.pathOf("profiled.jpg");
        QVERIFY(writePhoto(profiled, Exiv2::ImageType::jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}}));
        {
            auto image = Exiv2::ImageFactory::open(profiled.toStdString());
            image->readMetadata();
            // A JPEG segment holds less than 64 KiB, so a profile of 400000 bytes is spread over
            // several of them.
            Exiv2::DataBuf profile(400000);
            std::memset(profile.pData_, 1, size_t(profile.size_));
            // An ICC profile starts with its length, big-endian.
            profile.pData_[1] = 0x06;
            profile.pData_[2] = 0x1a;
            profile.pData_[3] = 0x80;
            // The profile is filler, so exiv2 is told not to check it.
            image->setIccProfile(profile, false);
            image->writeMetadata();
        }
        // Without this check a profile dropped in writing would leave a small file, and the date
        // would prove nothing.
        QVERIFY(QFileInfo(QString::fromLocal8Bit(profiled)).size() > 300000);
        QCOMPARE(dateOf(folder, "profiled.jpg"), (WallClock{2021, 3, 4, 5, 6, 7, 0}));
        // Comments before the EXIF segment push it past the first 64 KiB: the rest of the
        // head is read for it; past the whole head it is not.
        QVERIFY(writePhoto(folder.pathOf("late.jpg"), Exiv2::ImageType::jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2019:01:02 03:04:05"}}));
        const QByteArray photo = fileContent(folder.pathOf("late.jpg"));
        const auto withComments = [&](int count) {
            // The segment's length, 0xfff0, includes its own two bytes, hence the 2 taken off the
            // text below. With the marker each comment adds 65522 bytes.
            QByteArray comment("\xff\xfe\xff\xf0", 4);
            comment += QByteArray(0xfff0 - 2, 'c');
            // The two-byte start marker has to stay first; the comments go between it and the rest
            // of the picture.
            QByteArray bytes = photo.left(2);
            for (int i = 0; i < count; ++i)
                bytes += comment;
            return bytes + photo.mid(2);
        };
        // One comment puts the EXIF segment at byte 65524, just short of 65536, so the segment
        // straddles the first 64 KiB. Two put it at 131046, wholly beyond them, and five at
        // 327612.
        QVERIFY(folder.addFile("after one comment.jpg", withComments(1)));
        QVERIFY(folder.addFile("after two comments.jpg", withComments(2)));
        QVERIFY(folder.addFile("after five comments.jpg", withComments(5)));
        QCOMPARE(dateOf(folder, "after one comment.jpg"), (WallClock{2019, 1, 2, 3, 4, 5, 0}));
        QCOMPARE(dateOf(folder, "after two comments.jpg"), (WallClock{2019, 1, 2, 3, 4, 5, 0}));
        QCOMPARE(dateOf(folder, "after five comments.jpg"), std::nullopt);
    }

    void webp()
    {
        // A WebP keeps its metadata after the picture: found past the head too.
        TempFolder folder;
        QVERIFY(folder.isValid());
        Exiv2::ExifData exif;
        exif["Exif.Photo.DateTimeOriginal"] = "2021:03:04 05:06:07";
        Exiv2::Blob blob;
        // Little-endian here, unlike the big-endian data of the HEIF files, so both byte orders
        // are read.
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        const QByteArray exifBytes(reinterpret_cast<const char*>(blob.data()),
                                   qsizetype(blob.size()));
        const QByteArray xmpBytes =
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
            "xmp:CreateDate=\"2011-02-03T04:05:06\"/></rdf:RDF></x:xmpmeta>";
        // A chunk is four letters, the size of its data with the lowest byte first, and the data.
        // Data of odd length gets a zero byte after it that the size does not count.
        const auto chunk = [](const char* fourcc, const QByteArray& data) {
            QByteArray c(fourcc, 4);
            for (int i = 0; i < 4; ++i)
                c.append(char((data.size() >> (8 * i)) & 0xff));
            c += data;
            if (data.size() % 2)
                c += '\0';
            return c;
        };
        // The metadata chunk comes last, so the size of the picture chunk alone decides how far
        // into the file it lies.
        const auto webpFile = [&](qsizetype pictureBytes, const char* fourcc,
                                  const QByteArray& metadata) {
            const QByteArray body =
                "WEBP" + chunk("VP8X", QByteArray("\x0c", 1) + QByteArray(9, 0)) +
                chunk("VP8L", QByteArray(pictureBytes, 'z')) + chunk(fourcc, metadata);
            // The size after RIFF counts everything behind it, the letters WEBP included, but not
            // these first eight bytes.
            QByteArray file = "RIFF";
            for (int i = 0; i < 4; ++i)
                file.append(char((body.size() >> (8 * i)) & 0xff));
            return file + body;
        };
        QVERIFY(folder.addFile("small.webp", webpFile(100, "EXIF", exifBytes)));
        QVERIFY(folder.addFile("large.webp", webpFile(1000000, "EXIF", exifBytes)));
        // The odd size brings the padding byte into play: a reader that leaves it out looks for
        // the next chunk one byte too early.
        QVERIFY(folder.addFile("large xmp.webp", webpFile(1000001, "XMP ", xmpBytes)));
        // The EXIF chunk starts at byte 1000038 and its data at 1000046, so only 54 bytes of the
        // data are left.
        QVERIFY(folder.addFile("cut.webp", webpFile(1000000, "EXIF", exifBytes).left(1000100)));
        QCOMPARE(dateOf(folder, "small.webp"), (WallClock{2021, 3, 4, 5, 6, 7, 0}));
        QCOMPARE(dateOf(folder, "large.webp"), (WallClock{2021, 3, 4, 5, 6, 7, 0}));
        QCOMPARE(dateOf(folder, "large xmp.webp"), (WallClock{2011, 2, 3, 4, 5, 6, 0}));
        QCOMPARE(dateOf(folder, "cut.webp"), std::nullopt);
    }

    void heifBoxes_data()
    {
        QTest::addColumn<HeifLayout>("layout");
        QTest::addColumn<bool>("found");
        // Starts from the default layout, so each row states just what differs from a plain file
        // with its item in one piece.
        const auto with = [](auto change) {
            HeifLayout layout;
            change(layout);
            return layout;
        };
        // Past the head of the file too: the item is found where its location says.
        QTest::newRow("in the file") << HeifLayout{} << true;
        QTest::newRow("after a large picture")
            << with([](HeifLayout& l) { l.picture = 300000; }) << true;
        // Version 0 has no method field, and the offset of the item is 0, so its place is known
        // only from the base.
        QTest::newRow("locations of version 0, from a base offset") << with([](HeifLayout& l) {
            l.ilocVersion = 0;
            l.baseOffset = true;
            l.picture = 300000;
        }) << true;
        // Item numbers take four bytes in both tables here; read as two they would be 0.
        QTest::newRow("locations of version 2, entries of version 3") << with([](HeifLayout& l) {
            l.ilocVersion = 2;
            l.infeVersion = 3;
            l.picture = 300000;
        }) << true;
        // The offsets count from the start of the idat data and not of the file, and two pieces
        // have to be joined.
        QTest::newRow("in the meta box's data") << with([](HeifLayout& l) {
            l.method = 1;
            l.pieces = 2;
            l.picture = 300000;
        }) << true;
        // Found by the fuzz target: an empty piece first once copied from a null buffer.
        QTest::newRow("an empty piece first, in the meta box's data") << with([](HeifLayout& l) {
            l.method = 1;
            l.emptyPieceFirst = true;
        }) << true;
        // The pieces must be joined in the order of the table; in the order they lie in the file
        // the item would be scrambled.
        QTest::newRow("three pieces, last first") << with([](HeifLayout& l) {
            l.pieces = 3;
            l.picture = 300000;
        }) << true;
        QTest::newRow("to the end of the file") << with([](HeifLayout& l) {
            l.lengthToEnd = true;
            l.picture = 300000;
        }) << true;
        QTest::newRow("64-bit box size") << with([](HeifLayout& l) {
            l.largeSize = true;
            l.picture = 300000;
        }) << true;
        // The Exif bytes do lie at the given offset of this file, so a reader that ignored the
        // reference would find a date.
        QTest::newRow("in another file")
            << with([](HeifLayout& l) { l.dataReference = 1; }) << false;
        // The data is laid out as for method 0, so here too only heeding the method keeps the date
        // from being found.
        QTest::newRow("built from other items")
            << with([](HeifLayout& l) { l.method = 2; }) << false;
        // The item ends the file, so moving its offset on by 100 makes the extent run 100 bytes
        // past the end.
        QTest::newRow("past the end") << with([](HeifLayout& l) {
            l.picture = 300000;
            l.misplaced = 100;
        }) << false;
        // The location still states the full length, of which the last ten bytes are gone; a part
        // of an item does not count.
        QTest::newRow("cut short") << with([](HeifLayout& l) {
            l.picture = 300000;
            l.cut = 10;
        }) << false;
    }
    void heifBoxes()
    {
        QFETCH(HeifLayout, layout);
        QFETCH(bool, found);
        TempFolder folder;
        QVERIFY(folder.isValid());
        const QByteArray file =
            heifFile(exifTiff({{"Exif.Photo.DateTimeOriginal", "2022:07:08 09:10:11"},
                               {"Exif.Photo.SubSecTimeOriginal", "25"}}),
                     layout);
        QVERIFY(folder.addFile("photo.heic", file));
        QCOMPARE(dateOf(folder, "photo.heic"),
                 found ? std::optional(WallClock{2022, 7, 8, 9, 10, 11, 250000000}) : std::nullopt);
    }

    void heifFromTools()
    {
        // A phone's HEIC stored as a grid of tiles (heif-enc makes one of a picture
        // smaller than a tile), and an AVIF whose Exif item lies past the head read:
        // exiv2 alone finds no date in either.
        const QString convert = QStandardPaths::findExecutable(u"convert"_s);
        const QString heifEnc = QStandardPaths::findExecutable(u"heif-enc"_s);
        const QString exiftool = QStandardPaths::findExecutable(u"exiftool"_s);
        if (convert.isEmpty() || heifEnc.isEmpty() || exiftool.isEmpty())
            QSKIP("convert, heif-enc or exiftool is missing (tools/setup.sh test installs them)");
        TempFolder folder;
        QVERIFY(folder.isValid());
        const auto path = [&](const char* name) {
            return QString::fromLocal8Bit(folder.pathOf(name));
        };
        // These arguments are shared by both dated pictures. Overwriting in place keeps exiftool
        // from leaving a backup copy in the folder.
        const QStringList dated = {u"-q"_s, u"-overwrite_original"_s,
                                   u"-DateTimeOriginal=2023:01:02 03:04:05"_s,
                                   u"-SubSecTimeOriginal=67"_s};
        QVERIFY(run(convert, {u"-size"_s, u"64x48"_s, u"xc:red"_s, path("small.jpg")}));
        QVERIFY(run(exiftool, dated + QStringList{path("small.jpg")}));
        QVERIFY(run(heifEnc, {u"-q"_s, u"50"_s, path("small.jpg"), u"-o"_s, path("grid.heic")}));
        // If the encoder stored the picture in another way, the check of grid.heic below would
        // pass without testing a grid.
        QVERIFY2(fileContent(folder.pathOf("grid.heic")).contains("grid"),
                 "heif-enc made no grid image");
        // Noise hardly compresses, which makes the AVIF large enough for its Exif item to come
        // after the head.
        QVERIFY(run(convert, {u"-size"_s, u"800x600"_s, u"xc:"_s, u"+noise"_s, u"Random"_s,
                              path("noise.jpg")}));
        QVERIFY(run(exiftool, dated + QStringList{path("noise.jpg")}));
        QVERIFY(run(heifEnc, {u"-q"_s, u"90"_s, path("noise.jpg"), u"-o"_s, path("large.avif")}));
        const QByteArray large = fileContent(folder.pathOf("large.avif"));
        // This confirms the item's place. A missing date would give -1 and fail here as well.
        QVERIFY(large.indexOf("2023:01:02 03:04:05") > tavrel::platform::kPhotoHeadBytes);
        // A HEIC encoded without a date, then given one by exiftool; and one left without.
        QVERIFY(run(convert, {u"-size"_s, u"320x240"_s, u"xc:blue"_s, path("plain.jpg")}));
        QVERIFY(run(heifEnc, {u"-q"_s, u"50"_s, path("plain.jpg"), u"-o"_s, path("plain.heic")}));
        // Encoded from the picture without a date, so the one found later can only be what
        // exiftool adds.
        QVERIFY(run(heifEnc, {u"-q"_s, u"50"_s, path("plain.jpg"), u"-o"_s, path("edited.heic")}));
        QVERIFY(run(exiftool,
                    {u"-q"_s, u"-overwrite_original"_s, u"-DateTimeOriginal=2021:11:12 13:14:15"_s,
                     u"-SubSecTimeOriginal=5"_s, path("edited.heic")}));
        const WallClock taken{2023, 1, 2, 3, 4, 5, 670000000};
        QCOMPARE(dateOf(folder, "grid.heic"), taken);
        QCOMPARE(dateOf(folder, "large.avif"), taken);
        QCOMPARE(dateOf(folder, "edited.heic"), (WallClock{2021, 11, 12, 13, 14, 15, 500000000}));
        QCOMPARE(dateOf(folder, "plain.heic"), std::nullopt);
        // Cut inside the Exif item, the AVIF has no date, and nothing breaks.
        QVERIFY(folder.addFile("cut.avif", large.left(large.indexOf("2023:01:02 03:04:05"))));
        QCOMPARE(dateOf(folder, "cut.avif"), std::nullopt);
    }

    void burstInShootingOrder()
    {
        // Five shots in one second. With sub-second stamps they follow the stamps (a
        // fraction, so .15 before .2, in EXIF or XMP), whatever their names say, as
        // when the camera's counter turns over; without, the natural order of their
        // names (IMG_9 before IMG_10). The seconds around them stay around them.
        TempFolder folder;
        QVERIFY(folder.isValid());
        using Exiv2::ImageType::jpeg;
        const std::string second = "2024:06:01 10:20:30";
        // An empty subSeconds leaves the tag out altogether, which is the case of a camera that
        // records none.
        const auto shot = [&](const QByteArray& name, const std::string& date,
                              const std::string& subSeconds) {
            PhotoTags tags = {{"Exif.Photo.DateTimeOriginal", date}};
            if (!subSeconds.empty())
                tags.push_back({"Exif.Photo.SubSecTimeOriginal", subSeconds});
            return writePhoto(folder.pathOf(name), jpeg, tags);
        };
        // Read as fractions the stamps are .1, .15, .2 and .3. Read as whole numbers, 15 would
        // come after 3.
        QVERIFY(shot("A_9998.jpg", second, "1"));
        QVERIFY(shot("A_9999.jpg", second, "15"));
        QVERIFY(shot("A_0001.jpg", second, "2"));
        QVERIFY(shot("A_0003.jpg", second, "3"));
        // This shot has no EXIF date; its .25 comes from the XMP text itself and must fall between
        // .2 and .3.
        QVERIFY(writePhoto(folder.pathOf("A_0002.jpg"), jpeg,
                           {{"Xmp.exif.DateTimeOriginal", "2024-06-01T10:20:30.25"}}));
        // The whole second goes first: 31.0 comes after the burst though its fraction is the
        // smallest, and 29.99 before it though its fraction is the largest.
        QVERIFY(shot("A_0004.jpg", "2024:06:01 10:20:31", "0"));
        QVERIFY(shot("A_5000.jpg", "2024:06:01 10:20:29", "99"));
        // Written out of order, so neither the order of creation nor that of the list can pass for
        // the natural order of names.
        for (const char* name : {"B_12.jpg", "B_9.jpg", "B_10.jpg", "B_8.jpg", "B_11.jpg"})
            QVERIFY(shot(name, second, ""));
        // By name this would come first; one second later than the rest, it has to be last.
        QVERIFY(shot("B_1.jpg", "2024:06:01 10:20:31", ""));
        auto listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        DateTakenCache cache;
        const FolderFacts facts = readFolderFacts(*listing, true, cache);
        QVERIFY(!facts.cancelled);
        // Passes facts.files along with the pattern, since the listing itself does not hold the
        // dates; the facts are looked up by a file's position in this same listing.
        const auto order = [&](const char* pattern, bool reversed) {
            return namesAt(*listing,
                           listing->matching(FilePattern(QString::fromLatin1(pattern)),
                                             {FileOrder::DateTaken, reversed}, facts.files));
        };
        const QStringList stamped = {u"A_5000.jpg"_s, u"A_9998.jpg"_s, u"A_9999.jpg"_s,
                                     u"A_0001.jpg"_s, u"A_0002.jpg"_s, u"A_0003.jpg"_s,
                                     u"A_0004.jpg"_s};
        QCOMPARE(order("A_*", false), stamped);
        QStringList unstamped = {u"B_8.jpg"_s,  u"B_9.jpg"_s,  u"B_10.jpg"_s,
                                 u"B_11.jpg"_s, u"B_12.jpg"_s, u"B_1.jpg"_s};
        QCOMPARE(order("B_*", false), unstamped);
        // Reversing must turn round the ties as well, so the names within the second run backwards
        // too.
        std::reverse(unstamped.begin(), unstamped.end());
        QCOMPARE(order("B_*", true), unstamped);
    }

    void orderByDateTaken()
    {
        TempFolder folder;
        QVERIFY(folder.isValid());
        using Exiv2::ImageType::jpeg;
        // b.jpg is written before a.jpg with the same date, so their order afterwards can come
        // only from the names.
        QVERIFY(writePhoto(folder.pathOf("b.jpg"), jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2020:01:01 12:00:00"}}));
        QVERIFY(writePhoto(folder.pathOf("a.jpg"), jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2020:01:01 12:00:00"}}));
        // At 11:30:00.5 this picture falls between the 11:00 of d.jpg and the 12:00 of the two
        // others.
        QVERIFY(writePhoto(folder.pathOf("c.jpg"), jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "2020:01:01 11:30:00"},
                            {"Exif.Photo.SubSecTimeOriginal", "5"}}));
        // No date taken: modified at 11:00 on the local clock (14:00 UTC), which is
        // before the others' 12:00 though 14:00 UTC is after it.
        QVERIFY(folder.addFile("d.jpg", "no metadata"));
        QVERIFY(setModified(folder, "d.jpg", 1577887200));
        QVERIFY(folder.addFile("e.jpg", QByteArray(1000, '\x01')));
        // Two hours after d.jpg is 13:00 on the local clock, which puts e.jpg after all the dated
        // pictures.
        QVERIFY(setModified(folder, "e.jpg", 1577887200 + 2 * 3600));
        auto listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        DateTakenCache cache;
        Control control(false);
        const FolderFacts facts = readFolderFacts(*listing, true, cache, &control);
        QVERIFY(!facts.cancelled);
        // The two files without metadata count as read as well: only opening them shows that they
        // have no date.
        QCOMPARE(facts.filesRead, 5);
        QVERIFY(facts.threads >= 1 && facts.threads <= 8);
        // The last report must show all the files done, not just most of them.
        QCOMPARE(control.last.filesDone, 5);
        QCOMPARE(control.last.fileCount, 5);
        const FilePattern all(u"*.jpg"_s);
        QCOMPARE(
            namesAt(*listing, listing->matching(all, {FileOrder::DateTaken, false}, facts.files)),
            (QStringList{u"d.jpg"_s, u"c.jpg"_s, u"a.jpg"_s, u"b.jpg"_s, u"e.jpg"_s}));
        QCOMPARE(
            namesAt(*listing, listing->matching(all, {FileOrder::DateTaken, true}, facts.files)),
            (QStringList{u"e.jpg"_s, u"b.jpg"_s, u"a.jpg"_s, u"c.jpg"_s, u"d.jpg"_s}));
        for (quint32 p = 0; p < listing->fileCount(); ++p) {
            const QString name = listing->fileName(p).text;
            const OrderFacts& f = facts.files[p];
            // The mark tells a date borrowed from the modification time from one the picture
            // itself holds; here only d.jpg and e.jpg borrow.
            QCOMPARE(f.takenStandIn, name == u"d.jpg"_s || name == u"e.jpg"_s);
            if (name == u"d.jpg"_s)
                QCOMPARE(f.taken, (WallClock{2020, 1, 1, 11, 0, 0, 0}));
        }
    }

    void cacheReadsOnlyChanges()
    {
        TempFolder folder;
        QVERIFY(folder.isValid());
        for (int i = 0; i < 30; ++i) {
            QVERIFY(writePhoto(folder.pathOf("p" + QByteArray::number(i) + ".jpg"),
                               Exiv2::ImageType::jpeg,
                               {{"Exif.Photo.DateTimeOriginal", "2020:01:01 12:00:00"}}));
        }
        QVERIFY(folder.addFile("plain.jpg", "x"));
        DateTakenCache cache;
        auto listing = FolderListing::read(folder.path());
        // Thirty pictures and plain.jpg make 31. The second reading opens none, so a file without
        // a date is remembered too.
        QCOMPARE(readFolderFacts(*listing, true, cache).filesRead, 31);
        QCOMPARE(readFolderFacts(*listing, true, cache).filesRead, 0);
        // A file rewritten with another date, a new one, one replaced by another file of
        // its name: only they are read again, and the new date is the one used.
        QVERIFY(writePhoto(folder.pathOf("p3.jpg"), Exiv2::ImageType::jpeg,
                           {{"Exif.Photo.DateTimeOriginal", "1999:01:01 12:00:00"}}));
        // A modification time in 2001 differs from that of the first version for certain, even
        // when both were written within one tick of the clock.
        QVERIFY(setModified(folder, "p3.jpg", 1000000000));
        QVERIFY(folder.addFile("new.jpg", "y"));
        // The new plain.jpg has the same name, size and content as the old one, so name and size
        // alone would not show that it is another file.
        QVERIFY(::unlink(folder.pathOf("plain.jpg").constData()) == 0);
        QVERIFY(folder.addFile("plain.jpg", "x"));
        // The earlier listing describes the folder before the changes, so it has to be read anew.
        listing = FolderListing::read(folder.path());
        const FolderFacts facts = readFolderFacts(*listing, true, cache);
        // These are p3.jpg, new.jpg and plain.jpg; the other 29 pictures come from the cache.
        QCOMPARE(facts.filesRead, 3);
        const auto order =
            listing->matching(FilePattern(u"p*.jpg"_s), {FileOrder::DateTaken, false}, facts.files);
        QCOMPARE(listing->fileName(order.front()).text, u"p3.jpg"_s);
        // 1999 is the date inside the picture; the modification time set above would have given
        // 2001.
        QCOMPARE(facts.files[order.front()].taken, (WallClock{1999, 1, 1, 12, 0, 0, 0}));
        // The facts alone (sizes, times) open no file.
        QCOMPARE(readFolderFacts(*listing, false, cache).filesRead, 0);
    }

    void cancel()
    {
        TempFolder folder;
        QVERIFY(folder.isValid());
        for (int i = 0; i < 20; ++i)
            QVERIFY(folder.addFile("f" + QByteArray::number(i) + ".jpg", "x"));
        auto listing = FolderListing::read(folder.path());
        DateTakenCache cache;
        Control control(true);
        const FolderFacts facts = readFolderFacts(*listing, true, cache, &control);
        QVERIFY(facts.cancelled);
        // A cancelled reading hands out no facts at all, so callers must look at cancelled before
        // they index into files by position.
        QVERIFY(facts.files.empty());
        // What was read before the cancel is kept; the rest is read next time.
        QCOMPARE(int(cache.size()), facts.filesRead);
        // How many files are read before the stop is not fixed, so the test checks the sum: if 3
        // were read and kept, the next reading opens the other 17.
        QCOMPARE(readFolderFacts(*listing, true, cache).filesRead, 20 - facts.filesRead);
    }
};

QTEST_GUILESS_MAIN(TestPhotoDate)
#include "tst_photo_date.moc"
