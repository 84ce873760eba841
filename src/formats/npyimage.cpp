#include "formats/npyimage.h"

#include "formats/npyformat.h"
#include "formats/npzreader.h"
#include "model/fixedpalettes.h"
#include "model/imagesizelimit.h"
#include "model/vximage.h"
#include "utils/largebufferallocator.h"
#include "utils/parallelrows.h"
#include "utils/pathutils.h"
#include "utils/replacingfile.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <unistd.h>

namespace
{

// Values converted per block: small enough to stay in the cache between
// reading them and our pass over them, so that an image costs its own pixels
// and one block per thread, never an array of doubles.
constexpr std::size_t kBlockValues = std::size_t(1) << 15;

// The larger of start and the largest finite value (NaN and infinities are
// skipped). Two lanes at a time where SSE2 exists: without -ffast-math the
// compiler keeps the comparisons scalar. Equal maxima of opposite zero sign
// may differ from the scalar loop's, which only matters for a largest value
// of 0, and that gives all-zero pixels either way.
double largestFinite(const double* values, std::size_t count, double start)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128d infinity = _mm_set1_pd(std::numeric_limits<double>::infinity());
    const __m128d lowest = _mm_set1_pd(-std::numeric_limits<double>::infinity());
    __m128d largest = _mm_set1_pd(start);
    for (; i + 2 <= count; i += 2) {
        const __m128d v = _mm_loadu_pd(values + i);
        const __m128d finite = _mm_cmplt_pd(v, infinity); // false for NaN and +inf; -inf never wins
        largest = _mm_max_pd(largest, _mm_or_pd(_mm_and_pd(finite, v), _mm_andnot_pd(finite, lowest)));
    }
    double lanes[2];
    _mm_storeu_pd(lanes, largest);
    start = std::max(lanes[0], lanes[1]);
#endif
    for (; i < count; ++i) {
        if (std::isfinite(values[i]) && values[i] > start)
            start = values[i];
    }
    return start;
}

// Continuous pixels lie in 0..65535 and 65536 paints the last entry as well:
// value * 65536 / max, clamped to 0..65536 (NaN fails "> 0"). The SSE2 lanes
// do the very same rounded operations as the scalar tail.
void scaleToPixels(const double* values, std::size_t count, double max, float* out)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128d scale = _mm_set1_pd(65536.0), divisor = _mm_set1_pd(max), zero = _mm_setzero_pd();
    for (; i + 2 <= count; i += 2) {
        const __m128d scaled = _mm_div_pd(_mm_mul_pd(_mm_loadu_pd(values + i), scale), divisor);
        const __m128d clamped = _mm_and_pd(_mm_cmpgt_pd(scaled, zero), _mm_min_pd(scaled, scale));
        _mm_storel_pi(reinterpret_cast<__m64*>(out + i), _mm_cvtpd_ps(clamped));
    }
#endif
    for (; i < count; ++i) {
        const double scaled = values[i] * 65536.0 / max;
        out[i] = scaled > 0 ? static_cast<float>(std::min(scaled, 65536.0)) : 0.0f;
    }
}

// A file read with pread: bands on several threads share no file position,
// and the kernel's copying is shared among them.
class FileSource : public NpyByteSource
{
public:
    explicit FileSource(int fd)
        : m_fd(fd)
    {
    }

    bool concurrent() const override { return true; }

    // Exactly length bytes; false on an error or when the file ends early (it
    // may have shrunk since its size was checked).
    bool read(std::uint64_t offset, char* target, std::size_t length) override
    {
        while (length > 0) {
            const ssize_t got = ::pread(m_fd, target, length, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            target += got;
            offset += static_cast<std::uint64_t>(got);
            length -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int m_fd; ///< descriptor of the open file, lent
};

// A random-access device from a base position on, read on one thread.
class DeviceSource : public NpyByteSource
{
public:
    DeviceSource(QIODevice& device, std::uint64_t base)
        : m_device(device)
        , m_base(base)
    {
    }

    bool read(std::uint64_t offset, char* target, std::size_t length) override
    {
        return readDeviceAt(m_device, m_base + offset, target, length);
    }

private:
    QIODevice& m_device; ///< lent; stays open while the array is read
    std::uint64_t m_base; ///< device position of the stream's first byte
};

// Hands the elements of rows firstRow..endRow of a width-wide array to
// visit(values, firstIndex, count) a block at a time; false when they cannot
// be read.
template <typename Visit>
bool visitRows(const NpyArray& array, std::size_t width, int firstRow, int endRow, const Visit& visit)
{
    const std::size_t end = static_cast<std::size_t>(endRow) * width;
    std::size_t first = static_cast<std::size_t>(firstRow) * width;
    std::vector<double> block(std::min(end - first, kBlockValues));
    std::vector<unsigned char> scratch;
    while (first < end) {
        const std::size_t count = std::min(end - first, kBlockValues);
        if (!npy_read(array, first, count, block.data(), scratch))
            return false;
        visit(block.data(), first, count);
        first += count;
    }
    return true;
}

// band(firstRow, endRow) over every row: in bands on idle pool threads when
// the source reads concurrently, otherwise in one band on this thread.
template <typename Band>
void forEachBand(const NpyArray& array, std::size_t width, std::size_t height, const Band& band)
{
    if (array.source->concurrent())
        parallelForRows(static_cast<int>(height), static_cast<qint64>(width), band);
    else
        band(0, static_cast<int>(height));
}

} // namespace

VXImage* imageFromNpyArray(const NpyArray& array)
{
    if (array.shape.size() != 2 || !array.source)
        return nullptr;
    const std::size_t width = array.shape[0], height = array.shape[1];
    if (width == 0 || height == 0)
        return nullptr;
    checkImageSize(width, height);

    // The elements are read twice, for the scale and for the pixels. The
    // largest finite value is the scale; NaN and infinities would make every
    // pixel NaN or 0, and a largest value of 0 or below a division by zero or
    // a negative range.
    double max = -std::numeric_limits<double>::infinity();
    bool readable = true;
    std::mutex bandMutex;
    forEachBand(array, width, height, [&](int firstRow, int endRow) {
        double bandMax = -std::numeric_limits<double>::infinity();
        const bool read = visitRows(
            array, width, firstRow, endRow, [&bandMax](const double* values, std::size_t, std::size_t count) {
                bandMax = largestFinite(values, count, bandMax);
            });
        std::lock_guard<std::mutex> lock(bandMutex);
        max = std::max(max, bandMax);
        readable = readable && read;
    });
    if (!readable)
        return nullptr;
    // The image frees its buffer with std::free, as freeLargeBuffer does.
    auto* pixels = static_cast<float*>(allocateLargeBuffer(width * height * sizeof(float)));
    if (!pixels)
        return nullptr;
    forEachBand(array, width, height, [&](int firstRow, int endRow) {
        if (!(max > 0)) {
            std::fill(pixels + firstRow * width, pixels + endRow * width, 0.0f);
            return;
        }
        const bool read = visitRows(
            array, width, firstRow, endRow, [&](const double* values, std::size_t first, std::size_t count) {
                scaleToPixels(values, count, max, pixels + first);
            });
        if (!read) {
            std::lock_guard<std::mutex> lock(bandMutex);
            readable = false;
        }
    });
    if (!readable) {
        freeLargeBuffer(pixels);
        return nullptr;
    }
    std::unique_ptr<VXImage> image(new VXImage(static_cast<int>(width), static_cast<int>(height),
        VXImage::MODE_CONTINUOUS, pixels, createGrayscalePalette()));
    if (!image->getQImage() || image->getQImage()->isNull())
        return nullptr;
    return image.release();
}

VXImage* loadNpyImage(QIODevice& device)
{
    if (device.isSequential())
        return nullptr;
    const auto base = static_cast<std::uint64_t>(device.pos());
    NpyArray array;
    if (!npy_open(std::make_shared<DeviceSource>(device, base),
            static_cast<std::uint64_t>(device.size()) - base, array))
        return nullptr;
    return imageFromNpyArray(array);
}

VXImage* loadNpyImage(const QString& fileName)
{
    QFile file(fileName);
    if (!isRegularFile(fileName) || !file.open(QIODevice::ReadOnly))
        return nullptr;
    NpyArray array;
    if (!npy_open(
            std::make_shared<FileSource>(file.handle()), static_cast<std::uint64_t>(file.size()), array))
        return nullptr;
    return imageFromNpyArray(array);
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
    if (!isRegularFile(fileName) || !file.open(QIODevice::ReadOnly))
        return nullptr;
    return loadNpzImage(file);
}

bool saveNpyImage(const std::string& fileName, const VXImage* image, bool npz, QString* reason)
{
    if (!image || image->mode != VXImage::MODE_CONTINUOUS || !image->data || image->width <= 0
        || image->height <= 0)
        return false;
    const std::vector<std::size_t> shape { static_cast<std::size_t>(image->width),
        static_cast<std::size_t>(image->height) };
    const auto* values = static_cast<const float*>(image->data);
    ReplacingFile file(QByteArray::fromStdString(fileName));
    if (file.open(QIODevice::WriteOnly)
        && (npz ? npz_save(file, "img", values, shape) : npy_save(file, values, shape)) && file.commit())
        return true;
    if (reason != nullptr)
        *reason = file.failureReason();
    return false;
}
