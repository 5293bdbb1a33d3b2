// The drive list read from the mount table, and asking one volume about itself.
#include "platform/files/volumes.h"

#include <QTest>

using tavrel::platform::Volume;

namespace {

// Checks which lines of a mount table become volumes, in what order and under what names, then
// tries the real machine. The table test feeds a made-up text to volumesOfMountInfo(), and roots()
// reduces the volumes to their mount points, keeping the order, so one comparison covers choice,
// order and spelling.
QByteArrayList roots(const std::vector<Volume>& volumes)
{
    QByteArrayList result;
    for (const Volume& v : volumes)
        result << v.root;
    return result;
}

} // namespace

class TestVolumes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void volumesOfTheMountTable()
    {
        const QByteArray table =
            "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
            "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
            "24 28 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
            "40 28 0:40 / /media/My\\040Disk rw,nosuid shared:7 master:2 - vfat /dev/sdb1 rw\n"
            "41 28 0:41 / /mnt/back\\134slash rw - fuse.sshfs host:/ rw\n"
            "42 28 0:42 / /run/user/1000 rw - tmpfs tmpfs rw\n"
            "43 28 0:43 / /run/media/u/stick rw - exfat /dev/sdc1 rw\n"
            "44 28 0:44 / /home rw - xfs /dev/vdb rw\n"
            "45 44 0:45 / /home rw - xfs /dev/vdc rw\n"
            "46 28 0:46 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
            "a line of another form\n"
            "\n";
        // The octal escapes are decoded, \040 to a blank and \134 to a backslash. The proc,
        // devtmpfs, tmpfs and cgroup2 lines drop out, /home mounted twice appears once, malformed
        // and empty lines are skipped, and the result is sorted by path.
        QCOMPARE(roots(tavrel::platform::volumesOfMountInfo(table)),
                 (QByteArrayList{"/", "/home", "/media/My Disk", "/mnt/back\\slash",
                                 "/run/media/u/stick"}));
    }

    void thisMachinesVolumesHoldTheRoot()
    {
        QVERIFY(roots(tavrel::platform::mountedVolumes()).contains("/"));
    }

    void askingAVolume()
    {
        using namespace std::chrono_literals;
        QVERIFY(tavrel::platform::volumeAnswers("/", 2s));
        QVERIFY(!tavrel::platform::volumeAnswers("/no/such/volume", 2s));
    }
};

QTEST_GUILESS_MAIN(TestVolumes)
#include "tst_volumes.moc"
