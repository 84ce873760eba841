#include "utils/replacingfile.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{

// Links followed before giving up, as the system's own limit for a path.
constexpr int kMaxLinks = 40;

// The file a save replaces: symbolic links are followed, also to a file that
// does not exist yet, so that the link keeps pointing at the saved file. Empty,
// with errno ELOOP, for links that go round in a loop: renaming over the last
// one would replace a link with a file.
QByteArray replacedFile(QByteArray target)
{
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat status;
        if (::lstat(target.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        QByteArray link(static_cast<int>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(target.constData(), link.data(), static_cast<size_t>(link.size()));
        if (length <= 0 || length >= link.size())
            return target;
        link.truncate(static_cast<int>(length));
        const int slash = target.lastIndexOf('/');
        target = link.startsWith('/') || slash < 0 ? link : target.left(slash + 1) + link;
    }
    errno = ELOOP;
    return QByteArray();
}

} // namespace

ReplacingFile::ReplacingFile(const QString& fileName)
    : m_target(QFile::encodeName(fileName))
{
}

ReplacingFile::ReplacingFile(const QByteArray& encodedFileName)
    : m_target(encodedFileName)
{
}

ReplacingFile::~ReplacingFile()
{
    cancelWriting();
}

bool ReplacingFile::replaceWith(const char* bytes, qint64 length)
{
    return open(QIODevice::WriteOnly) && write(bytes, length) == length && commit();
}

bool ReplacingFile::open(OpenMode mode)
{
    cancelWriting();
    m_failed = false;
    m_failureReason.clear();
    m_size = 0;
    if (m_target.isEmpty() || (mode & (ReadOnly | Append)) != 0 || (mode & WriteOnly) == 0) {
        setErrorString(QStringLiteral("Unsupported file name or mode"));
        return false;
    }
    const QByteArray target = replacedFile(m_target);
    if (target.isEmpty()) {
        recordFailure(errno);
        return false;
    }
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A name the system refuses (too long, a file or a loop on the way) would
    // only fail at the rename, after all the writing.
    if (!exists && errno != ENOENT) {
        recordFailure(errno);
        return false;
    }
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.constData(), W_OK) != 0)) {
        // A pipe or a device is never replaced by a file.
        recordFailure(S_ISDIR(existing.st_mode) ? EISDIR : S_ISREG(existing.st_mode) ? errno : EPERM);
        return false;
    }
    // A short name of our own beside the target: the target's name may
    // already be as long as the folder allows, and a rename stays within one
    // file system only in the same folder.
    const QByteArray folder = target.left(target.lastIndexOf('/') + 1);
    int descriptor = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = folder + ".vexillora-"
            + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') + ".tmp";
        // Nobody else may read the new contents of a file before they get its permissions.
        descriptor
            = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0) {
        recordFailure(errno);
        return false;
    }
    // As QSaveFile does, a file system without permissions (FAT) is no reason to fail.
    if (exists)
        (void)::fchmod(descriptor, existing.st_mode & 07777);
    m_descriptor = descriptor;
    m_temporary = temporary;
    m_replaced = target;
    // Unbuffered: each write reaches the system at once, so every failure shows
    // where it happens and nothing is left to flush when committing.
    return QIODevice::open(mode | Unbuffered);
}

bool ReplacingFile::writeAt(qint64 offset, const void* bytes, qint64 length)
{
    if (isOpen() && seek(offset) && write(static_cast<const char*>(bytes), length) == length)
        return true;
    m_failed = true;
    return false;
}

qint64 ReplacingFile::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

qint64 ReplacingFile::writeData(const char* data, qint64 length)
{
    if (m_descriptor < 0 || m_failed)
        return -1;
    qint64 at = pos();
    qint64 left = length;
    while (left > 0) {
        const ssize_t written
            = ::pwrite(m_descriptor, data, static_cast<size_t>(left), static_cast<off_t>(at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A short write before a failing one leaves the file incomplete all the same.
            recordFailure(written < 0 ? errno : ENOSPC);
            m_failed = true;
            return -1;
        }
        data += written;
        at += written;
        left -= written;
    }
    if (at > m_size)
        m_size = at;
    return length;
}

bool ReplacingFile::commit()
{
    if (m_descriptor < 0)
        return false;
    // The first failing step names the reason; a write's reason is already recorded.
    bool saved = !m_failed;
    if (saved && ::fsync(m_descriptor) != 0) {
        recordFailure(errno);
        saved = false;
    }
    // The descriptor is gone after close whatever it returns; a failed close may mean lost data.
    if (::close(m_descriptor) != 0 && saved) {
        recordFailure(errno);
        saved = false;
    }
    m_descriptor = -1;
    if (saved && ::rename(m_temporary.constData(), m_replaced.constData()) != 0) {
        recordFailure(errno);
        saved = false;
    }
    if (!saved)
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    m_replaced.clear();
    QIODevice::close();
    return saved;
}

void ReplacingFile::cancelWriting()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    if (isOpen())
        QIODevice::close();
}

void ReplacingFile::close()
{
    cancelWriting();
}

void ReplacingFile::recordFailure(int error)
{
    m_failureReason = QString::fromLocal8Bit(std::strerror(error));
    setErrorString(m_failureReason);
}
