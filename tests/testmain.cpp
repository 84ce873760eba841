// Shared main of every test program. Each process gets its own HOME and XDG
// folders so that no test reads or writes the real user's settings or
// Documents folder, and Qt renders offscreen with its default look.
#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vexillora-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QByteArray root = QFile::encodeName(home.path());
    const char* subfolders[][2] = { { "XDG_CONFIG_HOME", "/.config" }, { "XDG_DATA_HOME", "/.local/share" },
        { "XDG_CACHE_HOME", "/.cache" }, { "XDG_STATE_HOME", "/.local/state" } };
    setenv("HOME", root.constData(), 1);
    for (const auto& entry : subfolders) {
        const QByteArray path = root + entry[1];
        QDir().mkpath(QFile::decodeName(path));
        setenv(entry[0], path.constData(), 1);
    }
    const QByteArray runtime = root + "/.runtime";
    QDir().mkpath(QFile::decodeName(runtime));
    QFile::setPermissions(QFile::decodeName(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    // A desktop session's QT_* variables (scaling, font DPI, style, theme, plugins, fatal
    // warnings) would change what the tests measure: they expect Qt's defaults.
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys())
        if (name.startsWith(QLatin1String("QT_")))
            unsetenv(name.toLatin1().constData());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The program's development traces would drown the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VexilloraTests"));
    QApplication::setApplicationName(QStringLiteral("VexilloraTests"));
    return RUN_ALL_TESTS();
}
