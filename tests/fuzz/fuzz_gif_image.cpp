// loadGifImage on arbitrary bytes.
#include "formats/gifimage.h"

#include "model/imagetoolargeexception.h"

#include <QBuffer>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes logical screens of up to a quarter gigapixel; the fuzzer
    // would spend its time filling such pictures, so inputs that declare more
    // than a megapixel (bytes 6..9) are skipped.
    if (size >= 10 && static_cast<long>(data[6] | data[7] << 8) * (data[8] | data[9] << 8) > (1L << 20))
        return 0;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    buffer.open(QIODevice::ReadOnly);
    try {
        std::unique_ptr<QImage> image(loadGifImage(buffer));
    } catch (const ImageTooLargeException&) {
        // The refusal of a size beyond the limit, before allocating.
    }
    return 0;
}
