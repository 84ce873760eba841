#include "guibenchmain.h"

#include "app/vexilloraapp.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

namespace
{

// Built on first use: the child modes register from static initialisers of other files.
std::map<std::string, int (*)(int, char**)>& childModes()
{
    static std::map<std::string, int (*)(int, char**)> modes;
    return modes;
}

} // namespace

vxbench::ChildMode::ChildMode(const char* argument, int (*body)(int argc, char** argv))
{
    childModes()[argument] = body;
}

int main(int argc, char** argv)
{
    if (argc > 1) {
        const auto mode = childModes().find(argv[1]);
        if (mode != childModes().end())
            return mode->second(argc, argv);
    }

    // Neither the settings store nor the Documents database of the user is touched.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vexillora-bench-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = QFile::encodeName(home.path());
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
    // Qt wants a private runtime folder; without one it warns in every (child) process.
    const QByteArray runtime = root + "/.runtime";
    QDir().mkpath(QFile::decodeName(runtime));
    QFile::setPermissions(QFile::decodeName(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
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
