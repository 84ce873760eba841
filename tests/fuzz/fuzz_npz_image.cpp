// loadNpzImage on arbitrary bytes.
#include "formats/npyimage.h"
#include "model/vximage.h"

#include "model/imagetoolargeexception.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    buffer.open(QIODevice::ReadOnly);
    try {
        std::unique_ptr<VXImage> image(loadNpzImage(buffer));
    } catch (const ImageTooLargeException&) {
        // The refusal of a size beyond the limit, before allocating.
    }
    return 0;
}
