/*
 * Parses a fixed mount table and checks the two questions asked of it: which volumes a user should
 * see, and which mount holds a path. Row order carries meaning, because a later mount hides an
 * earlier one at the same point. The last test reads the real machine instead.
 */
#include "platform/files/Volumes.h"

#include <gtest/gtest.h>

namespace {
// Tests address parsed rows by position, so a row inserted here shifts their indexes.
const QByteArray sample =
    "26 32 0:24 / /proc rw,relatime - proc proc rw\n"
    "32 2 254:0 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "33 32 0:29 / /mnt/sandbox ro,nosuid - tmpfs tmpfs ro,size=4k\n"
    "40 32 8:17 / /media/anna/EOS_DIGITAL rw,nosuid,nodev shared:300 master:1 - vfat /dev/sdb1 rw,uid=1000\n"
    "41 32 8:33 / /media/anna/My\\040Card rw - exfat /dev/sdc1 rw\n"
    "42 32 8:49 / /run/media/anna/BACKUP rw - ext4 /dev/sdd1 rw\n"
    "43 32 0:50 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "44 32 8:65 / /mnt/.snapshots rw - btrfs /dev/sde1 rw\n"
    "45 32 8:81 /photos /mnt/archive rw - ext4 /dev/sdf1 rw\n"
    "46 32 8:97 / /media/anna/OLD rw - vfat /dev/sdg1 rw\n"
    "47 46 0:60 / /media/anna/OLD rw - tmpfs tmpfs rw\n"
    "garbage line\n"
    "48 32 8:1 / relative rw - ext4 /dev/sdh1 rw\n"
    "\n";
} // namespace

TEST(Volumes, ParsesMountInfo) {
    const auto table = Volumes::parseMountInfo(sample);
    // Of 14 rows, 11 remain: the garbage line, the relative mount point and the blank line are
    // dropped.
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table[1].mountPoint, "/");
    EXPECT_EQ(table[1].fsType, "ext4");
    EXPECT_EQ(table[1].source, "/dev/vda1");
    EXPECT_EQ(table[3].mountPoint, "/media/anna/EOS_DIGITAL");  // optional fields before the dash
    EXPECT_EQ(table[3].fsType, "vfat");
    // The table writes a space in a path as a backslash and octal 040, which parsing must decode.
    EXPECT_EQ(table[4].mountPoint, "/media/anna/My Card");
    EXPECT_EQ(table[8].root, "/photos");
}

TEST(Volumes, UserVisibleVolumesRootFirstThenRealMountsUnderMountRoots) {
    const auto table = Volumes::parseMountInfo(sample);
    // The root leads although it is the second row, and the rest follow table order. The tmpfs and
    // gvfs mounts and the hidden .snapshots are left out. OLD is missing because a tmpfs covers
    // its vfat mount.
    EXPECT_EQ(Volumes::userVisibleVolumes(table),
              (QStringList{"/", "/media/anna/EOS_DIGITAL", "/media/anna/My Card", "/run/media/anna/BACKUP",
                           "/mnt/archive"}));
    EXPECT_TRUE(Volumes::userVisibleVolumes({}).isEmpty());
}

TEST(Volumes, MountHoldingAPath) {
    const auto table = Volumes::parseMountInfo(sample);
    struct Case {
        QString path;
        QString mountPoint;
    };
    // The deepest mount point wins, compared by whole components: EOS_DIGITALX is not below
    // EOS_DIGITAL and falls back to the root.
    for (const Case& c : std::vector<Case>{{"/home/anna/x.jpg", "/"},
                                           {"/media/anna/EOS_DIGITAL", "/media/anna/EOS_DIGITAL"},
                                           {"/media/anna/EOS_DIGITAL/DCIM/1.JPG", "/media/anna/EOS_DIGITAL"},
                                           {"/media/anna/EOS_DIGITALX/1.JPG", "/"},
                                           {"/media/anna/OLD/a", "/media/anna/OLD"}}) {
        const Volumes::MountEntry* e = Volumes::mountHolding(table, c.path);
        ASSERT_TRUE(e) << c.path.toStdString();
        EXPECT_EQ(e->mountPoint, c.mountPoint) << c.path.toStdString();
    }
    EXPECT_EQ(Volumes::mountHolding(table, "/media/anna/OLD/a")->fsType, "tmpfs");  // the later mount
    EXPECT_EQ(Volumes::mountHolding({}, "/x"), nullptr);
}

TEST(Volumes, ThisMachineListsTheRootFirst) {
    const QStringList volumes = Volumes::mountedVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    // Nothing else is asserted, since further volumes vary between machines.
    EXPECT_EQ(volumes.first(), "/");
}
