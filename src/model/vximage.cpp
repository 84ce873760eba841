#include "model/vximage.h"

#include "model/palettecolortable.h"
#include "utils/largebufferallocator.h"
#include "utils/octreeorder.h"
#include "utils/parallelrows.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

namespace
{

constexpr unsigned int opaqueBlack = 0xFF000000u;

// Bytes of one row of the raw buffer the constructor takes over.
qsizetype rawRowBytes(int width, VXImage::ImageMode mode)
{
    if (mode == VXImage::MODE_INDEXED_8BIT)
        return (static_cast<qsizetype>(width) + 3) & ~qsizetype(3);
    return static_cast<qsizetype>(width) * 4;
}

bool isKnownMode(int mode)
{
    return mode >= VXImage::MODE_RGB && mode <= VXImage::MODE_CONTINUOUS;
}

void freeBuffer(void* buffer)
{
    std::free(buffer);
}

// An ARGB32 picture on a huge-page backed buffer: on a fresh QImage of a
// large image the page faults of first touching its pixels cost more than
// painting them. Null picture when the size is unusable or memory runs out.
QImage* newPicture(int width, int height)
{
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    if (width <= 0 || height <= 0 || rowBytes > std::numeric_limits<int>::max())
        return new QImage();
    void* pixels = allocateLargeBuffer(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    if (!pixels)
        return new QImage();
    auto* picture = new QImage(static_cast<uchar*>(pixels), width, height, static_cast<int>(rowBytes),
        QImage::Format_ARGB32, freeBuffer, pixels);
    // A picture Qt refuses does not take over the buffer.
    if (picture->isNull())
        freeLargeBuffer(pixels);
    return picture;
}

// The painting loops work on one row at a time with restrict pointers, so the
// compiler keeps counts in registers and vectorises the arithmetic.

void paintIndexedRow(const unsigned int* __restrict indices, int count, const unsigned int* __restrict table,
    unsigned int entries, unsigned int* __restrict out)
{
    const unsigned int lastIndex = entries - 1;
    for (int x = 0; x < count; ++x)
        out[x] = table[std::min(indices[x], lastIndex)];
}

// Cell and blend weight of each continuous value. The cell follows the
// single-precision formula value * n / 65535, clamped to the palette (negative
// values and NaN give 0); the fraction above the cell becomes a weight in
// 65536ths, 0..65535.
template <bool withWeights>
void cellsOfRow(const float* __restrict values, int count, int entries, int* __restrict cells,
    unsigned int* __restrict weights)
{
    for (int x = 0; x < count; ++x) {
        const float p = VXImage::continuousPosition(values[x], entries);
        const int i = static_cast<int>(p);
        cells[x] = i;
        if constexpr (withWeights)
            weights[x] = static_cast<unsigned int>(static_cast<int>((p - static_cast<float>(i)) * 65536.0f));
    }
}

void lookUpRow(const int* __restrict cells, int count, const unsigned int* __restrict table,
    unsigned int* __restrict out)
{
    for (int x = 0; x < count; ++x)
        out[x] = table[cells[x]];
}

// One palette cell for blending: the 16-bit channels of its entry and of the
// next one, red and blue packed in two 32-bit lanes of one word so that one
// multiplication weighs both. A lane never carries into the other: 65535 *
// 65536 is below 2^32.
struct BlendCell {
    quint64 redBlue[2];
    quint64 green[2];
};

std::vector<BlendCell> blendCellsOf(const Palette<unsigned int>& palette)
{
    const auto channel = [](unsigned int c) { return quint64(std::min(c, 65535u)); };
    const auto redBlue
        = [&channel](const RGBAColor<unsigned int>& c) { return channel(c.r) << 32 | channel(c.b); };
    const size_t n = palette.colors.size();
    std::vector<BlendCell> cells(n);
    for (size_t i = 0; i < n; ++i) {
        const RGBAColor<unsigned int>& a = palette.colors[i];
        const RGBAColor<unsigned int>& b = palette.colors[std::min(i + 1, n - 1)];
        cells[i] = { { redBlue(a), redBlue(b) }, { channel(a.g), channel(b.g) } };
    }
    return cells;
}

// a * (1 - t) + b * t per channel in 16.16 fixed point (t = weight / 65536),
// then the high byte. Against interpolateColor's double arithmetic a 16-bit
// channel is at most one unit off. Weight 0 gives the entry itself.
unsigned int blendPixel(const BlendCell& cell, quint64 t)
{
    const quint64 u = 65536 - t;
    const quint64 redBlue = cell.redBlue[0] * u + cell.redBlue[1] * t;
    const quint64 green = cell.green[0] * u + cell.green[1] * t;
    return opaqueBlack
        | static_cast<unsigned int>(
            (redBlue >> 56) << 16 | ((green >> 24) & 0xFF) << 8 | ((redBlue >> 24) & 0xFF));
}

void blendRow(const int* __restrict cells, const unsigned int* __restrict weights, int count,
    const BlendCell* __restrict mix, unsigned int* __restrict out)
{
    for (int x = 0; x < count; ++x)
        out[x] = blendPixel(mix[cells[x]], weights[x]);
}

// For small palettes on large images blending goes through a table of 257
// colours per cell: slot 0 is the entry itself (a value exactly on it), slot
// 1 + k the blend at the middle of the k-th 256th of the cell. A weight is
// then at most 1/512 of a cell from its slot's, so a 16-bit channel is off by
// less than 65535 / 512 + 1 and a shown 8-bit channel by at most one against
// blending each pixel exactly; one table look-up replaces the arithmetic.
constexpr int blendSlots = 257;

bool useBlendTable(size_t entries, qint64 pixels)
{
    return entries <= 1024 && static_cast<qint64>(entries) * blendSlots * 4 <= pixels;
}

std::vector<unsigned int> blendTableOf(const std::vector<BlendCell>& cells)
{
    std::vector<unsigned int> table(cells.size() * blendSlots);
    for (size_t i = 0; i < cells.size(); ++i) {
        unsigned int* blends = table.data() + i * blendSlots;
        blends[0] = blendPixel(cells[i], 0);
        for (int k = 0; k < blendSlots - 1; ++k)
            blends[k + 1] = blendPixel(cells[i], static_cast<quint64>(k) * 256 + 128);
    }
    return table;
}

// Turns cells and weights into slots of the blend table, in place.
void blendSlotsOfRow(int* __restrict cells, const unsigned int* __restrict weights, int count)
{
    for (int x = 0; x < count; ++x)
        cells[x] = cells[x] * blendSlots + (weights[x] != 0 ? 1 + static_cast<int>(weights[x] >> 8) : 0);
}

// Largest byte of an indexed 8-bit picture's pixels; -1 for an empty picture.
int largestIndex(const QImage& picture)
{
    int largest = -1;
    for (int y = 0; y < picture.height() && largest < 255; ++y) {
        const uchar* row = picture.constScanLine(y);
        largest = std::max<int>(largest, *std::max_element(row, row + picture.width()));
    }
    return largest;
}

// Qt reads a colour for each pixel's byte straight from the colour table, past
// its end when the palette is shorter (stray colours, or a crash for an empty
// palette). So the table covers every byte the picture holds, indices past the
// palette showing its last entry as indexed 32-bit pictures do. Only a short
// palette costs a look at the pixels.
void setDisplayColorTable(QImage& picture, const Palette<unsigned int>& palette)
{
    const bool covers = palette.colors.size() >= 256;
    picture.setColorTable(paletteToColorTable(palette, covers ? 0 : largestIndex(picture) + 1));
}

} // namespace

VXImage::VXImage(int width, int height, ImageMode mode, void* data, const Palette<unsigned int>& palette)
    : width(std::max(width, 0))
    , height(std::max(height, 0))
    , data(data)
    , mode(mode)
    , image(nullptr)
    , palette(palette)
    , interpolate(false)
{
    if (!this->data && isKnownMode(mode)) {
        const size_t bytes
            = static_cast<size_t>(rawRowBytes(this->width, mode)) * static_cast<size_t>(this->height);
        this->data = std::calloc(std::max<size_t>(bytes, 1), 1);
        if (!this->data)
            throw std::bad_alloc();
    }
    rebuildQImage();
    // Modes 1 and 2 have handed their buffer to the picture by now.
    if (this->data)
        m_dataOwner.reset(this->data, freeBuffer);
}

VXImage::VXImage(QImage* picture)
    : width(0)
    , height(0)
    , data(nullptr)
    , mode(MODE_RGB)
    , image(picture ? picture : new QImage())
    , interpolate(false)
{
    width = image->width();
    height = image->height();
    if (image->format() == QImage::Format_Indexed8) {
        mode = MODE_INDEXED_8BIT;
        palette = paletteFromColorTable(image->colorTable());
        setDisplayColorTable(*image, palette);
    } else if (!image->isNull() && image->format() != QImage::Format_ARGB32) {
        // Every reader of RGB pictures walks 32-bit 0xAARRGGBB words.
        *image = image->convertToFormat(QImage::Format_ARGB32);
    }
}

// Undo steps and the main window keep copies of every image they show; a
// shared buffer makes each of them cost its palette and picture only.
VXImage::VXImage(const VXImage& other)
    : width(other.width)
    , height(other.height)
    , data(other.data)
    , mode(other.mode)
    , image(other.image ? new QImage(*other.image) : nullptr)
    , palette(other.palette)
    , interpolate(other.interpolate)
    , m_dataOwner(other.m_dataOwner)
{
}

VXImage::~VXImage()
{
    delete image;
}

QImage* VXImage::getQImage() const
{
    return image;
}

void VXImage::setPalette(const Palette<unsigned int>& newPalette)
{
    palette = newPalette;
    if (mode == MODE_INDEXED_8BIT && image)
        setDisplayColorTable(*image, palette);
    else if (mode == MODE_INDEXED_32BIT || mode == MODE_CONTINUOUS)
        rebuildQImage();
}

void VXImage::setInterpolate(bool value)
{
    if (mode != MODE_CONTINUOUS || value == interpolate)
        return;
    interpolate = value;
    rebuildQImage();
}

unsigned int* VXImage::buildARGBTable() const
{
    const size_t n = palette.colors.size();
    if (n == 0)
        return nullptr;
    auto* table = static_cast<unsigned int*>(std::malloc(n * sizeof(unsigned int)));
    if (!table)
        throw std::bad_alloc();
    for (size_t i = 0; i < n; ++i) {
        const RGBAColor<unsigned int>& c = palette.colors[i];
        table[i] = opaqueBlack | ((c.r >> 8) & 0xFF) << 16 | ((c.g >> 8) & 0xFF) << 8 | ((c.b >> 8) & 0xFF);
    }
    return table;
}

// The picture is painted in place when it is ours alone and of the right
// size: a fresh 100-megabyte allocation costs more in page faults than the
// painting itself, and palette changes repaint often.
bool VXImage::reusePicture()
{
    return image && !image->isNull() && image->format() == QImage::Format_ARGB32 && image->width() == width
        && image->height() == height && image->isDetached();
}

void VXImage::rebuildQImage()
{
    if (mode == MODE_RGB || mode == MODE_INDEXED_8BIT) {
        // Once handed over, the pixels live in the picture; only a fresh buffer makes a new one.
        if (data) {
            delete image;
            const QImage::Format format = mode == MODE_RGB ? QImage::Format_ARGB32 : QImage::Format_Indexed8;
            if (width > 0 && height > 0) {
                image = new QImage(static_cast<uchar*>(data), width, height, rawRowBytes(width, mode), format,
                    freeBuffer, data);
            } else {
                std::free(data);
                image = new QImage();
            }
            data = nullptr;
        }
        if (mode == MODE_INDEXED_8BIT && image)
            setDisplayColorTable(*image, palette);
        return;
    }
    if (mode != MODE_INDEXED_32BIT && mode != MODE_CONTINUOUS) {
        delete image;
        image = nullptr;
        return;
    }
    if (!reusePicture()) {
        delete image;
        image = newPicture(width, height);
    }
    if (image->isNull())
        return;
    unsigned int* table = buildARGBTable();
    if (!table) {
        // Nothing to look up: an empty palette paints opaque black.
        image->fill(opaqueBlack);
        return;
    }
    const int entries = static_cast<int>(palette.colors.size());
    if (mode == MODE_INDEXED_32BIT)
        paintIndexed32(table, entries);
    else
        paintContinuous(table, entries);
    std::free(table);
}

void VXImage::paintIndexed32(const unsigned int* table, int entries)
{
    const auto* indices = static_cast<const unsigned int*>(data);
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const int w = width;
    parallelForRows(height, width, [=](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y)
            paintIndexedRow(indices + static_cast<qsizetype>(y) * w, w, table,
                static_cast<unsigned int>(entries), reinterpret_cast<unsigned int*>(bits + y * stride));
    });
}

// Each row goes through two passes: the first turns values into cell and
// weight with float arithmetic the compiler vectorises, the second looks the
// colours up or blends them.
void VXImage::paintContinuous(const unsigned int* table, int entries)
{
    const auto* values = static_cast<const float*>(data);
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const bool blend = interpolate;
    const std::vector<BlendCell> cells = blend ? blendCellsOf(palette) : std::vector<BlendCell>();
    const bool tabled = blend && useBlendTable(cells.size(), static_cast<qint64>(width) * height);
    const std::vector<unsigned int> blends = tabled ? blendTableOf(cells) : std::vector<unsigned int>();
    const unsigned int* lookUp = tabled ? blends.data() : table;
    const BlendCell* mix = cells.data();
    const int w = width;

    parallelForRows(height, width, [=](int firstRow, int endRow) {
        std::vector<int> rowCells(static_cast<size_t>(w));
        std::vector<unsigned int> rowWeights(blend ? static_cast<size_t>(w) : 0);
        for (int y = firstRow; y < endRow; ++y) {
            auto* out = reinterpret_cast<unsigned int*>(bits + y * stride);
            const float* in = values + static_cast<qsizetype>(y) * w;
            if (blend)
                cellsOfRow<true>(in, w, entries, rowCells.data(), rowWeights.data());
            else
                cellsOfRow<false>(in, w, entries, rowCells.data(), nullptr);
            if (blend && !tabled) {
                blendRow(rowCells.data(), rowWeights.data(), w, mix, out);
                continue;
            }
            if (tabled)
                blendSlotsOfRow(rowCells.data(), rowWeights.data(), w);
            lookUpRow(rowCells.data(), w, lookUp, out);
        }
    });
}

// A bit per 24-bit colour, indexed by the octree's depth-first position,
// lists the same colours in the same order as a depth-8 QA_Octree<char> in a
// fixed 2 MB, where the tree costs over a hundred bytes per distinct colour.
void VXImage::extractPalette(Palette<unsigned int>& out) const
{
    if (mode == MODE_INDEXED_8BIT || mode == MODE_INDEXED_32BIT || mode == MODE_CONTINUOUS) {
        out = palette;
        return;
    }
    if (mode != MODE_RGB || !image || image->isNull())
        return;

    std::vector<quint64> seen(size_t(1) << 18);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned int*>(image->constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 code = octreeOrder(row[x]);
            seen[code >> 6] |= quint64(1) << (code & 63);
        }
    }
    size_t distinct = 0;
    for (quint64 word : seen)
        distinct += static_cast<size_t>(__builtin_popcountll(word));
    out.colors.reserve(out.colors.size() + distinct);
    for (size_t w = 0; w < seen.size(); ++w) {
        for (quint64 word = seen[w]; word; word &= word - 1) {
            const auto code = static_cast<quint32>(w << 6) | static_cast<quint32>(__builtin_ctzll(word));
            const unsigned int rgb = colorOfOrder(code);
            out.addColor(((rgb >> 16) & 0xFFu) << 8, ((rgb >> 8) & 0xFFu) << 8, (rgb & 0xFFu) << 8, 65535);
        }
    }
}
