/*
 * Starts the program: it sets plugin paths and resources, loads the palette collection, creates
 * the application and main window, and runs the event loop. Afterwards it deletes the window, the
 * collection and the application in that order. Also defines the application's identity and the
 * key strings.
 */
#include "app/vexilloraapp.h"

#include "app/loadpalettedb.h"
#include "app/vexilloramainwindow.h"
#include "model/palettedb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString VX_APPLICATION_NAME = QStringLiteral("Vexillora");
const QString VX_ORGANIZATION_NAME = QStringLiteral("Vexillora");
const QString VX_ORGANIZATION_DOMAIN = QStringLiteral("vexillora.org");

const QString KEY_DEFAULT_IMAGE_DIR = QStringLiteral("default_image_dir");
const QString KEY_DEFAULT_IMAGE_LOAD_TYPE = QStringLiteral("default_image_load_type");
const QString KEY_DEFAULT_IMAGE_SAVE_TYPE = QStringLiteral("default_image_save_type");
const QString KEY_DEFAULT_PALETTE_DIR = QStringLiteral("default_palette_dir");
const QString KEY_DEFAULT_PALETTE_LOAD_TYPE = QStringLiteral("default_palette_load_type");
const QString KEY_DEFAULT_PALETTE_SAVE_TYPE = QStringLiteral("default_palette_save_type");
const QString KEY_DEFAULT_PALETTE_TXTEXPORT_DIR = QStringLiteral("default_palette_txtexport_dir");
const QString KEY_DEFAULT_PALETTE_TXTEXPORT_SAVE_TYPE = QStringLiteral("default_palette_txtexport_save_type");
const QString KEY_DEFAULT_PALETTE_IMGEXPORT_DIR = QStringLiteral("default_palette_imgexport_dir");
const QString KEY_DEFAULT_PALETTE_IMGEXPORT_SAVE_TYPE = QStringLiteral("default_palette_imgexport_save_type");
const QString KEY_DEFAULT_ANIMATION_EXPORT_TYPE = QStringLiteral("default_animation_export_type");
const QString KEY_DEFAULT_PROJECT_DIR = QStringLiteral("default_project_dir");
const QString KEY_DEFAULT_SELECTION_DIR = QStringLiteral("default_selection_dir");
const QString KEY_DEFAULT_SELECTION_SAVE_TYPE = QStringLiteral("default_selection_save_type");

void initVexilloraResources()
{
    // Needed in a static library: nothing else pulls the resource object in.
    Q_INIT_RESOURCE(resources);
}

void addPluginLibraryPaths(const char* argv0)
{
    // QCoreApplication::applicationDirPath needs the application object, which
    // does not exist yet; the kernel's link to the running executable does.
    QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // Without the /proc link, the name the program was started by is made absolute against the
    // current folder.
    if (executable.isEmpty() && argv0 != nullptr)
        executable = QFileInfo(QFile::decodeName(argv0)).absoluteFilePath();
    if (executable.isEmpty())
        return;
    const QString dir = QFileInfo(executable).absolutePath();
    // Each plugin folder is looked for next to the executable.
    for (const char* sub :
        { "/plugins/iconengines", "/plugins/imageformats", "/plugins/platform", "/plugins/translations" })
        QCoreApplication::addLibraryPath(dir + QLatin1String(sub));
}

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(VX_ORGANIZATION_NAME);
    QCoreApplication::setOrganizationDomain(VX_ORGANIZATION_DOMAIN);
    QCoreApplication::setApplicationName(VX_APPLICATION_NAME);
}

int runVexillora(char* programName, QObject* windowEventFilter)
{
    // Library paths are added before the QApplication exists, so plugins are found while it is
    // being constructed.
    addPluginLibraryPaths(programName);
    // Resources come first because loadPaletteDB reads its palettes from the resource file system.
    initVexilloraResources();
    auto* collection = new PaletteDB;
    loadPaletteDB(collection);

    // The program reads no arguments: Qt sees only the program name.
    int appArgc = 1;
    // QApplication keeps references to argc and argv, so both must stay alive on this stack frame
    // until it is deleted.
    char* appArgv[] = { programName, nullptr };
    auto* app = new QApplication(appArgc, appArgv);
    setApplicationIdentity();

    auto* window = new VexilloraMainWindow(collection);
    if (windowEventFilter != nullptr)
        window->installEventFilter(windowEventFilter);
    window->show();
    const int code = QApplication::exec();
    // The window is deleted before the collection it was given and before the application.
    delete window;
    delete collection;
    delete app;
    return code;
}
