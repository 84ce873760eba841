/*
 * Builds and runs the main window's frame. The constructor lays out the zoomable image label
 * beside a column holding the palette view and the property browser, and wires the view's signals
 * to the window. It then creates actions, menus, tool bars and the status bar, sizes the window
 * for a first start before stored settings may override it, and installs an empty image and a
 * grayscale palette without undo steps. Last, it opens the SQLite settings database that the
 * destructor removes again. The rest guards closing, composes the title, recomputes which actions
 * are enabled, and forwards the Shift and Control state to the palette view.
 */
#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"
#include "app/screenmetrics.h"
#include "app/vexilloraapp.h"
#include "app/vxpropertywidget.h"
#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/vximage.h"
#include "qtpropertybrowser/qttreepropertybrowser.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// The window manager's frame is not known before the window is shown; room
// for a usual title bar and border keeps the whole frame on the screen.
const QMargins ASSUMED_FRAME(8, 40, 8, 8);

// Three quarters of the screen's free area, centred with the frame and at
// least the window's minimum size: the window a first start opens, before any
// stored size and position.
QRect firstStartGeometry(const QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen there is nothing to measure, so a fixed 500 by 400 rectangle at the
    // origin is used.
    if (screen == nullptr)
        return QRect(0, 0, 500, 400);
    return ScreenMetrics::firstStartGeometry(
        screen->availableGeometry(), ASSUMED_FRAME, window.minimumSizeHint());
}

// Starts a new row of tool bars wherever the next shown bar would not fit
// beside the ones before it, so that no bar hides its buttons behind its
// extension arrow.
void wrapToolBars(QMainWindow* window)
{
    int rowWidth = 0;
    // Only tool bars that are direct children of the window are walked, in child order; hidden
    // bars take no room in a row.
    for (QToolBar* bar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden())
            continue;
        const int barWidth = bar->sizeHint().width();
        // Example with a window 800 wide and bars 300, 350 and 250 wide: 300 starts a row, 350
        // makes 650, and 250 would make 900, so a break goes before it and the new row counts 250.
        // A bar wider than the window on its own never gets a break before it while it starts a
        // row.
        if (rowWidth > 0 && rowWidth + barWidth > window->width()) {
            window->insertToolBarBreak(bar);
            rowWidth = 0;
        }
        rowWidth += barWidth;
    }
}

} // namespace

VexilloraMainWindow::VexilloraMainWindow(PaletteDB* collection, std::unique_ptr<VexilloraPrompts> prompts)
    : QMainWindow(nullptr)
    , m_prompts(std::move(prompts))
    , m_paletteDB(collection)
    , m_printer(QPrinter::ScreenResolution)
{
    // Without a substituted service, every modal question goes to Qt's own boxes and dialogs.
    if (!m_prompts)
        m_prompts = std::make_unique<VexilloraQtPrompts>();

    setWindowIcon(QIcon(QStringLiteral(":res/images/vexillora.ico")));

    m_imageLabel = new ImageLabel;
    m_imageLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_imageLabel->setBackgroundRole(QPalette::Base);
    // Translucent pixels show this colour, which conversions take as what they show.
    QPalette imageBackground = m_imageLabel->palette();
    imageBackground.setColor(QPalette::Base, QColor::fromRgba(SHOWN_BACKGROUND));
    m_imageLabel->setPalette(imageBackground);
    // Ignored sizing together with scaled contents lets the zoom code resize the label freely
    // while the pixmap stretches to fill it.
    m_imageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_imageLabel->setScaledContents(true);
    connect(m_imageLabel, &ImageLabel::zoomChanged, this, &VexilloraMainWindow::zoomChanged);

    m_imageScrollArea = new QScrollArea;
    m_imageScrollArea->setBackgroundRole(QPalette::Dark);
    m_imageScrollArea->setWidget(m_imageLabel);

    m_paletteView = new PaletteView(createGrayscalePalette(), 16, 12, 12, 2, 2, 1, 1, 1, 1, QColor());
    m_paletteView->setFixedWidth(222);
    connect(
        m_paletteView, &PaletteView::paletteChanged, this, &VexilloraMainWindow::paletteViewPaletteChange);
    connect(m_paletteView, &PaletteView::selectionChanged, this,
        &VexilloraMainWindow::paletteViewSelectionChange);
    connect(m_paletteView, &PaletteView::entryEditRequested, this, &VexilloraMainWindow::editEntry);
    // The palette view keeps its own live-preview colour dialog; a substituted
    // prompt service (tests) answers it too.
    if (dynamic_cast<VexilloraQtPrompts*>(m_prompts.get()) == nullptr) {
        VexilloraPrompts* service = m_prompts.get();
        // The hook holds the raw pointer owned by m_prompts, so m_prompts must keep that same
        // service for as long as the palette view can open its colour dialog.
        m_paletteView->setColorDialogHook(
            [this, service](const QColor& initial) { return service->color(this, initial, QString()); });
    }

    m_paletteScrollArea = new QScrollArea;
    m_paletteScrollArea->setBackgroundRole(QPalette::Window);
    m_paletteScrollArea->setWidget(m_paletteView);
    m_paletteScrollArea->setFrameShadow(QFrame::Plain);
    m_paletteScrollArea->setFrameShape(QFrame::NoFrame);
    m_paletteScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view keeps its own size and the horizontal bar is off, so this area only scrolls
    // vertically.
    m_paletteScrollArea->setWidgetResizable(false);

    m_propertyWidget = new VXPropertyWidget(this, 241);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignCenter | Qt::AlignTop);
    // The layout's side margins are kept and only the top and bottom ones are removed.
    QMargins margins = column->contentsMargins();
    margins.setTop(0);
    margins.setBottom(0);
    column->setContentsMargins(margins);
    column->addWidget(m_paletteScrollArea);
    column->addWidget(m_propertyWidget->getBrowser());
    auto* columnWidget = new QWidget;
    columnWidget->setLayout(column);
    // The column is capped at the property browser's width of 241 plus the kept side margins.
    columnWidget->setMaximumWidth(241 + margins.left() + margins.right());
    auto* row = new QHBoxLayout(central);
    row->addWidget(m_imageScrollArea);
    row->addWidget(columnWidget);
    setCentralWidget(central);

    createActions();
    createMenus();
    createToolBars();
    createStatusBar();

    // The first-start geometry is set before readSettings so that stored geometry, when there is
    // any, replaces it; an unchanged geometry afterwards shows that nothing was stored.
    const QRect firstStart = firstStartGeometry(*this);
    setGeometry(firstStart);
    readSettings();
    wrapToolBars(this);
    // Rows of tool bars may have raised the minimum height: a first start fits again.
    if (geometry() == firstStart)
        setGeometry(firstStartGeometry(*this));

    // The start state is installed with noUndo, so the history begins empty and holds no step for
    // it.
    setCurrentImage(nullptr, QString(), false, true);
    setCurrentPalette(
        *m_paletteView->getPalette(), createGrayscalePalette(), 0, QString(), false, false, true);
    // This is read after readSettings, so it follows whatever checked state the action holds by
    // then.
    m_fixPaletteSize = m_fixPaletteSizeAct->isChecked();
    setSettings(*m_paletteView->getSelection(), m_fixPaletteSize, m_maxPaletteSize, true);

    setUnifiedTitleAndToolBarOnMac(true);
    updateActions();

    // The database is opened only after the window is fully built, since its failures are reported
    // as boxes parented to this window.
    openDatabase();
    setImagePixmap();
}

VexilloraMainWindow::~VexilloraMainWindow()
{
    delete m_image;
    delete m_propertyWidget;
    // The connection must be gone before it can be removed.
    const bool hadDatabase = m_database.isValid();
    // removeDatabase is called only when addDatabase ran, that is when openDatabase got past the
    // driver check.
    m_database.close();
    m_database = QSqlDatabase();
    if (hadDatabase)
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

// Each failure is reported through the prompt service and leaves the window without a working
// database rather than stopping; later saving must cope with an invalid or closed connection.
void VexilloraMainWindow::openDatabase()
{
    const QString noSaving = tr("Saving to the database will be not possible.");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        m_prompts->warning(
            this, tr("Missing database driver"), tr("An SQLite driver was not found.\n") + noSaving);
        return;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A first start on a fresh account may have no Documents folder yet.
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    // The connection gets the default connection name, which is the name the destructor removes.
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_database.setDatabaseName(documents + QStringLiteral("/vexillora.db"));
    if (!m_database.open()) {
        m_prompts->warning(this, tr("Database error"), tr("Could not open database.\n") + noSaving);
        return;
    }
    QSqlQuery query(m_database);
    // IF NOT EXISTS makes this step repeatable on every start against an existing file.
    query.prepare(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS `settings` (dialog text, version text, name text, vals text)"));
    if (!query.exec()) {
        m_prompts->warning(this, tr("Database error"),
            tr("Could not write to database.\nSaving to the database will be not possible.\n"
               "Error:\n%1")
                .arg(query.lastError().text()));
    }
}

void VexilloraMainWindow::closeEvent(QCloseEvent* event)
{
    // Because of short-circuiting, the palette is only asked about when the image question was not
    // cancelled, and settings are written only when the window really closes.
    if (maybeSaveImage() && maybeSavePalette()) {
        writeSettings();
        event->accept();
    } else {
        event->ignore();
    }
}

void VexilloraMainWindow::updateWindowTitle()
{
    // Example: palette "a.gpl" modified and image "b.png" unmodified give "a.gpl* / b.png -
    // Vexillora". Only file names appear, never folders.
    QString title = QFileInfo(m_paletteFileName).fileName();
    if (m_paletteModified)
        title += QLatin1Char('*');
    title += QStringLiteral(" / ");
    title += QFileInfo(m_imageFileName).fileName();
    if (m_imageModified)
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
        // m_paletteGridShown starts at -1, so the very first call always tells the view, whichever
        // state it asks for.
        if (m_paletteGridShown != 1)
            m_paletteView->setPaletteVisible(true);
        m_paletteGridShown = 1;
        return;
    }
    // The cache key changes whenever the view redraws its picture, so comparing it with the one
    // taken after blanking tells whether the empty cells are still what is drawn.
    if (m_paletteGridShown == 0 && m_paletteView->getImage()->cacheKey() == m_blankGridKey)
        return;
    m_paletteView->setPaletteVisible(false);
    m_paletteGridShown = 0;
    m_blankGridKey = m_paletteView->getImage()->cacheKey();
}

void VexilloraMainWindow::updateActions()
{
    const bool hasImage = m_image != nullptr;
    const int mode = hasImage ? static_cast<int>(m_image->mode) : 0;
    const bool rgbImage = mode == VXImage::MODE_RGB;
    const bool continuousImage = mode == VXImage::MODE_CONTINUOUS;
    const bool paletteShown = !rgbImage;
    const bool fixedSize = m_paletteView->getFixPaletteSize();
    const size_t selected = m_paletteView->getSelection()->size();
    // Paste needs the clipboard to hold either a colour or data in the palette view's own MIME
    // type.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const bool clipboardUsable
        = mime != nullptr && (mime->hasColor() || mime->hasFormat(PaletteView::getMimeType()));

    // This runs on every update, and showPaletteGrid skips the redraw when nothing has changed.
    showPaletteGrid(paletteShown);

    m_saveImageAct->setEnabled(hasImage && m_imageModified);
    for (QAction* action : { m_saveImageAsAct, m_closeImageAct, m_printImageAct, m_convertAct,
             m_toGrayscaleAct, m_toExtGrayscaleAct, m_quantisizeAct, m_mirrorHAct, m_mirrorVAct,
             m_rotateCWAct, m_rotateCCWAct, m_normalSizeAct })
        action->setEnabled(hasImage);
    m_savePaletteAct->setEnabled(paletteShown && m_paletteModified);
    for (QAction* action :
        { m_savePaletteAsAct, m_exportPaletteImageAct, m_exportPaletteTextAct, m_printPaletteAct, m_copyAct,
            m_selectAllAct, m_selectNoneAct, m_invertSelectionAct, m_selectPatternAct, m_loadSelectionAct,
            m_browseDBAct, m_randomDBAct, m_prevDBAct, m_nextDBAct, m_grayscaleAct, m_extGrayscaleAct,
            m_hueRot256Act, m_hueRot1024Act, m_genInterpolationAct, m_genCosiniAct, m_persianRasterAct,
            m_repetitionPatternAct, m_brightnessContrastAct, m_hueSaturationValueAct, m_tintAct,
            m_gradientTintAct, m_componentsAct, m_blurAct, m_sharpenAct, m_invertOrderAct, m_shiftOrderAct,
            m_resizePaletteAct, m_setDefaultColorAct, m_fixPaletteSizeAct })
        action->setEnabled(paletteShown);
    // The generated palette-size actions follow the same rule as the fixed list above.
    for (QAction* action : m_paletteSizeActs)
        action->setEnabled(paletteShown);
    m_undoAct->setEnabled(m_undoSystem.canUndo());
    m_redoAct->setEnabled(m_undoSystem.canRedo());
    m_clearHistoryAct->setEnabled(m_undoSystem.canUndo() || m_undoSystem.canRedo());
    // These commands act on the selection, so they need at least one selected entry.
    for (QAction* action :
        { m_cutAct, m_deleteAct, m_editAct, m_saveSelectionAct, m_interpolateSelectedExtAct })
        action->setEnabled(paletteShown && selected >= 1);
    m_pasteAct->setEnabled(paletteShown && clipboardUsable);
    m_replaceAct->setEnabled(paletteShown && selected >= 1 && clipboardUsable);
    // Interpolating between selected entries needs at least two of them.
    m_interpolateSelectedAct->setEnabled(paletteShown && selected >= 2);
    m_appendMirroredAct->setEnabled(paletteShown && !fixedSize);
    m_sortColorsAct->setEnabled(paletteShown && !continuousImage);
    m_toContGrayscaleAct->setEnabled(hasImage && !continuousImage);
    for (QAction* action : { m_toIndexedLastPaletteAct, m_toContLastPaletteAct, m_toIndexed32bitIntAct })
        action->setEnabled(rgbImage);
    m_toIndexed8bitAct->setEnabled(hasImage && mode != VXImage::MODE_INDEXED_8BIT);
    m_toContinuousAct->setEnabled(mode == VXImage::MODE_INDEXED_8BIT || mode == VXImage::MODE_INDEXED_32BIT);
    m_interpolateColorsAct->setEnabled(continuousImage);
    m_exportAnimationAct->setEnabled(hasImage && paletteShown);
    m_batchApplyAct->setEnabled(true);

    // The pixel product in 64 bits: large images overflow int.
    const QPixmap pixmap = m_imageLabel->pixmap(Qt::ReturnByValue);
    // Example: a 4000 by 3000 pixmap has 12,000,000 pixels; at zoom 4 that gives 48,000,000, which
    // is within the limit, so zoom in stays enabled, while at zoom 5 it gives 60,000,000 and is
    // disabled.
    const double pixels = static_cast<double>(static_cast<qint64>(pixmap.width()) * pixmap.height());
    m_zoomInAct->setEnabled(hasImage && m_zoomFactor < 10.0 && pixels * m_zoomFactor <= 50000000.0);
    m_zoomOutAct->setEnabled(hasImage && m_zoomFactor > 0.1);
}

void VexilloraMainWindow::refreshPropertyPanel()
{
    m_propertyWidget->updateValues(*m_paletteView->getPalette(), m_paletteFileName, m_image, m_imageFileName);
}

void VexilloraMainWindow::keyPressEvent(QKeyEvent* event)
{
    // Only Shift and Control are tracked, but the state is pushed to the view on every key press,
    // and the base class handler is not called.
    if (event->key() == Qt::Key_Shift)
        m_shiftHeld = true;
    else if (event->key() == Qt::Key_Control)
        m_controlHeld = true;
    m_paletteView->setModifierKeys(m_shiftHeld, m_controlHeld);
}

void VexilloraMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Releasing one modifier leaves the other one's flag as it was.
    if (event->key() == Qt::Key_Shift)
        m_shiftHeld = false;
    else if (event->key() == Qt::Key_Control)
        m_controlHeld = false;
    m_paletteView->setModifierKeys(m_shiftHeld, m_controlHeld);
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
    m_shiftHeld = false;
    m_controlHeld = false;
    // Used on deactivation so the palette view's next click sees no modifier held.
    m_paletteView->setModifierKeys(false, false);
}
