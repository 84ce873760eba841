#pragma once
// Files and images several benchmarks share.

#include "model/fixedpalettes.h"
#include "model/vximage.h"

#include <QDir>
#include <QString>

#include <cmath>
#include <cstdlib>

namespace vxbench
{

/// Path of a file in <temp>/vexillora-bench/, which is created when missing.
inline QString benchFile(const char* name)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/vexillora-bench");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

/// A new continuous image of a smooth field with fractional values, as the
/// fractal generators leave, over the grayscale palette; the caller owns it.
inline VXImage* makeContinuousField(int width, int height)
{
    auto* values = static_cast<float*>(std::malloc(std::size_t(width) * height * sizeof(float)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values[std::size_t(y) * width + x] = static_cast<float>(
                32767.5 + 32767.5 * std::sin(x * 0.0021 + std::cos(y * 0.0017) * 3.0) * std::cos(y * 0.0013));
    return new VXImage(width, height, VXImage::MODE_CONTINUOUS, values, createGrayscalePalette());
}

} // namespace vxbench
