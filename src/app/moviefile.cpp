/*
 * Writes a movie into a temporary file beside its target and renames that file over the target on
 * commit. create picks a free name with a random suffix. write and append put bytes at any 64-bit
 * offset with pwrite and track the furthest end. commit or discard ends the temporary file, and
 * any failed write makes commit refuse.
 */
#include "app/moviefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

MovieFile::MovieFile(std::string fileName)
    : m_fileName(std::move(fileName))
{
}

MovieFile::~MovieFile()
{
    discard();
}

bool MovieFile::create()
{
    discard();
    m_failed = false;
    m_size = 0;
    if (m_fileName.empty())
        return false;
    // A short name of our own beside the target: the target's name may
    // already be as long as the folder allows, and a rename stays within one
    // file system only in the same folder.
    const std::size_t slash = m_fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_fileName.substr(0, slash + 1);
    std::random_device seed;
    std::mt19937 generator(seed());
    // O_EXCL makes the open fail on an existing name, so a clash draws a new suffix, for up to 100
    // tries; any other error ends the attempt at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".vexillora-%08x.tmp", static_cast<unsigned int>(generator()));
        const std::string name = folder + suffix;
        // 0666 lets the umask decide the permissions, as for any new file.
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            m_descriptor = descriptor;
            m_temporaryName = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool MovieFile::write(std::uint64_t offset, const void* bytes, std::size_t length)
{
    if (m_descriptor < 0 || m_failed)
        return false;
    const auto* next = static_cast<const char*>(bytes);
    std::uint64_t at = offset;
    std::size_t left = length;
    while (left > 0) {
        // pwrite may write fewer bytes than asked; the loop continues from where it stopped and
        // retries calls interrupted by a signal.
        const ssize_t written = ::pwrite(m_descriptor, next, left, static_cast<off_t>(at));
        if (written < 0 && errno == EINTR)
            continue;
        // A call that writes zero bytes makes no progress, so it counts as a failure just like an
        // error.
        if (written <= 0) {
            m_failed = true;
            return false;
        }
        next += written;
        at += static_cast<std::uint64_t>(written);
        left -= static_cast<std::size_t>(written);
    }
    if (at > m_size)
        m_size = at;
    return true;
}

bool MovieFile::commit()
{
    if (m_descriptor < 0)
        return false;
    // The close result is checked because close can report an error for earlier writes; such an
    // error blocks the rename.
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    if (m_failed || !closed || ::rename(m_temporaryName.c_str(), m_fileName.c_str()) != 0) {
        // discard() removes the temporary file, so a failed commit leaves the target as it was.
        discard();
        return false;
    }
    m_temporaryName.clear();
    return true;
}

void MovieFile::discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporaryName.empty()) {
        ::unlink(m_temporaryName.c_str());
        m_temporaryName.clear();
    }
}
