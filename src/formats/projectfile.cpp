#include "formats/projectfile.h"

#include "formats/gzstreambuf.h"
#include "model/imagesizelimit.h"
#include "model/vximage.h"
#include "utils/pathutils.h"
#include "utils/replacingfile.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <string>

namespace
{

const char magicTag[] = "Vexillora";
const char versionText[] = "2.0.0";
const char settingsTag[] = "settings";
const char paletteTag[] = "palette";
const char imageTag[] = "image";
const char selectionTag[] = "selection";

// The format sets no bounds. Palettes and selections are written with at
// most LARGEST_MAXIMUM_PALETTE_SIZE entries and read with no more; strings
// lie far above any file name or comment. Both keep hostile counts from
// taking memory or time.
constexpr quint32 maxEntries = LARGEST_MAXIMUM_PALETTE_SIZE;
constexpr std::size_t maxStringBytes = 1u << 20;
// Pixel buffers grow from this size as data actually arrives, so a header
// claiming a large image costs little when the bytes are not there. From
// 32 MiB on the C library maps a block straight from the system: its pages
// cost memory only once written, and it grows by remapping. Smaller steps
// would be copied into ever larger heap blocks whose freed pages stay with
// the process, some 16 MiB more at the peak of opening a large image.
constexpr std::size_t firstPixelChunk = std::size_t(64) << 20;

// Pixel words are stored little-endian and copied as the host holds them.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "project pixels are copied as little-endian words");

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using PixelBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

void writeString(std::ostream& out, const std::string& text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\0');
}

void writeString(std::ostream& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    out.write(utf8.constData(), utf8.size());
    out.put('\0');
}

void writeInt(std::ostream& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.write(bytes, 4);
}

void writeByte(std::ostream& out, bool value)
{
    out.put(value ? 1 : 0);
}

void writePixels(std::ostream& out, const VXImage& image)
{
    const auto width = static_cast<std::streamsize>(image.width);
    switch (image.mode) {
    case VXImage::MODE_RGB:
    case VXImage::MODE_INDEXED_8BIT: {
        // The display picture's rows without their padding.
        const std::streamsize rowBytes = image.mode == VXImage::MODE_RGB ? width * 4 : width;
        const QImage* picture = image.getQImage();
        for (int y = 0; y < image.height && out; ++y)
            out.write(reinterpret_cast<const char*>(picture->constScanLine(y)), rowBytes);
        break;
    }
    case VXImage::MODE_INDEXED_32BIT:
    case VXImage::MODE_CONTINUOUS:
        out.write(static_cast<const char*>(image.data), width * image.height * 4);
        break;
    }
}

bool readString(std::istream& in, std::string& text)
{
    text.clear();
    for (;;) {
        const std::istream::int_type c = in.get();
        if (!in)
            return false;
        if (c == 0)
            return true;
        if (text.size() == maxStringBytes)
            return false;
        text.push_back(static_cast<char>(c));
    }
}

bool readString(std::istream& in, QString& text)
{
    std::string bytes;
    if (!readString(in, bytes))
        return false;
    text = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

bool readTag(std::istream& in, const char* tag)
{
    std::string text;
    return readString(in, text) && text == tag;
}

bool readInt(std::istream& in, quint32& value)
{
    char bytes[4];
    if (!in.read(bytes, 4))
        return false;
    value = qFromBigEndian<quint32>(bytes);
    return true;
}

bool readByte(std::istream& in, unsigned char& value)
{
    const std::istream::int_type c = in.get();
    value = static_cast<unsigned char>(c);
    return static_cast<bool>(in);
}

// count bytes into a C-heap buffer of finalSize bytes (>= count); null when the
// stream ends early.
PixelBuffer readPixels(std::istream& in, std::size_t count, std::size_t finalSize)
{
    std::size_t capacity = std::max<std::size_t>(std::min(finalSize, firstPixelChunk), 1);
    PixelBuffer buffer(static_cast<unsigned char*>(std::malloc(capacity)));
    if (!buffer)
        throw std::bad_alloc();
    std::size_t have = 0;
    while (have < count) {
        if (have == capacity) {
            capacity = std::min(finalSize, capacity * 2);
            auto* grown = static_cast<unsigned char*>(std::realloc(buffer.get(), capacity));
            if (!grown)
                throw std::bad_alloc();
            buffer.release();
            buffer.reset(grown);
        }
        const std::size_t want = std::min(count, capacity) - have;
        if (!in.read(reinterpret_cast<char*>(buffer.get() + have), static_cast<std::streamsize>(want)))
            return nullptr;
        have += want;
    }
    if (capacity < finalSize) {
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer.get(), finalSize));
        if (!grown)
            throw std::bad_alloc();
        buffer.release();
        buffer.reset(grown);
    }
    return buffer;
}

bool readPalette(std::istream& in, Palette<unsigned int>& palette)
{
    quint32 count = 0;
    if (!readInt(in, count) || count > maxEntries)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 channels[4];
        for (quint32& channel : channels) {
            if (!readInt(in, channel))
                return false;
            channel = std::min<quint32>(channel, 65535);
        }
        palette.addColor(channels[0], channels[1], channels[2], channels[3]);
    }
    for (int key : { ATTRIBUTE_NAME, ATTRIBUTE_FILE, ATTRIBUTE_COMMENT }) {
        std::string value;
        if (!readString(in, value))
            return false;
        palette.setAttribute(key, value);
    }
    return true;
}

ProjectFile::Failure readImage(std::istream& in, const Palette<unsigned int>& palette,
    std::unique_ptr<VXImage>& image, ProjectContents& contents)
{
    unsigned char mode = 0;
    if (!readByte(in, mode))
        return ProjectFile::ImageFailure;
    if (mode > VXImage::MODE_CONTINUOUS)
        return ProjectFile::ImageModeFailure;
    if (mode == 0) {
        image.reset();
        contents.imageFileName.clear();
        contents.imageModified = false;
        return ProjectFile::NoFailure;
    }
    quint32 width = 0;
    quint32 height = 0;
    unsigned char interpolate = 0;
    if (!readInt(in, width) || !readInt(in, height) || !readByte(in, interpolate) || width == 0
        || height == 0)
        return ProjectFile::ImageFailure;
    checkImageSize(width, height);
    const std::size_t rowBytes = mode == VXImage::MODE_INDEXED_8BIT ? width : std::size_t(width) * 4;
    const std::size_t paddedRowBytes
        = mode == VXImage::MODE_INDEXED_8BIT ? (rowBytes + 3) & ~std::size_t(3) : rowBytes;
    PixelBuffer pixels = readPixels(in, rowBytes * height, paddedRowBytes * height);
    if (!pixels)
        return ProjectFile::ImageFailure;
    if (paddedRowBytes != rowBytes) {
        // Spread the rows from the last one up, so that no row is overwritten
        // before it has moved.
        unsigned char* bytes = pixels.get();
        for (std::size_t y = height; y-- > 0;) {
            std::memmove(bytes + y * paddedRowBytes, bytes + y * rowBytes, rowBytes);
            std::memset(bytes + y * paddedRowBytes + rowBytes, 0, paddedRowBytes - rowBytes);
        }
    } else if (mode == VXImage::MODE_CONTINUOUS) {
        auto* values = reinterpret_cast<float*>(pixels.get());
        const std::size_t count = std::size_t(width) * height;
        for (std::size_t i = 0; i < count; ++i) {
            // Written so that NaN fails the first test and becomes 0.
            const float value = values[i];
            values[i] = value >= 0.0f ? std::min(value, 65535.0f) : 0.0f;
        }
    }
    std::unique_ptr<VXImage> read(new VXImage(static_cast<int>(width), static_cast<int>(height),
        static_cast<VXImage::ImageMode>(mode), pixels.get(), palette));
    pixels.release();
    read->setInterpolate(interpolate == 1);
    unsigned char modified = 0;
    if (!readString(in, contents.imageFileName) || !readByte(in, modified))
        return ProjectFile::ImageFailure;
    contents.imageModified = modified == 1;
    image = std::move(read);
    return ProjectFile::NoFailure;
}

bool readSelection(std::istream& in, std::size_t paletteSize, std::set<int>& selection)
{
    quint32 count = 0;
    if (!readInt(in, count) || count > maxEntries)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 raw = 0;
        if (!readInt(in, raw))
            return false;
        // Indices outside the palette, negative ones and those beyond the
        // int range included, would point at no entry.
        if (raw < paletteSize && raw <= quint32(std::numeric_limits<int>::max()))
            selection.insert(static_cast<int>(raw));
    }
    return true;
}

} // namespace

bool ProjectFile::write(std::ostream& out, const ProjectContents& contents, const VXImage* image)
{
    // What the reader would refuse is not written.
    if (contents.palette.colors.size() > maxEntries || contents.selection.size() > maxEntries)
        return false;
    writeString(out, std::string(magicTag));
    writeString(out, std::string(versionText));

    writeString(out, std::string(settingsTag));
    writeInt(out, 0);
    writeInt(out, static_cast<quint32>(contents.collectionIndex));

    writeString(out, std::string(paletteTag));
    const Palette<unsigned int>& palette = contents.palette;
    writeInt(out, static_cast<quint32>(palette.colors.size()));
    for (const RGBAColor<unsigned int>& color : palette.colors) {
        writeInt(out, color.r);
        writeInt(out, color.g);
        writeInt(out, color.b);
        writeInt(out, color.a);
    }
    writeString(out, palette.getAttribute(ATTRIBUTE_NAME));
    writeString(out, palette.getAttribute(ATTRIBUTE_FILE));
    writeString(out, palette.getAttribute(ATTRIBUTE_COMMENT));
    writeString(out, contents.paletteFileName);
    writeByte(out, contents.paletteModified);
    writeByte(out, contents.fixPaletteSize);
    writeInt(out, contents.defaultColor & 0xFFFFFFu);

    writeString(out, std::string(imageTag));
    if (image == nullptr) {
        writeByte(out, false);
    } else {
        out.put(static_cast<char>(image->mode));
        writeInt(out, static_cast<quint32>(image->width));
        writeInt(out, static_cast<quint32>(image->height));
        writeByte(out, image->interpolate);
        writePixels(out, *image);
        writeString(out, contents.imageFileName);
        writeByte(out, contents.imageModified);
    }

    writeString(out, std::string(selectionTag));
    writeInt(out, static_cast<quint32>(contents.selection.size()));
    for (int index : contents.selection)
        writeInt(out, static_cast<quint32>(index));
    return static_cast<bool>(out.flush());
}

ProjectFile::Failure ProjectFile::read(
    std::istream& in, int collectionSize, ProjectContents& contents, std::unique_ptr<VXImage>& image)
{
    const Failure failure = readSections(in, collectionSize, contents, image);
    // Past the magic, a section that fails because the bytes ran out is a
    // file cut off, not a file of another kind.
    if (failure != NoFailure && failure != MagicFailure && in.eof())
        return TruncatedFailure;
    return failure;
}

ProjectFile::Failure ProjectFile::readSections(
    std::istream& in, int collectionSize, ProjectContents& contents, std::unique_ptr<VXImage>& image)
{
    ProjectContents read;
    std::unique_ptr<VXImage> readImageResult;
    std::string version;
    if (!readTag(in, magicTag))
        return MagicFailure;
    if (!readString(in, version))
        return in.eof() ? TruncatedFailure : MagicFailure;

    quint32 reserved = 0;
    quint32 collectionIndex = 0;
    if (!readTag(in, settingsTag) || !readInt(in, reserved) || !readInt(in, collectionIndex))
        return SettingsFailure;
    const auto index = static_cast<qint32>(collectionIndex);
    read.collectionIndex = index >= 0 && index < collectionSize ? index : -1;

    quint32 defaultColor = 0;
    unsigned char paletteModified = 0;
    unsigned char fixPaletteSize = 0;
    if (!readTag(in, paletteTag) || !readPalette(in, read.palette) || !readString(in, read.paletteFileName)
        || !readByte(in, paletteModified) || !readByte(in, fixPaletteSize) || !readInt(in, defaultColor))
        return PaletteFailure;
    read.paletteModified = paletteModified != 0;
    read.fixPaletteSize = fixPaletteSize != 0;
    read.defaultColor = defaultColor & 0xFFFFFFu;

    if (!readTag(in, imageTag))
        return ImageFailure;
    try {
        const Failure imageFailure = readImage(in, read.palette, readImageResult, read);
        if (imageFailure != NoFailure)
            return imageFailure;
    } catch (const std::bad_alloc&) {
        // Sizes within the bounds may still be more than this machine holds.
        return ImageFailure;
    }

    if (!readTag(in, selectionTag) || !readSelection(in, read.palette.colors.size(), read.selection))
        return SelectionFailure;

    contents = std::move(read);
    image = std::move(readImageResult);
    return NoFailure;
}

bool ProjectFile::save(
    const QString& fileName, const ProjectContents& contents, const VXImage* image, QString* reason)
{
    ReplacingFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason != nullptr)
            *reason = file.failureReason();
        return false;
    }
    // zlib writes to its own copy of the descriptor and reports its errors
    // when closing; the file is synced and renamed only after that.
    GzStreamBuf buffer(::dup(file.handle()), "wb");
    std::ostream out(&buffer);
    const bool written = buffer.isOpen() && write(out, contents, image) && buffer.close();
    if (written && file.commit())
        return true;
    if (reason != nullptr) {
        *reason = buffer.writeErrno() != 0 ? QString::fromLocal8Bit(std::strerror(buffer.writeErrno()))
                                           : file.failureReason();
    }
    return false;
}

ProjectFile::Failure ProjectFile::load(
    const QString& fileName, int collectionSize, ProjectContents& contents, std::unique_ptr<VXImage>& image)
{
    if (!isRegularFile(fileName))
        return MagicFailure;
    GzStreamBuf buffer(QFile::encodeName(fileName).constData(), "rb");
    if (!buffer.isOpen())
        return MagicFailure;
    std::istream in(&buffer);
    ProjectContents readContents;
    std::unique_ptr<VXImage> readImage;
    Failure failure = read(in, collectionSize, readContents, readImage);
    // zlib checks the checksum and length in the gzip trailer only once it
    // reads past the data, and damaged data may be what made a section fail:
    // the rest of a project is read (and dropped) so that either is noticed.
    // A file of another kind is not read to its end.
    if (failure != MagicFailure) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max());
    }
    if (buffer.readError() == Z_BUF_ERROR)
        failure = TruncatedFailure;
    else if (buffer.readError() != Z_OK)
        failure = DamagedFailure;
    if (failure == NoFailure) {
        contents = std::move(readContents);
        image = std::move(readImage);
    }
    return failure;
}
