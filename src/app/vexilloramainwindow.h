#pragma once
// The one main window. Its implementation is split by topic into
// vexilloramainwindow_<topic>.cpp files; this header is the shared list of
// its state, actions and slots.

#include "app/vexilloraundosystem.h"
#include "macros/vexilloramacrosystem.h"
#include "model/palette.h"
#include "utils/qt/widgets/vexilloraprompts.h"

#include <QMainWindow>
#include <QPrinter>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class GenImageDialog;
class ImageDialog;
struct ImageBatchProblem;
class ImageLabel;
class ImageTooLargeException;
class OptionContainer;
class PaletteDB;
class PaletteDialog;
class PaletteView;
class QAction;
class QImage;
class QKeySequence;
class QMenu;
class QPixmap;
class QScrollArea;
class QScrollBar;
class QToolBar;
class QUrl;
class VXImage;
class VXPropertyWidget;

/// The main window: the current image and palette, the commands that change them, the undo
/// history and the settings.
class VexilloraMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window around the lent collection; prompts answers every modal question
    /// (null: Qt's own boxes and dialogs).
    explicit VexilloraMainWindow(PaletteDB* collection, std::unique_ptr<VexilloraPrompts> prompts = nullptr);
    /// Deletes the current image and the property panel; the collection is not deleted.
    ~VexilloraMainWindow() override;

    /// Replaces the current image (null: none). With noUndo a copy is installed and no step is
    /// recorded; otherwise the window takes image over and records one undo step.
    void setCurrentImage(VXImage* image, const QString& fileName, bool modified, bool noUndo);
    /// Installs newPalette; oldPalette is the before half of the undo step recorded unless noUndo.
    void setCurrentPalette(const Palette<unsigned int>& oldPalette, const Palette<unsigned int>& newPalette,
        int format, const QString& fileName, bool paletteModified, bool imageModified, bool noUndo);
    /// As above with the palette view's palette as the old palette.
    void setCurrentPalette(const Palette<unsigned int>& newPalette, int format, const QString& fileName,
        bool paletteModified, bool imageModified, bool noUndo);
    /// Applies selection, fix-palette-size flag and maximum palette size; one undo step unless noUndo.
    void setSettings(
        const std::set<int>& selection, bool fixPaletteSize, int maximumPaletteSize, bool noUndo);
    /// Reads an image file, installs it with an undo step and applies the RGB-on-load action;
    /// answers the image then shown (owned by the window), or null when nothing was read.
    VXImage* loadImage(const QString& fileName);
    /// Writes the current image to fileName (format by suffix) without ever destroying an
    /// existing file on failure; false after telling the user.
    bool saveFile(const QString& fileName);
    /// Records a macro step while recording is on; otherwise does nothing.
    void logMacroAction(const QString& name, const QString& parameter, QString question);

    /// The current image, or null; owned by the window.
    const VXImage* getCurrentImage() const { return m_image; }
    /// The palette view, which owns the current palette and the selection.
    PaletteView* getPaletteView() const { return m_paletteView; }
    /// The current zoom factor (1.0: one screen pixel per image pixel).
    double getZoomFactor() const { return m_zoomFactor; }
    /// The largest palette the palette view accepts (entries).
    int getMaximumPaletteSize() const { return m_maxPaletteSize; }
    /// What opening a true-colour image does (0 ask, 1 nothing, 2 to 9 a conversion).
    int getRGBOnLoadAction() const { return m_rgbOnLoadAction; }
    /// The undo history.
    const VexilloraUndoSystem& getUndoSystem() const { return m_undoSystem; }
    /// The recorded macro steps.
    const VexilloraMacroSystem& getMacroSystem() const { return m_macroSystem; }
    /// The settings database connection (may be invalid when it could not be opened).
    QSqlDatabase getDatabase() const { return m_database; }
    /// Path the palette was read from or saved to; "" for a generated palette.
    const QString& getPaletteFileName() const { return m_paletteFileName; }
    /// PaletteFormat of the palette's file; 0 unknown.
    int getPaletteFormat() const { return m_paletteFormat; }
    /// Whether the palette differs from its file.
    bool isPaletteModified() const { return m_paletteModified; }
    /// Index in the collection of the palette last taken from it; -1 none.
    int getCollectionIndex() const { return m_collectionIndex; }

public slots:
    /// Recomputes which actions are enabled and whether the palette view draws the palette.
    void updateActions();
    /// Sets the title from the palette and image file names and modified flags.
    void updateWindowTitle();
    /// Repaints the icon of "Set default color..." in the palette view's default colour.
    void updateDefaultColorIcon();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    // Project (vexilloramainwindow_project.cpp)
    bool newProject();
    void openProject();
    bool saveProject();
    bool saveProjectAs();
    // Image files (vexilloramainwindow_image.cpp)
    void openImage();
    bool saveImage();
    bool saveImageAs();
    void closeImage();
    // Palette and selection files (vexilloramainwindow_palettefiles.cpp)
    void openPalette();
    bool savePalette();
    bool savePaletteAs();
    void loadSelection();
    void saveSelection();
    // Export and printing (vexilloramainwindow_export.cpp)
    void exportPaletteToImage();
    void exportPaletteToText();
    void printPalette();
    void imageExportAnimation();
    void settingsPaletteCopyFormat();
    // Edit (vexilloramainwindow_edit.cpp)
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void replace();
    void deleteA();
    void edit();
    /// A double-clicked entry of the palette view: edited alone, as one undo step like edit.
    void editEntry(int index);
    void selectPattern();
    // Palette state (vexilloramainwindow_palette.cpp)
    void clearHistory();
    void paletteViewPaletteChange();
    void paletteViewSelectionChange();
    /// Preview of a palette dialog: shows a copy of palette and re-colours the image.
    void adaptPalette(const Palette<unsigned int>& palette);
    /// Preview of a palette dialog that leaves the image alone.
    void adaptPaletteOnly(const Palette<unsigned int>& palette);
    // Palette menu (vexilloramainwindow_palettecommands.cpp)
    void paletteBrowseDB();
    void paletteRandomDB();
    void palettePrevDB();
    void paletteNextDB();
    void paletteInterpolateSelected();
    void paletteSetSize();
    void paletteSetDefaultColor();
    void paletteFixSize();
    void paletteGenerateGrayScale();
    void paletteGenerateExtendedGrayScale();
    void paletteGenerateHueRot256();
    void paletteGenerateHueRot1024();
    void paletteGenerateInterpolation();
    void paletteInterpolateSelectedExt();
    void paletteGenerateUsingCosini();
    void paletteGeneratePersianRaster();
    void paletteGenerateUsingPattern();
    void paletteAppendMirrored();
    void paletteManipulateBrightnessContrast();
    void paletteManipulateHueSaturationValue();
    void paletteManipulateTint();
    void paletteManipulateGradientTint();
    void paletteManipulateComponents();
    void paletteManipulateBlur();
    void paletteManipulateSharpen();
    void paletteOrderInvert();
    void paletteOrderShift();
    void paletteSortColors();
    void paletteBatchConvert();
    void paletteSetDefaultSize();
    // Image menu and help (vexilloramainwindow_imagecommands.cpp)
    void imageGenerateGradient();
    void imageGenerateMoiree();
    void imageGenerateMandelbrot();
    void imageGenerateJulia();
    void imageGenerateApollonian();
    void imageGenerateNoise();
    void imageGeneratePlasma();
    void imageGenerateIFS();
    void imageModeConvert();
    void imageModeGrayscale();
    void imageModeExtendedGrayscale();
    void imageModeContinuousGrayscale();
    void imageModeIndexedLastPalette();
    void imageModeContinuousLastPalette();
    void imageModeIndexed8bit();
    void imageModeIndexed32bitInt();
    void imageModeContinuous();
    void imageQuantisize();
    void imageInterpolateEntries();
    void imageMirrorHorizontally();
    void imageMirrorVertically();
    void imageRotateCW();
    void imageRotateCCW();
    void imageBatchApply();
    void printImage();
    void about();
    void help();
    void visit();
    void openPDFdocs();
    // Zoom (vexilloramainwindow_zoom.cpp)
    void zoomIn();
    void zoomOut();
    void normalSize();
    void zoomChanged(double val);
    // Settings menu (vexilloramainwindow_settings.cpp)
    void settingsSetCopyFormat();
    void settingsOpenRGBImage();
    void settingsMaxPaletteSize();
    // Tool bar and status bar visibility (vexilloramainwindow_actions.cpp)
    void showBarProject();
    void showBarPalette();
    void showBarImage();
    void showBarUndo();
    void showBarEdit();
    void showBarDB();
    void showBarExport();
    void showBarHelp();
    void showStatusBar();
    // Macros (vexilloramainwindow_macros.cpp)
    void macroRecord();
    void macroRun();
    void macroStop();
    void macroEdit();

private:
    // vexilloramainwindow_actions.cpp
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    template <typename Receiver, typename Slot>
    QAction* createAction(const QString& name, const QString& text, const QString& iconFile,
        const QKeySequence& shortcut, const QString& statusTip, Receiver* receiver, Slot slot);
    void toggleBar(QToolBar* bar, QAction* action);
    // vexilloramainwindow_settings.cpp
    void readSettings();
    void writeSettings();
    static void checkExactly(const std::vector<QAction*>& actions, const QAction* checked);
    // vexilloramainwindow_image.cpp
    /// ";;NAME files (*.name)" for every format Qt writes; appends " *.name" for each to patterns.
    static QString imageWriterFilters(QString* patterns);
    /// Why picture cannot be written to fileName in the format named by suffix before trying: a
    /// missing folder, or a side longer than the format holds; "" when nothing stands in the way.
    static QString imageWriteObstacle(const QString& fileName, const QImage& picture, const QString& suffix);
    void setImagePixmap();
    /// The palette the palette view shows with image: its own, or none for a true-colour image.
    static Palette<unsigned int> shownPalette(const VXImage& image);
    bool maybeSaveImage();
    /// Asks about a modified palette that installing image would replace with its own colours;
    /// false when the user cancels.
    bool maybeSavePaletteReplacedBy(const VXImage& image);
    std::shared_ptr<const VXImage> currentImageSnapshot() const;
    /// The line naming an image beyond the size limit, for the "Cannot load" boxes.
    static QString imageTooLargeText(const ImageTooLargeException& error);
    // vexilloramainwindow_imagecommands.cpp
    /// Computes a new image from the current one under the busy cursor and installs it with
    /// the image's file name and one undo step; nothing without an image.
    void applyImageOperation(
        const std::function<VXImage*(const VXImage*)>& operation, const QString& macroName);
    /// The summary line of a picture a batch did not convert, with the reason.
    static QString imageBatchProblemText(const ImageBatchProblem& problem);
    /// Runs a generator dialog window-modally; accepted: installs its image with an undo step,
    /// records a macro step and stores its last settings.
    void runGenImageDialog(GenImageDialog* dialog);
    /// The palette a generator starts with: the palette view's, or the 256 grays when it is empty.
    Palette<unsigned int> generatorPalette() const;
    /// Runs an image dialog window-modally; accepted: its last settings stored and, when it holds
    /// a result, a copy installed with one undo step and the macro step macroName recorded.
    void execImageDialog(ImageDialog* dialog, const QString& macroName);
    /// Asks for a printer and prints pixmap scaled to the page, keeping its aspect ratio; false
    /// when nothing was printed (failureText is shown when the printer fails).
    bool printPixmap(const QPixmap& pixmap, const QString& failureText);
    /// Hands url to the desktop's web browser; says so in a box when none can be started.
    void openWebAddress(const QUrl& url);
    // vexilloramainwindow_export.cpp
    /// "Could not save" for a palette file that could not be opened, or not be written when opened;
    /// obstacle, or a missing folder, replaces the generic last line; the system's reason follows.
    void reportPaletteSaveError(const QString& fileName, bool opened, const QString& obstacle = QString(),
        const QString& reason = QString());
    // vexilloramainwindow_palettefiles.cpp
    bool maybeSavePalette();
    // vexilloramainwindow_project.cpp
    bool saveProjectFile(const QString& fileName);
    void loadProject(const QString& fileName);
    // vexilloramainwindow_palette.cpp
    /// Where a palette that a command installs comes from; decides its file name and modified mark.
    enum class PaletteSource {
        Edit, ///< a change of the current palette: keeps its file and format, marked modified
        Generated, ///< made by a generator: no file, marked modified, since it is saved nowhere
        Taken, ///< taken whole from elsewhere (the collection, a fixed palette): no file, not modified
    };
    /// Installs newPalette in place of oldPalette with one undo step, its file name, format and
    /// modified mark following source.
    void installPalette(const Palette<unsigned int>& oldPalette, const Palette<unsigned int>& newPalette,
        PaletteSource source);
    /// The one runner of palette dialogs: a launch slot builds its dialog and calls it. Runs dialog
    /// window-modally with live preview; accepted: one undo step (for a reordering dialog, of the
    /// palette and the remapped image) installing the result as from source, its last settings
    /// stored and a macro step; cancelled: the old palette and modified mark back. A dialog whose
    /// result is generated or taken asks about a modified palette first; Cancel there runs no
    /// dialog. Answers whether it was accepted.
    bool execPaletteDialog(PaletteDialog* dialog, PaletteSource source);
    /// Installs newPalette, a reordering of oldPalette, with undo; an indexed or continuous image
    /// gets its indices remapped through newIndexOfOld in the same undo step.
    void installReorderedPalette(const Palette<unsigned int>& oldPalette,
        const Palette<unsigned int>& newPalette, const std::vector<int>& newIndexOfOld);
    /// Reads the palette file into *palette; false (nothing changed) after telling the user.
    bool readPaletteFile(const QString& fileName, int format, Palette<unsigned int>* palette);
    bool savePaletteFile(const QString& fileName, int format, OptionContainer& options);
    // vexilloramainwindow_edit.cpp
    /// Runs command, a palette view edit that answers whether it changed the palette, as one
    /// undoable edit with the macro step macroStep; with unchangedIsNoEdit, a palette left as it
    /// was is no edit either.
    void runPaletteViewCommand(
        const std::function<bool()>& command, const QString& macroStep, bool unchangedIsNoEdit = false);
    // vexilloramainwindow_palettecommands.cpp
    void takeCollectionPalette();
    /// head, then the first problems one a line and how many more there are: the summary of
    /// either batch.
    static QString batchSummary(const QString& head, const QStringList& problems);
    /// Says under title, once for the whole batch, that the folder it writes to does not exist;
    /// whether it said so.
    bool reportMissingBatchFolder(const QString& title, const QString& folder);
    /// Installs a palette the program generates without input, with an undo and a macro step.
    void installFixedPalette(const Palette<unsigned int>& palette, const QString& macroStep);
    // vexilloramainwindow_zoom.cpp
    void scaleImage(double factor);
    void adjustScrollBar(QScrollBar* bar, double factor);
    // vexilloramainwindow.cpp
    void openDatabase();
    void showPaletteGrid(bool shown);
    void refreshPropertyPanel();
    void clearModifierKeys();

    std::unique_ptr<VexilloraPrompts> m_prompts; ///< owned; every modal question goes through it

    VXImage* m_image = nullptr; ///< the current image, owned; null when none
    /// Immutable copy of the image as the latest undo step recorded it, shared with that step
    /// so that the next step need not copy the image again; null when none.
    std::shared_ptr<const VXImage> m_imageSnapshot;
    ImageLabel* m_imageLabel = nullptr; ///< shows the image; owned by the scroll area
    QScrollArea* m_imageScrollArea = nullptr; ///< owned by the central widget
    double m_zoomFactor = 1.0; ///< screen pixels per image pixel
    QScrollArea* m_paletteScrollArea = nullptr; ///< owned by the central widget
    PaletteView* m_paletteView = nullptr; ///< owns the current palette, selection, default colour

    // Actions, all owned by the window. File menu:
    QAction* m_newProjectAct = nullptr;
    QAction* m_openProjectAct = nullptr;
    QAction* m_saveProjectAct = nullptr;
    QAction* m_saveProjectAsAct = nullptr;
    QAction* m_openPaletteAct = nullptr;
    QAction* m_savePaletteAct = nullptr;
    QAction* m_savePaletteAsAct = nullptr;
    QAction* m_exportPaletteImageAct = nullptr;
    QAction* m_exportPaletteTextAct = nullptr;
    QAction* m_openImageAct = nullptr;
    QAction* m_saveImageAct = nullptr;
    QAction* m_saveImageAsAct = nullptr;
    QAction* m_closeImageAct = nullptr;
    QAction* m_printImageAct = nullptr;
    QAction* m_printPaletteAct = nullptr;
    QAction* m_exitAct = nullptr;
    // Edit menu:
    QAction* m_undoAct = nullptr;
    QAction* m_redoAct = nullptr;
    QAction* m_clearHistoryAct = nullptr;
    QAction* m_cutAct = nullptr;
    QAction* m_copyAct = nullptr;
    QAction* m_pasteAct = nullptr;
    QAction* m_replaceAct = nullptr;
    QAction* m_deleteAct = nullptr;
    QAction* m_editAct = nullptr;
    QAction* m_selectAllAct = nullptr;
    QAction* m_selectNoneAct = nullptr;
    QAction* m_invertSelectionAct = nullptr;
    QAction* m_selectPatternAct = nullptr;
    QAction* m_loadSelectionAct = nullptr;
    QAction* m_saveSelectionAct = nullptr;
    // Palette menu:
    QAction* m_browseDBAct = nullptr;
    QAction* m_randomDBAct = nullptr;
    QAction* m_prevDBAct = nullptr;
    QAction* m_nextDBAct = nullptr;
    QAction* m_interpolateSelectedAct = nullptr;
    QAction* m_genInterpolationAct = nullptr;
    QAction* m_interpolateSelectedExtAct = nullptr;
    QAction* m_genCosiniAct = nullptr;
    QAction* m_grayscaleAct = nullptr;
    QAction* m_extGrayscaleAct = nullptr;
    QAction* m_hueRot256Act = nullptr;
    QAction* m_hueRot1024Act = nullptr;
    QAction* m_brightnessContrastAct = nullptr;
    QAction* m_hueSaturationValueAct = nullptr;
    QAction* m_tintAct = nullptr;
    QAction* m_gradientTintAct = nullptr;
    QAction* m_componentsAct = nullptr;
    QAction* m_blurAct = nullptr;
    QAction* m_sharpenAct = nullptr;
    QAction* m_invertOrderAct = nullptr;
    QAction* m_shiftOrderAct = nullptr;
    QAction* m_sortColorsAct = nullptr;
    QAction* m_repetitionPatternAct = nullptr;
    QAction* m_appendMirroredAct = nullptr;
    QAction* m_persianRasterAct = nullptr;
    QAction* m_resizePaletteAct = nullptr;
    QAction* m_setDefaultColorAct = nullptr;
    QAction* m_fixPaletteSizeAct = nullptr;
    QAction* m_batchConvertAct = nullptr;
    // Image menu:
    QAction* m_genGradientAct = nullptr;
    QAction* m_genMoireeAct = nullptr;
    QAction* m_genMandelbrotAct = nullptr;
    QAction* m_genJuliaAct = nullptr;
    QAction* m_genApollonianAct = nullptr;
    QAction* m_genNoiseAct = nullptr;
    QAction* m_genPlasmaAct = nullptr;
    QAction* m_genIFSAct = nullptr;
    QAction* m_convertAct = nullptr;
    QAction* m_toGrayscaleAct = nullptr;
    QAction* m_toExtGrayscaleAct = nullptr;
    QAction* m_toContGrayscaleAct = nullptr;
    QAction* m_toIndexedLastPaletteAct = nullptr;
    QAction* m_toContLastPaletteAct = nullptr;
    QAction* m_toIndexed8bitAct = nullptr;
    QAction* m_toIndexed32bitIntAct = nullptr;
    QAction* m_toContinuousAct = nullptr;
    QAction* m_quantisizeAct = nullptr;
    QAction* m_interpolateColorsAct = nullptr;
    QAction* m_mirrorHAct = nullptr;
    QAction* m_mirrorVAct = nullptr;
    QAction* m_rotateCWAct = nullptr;
    QAction* m_rotateCCWAct = nullptr;
    QAction* m_exportAnimationAct = nullptr;
    QAction* m_batchApplyAct = nullptr;
    // View menu:
    QAction* m_normalSizeAct = nullptr;
    QAction* m_zoomInAct = nullptr;
    QAction* m_zoomOutAct = nullptr;
    // Settings menu:
    QAction* m_paletteCopyFormatAct = nullptr;
    QAction* m_showBarProjectAct = nullptr;
    QAction* m_showBarPaletteAct = nullptr;
    QAction* m_showBarImageAct = nullptr;
    QAction* m_showBarUndoAct = nullptr;
    QAction* m_showBarEditAct = nullptr;
    QAction* m_showBarDBAct = nullptr;
    QAction* m_showBarExportAct = nullptr;
    QAction* m_showBarHelpAct = nullptr;
    QAction* m_showStatusBarAct = nullptr;
    // Help menu:
    QAction* m_aboutAct = nullptr;
    QAction* m_helpAct = nullptr;
    QAction* m_visitAct = nullptr;
    QAction* m_openPDFdocsAct = nullptr;
    // Generated actions, each carrying its value in QAction::data:
    std::vector<QAction*> m_paletteSizeActs; ///< 18 palette sizes
    std::vector<QAction*> m_copyFormatActs; ///< 3 colour copy formats
    std::vector<QAction*> m_rgbOnLoadActs; ///< 10 RGB-on-load actions
    std::vector<QAction*> m_maxPaletteSizeActs; ///< 9 maximum palette sizes

    // Menus and tool bars, owned by the window.
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_paletteMenu = nullptr;
    QMenu* m_imageMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QToolBar* m_projectToolBar = nullptr;
    QToolBar* m_paletteToolBar = nullptr;
    QToolBar* m_imageToolBar = nullptr;
    QToolBar* m_undoToolBar = nullptr;
    QToolBar* m_editToolBar = nullptr;
    QToolBar* m_dbToolBar = nullptr;
    QToolBar* m_exportToolBar = nullptr;
    QToolBar* m_helpToolBar = nullptr;

    bool m_imageModified = false; ///< the image differs from its file
    bool m_paletteModified = false; ///< the palette differs from its file
    int m_paletteFormat = 0; ///< PaletteFormat of the palette's file; 0 unknown
    QString m_imageFileName; ///< path the image was read from or saved to
    QString m_paletteFileName; ///< path the palette was read from or saved to
    VXPropertyWidget* m_propertyWidget = nullptr; ///< owned
    bool m_shiftHeld = false; ///< Shift is down
    bool m_controlHeld = false; ///< Control is down
    PaletteDB* m_paletteDB; ///< the built-in collection; lent, never deleted here
    QSqlDatabase m_database; ///< the settings database (default connection)
    VexilloraUndoSystem m_undoSystem;
    VexilloraMacroSystem m_macroSystem;
    QPrinter m_printer; ///< screen-resolution mode
    std::set<int> m_appliedSelection; ///< selection as last applied by setSettings
    bool m_fixPaletteSize = false; ///< mirrors "Fix palette size"
    int m_collectionIndex = -1; ///< index in the collection of the palette last taken; -1 none
    int m_rgbOnLoadAction = 0; ///< 0 ask, 1 nothing, 2..9 a conversion
    bool m_macroRecording = false; ///< logMacroAction records only while set
    Palette<unsigned int> m_lastPalette; ///< palette shown when the latest image was opened
    int m_maxPaletteSize = 1024; ///< entries

    // What updateActions last told the palette view, so that an unchanged state is not redrawn.
    int m_paletteGridShown = -1; ///< 1 palette drawn, 0 empty cells, -1 not told yet
    qint64 m_blankGridKey = 0; ///< cache key of the view's picture after drawing empty cells
};
