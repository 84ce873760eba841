#include "formats/npyimage.h"

#include "formats/npyformat.h"
#include "formats/npzreader.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/largebufferallocator.h"
#include "utils/parallelrows.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The file a save replaces: symbolic links are followed, so a link keeps
// pointing at the file that gets the new contents.
QString replacedFile(const QString& fileName)
{
    QString target = fileName;
    for (int depth = 0; depth < 128 && QFileInfo(target).isSymLink(); ++depth)
        target = QFileInfo(target).symLinkTarget();
    return target;
}

// Writes a temporary file beside the target and renames it over the target
// only once write() and closing it succeeded; on any error the temporary file
// is removed and an existing target stays as it was. Unlike QSaveFile there
// is no fsync before the rename: for a large image it took most of the time
// of saving, and numpy.save does not sync either. The new file keeps the
// permissions of the one it replaces.
bool writeReplacing(const QString& fileName, const std::function<bool(QIODevice&)>& write)
{
    const QByteArray target = QFile::encodeName(replacedFile(fileName));
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.constData(), W_OK) != 0))
        return false;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool written = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (written) {
        // Unbuffered: the data goes to the descriptor in the writer's own blocks.
        QFile file;
        written = file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)
            && write(file) && file.error() == QFileDevice::NoError;
    }
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

// Doubles a file band is read through: small enough to stay in the cache
// between the kernel's copy and our pass over them.
constexpr std::size_t kFileBlockValues = std::size_t(1) << 15;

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

// The display picture holds 4 bytes a pixel and QImage stops at 2 GiB.
bool usableSize(std::size_t width, std::size_t height)
{
    const std::size_t maxPixels = static_cast<std::size_t>(std::numeric_limits<int>::max()) / 4;
    return width > 0 && height > 0 && width <= maxPixels / height;
}

// Continuous image of width x height values that readRows(firstRow, endRow,
// visit) hands over as visit(values, firstIndex, count) blocks in order; it
// returns false when the values cannot be read, which gives null. Rows are
// read twice, for the scale and for the pixels, in bands on idle pool threads.
template <typename ReadRows>
VXImage* imageFromRows(std::size_t width, std::size_t height, const ReadRows& readRows)
{
    // The largest finite value is the scale; NaN and infinities would make
    // every pixel NaN or 0, and a largest value of 0 or below a division by
    // zero or a negative range.
    double max = -std::numeric_limits<double>::infinity();
    bool readable = true;
    std::mutex bandMutex;
    parallelForRows(static_cast<int>(height), static_cast<qint64>(width), [&](int firstRow, int endRow) {
        double bandMax = -std::numeric_limits<double>::infinity();
        const bool read
            = readRows(firstRow, endRow, [&bandMax](const double* values, std::size_t, std::size_t count) {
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
    parallelForRows(static_cast<int>(height), static_cast<qint64>(width), [&](int firstRow, int endRow) {
        if (!(max > 0)) {
            std::fill(pixels + firstRow * width, pixels + endRow * width, 0.0f);
            return;
        }
        const bool read
            = readRows(firstRow, endRow, [&](const double* values, std::size_t first, std::size_t count) {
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

// Reads exactly count doubles at offset of the descriptor; false on an error
// or when the file ends early (it may have shrunk since its size was checked).
bool readDoublesAt(int fd, qint64 offset, double* target, std::size_t count)
{
    auto* bytes = reinterpret_cast<char*>(target);
    std::size_t left = count * sizeof(double);
    while (left > 0) {
        const ssize_t got = ::pread(fd, bytes, left, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        offset += got;
        left -= static_cast<std::size_t>(got);
    }
    return true;
}

// A 2-D array of host-order doubles starting at dataOffset of an open file.
// Each band reads its own rows with pread through a small buffer, so the
// 8 bytes a pixel are never all held at once and the kernel's copying is
// shared among the threads.
VXImage* imageFromFileDoubles(int fd, qint64 dataOffset, std::size_t width, std::size_t height)
{
    return imageFromRows(width, height, [=](int firstRow, int endRow, const auto& visit) {
        std::vector<double> block(
            std::min(static_cast<std::size_t>(endRow - firstRow) * width, kFileBlockValues));
        const std::size_t end = static_cast<std::size_t>(endRow) * width;
        for (std::size_t first = static_cast<std::size_t>(firstRow) * width; first < end;) {
            const std::size_t count = std::min(end - first, kFileBlockValues);
            if (!readDoublesAt(
                    fd, dataOffset + static_cast<qint64>(first * sizeof(double)), block.data(), count))
                return false;
            visit(block.data(), first, count);
            first += count;
        }
        return true;
    });
}

} // namespace

VXImage* imageFromNpyArray(const NpyArray& array)
{
    if (array.shape.size() != 2)
        return nullptr;
    const std::size_t width = array.shape[0], height = array.shape[1];
    if (!usableSize(width, height) || array.values.size() != width * height)
        return nullptr;
    const double* values = array.values.data();
    return imageFromRows(width, height, [values, width](int firstRow, int endRow, const auto& visit) {
        const std::size_t first = static_cast<std::size_t>(firstRow) * width;
        visit(values + first, first, static_cast<std::size_t>(endRow - firstRow) * width);
        return true;
    });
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
    // Float64 in the host's order, the usual case, is read straight from the
    // file; anything else is widened through an array first.
    NpyArray header;
    bool hostDoubles = false;
    if (!npy_load_header(file, header, hostDoubles))
        return nullptr;
    if (hostDoubles && header.shape.size() == 2) {
        const std::size_t width = header.shape[0], height = header.shape[1];
        return usableSize(width, height) ? imageFromFileDoubles(file.handle(), file.pos(), width, height)
                                         : nullptr;
    }
    if (!file.seek(0))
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
    const std::vector<std::size_t> shape { static_cast<std::size_t>(image->width),
        static_cast<std::size_t>(image->height) };
    const auto* values = static_cast<const float*>(image->data);
    return writeReplacing(QFile::decodeName(fileName.c_str()), [&](QIODevice& file) {
        return npz ? npz_save(file, "img", values, shape) : npy_save(file, values, shape);
    });
}
