// Actions, menus, tool bars and the status bar of the main window.
#include "app/vexilloramainwindow.h"

#include "dialogs/rgbimageonloadactiondialog.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

template <typename Receiver, typename Slot>
QAction* VexilloraMainWindow::createAction(const QString& text, const QString& iconFile,
    const QKeySequence& shortcut, const QString& statusTip, Receiver* receiver, Slot slot)
{
    auto* action = new QAction(text, this);
    if (!iconFile.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":res/images/") + iconFile));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setStatusTip(statusTip);
    connect(action, &QAction::triggered, receiver, slot);
    return action;
}

void VexilloraMainWindow::createActions()
{
    using W = VexilloraMainWindow;
    const QKeySequence none;
    const auto keys = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };
    const QString degree = QStringLiteral("90") + QChar(0x00B0);

    myNewProjectAct
        = createAction(tr("New project"), "new16x16.png", none, tr("New project"), this, &W::newProject);
    myOpenProjectAct = createAction(tr("Open project..."), "open16x16.png", QKeySequence::Open,
        tr("Open project..."), this, &W::openProject);
    mySaveProjectAct = createAction(
        tr("Save project"), "save16x16.png", QKeySequence::Save, tr("Save project"), this, &W::saveProject);
    mySaveProjectAsAct = createAction(tr("Save project as..."), "saveas16x16.png", QKeySequence::SaveAs,
        tr("Save project under a new name..."), this, &W::saveProjectAs);
    myOpenImageAct = createAction(
        tr("&Open image..."), "open_image16x16.png", none, tr("Open image..."), this, &W::openImage);
    mySaveImageAct
        = createAction(tr("&Save image"), "save_image16x16.png", none, tr("Save image"), this, &W::saveImage);
    mySaveImageAsAct = createAction(tr("Save image &as..."), "saveas_image16x16.png", none,
        tr("Save image under a new name..."), this, &W::saveImageAs);
    myCloseImageAct = createAction(
        tr("Close image"), "close_image16x16.png", none, tr("Close the current image"), this, &W::closeImage);
    myOpenPaletteAct = createAction(
        tr("Open palette..."), "open_palette16x16.png", none, tr("Open palette..."), this, &W::openPalette);
    mySavePaletteAct = createAction(
        tr("Save palette"), "save_palette16x16.png", none, tr("Save palette"), this, &W::savePalette);
    mySavePaletteAsAct = createAction(tr("Save palette as..."), "saveas_palette16x16.png", none,
        tr("Save palette under a new name..."), this, &W::savePaletteAs);
    myExportPaletteImageAct = createAction(tr("Export palette as image..."), "", none,
        tr("Export palette to an image file..."), this, &W::exportPaletteToImage);
    myExportPaletteTextAct = createAction(tr("Export palette as text..."), "", none,
        tr("Export palette to a text file..."), this, &W::exportPaletteToText);
    myPrintImageAct = createAction(
        tr("&Print image..."), "", QKeySequence::Print, tr("Print the image..."), this, &W::printImage);
    myPrintPaletteAct
        = createAction(tr("&Print palette..."), "", none, tr("Print the palette..."), this, &W::printPalette);
    myExitAct = createAction(
        tr("E&xit"), "exit16x16.png", QKeySequence::Quit, tr("Exit the application"), this, &QWidget::close);

    myUndoAct = createAction(
        tr("Undo"), "undo16x16.png", QKeySequence::Undo, tr("Undo the last action"), this, &W::undo);
    myRedoAct = createAction(
        tr("Redo"), "redo16x16.png", QKeySequence::Redo, tr("Redo the last action"), this, &W::redo);
    myClearHistoryAct
        = createAction(tr("Clear history"), "", none, tr("Clear undo/redo history"), this, &W::clearHistory);
    myCutAct = createAction(tr("Cu&t"), "cut16x16.png", QKeySequence::Cut,
        tr("Cut the current selection's contents to the clipboard"), this, &W::cut);
    myCopyAct = createAction(tr("&Copy"), "copy16x16.png", QKeySequence::Copy,
        tr("Copy the current selection's contents to the clipboard"), this, &W::copy);
    myPasteAct = createAction(tr("&Paste"), "paste16x16.png", keys("Ctrl+V"),
        tr("Paste the clipboard's contents into the current selection"), this, &W::paste);
    myReplaceAct = createAction(tr("&Replace"), "", QKeySequence::Replace,
        tr("Replace the current selection by clipboard contents"), this, &W::replace);
    myDeleteAct = createAction(tr("&Delete"), "delete16x16.png", QKeySequence::Delete,
        tr("Delete the selected entries"), this, &W::deleteA);
    myEditAct = createAction(
        tr("&Edit..."), "edit16x16.png", keys("Ctrl+E"), tr("Edit the selected entries..."), this, &W::edit);
    myLoadSelectionAct
        = createAction(tr("Load selection..."), "", none, tr("Load a selection..."), this, &W::loadSelection);
    mySaveSelectionAct = createAction(
        tr("Save selection..."), "", none, tr("Save the current selection..."), this, &W::saveSelection);
    mySelectAllAct = createAction(tr("Select &all"), "", QKeySequence::SelectAll, tr("Select all entries"),
        myPaletteView, &PaletteView::selectAll);
    mySelectNoneAct = createAction(
        tr("Select none"), "", none, tr("Deselect all entries"), myPaletteView, &PaletteView::selectNone);
    myInvertSelectionAct = createAction(tr("Invert selection"), "", keys("Ctrl+I"), tr("Invert selection"),
        myPaletteView, &PaletteView::selectInvert);
    mySelectPatternAct = createAction(
        tr("Selection pattern..."), "", none, tr("Set selection by a pattern..."), this, &W::selectPattern);

    myBrowseDBAct = createAction(tr("Browse DB..."), "db16x16.png", keys("Ctrl+D"),
        tr("Browse the palette database..."), this, &W::paletteBrowseDB);
    myRandomDBAct = createAction(tr("Random from DB"), "db_random16x16.png", keys("Ctrl+W"),
        tr("Choose a random palette from the DB"), this, &W::paletteRandomDB);
    myPrevDBAct = createAction(tr("Prior from DB"), "db_prev16x16.png", QKeySequence::Back,
        tr("Get the prior palette from the DB"), this, &W::palettePrevDB);
    myNextDBAct = createAction(tr("Next from DB"), "db_next16x16.png", QKeySequence::Forward,
        tr("Get the next palette from the DB"), this, &W::paletteNextDB);
    myInterpolateSelectedAct = createAction(tr("Interpolate selected"), "", none,
        tr("Interpolates between selected colors"), this, &W::paletteInterpolateSelected);
    myResizePaletteAct = createAction(
        tr("Resize the palette..."), "", none, tr("Resize the palette..."), this, &W::paletteSetSize);
    mySetDefaultColorAct = createAction(tr("Set default color..."), "empty16x16.png", none,
        tr("Set the default color..."), this, &W::paletteSetDefaultColor);
    myFixPaletteSizeAct = createAction(tr("Fix palette size"), "", none,
        tr("When checked, the palette remains its size"), this, &W::paletteFixSize);
    myFixPaletteSizeAct->setCheckable(true);
    myFixPaletteSizeAct->setChecked(false);
    myGrayscaleAct = createAction(
        tr("Grayscale"), "", none, tr("Generate a grayscale palette"), this, &W::paletteGenerateGrayScale);
    myExtGrayscaleAct = createAction(tr("Extended grayscale"), "", none,
        tr("Generate an extended grayscale palette"), this, &W::paletteGenerateExtendedGrayScale);
    myHueRot256Act = createAction(tr("Rainbow (256 entries)"), "", none,
        tr("Generate a rainbow palette with 256 entries"), this, &W::paletteGenerateHueRot256);
    myHueRot1024Act = createAction(tr("Rainbow (1024 entries)"), "", none,
        tr("Generate a rainbow palette with 1024 entries"), this, &W::paletteGenerateHueRot1024);
    myGenInterpolationAct = createAction(tr("By interpolation..."), "", none,
        tr("Generate palette by interpolation..."), this, &W::paletteGenerateInterpolation);
    myInterpolateSelectedExtAct = createAction(tr("By interpolating selected..."), "", none,
        tr("Opens interpolation dialog with selected entries"), this, &W::paletteInterpolateSelectedExt);
    myGenCosiniAct = createAction(tr("Using cosini..."), "", none, tr("Generate a palette using cosini..."),
        this, &W::paletteGenerateUsingCosini);
    myPersianRasterAct = createAction(tr("Persian raster..."), "", none,
        tr("Generate a palette using the 'persian raster' effect..."), this,
        &W::paletteGeneratePersianRaster);
    myRepetitionPatternAct = createAction(tr("Repetition pattern..."), "", none,
        tr("Generate a palette using a pattern..."), this, &W::paletteGenerateUsingPattern);
    myAppendMirroredAct = createAction(tr("Append mirrored"), "", none,
        tr("Appends a mirrored version of the palette to the palette"), this, &W::paletteAppendMirrored);
    myBrightnessContrastAct = createAction(tr("Brighness / contrast..."), "", none,
        tr("Adapt brighness / contrast..."), this, &W::paletteManipulateBrightnessContrast);
    myHueSaturationValueAct = createAction(tr("Hue / saturation / value..."), "", none,
        tr("Adapt hue / saturation / value..."), this, &W::paletteManipulateHueSaturationValue);
    myTintAct = createAction(tr("Tint..."), "", none, tr("Tint..."), this, &W::paletteManipulateTint);
    myGradientTintAct = createAction(
        tr("Gradient tint..."), "", none, tr("Gradient tint..."), this, &W::paletteManipulateGradientTint);
    myComponentsAct = createAction(tr("Component manipulation..."), "", none,
        tr("Manipulate the color components..."), this, &W::paletteManipulateComponents);
    myBlurAct
        = createAction(tr("Blur..."), "", none, tr("Blur the palette..."), this, &W::paletteManipulateBlur);
    mySharpenAct = createAction(
        tr("Sharpen..."), "", none, tr("Sharpen the palette..."), this, &W::paletteManipulateSharpen);
    myInvertOrderAct = createAction(
        tr("Invert order"), "", none, tr("Invert the order of the palette"), this, &W::paletteOrderInvert);
    myShiftOrderAct = createAction(tr("Shift by offset..."), "", none,
        tr("Shift the entries by the given offset"), this, &W::paletteOrderShift);
    mySortColorsAct = createAction(
        tr("Sort colors..."), "", none, tr("Sort the image's colors..."), this, &W::paletteSortColors);
    myBatchConvertAct = createAction(tr("Batch convert palettes..."), "vexillora_batchconvert16x16.png", none,
        tr("Convert multiple palettes..."), this, &W::paletteBatchConvert);

    myGenGradientAct = createAction(
        tr("!!!Gradient..."), "", none, tr("Generate a gradient..."), this, &W::imageGenerateGradient);
    myGenMoireeAct = createAction(
        tr("!!!Moiree..."), "", none, tr("Generate a moiree pattern..."), this, &W::imageGenerateMoiree);
    myGenMandelbrotAct = createAction(tr("Mandelbrot..."), "", none, tr("Generate a Mandelbrot fractal..."),
        this, &W::imageGenerateMandelbrot);
    myGenJuliaAct = createAction(
        tr("Julia..."), "", none, tr("Generate a Julia fractal..."), this, &W::imageGenerateJulia);
    myGenApollonianAct = createAction(tr("Apollonian..."), "", none, tr("Generate a Apollonian fractal..."),
        this, &W::imageGenerateApollonian);
    myGenNoiseAct = createAction(
        tr("Noise..."), "", none, tr("Generate a noise image..."), this, &W::imageGenerateNoise);
    myGenPlasmaAct = createAction(
        tr("Plasma"), "", none, tr("Generate a plasma image..."), this, &W::imageGeneratePlasma);
    myConvertAct = createAction(tr("Convert..."), "", none, tr("Convert the image to a indexed format..."),
        this, &W::imageModeConvert);
    myToGrayscaleAct = createAction(
        tr("To grayscale"), "", none, tr("Convert image to a grayscale image"), this, &W::imageModeGrayscale);
    myToExtGrayscaleAct = createAction(tr("To extended grayscale"), "", none,
        tr("Convert image to an extended grayscale image"), this, &W::imageModeExtendedGrayscale);
    myToContGrayscaleAct = createAction(tr("To continuous grayscale"), "", none,
        tr("Convert image to a continuous grayscale image"), this, &W::imageModeContinuousGrayscale);
    myToIndexedLastPaletteAct = createAction(tr("To 8bit indexed using the last palette"), "", none,
        tr("Convert image to an 8bit indexed image using the palette shown as last"), this,
        &W::imageModeIndexedLastPalette);
    myToContLastPaletteAct = createAction(tr("To continuous using the last palette"), "", none,
        tr("Convert image to a continuous image using the palette shown as last"), this,
        &W::imageModeContinuousLastPalette);
    myToIndexed8bitAct = createAction(tr("To 8bit indexed"), "", none,
        tr("Convert image to an 8bit indexed image"), this, &W::imageModeIndexed8bit);
    myToIndexed32bitIntAct = createAction(tr("To 32bit indexed as ints"), "", none,
        tr("Convert image to an 32bit indexed image assuming the entries are 32bit integers"), this,
        &W::imageModeIndexed32bitInt);
    myToContinuousAct = createAction(tr("To continuous"), "", none, tr("Convert image to a continuous image"),
        this, &W::imageModeContinuous);
    myQuantisizeAct = createAction(tr("Quantisize..."), "", none,
        tr("Quantisizes the image to a indexed format..."), this, &W::imageQuantisize);
    myInterpolateColorsAct = createAction(tr("Interpolate colors"), "", none,
        tr("Allow / disallow color interpolation (continuous images only)"), this,
        &W::imageInterpolateEntries);
    myInterpolateColorsAct->setCheckable(true);
    myInterpolateColorsAct->setChecked(false);
    myMirrorHAct = createAction(tr("Mirror horizontally"), "shape_mirror_horizontally16x16.png", none,
        tr("Mirror the image horizontally"), this, &W::imageMirrorHorizontally);
    myMirrorVAct = createAction(tr("Mirror vertically"), "shape_mirror_vertically16x16.png", none,
        tr("Mirror the image vertically"), this, &W::imageMirrorVertically);
    myRotateCWAct
        = createAction(tr("Rotate 90 CW").replace(QStringLiteral("90"), degree), "shape_rotate_cw16x16.png",
            none, tr("Rotate the image clockwise by 90").replace(QStringLiteral("90"), degree), this,
            &W::imageRotateCW);
    myRotateCCWAct
        = createAction(tr("Rotate 90 CCW").replace(QStringLiteral("90"), degree), "shape_rotate_ccw16x16.png",
            none, tr("Rotate the image counter-clockwise by 90").replace(QStringLiteral("90"), degree), this,
            &W::imageRotateCCW);
    myExportAnimationAct = createAction(tr("Export animation..."), "anim16x16.png", none,
        tr("Export an animation..."), this, &W::imageExportAnimation);
    myBatchApplyAct = createAction(tr("Batch apply palette..."), "vexillora_batchapply16x16.png", none,
        tr("Applies a palette to multiple images..."), this, &W::imageBatchApply);

    myZoomInAct = createAction(tr("Zoom in (25 %)"), "magnify_plus16x16.png", keys("Ctrl++"),
        tr("Zoom into the image"), this, &W::zoomIn);
    myZoomOutAct = createAction(tr("Zoom out (25 %)"), "magnify_minus16x16.png", keys("Ctrl+-"),
        tr("Zoom out of the image"), this, &W::zoomOut);
    myNormalSizeAct = createAction(tr("&Normal size"), "magnify16x16.png", keys("Ctrl+0"),
        tr("Show image in normal size"), this, &W::normalSize);

    myPaletteCopyFormatAct = createAction(tr("Palette clipboard format..."), "", none,
        tr("Opens a dialog for defining how a palette shall be copied into the clipboard"), this,
        &W::settingsPaletteCopyFormat);
    const struct {
        QAction** action;
        const char* text;
        const char* tip;
        void (W::*slot)();
    } bars[] = {
        { &myShowBarProjectAct, "Project bar", "Trigger project tool bar visibility", &W::showBarProject },
        { &myShowBarPaletteAct, "Palette bar", "Trigger palette tool bar visibility", &W::showBarPalette },
        { &myShowBarImageAct, "Image bar", "Trigger image tool bar visibility", &W::showBarImage },
        { &myShowBarUndoAct, "Undo bar", "Trigger undo/redo tool bar visibility", &W::showBarUndo },
        { &myShowBarEditAct, "Edit bar", "Trigger edit tool bar visibility", &W::showBarEdit },
        { &myShowBarDBAct, "DB bar", "Trigger database tool bar visibility", &W::showBarDB },
        { &myShowBarExportAct, "Export bar", "Trigger export tool bar visibility", &W::showBarExport },
        { &myShowBarHelpAct, "Help bar", "Trigger help tool bar visibility", &W::showBarHelp },
        { &myShowStatusBarAct, "Show status bar", "Trigger status bar visibility", &W::showStatusBar },
    };
    for (const auto& bar : bars) {
        *bar.action = createAction(tr(bar.text), "", none, tr(bar.tip), this, bar.slot);
        (*bar.action)->setCheckable(true);
        (*bar.action)->setChecked(true);
    }

    myAboutAct
        = createAction(tr("&About..."), "", none, tr("Show the application's about box..."), this, &W::about);
    myHelpAct = createAction(tr("Help..."), "help16x16.png", none, tr("Show the help..."), this, &W::help);
    myVisitAct = createAction(
        tr("Visit vexillora.org..."), "", none, tr("Visit the application's web site"), this, &W::visit);
    myOpenPDFdocsAct
        = createAction(tr("Open PDF docs"), "", none, tr("Open PDF docs from web"), this, &W::openPDFdocs);

    for (int size : { 2, 4, 8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 512, 768, 1024, 2048, 4096, 8192 }) {
        QAction* action = createAction(QStringLiteral("%1").arg(size), "", none,
            QStringLiteral("%1 %2").arg(tr("Set the size of the palette to")).arg(size), this,
            &W::paletteSetDefaultSize);
        action->setData(size);
        myPaletteSizeActs.push_back(action);
    }
    const QStringList copyFormats
        = { tr("RGB hex (#000000)"), tr("RGB hex (000000)"), tr("RGB ints (0, 0, 0)") };
    for (int i = 0; i < copyFormats.size(); ++i) {
        QAction* action = createAction(QStringLiteral("%1").arg(copyFormats[i]), "", none,
            QStringLiteral("%1 %2").arg(tr("Set color copy format to "), copyFormats[i]), this,
            &W::settingsSetCopyFormat);
        action->setCheckable(true);
        action->setChecked(i == 0);
        action->setData(i);
        myCopyFormatActs.push_back(action);
    }
    const std::vector<QString> onLoad = RGBImageOnLoadActionDialog::getActionNames();
    for (int i = 0; i < static_cast<int>(onLoad.size()); ++i) {
        QAction* action = createAction(QStringLiteral("%1").arg(onLoad[i]), "", none,
            QStringLiteral("%1 '%2'").arg(tr("Set default action when opening RGB images to "), onLoad[i]),
            this, &W::settingsOpenRGBImage);
        action->setCheckable(true);
        action->setChecked(i == 0);
        action->setData(static_cast<unsigned int>(i));
        myRGBOnLoadActs.push_back(action);
    }
    for (int size : { 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536 }) {
        QAction* action = createAction(QStringLiteral("%1").arg(size), "", none,
            QStringLiteral("%1 %2").arg(tr("Set the maximum palette size to ")).arg(size), this,
            &W::settingsMaxPaletteSize);
        action->setCheckable(true);
        action->setChecked(size == 1024);
        action->setData(size);
        myMaxPaletteSizeActs.push_back(action);
    }
}

void VexilloraMainWindow::createMenus()
{
    myFileMenu = menuBar()->addMenu(tr("&File"));
    myFileMenu->addActions({ myNewProjectAct, myOpenProjectAct, mySaveProjectAct, mySaveProjectAsAct });
    myFileMenu->addSeparator();
    myFileMenu->addActions({ myOpenPaletteAct, mySavePaletteAct, mySavePaletteAsAct, myExportPaletteImageAct,
        myExportPaletteTextAct });
    myFileMenu->addSeparator();
    myFileMenu->addActions({ myOpenImageAct, mySaveImageAct, mySaveImageAsAct, myCloseImageAct });
    myFileMenu->addSeparator();
    myFileMenu->addActions({ myPrintImageAct, myPrintPaletteAct });
    myFileMenu->addSeparator();
    myFileMenu->addAction(myExitAct);

    myEditMenu = menuBar()->addMenu(tr("&Edit"));
    myEditMenu->addActions({ myUndoAct, myRedoAct, myClearHistoryAct });
    myEditMenu->addSeparator();
    myEditMenu->addActions({ myCutAct, myCopyAct, myPasteAct, myReplaceAct, myDeleteAct, myEditAct });
    myEditMenu->addSeparator();
    myEditMenu->addActions({ mySelectAllAct, mySelectNoneAct, myInvertSelectionAct });
    myEditMenu->addSeparator();
    myEditMenu->addActions({ mySelectPatternAct, myLoadSelectionAct, mySaveSelectionAct });

    myPaletteMenu = menuBar()->addMenu(tr("&Palette"));
    myPaletteMenu->addActions({ myBrowseDBAct, myRandomDBAct, myPrevDBAct, myNextDBAct });
    myPaletteMenu->addSeparator();
    myPaletteMenu->addAction(myInterpolateSelectedAct);
    myPaletteMenu->addMenu(tr("Generate"))
        ->addActions({ myGenInterpolationAct, myInterpolateSelectedExtAct, myGenCosiniAct });
    myPaletteMenu->addMenu(tr("Standard palettes"))
        ->addActions({ myGrayscaleAct, myExtGrayscaleAct, myHueRot256Act, myHueRot1024Act });
    myPaletteMenu->addSeparator();
    myPaletteMenu->addMenu(tr("Adjust colors"))
        ->addActions(
            { myBrightnessContrastAct, myHueSaturationValueAct, myTintAct, myGradientTintAct, myBlurAct });
    myPaletteMenu->addSeparator();
    myPaletteMenu->addMenu(tr("Reorder"))->addActions({ myInvertOrderAct, myShiftOrderAct, mySortColorsAct });
    myPaletteMenu->addMenu(tr("Apply pattern"))
        ->addActions({ myRepetitionPatternAct, myAppendMirroredAct, myPersianRasterAct });
    myPaletteMenu->addSeparator();
    myPaletteMenu->addActions({ myResizePaletteAct, mySetDefaultColorAct, myFixPaletteSizeAct });
    QMenu* sizes = myPaletteMenu->addMenu(tr("Set palette size to"));
    for (QAction* action : myPaletteSizeActs)
        sizes->addAction(action);
    myPaletteMenu->addSeparator();
    myPaletteMenu->addAction(myBatchConvertAct);

    myImageMenu = menuBar()->addMenu(tr("&Image"));
    myImageMenu->addMenu(tr("Generate"))->addActions({ myGenMandelbrotAct, myGenJuliaAct, myGenNoiseAct });
    myImageMenu->addSeparator();
    myImageMenu->addAction(myConvertAct);
    QMenu* fast = myImageMenu->addMenu(tr("Fast convert"));
    fast->addActions({ myToGrayscaleAct, myToExtGrayscaleAct, myToContGrayscaleAct });
    fast->addSeparator();
    fast->addActions({ myToIndexedLastPaletteAct, myToContLastPaletteAct });
    fast->addSeparator();
    fast->addAction(myToIndexed8bitAct);
    fast->addSeparator();
    fast->addAction(myToIndexed32bitIntAct);
    fast->addSeparator();
    fast->addAction(myToContinuousAct);
    myImageMenu->addSeparator();
    myImageMenu->addAction(myInterpolateColorsAct);
    myImageMenu->addSeparator();
    QMenu* transform = myImageMenu->addMenu(tr("Transform"));
    transform->addActions({ myMirrorHAct, myMirrorVAct });
    transform->addSeparator();
    transform->addActions({ myRotateCWAct, myRotateCCWAct });
    myImageMenu->addSeparator();
    myImageMenu->addActions({ myExportAnimationAct, myBatchApplyAct });

    myViewMenu = menuBar()->addMenu(tr("&View"));
    myViewMenu->addActions({ myNormalSizeAct, myZoomInAct, myZoomOutAct });

    mySettingsMenu = menuBar()->addMenu(tr("&Settings"));
    QMenu* copyFormats = mySettingsMenu->addMenu(tr("Color clipboard format"));
    for (QAction* action : myCopyFormatActs)
        copyFormats->addAction(action);
    mySettingsMenu->addAction(myPaletteCopyFormatAct);
    mySettingsMenu->addSeparator();
    QMenu* onLoad = mySettingsMenu->addMenu(tr("Default RGB image action"));
    for (QAction* action : myRGBOnLoadActs)
        onLoad->addAction(action);
    mySettingsMenu->addSeparator();
    QMenu* maxSizes = mySettingsMenu->addMenu(tr("Set maximum palette size"));
    for (QAction* action : myMaxPaletteSizeActs)
        maxSizes->addAction(action);
    mySettingsMenu->addSeparator();
    mySettingsMenu->addMenu(tr("Show tool bars"))
        ->addActions({ myShowBarProjectAct, myShowBarPaletteAct, myShowBarImageAct, myShowBarUndoAct,
            myShowBarEditAct, myShowBarDBAct, myShowBarExportAct, myShowBarHelpAct });
    mySettingsMenu->addAction(myShowStatusBarAct);

    myHelpMenu = menuBar()->addMenu(tr("&Help"));
    myHelpMenu->addAction(myAboutAct);
    myHelpMenu->addSeparator();
    myHelpMenu->addAction(myHelpAct);
    myHelpMenu->addSeparator();
    myHelpMenu->addActions({ myVisitAct, myOpenPDFdocsAct });
}

void VexilloraMainWindow::createToolBars()
{
    myProjectToolBar = addToolBar(tr("Project"));
    myProjectToolBar->addActions({ myNewProjectAct, myOpenProjectAct, mySaveProjectAct, mySaveProjectAsAct });
    myPaletteToolBar = addToolBar(tr("Palette"));
    myPaletteToolBar->addActions({ myOpenPaletteAct, mySavePaletteAct, mySavePaletteAsAct });
    myImageToolBar = addToolBar(tr("Image"));
    myImageToolBar->addActions({ myOpenImageAct, mySaveImageAct, mySaveImageAsAct });
    myUndoToolBar = addToolBar(tr("Undo"));
    myUndoToolBar->addActions({ myUndoAct, myRedoAct });
    myEditToolBar = addToolBar(tr("Edit"));
    myEditToolBar->addActions({ myCutAct, myCopyAct, myPasteAct, myDeleteAct, myEditAct });
    myDBToolBar = addToolBar(tr("DB"));
    myDBToolBar->addActions({ myBrowseDBAct, myRandomDBAct, myPrevDBAct, myNextDBAct });
    myExportToolBar = addToolBar(tr("Export"));
    myExportToolBar->addActions({ myExportAnimationAct, myBatchConvertAct, myBatchApplyAct });
    myHelpToolBar = addToolBar(tr("Help"));
    myHelpToolBar->addActions({ myAboutAct, myHelpAct });
}

void VexilloraMainWindow::createStatusBar()
{
    statusBar()->showMessage(tr("Ready"));
}

void VexilloraMainWindow::updateDefaultColorIcon()
{
    const RGBAColor<unsigned int>& color = *myPaletteView->getDefaultColor();
    const QColor fill(color.r >> 8, color.g >> 8, color.b >> 8, 255);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(fill);
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    painter.drawRect(1, 1, 14, 14);
    painter.end();
    mySetDefaultColorAct->setIcon(QIcon(pixmap));
}

void VexilloraMainWindow::toggleBar(QToolBar* bar, QAction* action)
{
    bar->setHidden(!bar->isHidden());
    action->setChecked(!bar->isHidden());
}

void VexilloraMainWindow::showBarProject()
{
    toggleBar(myProjectToolBar, myShowBarProjectAct);
}
void VexilloraMainWindow::showBarPalette()
{
    toggleBar(myPaletteToolBar, myShowBarPaletteAct);
}
void VexilloraMainWindow::showBarImage()
{
    toggleBar(myImageToolBar, myShowBarImageAct);
}
void VexilloraMainWindow::showBarUndo()
{
    toggleBar(myUndoToolBar, myShowBarUndoAct);
}
void VexilloraMainWindow::showBarEdit()
{
    toggleBar(myEditToolBar, myShowBarEditAct);
}
void VexilloraMainWindow::showBarDB()
{
    toggleBar(myDBToolBar, myShowBarDBAct);
}
void VexilloraMainWindow::showBarExport()
{
    toggleBar(myExportToolBar, myShowBarExportAct);
}
void VexilloraMainWindow::showBarHelp()
{
    toggleBar(myHelpToolBar, myShowBarHelpAct);
}

void VexilloraMainWindow::showStatusBar()
{
    statusBar()->setHidden(!statusBar()->isHidden());
    myShowStatusBarAct->setChecked(!statusBar()->isHidden());
}
