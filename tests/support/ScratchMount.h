#pragma once
// A file system of its own for a test: a small tmpfs (for a second volume, a
// full disk or a read-only folder), a ramfs (no extended attributes) or a bind
// mount. Mounting needs privileges; where the machine refuses, ok() is false
// and reason() says why, so the test can skip with that message.
#include <QString>
#include <QTemporaryDir>

class ScratchMount {
public:
    ScratchMount(const QString& type, const QString& options);
    // A bind mount of an existing folder.
    struct Bind {};
    ScratchMount(Bind, const QString& folder);
    // A filesystem image (vfat, ...) mounted through a loop device.
    struct Image {};
    ScratchMount(Image, const QString& imagePath, const QString& type, const QString& options = {});
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount();

    bool ok() const { return mounted_; }
    const QString& reason() const { return reason_; }
    QString path() const { return dir_.path(); }
    bool remountReadOnly();
    bool remountReadWrite();
    // Writes a filler file until the file system answers ENOSPC (a full
    // disk); false if it never did. freeSpace() removes the filler.
    bool fillUp();
    void freeSpace();
    static constexpr const char* fillerName = "filler";

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool byProgram_ = false;  // mounted with mount(8), which sets up the loop device
    QString reason_;
};
