#include "utils/parallelrows.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{

// Below this many pixels the hand-over to other threads costs more than it saves.
constexpr qint64 minParallelPixels = 1 << 16;

struct BandJob {
    const std::function<void(int, int)>* body = nullptr; // lent by the caller, who outlives every band
    int rows = 0;
    int bands = 0;
    std::atomic<int> next { 0 };
    int done = 0; // guarded by mutex
    std::mutex mutex;
    std::condition_variable finished;

    // Takes bands until none is left. Threads that start after the last band
    // was taken return without touching the caller's body.
    void work()
    {
        for (;;) {
            const int band = next.fetch_add(1);
            if (band >= bands)
                return;
            const int first = static_cast<int>(static_cast<qint64>(rows) * band / bands);
            const int end = static_cast<int>(static_cast<qint64>(rows) * (band + 1) / bands);
            (*body)(first, end);
            std::lock_guard<std::mutex> lock(mutex);
            if (++done == bands)
                finished.notify_all();
        }
    }
};

} // namespace

void parallelForRows(int rows, qint64 pixelsPerRow, const std::function<void(int, int)>& body)
{
    if (rows <= 0)
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = std::max(1, pool->maxThreadCount());
    if (threads == 1 || rows < 2 || static_cast<qint64>(rows) * pixelsPerRow < minParallelPixels) {
        body(0, rows);
        return;
    }

    // Several bands per thread even out rows of unequal cost. The job is
    // shared so that pool threads starting late still find it alive.
    auto job = std::make_shared<BandJob>();
    job->body = &body;
    job->rows = rows;
    job->bands = std::min(rows, threads * 4);
    for (int i = 1; i < threads; ++i)
        if (!pool->tryStart([job] { job->work(); }))
            break;
    // The caller works too, so the call finishes even when no pool thread is free.
    job->work();
    std::unique_lock<std::mutex> lock(job->mutex);
    job->finished.wait(lock, [&job] { return job->done == job->bands; });
}
