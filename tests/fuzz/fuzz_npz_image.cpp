// loadNpzImage on arbitrary bytes.
#include "formats/npyimage.h"
#include "model/vximage.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<VXImage> image(loadNpzImage(buffer));
    return 0;
}
