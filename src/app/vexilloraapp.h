#pragma once
// Process-wide names and the start-up steps that run before and around the
// application object.

#include <QString>

class QObject;

/// "Vexillora": the application name, the title of message boxes and the end of the window title.
extern const QString VX_APPLICATION_NAME;
/// The organisation name that places the settings store.
extern const QString VX_ORGANIZATION_NAME;
/// The organisation domain that places the settings store on some platforms.
extern const QString VX_ORGANIZATION_DOMAIN;

/// Settings keys of the file dialogs.
extern const QString KEY_DEFAULT_IMAGE_DIR;
extern const QString KEY_DEFAULT_IMAGE_LOAD_TYPE;
extern const QString KEY_DEFAULT_IMAGE_SAVE_TYPE;
extern const QString KEY_DEFAULT_PALETTE_DIR;
extern const QString KEY_DEFAULT_PALETTE_LOAD_TYPE;
extern const QString KEY_DEFAULT_PALETTE_SAVE_TYPE;
extern const QString KEY_DEFAULT_PALETTE_TXTEXPORT_DIR;
extern const QString KEY_DEFAULT_PALETTE_TXTEXPORT_SAVE_TYPE;
extern const QString KEY_DEFAULT_PALETTE_IMGEXPORT_DIR;
extern const QString KEY_DEFAULT_PALETTE_IMGEXPORT_SAVE_TYPE;
extern const QString KEY_DEFAULT_ANIMATION_EXPORT_TYPE;
extern const QString KEY_DEFAULT_PROJECT_DIR;
extern const QString KEY_DEFAULT_SELECTION_DIR;
extern const QString KEY_DEFAULT_SELECTION_SAVE_TYPE;

/// Registers the compiled-in resources (icons, texts) of the GUI library.
void initVexilloraResources();
/// Adds the plug-in folders beside the executable; usable before the application object exists.
void addPluginLibraryPaths(const char* argv0);
/// Sets the organisation name and domain and the application name.
void setApplicationIdentity();
/// The whole program: collection, application object, main window and event loop; answers the
/// exit code. windowEventFilter (lent, may be null) watches the window from before it is shown.
int runVexillora(char* programName, QObject* windowEventFilter = nullptr);
