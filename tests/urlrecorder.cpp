/*
 * Appends each address passed to open to urls, as text, in call order.
 */
#include "urlrecorder.h"

namespace vxtest
{

void UrlRecorder::open(const QUrl& url)
{
    urls << url.toString();
}

} // namespace vxtest
