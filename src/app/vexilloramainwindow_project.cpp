// Project files.
#include "app/vexilloramainwindow.h"

bool VexilloraMainWindow::newProject()
{
    return false;
}

void VexilloraMainWindow::openProject() {}
bool VexilloraMainWindow::saveProject()
{
    return false;
}

bool VexilloraMainWindow::saveProjectAs()
{
    return false;
}

