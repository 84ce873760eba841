// importPalette of one format (VX_FUZZ_FORMAT, file suffix VX_FUZZ_SUFFIX) on
// arbitrary bytes. A DescribedException is the reader's answer to bad input;
// anything else escaping is a finding.
#include "formats/palettefile.h"
#include "utils/describedexception.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Memory-backed /dev/shm where there is one: a file is written per input.
    static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp")
        + "/vexillora-fuzz-" + std::to_string(getpid()) + VX_FUZZ_SUFFIX;
    static const int removeAtExit = std::atexit([] { std::remove(path.c_str()); });
    (void)removeAtExit;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        importPalette(path, VX_FUZZ_FORMAT);
    } catch (const DescribedException&) {
    }
    return 0;
}
