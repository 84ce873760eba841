#pragma once
// The one main window. Its implementation is split by topic into
// vexilloramainwindow_<topic>.cpp files; this header is the shared list of
// its state, actions and slots.

#include "app/vexilloraprompts.h"
#include "app/vexilloraundosystem.h"
#include "macros/vexilloramacrosystem.h"
#include "model/palette.h"

#include <QMainWindow>
#include <QPrinter>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <set>
#include <vector>

class ImageLabel;
class OptionContainer;
class PaletteDB;
class PaletteDialog;
class PaletteView;
class QAction;
class QKeySequence;
class QMenu;
class QScrollArea;
class QScrollBar;
class QToolBar;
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
    const VXImage* getCurrentImage() const { return myImage; }
    /// The palette view, which owns the current palette and the selection.
    PaletteView* getPaletteView() const { return myPaletteView; }
    /// The current zoom factor (1.0: one screen pixel per image pixel).
    double getZoomFactor() const { return myZoomFactor; }
    /// The largest palette the palette view accepts (entries).
    int getMaximumPaletteSize() const { return myMaxPaletteSize; }
    /// What opening a true-colour image does (0 ask, 1 nothing, 2 to 9 a conversion).
    int getRGBOnLoadAction() const { return myRGBOnLoadAction; }
    /// The undo history.
    const VexilloraUndoSystem& getUndoSystem() const { return myUndoSystem; }
    /// The recorded macro steps.
    const VexilloraMacroSystem& getMacroSystem() const { return myMacroSystem; }
    /// The settings database connection (may be invalid when it could not be opened).
    QSqlDatabase getDatabase() const { return myDatabase; }
    /// Path the palette was read from or saved to; "" for a generated palette.
    const QString& getPaletteFileName() const { return myPaletteFileName; }
    /// PaletteFormat of the palette's file; 0 unknown.
    int getPaletteFormat() const { return myPaletteFormat; }
    /// Whether the palette differs from its file.
    bool isPaletteModified() const { return myPaletteModified; }
    /// Index in the collection of the palette last taken from it; -1 none.
    int getCollectionIndex() const { return myCollectionIndex; }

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
    QAction* createAction(const QString& text, const QString& iconFile, const QKeySequence& shortcut,
        const QString& statusTip, Receiver* receiver, Slot slot);
    void toggleBar(QToolBar* bar, QAction* action);
    // vexilloramainwindow_settings.cpp
    void readSettings();
    void writeSettings();
    static void checkExactly(const std::vector<QAction*>& actions, const QAction* checked);
    // vexilloramainwindow_image.cpp
    void setImagePixmap();
    bool maybeSaveImage();
    std::shared_ptr<const VXImage> currentImageSnapshot() const;
    // vexilloramainwindow_imagecommands.cpp
    void installImageResult(VXImage* result, const QString& macroName);
    // vexilloramainwindow_palettefiles.cpp
    bool maybeSavePalette();
    // vexilloramainwindow_project.cpp
    bool saveProjectFile(const QString& fileName);
    void loadProject(const QString& fileName);
    // vexilloramainwindow_palette.cpp
    /// Runs dialog window-modally with live preview; accepted: one undo step, its last settings
    /// stored and a macro step; cancelled: the old palette back. Answers whether it was accepted.
    bool execPaletteDialog(PaletteDialog* dialog);
    bool loadPalette(const QString& fileName, int format);
    bool savePaletteFile(const QString& fileName, int format, OptionContainer& options);
    // vexilloramainwindow_edit.cpp
    void runPaletteViewCommand(bool (PaletteView::*command)(), const QString& macroStep);
    // vexilloramainwindow_palettecommands.cpp
    void takeCollectionPalette();
    // vexilloramainwindow_zoom.cpp
    void scaleImage(double factor);
    void adjustScrollBar(QScrollBar* bar, double factor);
    // vexilloramainwindow.cpp
    void openDatabase();
    void showPaletteGrid(bool shown);
    void refreshPropertyPanel();
    void clearModifierKeys();

    std::unique_ptr<VexilloraPrompts> myPrompts; ///< owned; every modal question goes through it

    VXImage* myImage = nullptr; ///< the current image, owned; null when none
    /// Immutable copy of the image as the latest undo step recorded it, shared with that step
    /// so that the next step need not copy the image again; null when none.
    std::shared_ptr<const VXImage> myImageSnapshot;
    ImageLabel* myImageLabel = nullptr; ///< shows the image; owned by the scroll area
    QScrollArea* myImageScrollArea = nullptr; ///< owned by the central widget
    double myZoomFactor = 1.0; ///< screen pixels per image pixel
    QScrollArea* myPaletteScrollArea = nullptr; ///< owned by the central widget
    PaletteView* myPaletteView = nullptr; ///< owns the current palette, selection, default colour

    // Actions, all owned by the window. File menu:
    QAction* myNewProjectAct = nullptr;
    QAction* myOpenProjectAct = nullptr;
    QAction* mySaveProjectAct = nullptr;
    QAction* mySaveProjectAsAct = nullptr;
    QAction* myOpenPaletteAct = nullptr;
    QAction* mySavePaletteAct = nullptr;
    QAction* mySavePaletteAsAct = nullptr;
    QAction* myExportPaletteImageAct = nullptr;
    QAction* myExportPaletteTextAct = nullptr;
    QAction* myOpenImageAct = nullptr;
    QAction* mySaveImageAct = nullptr;
    QAction* mySaveImageAsAct = nullptr;
    QAction* myCloseImageAct = nullptr;
    QAction* myPrintImageAct = nullptr;
    QAction* myPrintPaletteAct = nullptr;
    QAction* myExitAct = nullptr;
    // Edit menu:
    QAction* myUndoAct = nullptr;
    QAction* myRedoAct = nullptr;
    QAction* myClearHistoryAct = nullptr;
    QAction* myCutAct = nullptr;
    QAction* myCopyAct = nullptr;
    QAction* myPasteAct = nullptr;
    QAction* myReplaceAct = nullptr;
    QAction* myDeleteAct = nullptr;
    QAction* myEditAct = nullptr;
    QAction* mySelectAllAct = nullptr;
    QAction* mySelectNoneAct = nullptr;
    QAction* myInvertSelectionAct = nullptr;
    QAction* mySelectPatternAct = nullptr;
    QAction* myLoadSelectionAct = nullptr;
    QAction* mySaveSelectionAct = nullptr;
    // Palette menu:
    QAction* myBrowseDBAct = nullptr;
    QAction* myRandomDBAct = nullptr;
    QAction* myPrevDBAct = nullptr;
    QAction* myNextDBAct = nullptr;
    QAction* myInterpolateSelectedAct = nullptr;
    QAction* myGenInterpolationAct = nullptr;
    QAction* myInterpolateSelectedExtAct = nullptr;
    QAction* myGenCosiniAct = nullptr;
    QAction* myGrayscaleAct = nullptr;
    QAction* myExtGrayscaleAct = nullptr;
    QAction* myHueRot256Act = nullptr;
    QAction* myHueRot1024Act = nullptr;
    QAction* myBrightnessContrastAct = nullptr;
    QAction* myHueSaturationValueAct = nullptr;
    QAction* myTintAct = nullptr;
    QAction* myGradientTintAct = nullptr;
    QAction* myComponentsAct = nullptr;
    QAction* myBlurAct = nullptr;
    QAction* mySharpenAct = nullptr;
    QAction* myInvertOrderAct = nullptr;
    QAction* myShiftOrderAct = nullptr;
    QAction* mySortColorsAct = nullptr;
    QAction* myRepetitionPatternAct = nullptr;
    QAction* myAppendMirroredAct = nullptr;
    QAction* myPersianRasterAct = nullptr;
    QAction* myResizePaletteAct = nullptr;
    QAction* mySetDefaultColorAct = nullptr;
    QAction* myFixPaletteSizeAct = nullptr;
    QAction* myBatchConvertAct = nullptr;
    // Image menu:
    QAction* myGenGradientAct = nullptr;
    QAction* myGenMoireeAct = nullptr;
    QAction* myGenMandelbrotAct = nullptr;
    QAction* myGenJuliaAct = nullptr;
    QAction* myGenApollonianAct = nullptr;
    QAction* myGenNoiseAct = nullptr;
    QAction* myGenPlasmaAct = nullptr;
    QAction* myConvertAct = nullptr;
    QAction* myToGrayscaleAct = nullptr;
    QAction* myToExtGrayscaleAct = nullptr;
    QAction* myToContGrayscaleAct = nullptr;
    QAction* myToIndexedLastPaletteAct = nullptr;
    QAction* myToContLastPaletteAct = nullptr;
    QAction* myToIndexed8bitAct = nullptr;
    QAction* myToIndexed32bitIntAct = nullptr;
    QAction* myToContinuousAct = nullptr;
    QAction* myQuantisizeAct = nullptr;
    QAction* myInterpolateColorsAct = nullptr;
    QAction* myMirrorHAct = nullptr;
    QAction* myMirrorVAct = nullptr;
    QAction* myRotateCWAct = nullptr;
    QAction* myRotateCCWAct = nullptr;
    QAction* myExportAnimationAct = nullptr;
    QAction* myBatchApplyAct = nullptr;
    // View menu:
    QAction* myNormalSizeAct = nullptr;
    QAction* myZoomInAct = nullptr;
    QAction* myZoomOutAct = nullptr;
    // Settings menu:
    QAction* myPaletteCopyFormatAct = nullptr;
    QAction* myShowBarProjectAct = nullptr;
    QAction* myShowBarPaletteAct = nullptr;
    QAction* myShowBarImageAct = nullptr;
    QAction* myShowBarUndoAct = nullptr;
    QAction* myShowBarEditAct = nullptr;
    QAction* myShowBarDBAct = nullptr;
    QAction* myShowBarExportAct = nullptr;
    QAction* myShowBarHelpAct = nullptr;
    QAction* myShowStatusBarAct = nullptr;
    // Help menu:
    QAction* myAboutAct = nullptr;
    QAction* myHelpAct = nullptr;
    QAction* myVisitAct = nullptr;
    QAction* myOpenPDFdocsAct = nullptr;
    // Generated actions, each carrying its value in QAction::data:
    std::vector<QAction*> myPaletteSizeActs; ///< 18 palette sizes
    std::vector<QAction*> myCopyFormatActs; ///< 3 colour copy formats
    std::vector<QAction*> myRGBOnLoadActs; ///< 10 RGB-on-load actions
    std::vector<QAction*> myMaxPaletteSizeActs; ///< 9 maximum palette sizes

    // Menus and tool bars, owned by the window.
    QMenu* myFileMenu = nullptr;
    QMenu* myEditMenu = nullptr;
    QMenu* myPaletteMenu = nullptr;
    QMenu* myImageMenu = nullptr;
    QMenu* myViewMenu = nullptr;
    QMenu* mySettingsMenu = nullptr;
    QMenu* myHelpMenu = nullptr;
    QToolBar* myProjectToolBar = nullptr;
    QToolBar* myPaletteToolBar = nullptr;
    QToolBar* myImageToolBar = nullptr;
    QToolBar* myUndoToolBar = nullptr;
    QToolBar* myEditToolBar = nullptr;
    QToolBar* myDBToolBar = nullptr;
    QToolBar* myExportToolBar = nullptr;
    QToolBar* myHelpToolBar = nullptr;

    bool myImageModified = false; ///< the image differs from its file
    bool myPaletteModified = false; ///< the palette differs from its file
    int myPaletteFormat = 0; ///< PaletteFormat of the palette's file; 0 unknown
    QString myImageFileName; ///< path the image was read from or saved to
    QString myPaletteFileName; ///< path the palette was read from or saved to
    VXPropertyWidget* myPropertyWidget = nullptr; ///< owned
    bool myShiftHeld = false; ///< Shift is down
    bool myControlHeld = false; ///< Control is down
    PaletteDB* myPaletteDB; ///< the built-in collection; lent, never deleted here
    QSqlDatabase myDatabase; ///< the settings database (default connection)
    VexilloraUndoSystem myUndoSystem;
    VexilloraMacroSystem myMacroSystem;
    QPrinter myPrinter; ///< screen-resolution mode
    std::set<int> myAppliedSelection; ///< selection as last applied by setSettings
    bool myFixPaletteSize = false; ///< mirrors "Fix palette size"
    int myCollectionIndex = -1; ///< index in the collection of the palette last taken; -1 none
    int myRGBOnLoadAction = 0; ///< 0 ask, 1 nothing, 2..9 a conversion
    bool myMacroRecording = false; ///< logMacroAction records only while set
    Palette<unsigned int> myLastPalette; ///< palette shown when the latest image was opened
    int myMaxPaletteSize = 1024; ///< entries

    // What updateActions last told the palette view, so that an unchanged state is not redrawn.
    int myPaletteGridShown = -1; ///< 1 palette drawn, 0 empty cells, -1 not told yet
    qint64 myBlankGridKey = 0; ///< cache key of the view's picture after drawing empty cells
};
