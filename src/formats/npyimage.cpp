#include "formats/npyimage.h"

#include "formats/npyformat.h"
#include "formats/npzreader.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/largebufferallocator.h"
#include "utils/parallelrows.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

VXImage* imageFromNpyArray(const NpyArray& array)
{
    if (array.shape.size() != 2)
        return nullptr;
    const std::size_t width = array.shape[0], height = array.shape[1];
    // The display picture holds 4 bytes a pixel and QImage stops at 2 GiB.
    const std::size_t maxPixels = static_cast<std::size_t>(std::numeric_limits<int>::max()) / 4;
    if (width == 0 || height == 0 || width > maxPixels / height || array.values.size() != width * height)
        return nullptr;
    const std::size_t count = width * height;

    // The largest finite value is the scale; NaN and infinities would make
    // every pixel NaN or 0, and a largest value of 0 or below a division by
    // zero or a negative range. Both passes run in bands on idle pool
    // threads: a 24-megapixel file is 192 MB of doubles.
    const double* values = array.values.data();
    double max = -std::numeric_limits<double>::infinity();
    std::mutex maxMutex;
    parallelForRows(static_cast<int>(height), static_cast<qint64>(width), [&](int firstRow, int endRow) {
        double bandMax = -std::numeric_limits<double>::infinity();
        for (std::size_t i = firstRow * width, end = endRow * width; i < end; ++i) {
            if (std::isfinite(values[i]) && values[i] > bandMax)
                bandMax = values[i];
        }
        std::lock_guard<std::mutex> lock(maxMutex);
        max = std::max(max, bandMax);
    });
    // The image frees its buffer with std::free, as freeLargeBuffer does.
    auto* pixels = static_cast<float*>(allocateLargeBuffer(count * sizeof(float)));
    if (!pixels)
        return nullptr;
    parallelForRows(static_cast<int>(height), static_cast<qint64>(width), [&](int firstRow, int endRow) {
        const std::size_t begin = firstRow * width, end = endRow * width;
        if (!(max > 0)) {
            std::fill(pixels + begin, pixels + end, 0.0f);
            return;
        }
        for (std::size_t i = begin; i < end; ++i) {
            // Continuous pixels lie in 0..65535 and 65536 paints the last
            // entry as well; anything outside is clamped (NaN fails "> 0").
            const double scaled = values[i] * 65536.0 / max;
            pixels[i] = scaled > 0 ? static_cast<float>(std::min(scaled, 65536.0)) : 0.0f;
        }
    });
    std::unique_ptr<VXImage> image(new VXImage(static_cast<int>(width), static_cast<int>(height),
                                               VXImage::MODE_CONTINUOUS, pixels, createGrayscalePalette()));
    if (!image->getQImage() || image->getQImage()->isNull())
        return nullptr;
    return image.release();
}

VXImage* loadNpyImage(QIODevice& device)
{
    NpyArray array;
    if (!npy_load(device, array))
        return nullptr;
    return imageFromNpyArray(array);
}

VXImage* loadNpyImage(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return loadNpyImage(file);
}

VXImage* loadNpzImage(QIODevice& device)
{
    NpzReader reader;
    if (!reader.open(device))
        return nullptr;
    for (int i = 0; i < reader.count(); ++i) {
        NpyArray array;
        if (!reader.read(i, array) || array.shape.size() != 2)
            continue;
        if (VXImage* image = imageFromNpyArray(array))
            return image;
    }
    return nullptr;
}

VXImage* loadNpzImage(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return loadNpzImage(file);
}

bool saveNpyImage(const std::string& fileName, const VXImage* image, bool npz)
{
    if (!image || image->mode != VXImage::MODE_CONTINUOUS || !image->data || image->width <= 0
        || image->height <= 0)
        return false;
    const std::vector<std::size_t> shape{static_cast<std::size_t>(image->width),
                                         static_cast<std::size_t>(image->height)};
    const auto* values = static_cast<const float*>(image->data);
    QSaveFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without commit the temporary file is dropped and the old file stays.
    const bool written = npz ? npz_save(file, "img", values, shape) : npy_save(file, values, shape);
    return written && file.commit();
}
