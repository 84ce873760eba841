#pragma once

#include "formats/npyarray.h"

#include <cstdint>
#include <string>
#include <vector>

class QIODevice;

/// Reads the arrays of a NumPy .npz archive (a zip file) one member at a time,
/// without holding a member whole.
class NpzReader
{
public:
    /// Reads the archive's central directory (zip64 records and extra fields
    /// included) from a random-access device that must stay open while
    /// members are read; false when it is no zip archive we can read.
    bool open(QIODevice& device);
    /// Number of members, sorted by name (".npy" left out, as np.load does).
    int count() const;
    /// Opens member i (stored or deflated) as a .npy array, reading only its
    /// header; false on any error. Its elements are read from the device (which
    /// must stay open) as they are needed; a read reaching the member's end
    /// fails unless the member matches its CRC.
    bool read(int i, NpyArray& array) const;

private:
    /// One entry of the central directory.
    struct Member {
        std::string name; ///< without ".npy"
        std::uint16_t flags; ///< general purpose bits
        std::uint16_t method; ///< 0 stored, 8 deflated
        std::uint32_t crc; ///< CRC-32 of the uncompressed bytes
        std::uint64_t packedSize; ///< bytes in the archive
        std::uint64_t size; ///< bytes once inflated
        std::uint64_t headerOffset; ///< offset of the local file header
    };

    bool readCentralDirectory(std::uint64_t offset, std::uint64_t length, std::uint64_t entries);
    bool readAt(std::uint64_t offset, char* target, std::uint64_t length) const;

    QIODevice* m_device = nullptr; ///< lent, not owned
    std::uint64_t m_size = 0; ///< bytes in the archive
    std::vector<Member> m_members; ///< sorted by name
};
