// TextLineReader on arbitrary bytes: every byte is handed out exactly once,
// unless the input is longer than a line may be and is refused.
#include "utils/describedexception.h"
#include "utils/textlinereader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    TextLineReader reader(stream, "fuzz");
    if (!reader.good())
        std::abort();
    std::size_t lineBytes = 0;
    // Each line is at least its line end shorter than what it consumed, so
    // there can be no more lines than bytes (plus a last empty one).
    std::size_t calls = 0;
    try {
        reader.readAll([&](const std::string& line) {
            lineBytes += line.size();
            return ++calls <= size + 1;
        });
    } catch (const DescribedException&) {
        if (size <= TextLineReader::MAX_LINE_BYTES)
            std::abort();
        return 0;
    }
    if (calls > size + 1 || lineBytes > size || reader.hasMore())
        std::abort();
    return 0;
}
