#pragma once
// Our own reader and writer of NumPy's published .npy and .npz layouts.

#include "formats/npyarray.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QIODevice;

/// Reads the header of a .npy stream (format version 1.0, 2.0 or 3.0) of
/// streamLength bytes from source, reading no element. Elements may be little-
/// or big-endian floats of 2, 4 or 8 bytes or integers of 1, 2, 4 or 8 bytes;
/// any other type, a malformed header or elements that do not fill exactly the
/// rest of the stream give false.
bool npy_open(std::shared_ptr<NpyByteSource> source, std::uint64_t streamLength, NpyArray& array);

/// Reads count elements of array from element first on, widened to doubles,
/// into target; scratch holds their raw bytes on the way. False when the source fails.
bool npy_read(const NpyArray& array, std::size_t first, std::size_t count, double* target,
    std::vector<unsigned char>& scratch);

/// Seeks device to offset and reads exactly length bytes into target; false on
/// an error or when the device ends first.
bool readDeviceAt(QIODevice& device, std::uint64_t offset, char* target, std::uint64_t length);

/// Writes values (C order, the shape's product of them) as a version 1.0
/// '<f8' array with the header NumPy itself writes; false on any write error.
bool npy_save(QIODevice& device, const float* values, const std::vector<std::size_t>& shape);

/// Writes an .npz archive holding one stored (uncompressed) member
/// name + ".npy" made by npy_save; false on any write error or when the
/// member would need zip64 sizes.
bool npz_save(
    QIODevice& device, const std::string& name, const float* values, const std::vector<std::size_t>& shape);
