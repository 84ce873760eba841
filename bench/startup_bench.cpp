// Start-up cost of Vexillora against a bare QMainWindow shown the same way.
//
// In-process: loading the built-in collection (MB/s of its text), and building
// the main window and showing it until its first paint once the application
// object exists.
//
// Per process: the benchmark starts itself again in a child mode that runs the
// program's own start-up steps and quits right after the window's first paint,
// or the same for a bare QMainWindow program; the time counts from fork to the
// child's exit. Reports the medians and x_bare, their ratio. Under Xvfb
// (`xvfb-run -a`) the children use the X server; otherwise the offscreen platform.

#include "app/loadpalettedb.h"
#include "app/vexilloraapp.h"
#include "app/vexilloramainwindow.h"
#include "model/palettedb.h"
#include "support/guibenchmain.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

const char VEXILLORA_CHILD[] = "--startup-child-vexillora";
const char BARE_CHILD[] = "--startup-child-bare";

/// Quits the event loop once the watched window has had its first paint.
class QuitOnFirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_quitting) {
            m_quitting = true;
            // Queued, so the children finish the same paint pass first.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quitting = false; ///< the quit is already posted
};

// The program's own start-up, up to the first paint.
int runVexilloraChild(int, char** argv)
{
    QuitOnFirstPaint quit;
    return runVexillora(argv[0], &quit);
}
const vxbench::ChildMode vexilloraChild(VEXILLORA_CHILD, runVexilloraChild);

// The smallest program with a main window, the size Vexillora opens at.
int runBare(int, char** argv)
{
    int appArgc = 1;
    char* appArgv[] = { argv[0], nullptr };
    QApplication app(appArgc, appArgv);
    QMainWindow window;
    window.resize(500, 400);
    QuitOnFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
const vxbench::ChildMode bareChild(BARE_CHILD, runBare);

/// Seconds from fork to the exit of this program started in mode, or a negative value on failure.
double runChild(const char* mode)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", program.constData(), mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void processStartToFirstPaint(benchmark::State& state)
{
    std::vector<double> vexillora, bare;
    bool bareFirst = true;
    for (auto _ : state) {
        // Alternating the order spreads any drift in the machine's load over both.
        const double bareSeconds = bareFirst ? runChild(BARE_CHILD) : 0;
        const double vexilloraSeconds = runChild(VEXILLORA_CHILD);
        const double bareAfter = bareFirst ? bareSeconds : runChild(BARE_CHILD);
        bareFirst = !bareFirst;
        if (vexilloraSeconds < 0 || bareAfter < 0) {
            state.SkipWithError("a child process failed");
            return;
        }
        vexillora.push_back(vexilloraSeconds);
        bare.push_back(bareAfter);
        state.SetIterationTime(vexilloraSeconds);
    }
    state.counters["vexillora_median_ms"] = median(vexillora) * 1000.0;
    state.counters["bare_median_ms"] = median(bare) * 1000.0;
    state.counters["x_bare"] = median(vexillora) / median(bare);
}
BENCHMARK(processStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void showAndWait(QMainWindow& window)
{
    window.show();
    // The first paint has happened once the window is exposed and events are drained.
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    benchmark::DoNotOptimize(exposed);
    QApplication::processEvents();
}

void loadCollection(benchmark::State& state)
{
    for (auto _ : state) {
        PaletteDB collection;
        loadPaletteDB(&collection);
        benchmark::DoNotOptimize(collection.size());
    }
    const double bytes = static_cast<double>(QFile(QStringLiteral(":res/texts/db.txt")).size());
    state.counters["MB/s"]
        = benchmark::Counter(bytes * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(loadCollection)->Unit(benchmark::kMillisecond);

void vexilloraWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        PaletteDB collection;
        loadPaletteDB(&collection);
        VexilloraMainWindow window(&collection);
        showAndWait(window);
    }
}
BENCHMARK(vexilloraWindowShown)->Unit(benchmark::kMillisecond);

void bareWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(500, 400);
        showAndWait(window);
    }
}
BENCHMARK(bareWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
