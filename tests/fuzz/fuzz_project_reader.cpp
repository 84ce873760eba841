// ProjectFile::read on arbitrary (uncompressed) project bytes.
#include "formats/projectfile.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ProjectContents contents;
    std::unique_ptr<VXImage> image;
    try {
        ProjectFile::read(in, 16, contents, image);
    } catch (const ImageTooLargeException&) {
        // The refusal of a size beyond the limit, before allocating.
    }
    return 0;
}
