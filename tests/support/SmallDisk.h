#pragma once

// A small file system that runs full: a tmpfs of a few kilobytes mounted on a
// temporary folder. The mount lives in a mount namespace of this process
// alone, so nothing stays mounted when the test ends, however it ends. It
// needs the right to mount (root); ok() tells whether the disk was made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>

class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes)
    {
        if (!m_dir.isValid() || !privateMounts())
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool ok() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Takes all but about keepBytes of the free space with a file of its own.
    void fill(qint64 keepBytes = 0)
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        // The write that failed may have left a part of a block behind.
        filler.resize((filler.size() - keepBytes) / 4096 * 4096);
    }

private:
    static bool privateMounts()
    {
        // Mounts made after this are seen by this process (and the processes
        // it starts) only.
        static const bool done = ::unshare(CLONE_NEWNS) == 0 &&
                                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return done;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};
