#include "gltestsupport.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace gentest
{

namespace
{

// Mesa unloads its driver when the display closes at exit; LeakSanitizer
// then cannot name the library of the driver's own leftovers, and
// tests/lsan.supp matches them by library name. Pinning the loaded drivers
// keeps their names.
void pinGLDrivers()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/dri/") != nullptr)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

bool glAvailable()
{
    static const bool available = [] {
        QOpenGLContext context;
        if (!context.create())
            return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        const bool current = context.makeCurrent(&surface);
        if (current)
            context.doneCurrent();
        pinGLDrivers();
        return current;
    }();
    return available;
}

void paintOnce(QOpenGLWidget* view)
{
    view->grabFramebuffer();
}

} // namespace gentest
