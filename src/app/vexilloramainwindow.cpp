#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"
#include "app/vexilloraapp.h"
#include "app/vexilloraqtprompts.h"
#include "app/vxpropertywidget.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "qtpropertybrowser/qttreepropertybrowser.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVBoxLayout>

VexilloraMainWindow::VexilloraMainWindow(PaletteDB* collection, std::unique_ptr<VexilloraPrompts> prompts)
    : QMainWindow(nullptr)
    , myPrompts(std::move(prompts))
    , myPaletteDB(collection)
    , myPrinter(QPrinter::ScreenResolution)
{
    if (!myPrompts)
        myPrompts = std::make_unique<VexilloraQtPrompts>();

    setWindowIcon(QIcon(QStringLiteral(":res/images/vexillora.ico")));

    myImageLabel = new ImageLabel;
    myImageLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    myImageLabel->setBackgroundRole(QPalette::Base);
    myImageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    myImageLabel->setScaledContents(true);
    connect(myImageLabel, &ImageLabel::zoomChanged, this, &VexilloraMainWindow::zoomChanged);

    myImageScrollArea = new QScrollArea;
    myImageScrollArea->setBackgroundRole(QPalette::Dark);
    myImageScrollArea->setWidget(myImageLabel);

    myPaletteView = new PaletteView(createGrayscalePalette(), 16, 12, 12, 2, 2, 1, 1, 1, 1, QColor());
    myPaletteView->setFixedWidth(222);
    connect(
        myPaletteView, &PaletteView::paletteChanged, this, &VexilloraMainWindow::paletteViewPaletteChange);
    connect(myPaletteView, &PaletteView::selectionChanged, this,
        &VexilloraMainWindow::paletteViewSelectionChange);
    // The palette view keeps its own live-preview colour dialog; a substituted
    // prompt service (tests) answers it too.
    if (dynamic_cast<VexilloraQtPrompts*>(myPrompts.get()) == nullptr) {
        VexilloraPrompts* service = myPrompts.get();
        myPaletteView->setColorDialogHook(
            [this, service](const QColor& initial) { return service->color(this, initial, QString()); });
    }

    myPaletteScrollArea = new QScrollArea;
    myPaletteScrollArea->setBackgroundRole(QPalette::Window);
    myPaletteScrollArea->setWidget(myPaletteView);
    myPaletteScrollArea->setFrameShadow(QFrame::Plain);
    myPaletteScrollArea->setFrameShape(QFrame::NoFrame);
    myPaletteScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    myPaletteScrollArea->setWidgetResizable(false);

    myPropertyWidget = new VXPropertyWidget(this, 241);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignCenter | Qt::AlignTop);
    QMargins margins = column->contentsMargins();
    margins.setTop(0);
    margins.setBottom(0);
    column->setContentsMargins(margins);
    column->addWidget(myPaletteScrollArea);
    column->addWidget(myPropertyWidget->getBrowser());
    auto* columnWidget = new QWidget;
    columnWidget->setLayout(column);
    columnWidget->setMaximumWidth(241 + margins.left() + margins.right());
    auto* row = new QHBoxLayout(central);
    row->addWidget(myImageScrollArea);
    row->addWidget(columnWidget);
    setCentralWidget(central);

    createActions();
    createMenus();
    createToolBars();
    createStatusBar();

    resize(500, 400);
    readSettings();

    setCurrentImage(nullptr, QString(), false, true);
    setCurrentPalette(
        *myPaletteView->getPalette(), createGrayscalePalette(), 0, QString(), false, false, true);
    myFixPaletteSize = myFixPaletteSizeAct->isChecked();
    setSettings(*myPaletteView->getSelection(), myFixPaletteSize, myMaxPaletteSize, true);

    setUnifiedTitleAndToolBarOnMac(true);
    updateActions();

    openDatabase();
    setImagePixmap();
}

VexilloraMainWindow::~VexilloraMainWindow()
{
    delete myImage;
    delete myPropertyWidget;
    // The connection must be gone before it can be removed.
    const bool hadDatabase = myDatabase.isValid();
    myDatabase.close();
    myDatabase = QSqlDatabase();
    if (hadDatabase)
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

void VexilloraMainWindow::openDatabase()
{
    const QString noSaving = tr("Saving to the database will be not possible.");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        myPrompts->warning(
            this, tr("Missing database driver"), tr("An SQLite driver was not found.\n") + noSaving);
        return;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A first start on a fresh account may have no Documents folder yet.
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    myDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    myDatabase.setDatabaseName(documents + QStringLiteral("/vexillora.db"));
    if (!myDatabase.open()) {
        myPrompts->warning(this, tr("Database error"), tr("Could not open database.\n") + noSaving);
        return;
    }
    QSqlQuery query(myDatabase);
    query.prepare(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS `settings` (dialog text, version text, name text, vals text)"));
    if (!query.exec()) {
        myPrompts->warning(this, tr("Database error"),
            tr("Could not write to database.\nSaving to the database will be not possible.\n"
               "Error:\n%1")
                .arg(query.lastError().text()));
    }
}

void VexilloraMainWindow::closeEvent(QCloseEvent* event)
{
    if (maybeSaveImage() && maybeSavePalette()) {
        writeSettings();
        event->accept();
    } else {
        event->ignore();
    }
}

void VexilloraMainWindow::updateWindowTitle()
{
    QString title = QFileInfo(myPaletteFileName).fileName();
    if (myPaletteModified)
        title += QLatin1Char('*');
    title += QStringLiteral(" / ");
    title += QFileInfo(myImageFileName).fileName();
    if (myImageModified)
        title += QLatin1Char('*');
    title += QStringLiteral(" - ");
    title += VX_APPLICATION_NAME;
    setWindowTitle(title);
}

void VexilloraMainWindow::showPaletteGrid(bool shown)
{
    // The view redraws itself whenever its palette or selection changes, so a
    // shown palette needs drawing only when it was hidden before. Empty cells
    // are drawn again only when something has since redrawn the view.
    if (shown) {
        if (myPaletteGridShown != 1)
            myPaletteView->setPaletteVisible(true);
        myPaletteGridShown = 1;
        return;
    }
    if (myPaletteGridShown == 0 && myPaletteView->getImage()->cacheKey() == myBlankGridKey)
        return;
    myPaletteView->setPaletteVisible(false);
    myPaletteGridShown = 0;
    myBlankGridKey = myPaletteView->getImage()->cacheKey();
}

void VexilloraMainWindow::updateActions()
{
    const bool hasImage = myImage != nullptr;
    const int mode = hasImage ? static_cast<int>(myImage->mode) : 0;
    const bool rgbImage = mode == VXImage::MODE_RGB;
    const bool continuousImage = mode == VXImage::MODE_CONTINUOUS;
    const bool paletteShown = !rgbImage;
    const bool fixedSize = myPaletteView->getFixPaletteSize();
    const size_t selected = myPaletteView->getSelection()->size();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const bool clipboardUsable
        = mime != nullptr && (mime->hasColor() || mime->hasFormat(PaletteView::getMimeType()));

    showPaletteGrid(paletteShown);

    mySaveImageAct->setEnabled(hasImage && myImageModified);
    for (QAction* action : { mySaveImageAsAct, myCloseImageAct, myPrintImageAct, myConvertAct,
             myToGrayscaleAct, myToExtGrayscaleAct, myQuantisizeAct, myMirrorHAct, myMirrorVAct,
             myRotateCWAct, myRotateCCWAct, myNormalSizeAct })
        action->setEnabled(hasImage);
    mySavePaletteAct->setEnabled(paletteShown && myPaletteModified);
    for (QAction* action : { mySavePaletteAsAct, myExportPaletteImageAct, myExportPaletteTextAct,
             myPrintPaletteAct, myCopyAct, mySelectAllAct, mySelectNoneAct, myInvertSelectionAct,
             mySelectPatternAct, myLoadSelectionAct, myBrowseDBAct, myRandomDBAct, myPrevDBAct, myNextDBAct,
             myGrayscaleAct, myExtGrayscaleAct, myHueRot256Act, myHueRot1024Act, myGenInterpolationAct,
             myGenCosiniAct, myPersianRasterAct, myRepetitionPatternAct, myBrightnessContrastAct,
             myHueSaturationValueAct, myTintAct, myGradientTintAct, myBlurAct, mySharpenAct, myInvertOrderAct,
             myShiftOrderAct, myResizePaletteAct, mySetDefaultColorAct, myFixPaletteSizeAct })
        action->setEnabled(paletteShown);
    for (QAction* action : myPaletteSizeActs)
        action->setEnabled(paletteShown);
    myUndoAct->setEnabled(myUndoSystem.canUndo());
    myRedoAct->setEnabled(myUndoSystem.canRedo());
    myClearHistoryAct->setEnabled(myUndoSystem.canUndo() || myUndoSystem.canRedo());
    for (QAction* action :
        { myCutAct, myDeleteAct, myEditAct, mySaveSelectionAct, myInterpolateSelectedExtAct })
        action->setEnabled(paletteShown && selected >= 1);
    myPasteAct->setEnabled(paletteShown && clipboardUsable);
    myReplaceAct->setEnabled(paletteShown && selected >= 1 && clipboardUsable);
    myInterpolateSelectedAct->setEnabled(paletteShown && selected >= 2);
    myAppendMirroredAct->setEnabled(paletteShown && !fixedSize);
    mySortColorsAct->setEnabled(paletteShown && !continuousImage);
    myToContGrayscaleAct->setEnabled(hasImage && !continuousImage);
    for (QAction* action : { myToIndexedLastPaletteAct, myToContLastPaletteAct, myToIndexed32bitIntAct })
        action->setEnabled(rgbImage);
    myToIndexed8bitAct->setEnabled(hasImage && mode != VXImage::MODE_INDEXED_8BIT);
    myToContinuousAct->setEnabled(mode == VXImage::MODE_INDEXED_8BIT || mode == VXImage::MODE_INDEXED_32BIT);
    myInterpolateColorsAct->setEnabled(continuousImage);
    myExportAnimationAct->setEnabled(hasImage && paletteShown);
    myBatchApplyAct->setEnabled(true);

    // The pixel product in 64 bits: large images overflow int.
    const QPixmap pixmap = myImageLabel->pixmap(Qt::ReturnByValue);
    const double pixels = static_cast<double>(static_cast<qint64>(pixmap.width()) * pixmap.height());
    myZoomInAct->setEnabled(hasImage && myZoomFactor < 10.0 && pixels * myZoomFactor <= 50000000.0);
    myZoomOutAct->setEnabled(hasImage && myZoomFactor > 0.1);
}

void VexilloraMainWindow::refreshPropertyPanel()
{
    myPropertyWidget->updateValues(*myPaletteView->getPalette(), myImage, myImageFileName);
}

void VexilloraMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        myShiftHeld = true;
    else if (event->key() == Qt::Key_Control)
        myControlHeld = true;
    myPaletteView->setModifierKeys(myShiftHeld, myControlHeld);
}

void VexilloraMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        myShiftHeld = false;
    else if (event->key() == Qt::Key_Control)
        myControlHeld = false;
    myPaletteView->setModifierKeys(myShiftHeld, myControlHeld);
}

void VexilloraMainWindow::changeEvent(QEvent* event)
{
    // A key released while another window has the focus never reaches us; a
    // modifier would otherwise stay held for the next palette click.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        clearModifierKeys();
    QMainWindow::changeEvent(event);
}

void VexilloraMainWindow::clearModifierKeys()
{
    myShiftHeld = false;
    myControlHeld = false;
    myPaletteView->setModifierKeys(false, false);
}
