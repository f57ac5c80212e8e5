/*
 * Checks which device paths VolumeWatcher counts as ejectable, and that rescanning an unchanged
 * mount table emits no signal. The rescan test assumes that no volume comes or goes while it runs.
 */
#include "platform/files/VolumeWatcher.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(VolumeWatcher, EjectableBusesAreTheOnesAFileManagerEjects) {
    EXPECT_TRUE(VolumeWatcher::isEjectableBusPath("/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0"));
    EXPECT_TRUE(VolumeWatcher::isEjectableBusPath("/sys/devices/platform/soc/mmc_host/mmc0/mmc0:aaaa"));
    EXPECT_TRUE(VolumeWatcher::isEjectableBusPath("/sys/devices/pci0000:00/thunderbolt/domain0"));
    // Internal ATA and NVMe disks are refused, unlike the USB, MMC and Thunderbolt paths above.
    EXPECT_FALSE(VolumeWatcher::isEjectableBusPath("/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0"));
    EXPECT_FALSE(VolumeWatcher::isEjectableBusPath("/sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme0"));
    EXPECT_FALSE(VolumeWatcher::isEjectableBusPath(""));
}

TEST(VolumeWatcher, AnUnchangedMountTableReportsNothing) {
    VolumeWatcher watcher;
    // The spies attach after construction, so they count what rescan emits and nothing from the
    // constructor.
    QSignalSpy mounted(&watcher, &VolumeWatcher::mounted);
    QSignalSpy unmounted(&watcher, &VolumeWatcher::unmounted);
    watcher.rescan();
    EXPECT_EQ(mounted.count(), 0);
    EXPECT_EQ(unmounted.count(), 0);
    EXPECT_FALSE(VolumeWatcher::traits("/proc").has_value());  // not a device-backed mount
}
