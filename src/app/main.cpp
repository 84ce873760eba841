#include "app/loadpalettedb.h"
#include "app/vexilloraapp.h"
#include "app/vexilloramainwindow.h"
#include "model/palettedb.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    static char fallbackName[] = "vexillora";
    char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
    addPluginLibraryPaths(programName);
    initVexilloraResources();
    auto* collection = new PaletteDB;
    loadPaletteDB(collection);

    // The program reads no arguments: Qt sees only the program name.
    int appArgc = 1;
    char* appArgv[] = { programName, nullptr };
    auto* app = new QApplication(appArgc, appArgv);
    setApplicationIdentity();

    auto* window = new VexilloraMainWindow(collection);
    window->show();
    const int code = QApplication::exec();
    delete window;
    delete collection;
    delete app;
    return code;
}
