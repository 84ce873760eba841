// Start-up cost of Vexillora after the application object exists: loading the
// built-in collection, building the main window and showing it until its first
// paint, against a bare QMainWindow shown the same way. Runs with a private HOME
// so that neither the settings store nor the Documents database of the user is
// touched; uses the offscreen platform unless DISPLAY is set (e.g. under Xvfb).

#include "app/loadpalettedb.h"
#include "app/vexilloraapp.h"
#include "app/vexilloramainwindow.h"
#include "model/palettedb.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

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

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vexillora-bench-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = QFile::encodeName(home.path());
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
    if (getenv("DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    initVexilloraResources();
    int appArgc = 1;
    char* appArgv[] = { argv[0], nullptr };
    QApplication app(appArgc, appArgv);
    setApplicationIdentity();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
