#pragma once
// A FAT file system for a test: an image that mkfs.fat makes, mounted by
// fusefat, as the test machines' kernel has no vfat. FAT finds names whatever
// their case, which their other file systems do not.

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace vxtest
{

class FatMount
{
public:
    /// Makes a small empty FAT image and mounts it, waiting at most 20 s for the mount.
    FatMount();
    /// Unmounts and waits for fusefat to end, failing the current test when that does not work.
    ~FatMount();
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    /// Why this machine allows the process no FUSE mount ("FUSE mounts are not allowed here:
    /// /dev/fuse: Permission denied"), as others forbid user namespaces: the rows that need FAT
    /// cannot run. "" otherwise.
    const QString& notAllowed() const { return m_notAllowed; }
    /// What else failed; "" when path() is mounted.
    const QString& error() const { return m_error; }
    /// The root folder of the FAT file system.
    const QString& path() const { return m_mountPoint; }

private:
    /// Waits at most milliseconds for fusefat to end; whether it ended.
    bool waitForFusefat(int milliseconds);

    QTemporaryDir m_folder;
    QString m_mountPoint;
    pid_t m_fusefat = -1;
    QString m_notAllowed;
    QString m_error;
};

} // namespace vxtest
