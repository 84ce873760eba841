#pragma once
// The file a movie writer fills. Its bytes go to a temporary file beside the
// target; only a successful commit renames that over the target, so a failed
// export never leaves a broken movie behind nor destroys an older file.

#include <cstddef>
#include <cstdint>
#include <string>

/// A file written at 64-bit offsets that replaces its target on commit.
class MovieFile
{
public:
    /// Remembers the target, bytes as given (no conversion, no length limit); creates nothing yet.
    explicit MovieFile(std::string fileName);
    /// Removes the temporary file unless it was committed.
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    /// Creates the empty temporary file in the target's folder; false when that is impossible.
    bool create();
    /// Writes length bytes at offset (the file grows as needed); false once any write failed.
    bool write(std::uint64_t offset, const void* bytes, std::size_t length);
    /// Writes length bytes at the end.
    bool append(const void* bytes, std::size_t length) { return write(m_size, bytes, length); }
    /// Bytes the file holds: the end of the furthest write.
    std::uint64_t size() const { return m_size; }
    /// Closes the temporary file and renames it over the target; false (and the temporary file
    /// removed) when a write, the close or the rename failed.
    bool commit();
    /// Removes the temporary file, if any.
    void discard();

private:
    std::string m_fileName; ///< the target
    std::string m_temporaryName; ///< the file being written; "" when none
    int m_descriptor = -1; ///< open temporary file; -1 when none
    std::uint64_t m_size = 0; ///< bytes, see size()
    bool m_failed = false; ///< a write failed; commit refuses
};
