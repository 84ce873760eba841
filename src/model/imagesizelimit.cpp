/*
 * Checks width × height against MAX_IMAGE_PIXELS by dividing instead of multiplying, so no 64-bit
 * sizes can overflow.
 */
#include "model/imagesizelimit.h"

#include "model/imagetoolargeexception.h"

bool isWithinImageSizeLimit(std::uint64_t width, std::uint64_t height)
{
    return height == 0 || width <= MAX_IMAGE_PIXELS / height;
}

void checkImageSize(std::uint64_t width, std::uint64_t height)
{
    if (!isWithinImageSizeLimit(width, height))
        throw ImageTooLargeException(width, height);
}
