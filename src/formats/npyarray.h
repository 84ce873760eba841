#pragma once

#include "utils/largebufferallocator.h"

#include <cstddef>
#include <vector>

/// An array read from a NumPy .npy stream, its elements widened to doubles.
struct NpyArray {
    std::vector<std::size_t> shape; ///< dimensions in NumPy order; empty for a scalar
    bool fortranOrder = false; ///< true when the file stores the first axis fastest
    std::vector<double, LargeBufferAllocator<double>> values; ///< every element in the file's storage order
};
