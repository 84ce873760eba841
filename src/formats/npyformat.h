#pragma once
// Our own reader and writer of NumPy's published .npy and .npz layouts.

#include "formats/npyarray.h"

#include <cstddef>
#include <string>
#include <vector>

class QIODevice;

/// Reads a .npy stream (format version 1.0, 2.0 or 3.0) from the device's
/// position to its end. Elements may be little- or big-endian floats of 2, 4
/// or 8 bytes or integers of 1, 2, 4 or 8 bytes; any other type, a malformed
/// header or data whose length differs from the shape's gives false.
bool npy_load(QIODevice& device, NpyArray& array);

/// Reads a .npy header as npy_load does, up to the first element: the
/// array's shape and order (values left empty), and whether the elements are
/// float64 in the host's byte order. False whenever npy_load would fail before
/// reading the data, including data whose length differs from the shape's.
bool npy_load_header(QIODevice& device, NpyArray& array, bool& hostDoubles);

/// Writes values (C order, the shape's product of them) as a version 1.0
/// '<f8' array with the header NumPy itself writes; false on any write error.
bool npy_save(QIODevice& device, const float* values, const std::vector<std::size_t>& shape);

/// Writes an .npz archive holding one stored (uncompressed) member
/// name + ".npy" made by npy_save; false on any write error or when the
/// member would need zip64 sizes.
bool npz_save(
    QIODevice& device, const std::string& name, const float* values, const std::vector<std::size_t>& shape);
