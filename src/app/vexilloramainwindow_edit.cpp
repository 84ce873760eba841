// Edit menu: history, clipboard and selection commands.
#include "app/vexilloramainwindow.h"

void VexilloraMainWindow::undo()
{
    myUndoSystem.undo();
    logMacroAction(QStringLiteral("undo"), QString(), QString());
    updateActions();
}

void VexilloraMainWindow::redo()
{
    myUndoSystem.redo();
    logMacroAction(QStringLiteral("redo"), QString(), QString());
    updateActions();
}

void VexilloraMainWindow::cut() {}
void VexilloraMainWindow::copy() {}
void VexilloraMainWindow::paste() {}
void VexilloraMainWindow::replace() {}
void VexilloraMainWindow::deleteA() {}
void VexilloraMainWindow::edit() {}
void VexilloraMainWindow::selectPattern() {}
