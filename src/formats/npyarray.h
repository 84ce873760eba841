#pragma once
// An array of a NumPy .npy stream: its header, and where its elements lie.
// The elements stay in the stream; readers convert them a block at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

/// The bytes of one .npy stream: a file, part of a device or an .npz member.
class NpyByteSource
{
public:
    virtual ~NpyByteSource() = default;
    /// Whether read may run on several threads at once for any offsets.
    /// Otherwise one thread reads, best from front to back: a read before the
    /// end of the previous one may start the stream over.
    virtual bool concurrent() const { return false; }
    /// Exactly length bytes from offset into target; false on an error,
    /// damaged data or when the stream ends first.
    virtual bool read(std::uint64_t offset, char* target, std::size_t length) = 0;
};

/// An element type we convert to doubles.
struct NpyElementType {
    char kind = 0; ///< 'f' float, 'i' signed, 'u' unsigned integer
    std::size_t size = 0; ///< bytes per element: 2, 4 or 8 for floats, 1, 2, 4 or 8 for integers
    bool bigEndian = false; ///< byte order in the stream
};

/// A .npy array: its header and the stream its elements are read from.
struct NpyArray {
    std::vector<std::size_t> shape; ///< dimensions in NumPy order; empty for a scalar
    bool fortranOrder = false; ///< true when the file stores the first axis fastest
    NpyElementType type; ///< how each element is stored
    std::size_t count = 0; ///< number of elements, the product of shape
    std::uint64_t dataOffset = 0; ///< byte of the stream where the first element starts
    std::shared_ptr<NpyByteSource> source; ///< the stream, shared by copies of the array
};
