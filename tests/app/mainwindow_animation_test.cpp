// "Export animation..." as a user reaches it: the file and range questions,
// the files written, the settings remembered only after success, a cancel
// that leaves the old file as it was, and the palettes a user can leave
// behind (one entry, none after cutting all).
#include "formats/filesizelimit.h"
#include "mainwindowfixture.h"
#include "movieprobe.h"
#include "testsupport.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace apptest
{
namespace
{

const QString kMovieFilters = QStringLiteral("AVI movies (*.avi);;WMV movies (*.wmv)");
const QString kGifFilters = kMovieFilters + QStringLiteral(";;GIF files (*.gif)");
const QMap<QString, QString> kTypes { { QStringLiteral("avi"), QStringLiteral("AVI movies (*.avi)") },
    { QStringLiteral("wmv"), QStringLiteral("WMV movies (*.wmv)") },
    { QStringLiteral("gif"), QStringLiteral("GIF files (*.gif)") } };

Palette<unsigned int> coloursPalette(int n)
{
    Palette<unsigned int> palette;
    for (int i = 0; i < n; ++i)
        palette.addColor((i * 16 & 0xFF) << 8, ((255 - i * 9) & 0xFF) << 8, (i * 41 & 0xFF) << 8, 65535);
    return palette;
}

// A 6 x 4 image whose pixels use indices 0..15 (continuous: positions of those entries).
VXImage* newImage(VXImage::ImageMode mode, const Palette<unsigned int>& palette)
{
    const int width = 6;
    const int height = 4;
    if (mode == VXImage::MODE_INDEXED_8BIT) {
        auto* bytes = static_cast<unsigned char*>(std::calloc(8 * height, 1));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bytes[y * 8 + x] = static_cast<unsigned char>((x + y * width) % 16);
        return new VXImage(width, height, mode, bytes, palette);
    }
    if (mode == VXImage::MODE_CONTINUOUS) {
        // Positions along the whole palette, 0..65535.
        auto* values = static_cast<float*>(std::calloc(width * height, sizeof(float)));
        for (int i = 0; i < width * height; ++i)
            values[i] = static_cast<float>(i % 16) * 65535.0f / 15.0f;
        return new VXImage(width, height, mode, values, palette);
    }
    auto* words = static_cast<unsigned int*>(std::calloc(width * height, 4));
    for (int i = 0; i < width * height; ++i)
        words[i] = static_cast<unsigned int>(i % 16);
    return new VXImage(width, height, mode, words, palette);
}

// Cancels the export's progress dialog once it has been set to a frame. The
// dialog lets no event through before it shows itself, so the test hooks its
// bar as soon as the dialog builds it.
class CancelAtFrame : public QObject
{
public:
    explicit CancelAtFrame(int frame)
        : m_frame(frame)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CancelAtFrame() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog
            = event->type() == QEvent::ChildAdded ? qobject_cast<QProgressDialog*>(watched) : nullptr;
        QProgressBar* bar = dialog != nullptr ? dialog->findChild<QProgressBar*>() : nullptr;
        if (bar != nullptr && !bar->property("hooked").toBool()) {
            bar->setProperty("hooked", true);
            connect(bar, &QProgressBar::valueChanged, dialog, [this, dialog](int value) {
                if (value == m_frame)
                    dialog->cancel();
            });
        }
        return false;
    }

private:
    int m_frame;
};

// Shows the export's progress window at once, waits until it is on screen (a
// window not yet mapped paints nothing) and notes, each time its label is
// painted, what the window offers then.
class ProgressWatch : public QObject
{
public:
    struct Seen {
        QString label;
        bool cancelShown; ///< a visible button in the window
        bool busy; ///< the busy cursor showed
    };
    std::vector<Seen> seen;

    ProgressWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ProgressWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    /// Whether a label painted with text.
    bool painted(const QString& text) const
    {
        return std::any_of(seen.begin(), seen.end(), [&text](const Seen& s) { return s.label == text; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* progress
            = event->type() == QEvent::ChildAdded ? qobject_cast<QProgressDialog*>(watched) : nullptr;
        // The window builds its bar first, which the duration's setter reads.
        QProgressBar* bar = progress != nullptr ? progress->findChild<QProgressBar*>() : nullptr;
        if (bar != nullptr && !progress->property("watched").toBool()) {
            progress->setProperty("watched", true);
            progress->setMinimumDuration(0);
            // The window shows itself after its first step.
            connect(bar, &QProgressBar::valueChanged, progress, [progress] {
                if (progress->isVisible() && !progress->property("exposed").toBool()) {
                    progress->setProperty("exposed", true);
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(progress));
                }
            });
        } else if (event->type() == QEvent::Paint) {
            auto* label = qobject_cast<QLabel*>(watched);
            auto* dialog = label != nullptr ? qobject_cast<QProgressDialog*>(label->parent()) : nullptr;
            if (dialog != nullptr) {
                const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
                seen.push_back({ label->text(),
                    std::any_of(
                        buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isVisible(); }),
                    QGuiApplication::overrideCursor() != nullptr });
            }
        }
        return false;
    }
};

// Scripted prompts that also note, for each message box, how many progress
// windows exist while it is asked.
class ProgressCountingPrompts : public ScriptedPrompts
{
public:
    std::vector<int> progressWindows; ///< one count per message box

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons offered,
        QMessageBox::StandardButton preset) override
    {
        const QWidgetList widgets = QApplication::allWidgets();
        progressWindows.push_back(static_cast<int>(std::count_if(widgets.begin(), widgets.end(),
            [](QWidget* widget) { return qobject_cast<QProgressDialog*>(widget) != nullptr; })));
        return ScriptedPrompts::message(parent, icon, title, text, offered, preset);
    }
};

class AnimationExportWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
        auto prompts = std::make_unique<ProgressCountingPrompts>();
        m_progressPrompts = prompts.get();
        m_prompts = prompts.get();
        m_window = std::make_unique<VexilloraMainWindow>(&m_collection, std::move(prompts));
    }

    void install(VXImage* image) { m_window->setCurrentImage(image, QString(), false, false); }
    /// Answers the next save dialog with name in the output folder and filter; without one, the
    /// type of name's extension, as a user picks it (the dialog starts on AVI).
    void answerSave(const QString& name, const QString& filter = QString())
    {
        const QString suffix = QFileInfo(name).suffix();
        const QString type = filter.isEmpty() && kTypes.contains(suffix) ? kTypes.value(suffix) : filter;
        m_prompts->files.push_back({ name.isEmpty() ? QString() : m_out.filePath(name), type });
    }
    /// Accepts the range dialog with start, end and rate (-1 keeps a box as it is); the boxes as
    /// they were offered go to offered.
    void acceptRange(int start, int end, int rate)
    {
        m_prompts->onExec = [this, start, end, rate](QDialog* dialog) {
            const QList<QSpinBox*> spins = dialog->findChildren<QSpinBox*>();
            m_offered.clear();
            for (QSpinBox* spin : spins)
                m_offered.push_back({ spin->minimum(), spin->maximum(), spin->value() });
            const int values[] = { start, end, rate };
            for (int i = 0; i < 3 && i < spins.size(); ++i) {
                if (values[i] >= 0)
                    spins[i]->setValue(values[i]);
            }
            m_modality = dialog->windowModality();
            return QDialog::Accepted;
        };
    }
    /// Puts "old contents" into the output file name, then answers the next export with it and
    /// the range start..end at 10 frames a second, on a fresh record of prompts; the file's path.
    QString answerOverOldFile(const QString& name, int start, int end)
    {
        const QString file = m_out.filePath(name);
        vxtest::writeFile(file, "old contents");
        m_prompts->asked.clear();
        m_progressPrompts->progressWindows.clear();
        answerSave(name);
        acceptRange(start, end, 10);
        return file;
    }
    void exportAnimation() { action(*m_window, QStringLiteral("exportAnimationAct"))->trigger(); }
    std::vector<std::string> messages() const { return m_prompts->messages(); }
    static int gifImages(const QString& file)
    {
        const QByteArray text = vxtest::runProcess(QStringLiteral("giftext"), { file }).out;
        return text.count("Image #");
    }

    struct Offered {
        int minimum;
        int maximum;
        int value;
    };
    QTemporaryDir m_out;
    ProgressCountingPrompts* m_progressPrompts = nullptr; ///< owned by m_window
    std::unique_ptr<VexilloraMainWindow> m_window;
    std::vector<Offered> m_offered; ///< start, end and rate boxes of the last range dialog
    Qt::WindowModality m_modality = Qt::NonModal;
};

TEST_F(AnimationExportWindowTest, NeedsAnImageWithAPalette)
{
    EXPECT_FALSE(action(*m_window, QStringLiteral("exportAnimationAct"))->isEnabled());
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "imageExportAnimation"));
    auto* rgb = new VXImage(2, 2, VXImage::MODE_RGB, nullptr, Palette<unsigned int>());
    install(rgb);
    EXPECT_FALSE(action(*m_window, QStringLiteral("exportAnimationAct"))->isEnabled());
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "imageExportAnimation"));
    EXPECT_EQ(messages(),
        (std::vector<std::string> { "No image error | You need an image to generate an animation.",
            "Format error | An image with a palette to rotate is needed." }));
    EXPECT_EQ(m_prompts->asked.size(), 2u);
}

TEST_F(AnimationExportWindowTest, ExportsAGifAndRemembersTheChoices)
{
    install(newImage(VXImage::MODE_INDEXED_8BIT, coloursPalette(16)));
    const Palette<unsigned int> palette = *m_window->getPaletteView()->getPalette();
    const int undoSteps = m_window->getUndoSystem().size();
    answerSave(QStringLiteral("spin.gif"), QStringLiteral("GIF files (*.gif)"));
    acceptRange(2, 12, 5);
    exportAnimation();

    ASSERT_EQ(m_prompts->asked.size(), 2u) << messages().front();
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Export animation as"));
    EXPECT_EQ(m_prompts->asked[0].text, kGifFilters);
    EXPECT_EQ(m_prompts->offeredFilters.back(), QStringLiteral("AVI movies (*.avi)")); // nothing stored yet
    EXPECT_EQ(m_prompts->asked[1].title, QStringLiteral("Export Animation"));
    EXPECT_EQ(m_modality, Qt::WindowModal);
    ASSERT_EQ(m_offered.size(), 3u);
    EXPECT_EQ(m_offered[1].maximum, 15);
    EXPECT_EQ(m_offered[1].value, 15);
    EXPECT_EQ(m_offered[2].minimum, 1);
    EXPECT_EQ(gifImages(m_out.filePath(QStringLiteral("spin.gif"))), 11);

    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("default_image_dir")).toString(), m_out.path());
    EXPECT_EQ(settings.value(QStringLiteral("default_animation_export_type")).toString(),
        QStringLiteral("GIF files (*.gif)"));
    EXPECT_EQ(settings.value(QStringLiteral("animation_start")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("animation_end")).toInt(), 12);
    EXPECT_EQ(settings.value(QStringLiteral("animation_speed")).toInt(), 5);
    // The export changes neither image nor palette, and records no step.
    EXPECT_EQ(*m_window->getPaletteView()->getPalette(), palette);
    EXPECT_EQ(m_window->getCurrentImage()->palette, palette);
    EXPECT_EQ(m_window->getUndoSystem().size(), undoSteps);

    // The next export starts from what this one chose.
    answerSave(QString());
    exportAnimation();
    EXPECT_EQ(m_prompts->offeredFilters.back(), QStringLiteral("GIF files (*.gif)"));
    answerSave(QStringLiteral("again.gif"));
    acceptRange(-1, -1, -1);
    exportAnimation();
    ASSERT_EQ(m_offered.size(), 3u);
    EXPECT_EQ(m_offered[0].value, 2);
    EXPECT_EQ(m_offered[1].value, 12);
    EXPECT_EQ(m_offered[2].value, 5);
}

TEST_F(AnimationExportWindowTest, MoviesOfEveryIndexedMode)
{
    struct Row {
        const char* name;
        VXImage::ImageMode mode;
        const char* file;
        QString filters;
    };
    const Row rows[] = {
        { "8-bit to AVI", VXImage::MODE_INDEXED_8BIT, "a.avi", kGifFilters },
        { "32-bit to AVI", VXImage::MODE_INDEXED_32BIT, "b.avi", kMovieFilters },
        { "32-bit to WMV", VXImage::MODE_INDEXED_32BIT, "c.wmv", kMovieFilters },
        { "continuous to WMV", VXImage::MODE_CONTINUOUS, "d.wmv", kMovieFilters },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        install(newImage(row.mode, coloursPalette(16)));
        m_prompts->asked.clear();
        answerSave(QString::fromLatin1(row.file));
        acceptRange(0, 15, 10);
        exportAnimation();
        EXPECT_TRUE(messages().empty()) << messages().front();
        EXPECT_EQ(m_prompts->asked.front().text, row.filters);
        EXPECT_EQ(probeVideo(m_out.filePath(QString::fromLatin1(row.file))).frames, 16);
    }
}

TEST_F(AnimationExportWindowTest, TheRangeEndsAtTheLastEntryAnd255ForGif)
{
    install(newImage(VXImage::MODE_INDEXED_8BIT, createExtendedGrayscalePalette()));
    for (const auto& [file, last] :
        { std::pair("a.gif", 255), std::pair("X.GIF", 255), std::pair("a.avi", 765) }) {
        SCOPED_TRACE(file);
        answerSave(
            QString::fromLatin1(file), kTypes.value(QFileInfo(QString::fromLatin1(file)).suffix().toLower()));
        m_prompts->onExec = [this](QDialog* dialog) {
            m_offered.clear();
            for (QSpinBox* spin : dialog->findChildren<QSpinBox*>())
                m_offered.push_back({ spin->minimum(), spin->maximum(), spin->value() });
            return QDialog::Rejected;
        };
        exportAnimation();
        ASSERT_EQ(m_offered.size(), 3u);
        EXPECT_EQ(m_offered[0].maximum, 255);
        EXPECT_EQ(m_offered[1].maximum, last);
        EXPECT_EQ(m_offered[1].value, last);
    }
    // Rejecting the range dialog writes nothing.
    EXPECT_TRUE(m_out.isValid());
    EXPECT_TRUE(QDir(m_out.path()).isEmpty());
    EXPECT_TRUE(messages().empty());

    // The offered range, accepted, turns every byte of the GIF once.
    answerSave(QStringLiteral("X.GIF"), QStringLiteral("GIF files (*.gif)"));
    acceptRange(-1, -1, -1);
    exportAnimation();
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_EQ(gifImages(m_out.filePath(QStringLiteral("X.GIF"))), 256);
}

TEST_F(AnimationExportWindowTest, FailuresAreReportedAndNothingIsStored)
{
    struct Row {
        const char* name;
        VXImage::ImageMode mode;
        QString file;
        QString type; ///< the type answered; a name without its extension would get it
        std::string message;
    };
    const Row rows[] = {
        { "missing folder", VXImage::MODE_INDEXED_8BIT, QStringLiteral("missing/a.avi"), QString(),
            ("Animation export error | The folder " + m_out.filePath(QStringLiteral("missing"))
                + " does not exist.")
                .toStdString() },
        { "GIF of a 32-bit image", VXImage::MODE_INDEXED_32BIT, QStringLiteral("a.gif"),
            QStringLiteral("GIF files (*.gif)"),
            "Animation export error | A GIF animation needs an 8-bit indexed image." },
        { "GIF of a continuous image", VXImage::MODE_CONTINUOUS, QStringLiteral("a.gif"),
            QStringLiteral("GIF files (*.gif)"),
            "Animation export error | A GIF animation needs an 8-bit indexed image." },
        { "unknown suffix", VXImage::MODE_INDEXED_8BIT, QStringLiteral("a.png"),
            QStringLiteral("All files (* *.*)"), "Animation export error | Unkown export format 'png'." },
        // A file where the folder should be: the system's reason follows the writer's text.
        { "GIF in a file", VXImage::MODE_INDEXED_8BIT, QStringLiteral("plain/a.gif"),
            QStringLiteral("GIF files (*.gif)"),
            ("Animation export error | Could not open destination file '"
                + m_out.filePath(QStringLiteral("plain/a.gif")) + "'.\nNot a directory")
                .toStdString() },
        { "AVI in a file", VXImage::MODE_INDEXED_8BIT, QStringLiteral("plain/a.avi"), QString(),
            "Animation export error | Unable to Create the Movie File\nNot a directory" },
        { "WMV in a file", VXImage::MODE_INDEXED_32BIT, QStringLiteral("plain/a.wmv"), QString(),
            "Animation export error | Unable to Initialize Writing\nNot a directory" },
    };
    vxtest::writeFile(m_out.filePath(QStringLiteral("plain")), "a file");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        install(newImage(row.mode, coloursPalette(16)));
        m_prompts->asked.clear();
        answerSave(row.file, row.type);
        acceptRange(0, 15, 10);
        m_progressPrompts->progressWindows.clear();
        exportAnimation();
        EXPECT_EQ(messages(), std::vector<std::string> { row.message });
        // No progress window waits behind the box to cover it.
        EXPECT_EQ(m_progressPrompts->progressWindows, std::vector<int> { 0 });
        QSettings settings;
        for (const char* key :
            { "default_image_dir", "default_animation_export_type", "animation_start", "animation_speed" })
            EXPECT_FALSE(settings.contains(QString::fromLatin1(key))) << key;
        EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "plain" });
        EXPECT_EQ(vxtest::readFile(m_out.filePath(QStringLiteral("plain"))), "a file");
    }
}

TEST_F(AnimationExportWindowTest, AMovieThatCannotBeFinishedIsNotKept)
{
    // Every file is far below 16 KiB, the size QSaveFile used to hold back
    // and then rename cut off over the old file. The file size limit makes
    // the system refuse the write with EFBIG, whose reason the box names.
    const struct {
        const char* suffix;
        std::string message; ///< error box text; %1 is the file's path
    } rows[] = {
        { "avi",
            "Animation export error | Unable to Write Video Stream to the output Movie File\nFile too "
            "large" },
        { "gif", "Animation export error | Could not write destination file '%1'.\nFile too large" },
        { "wmv", "Animation export error | Unable to Write Frame\nFile too large" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.suffix);
        install(newImage(VXImage::MODE_INDEXED_8BIT, coloursPalette(16)));
        m_prompts->asked.clear();
        const QString good = QStringLiteral("good.") + QLatin1String(row.suffix);
        answerSave(good);
        acceptRange(0, 15, 10);
        exportAnimation();
        const qint64 size = QFileInfo(m_out.filePath(good)).size();
        ASSERT_GT(size, 0);
        QSettings().clear();

        // One byte short: every frame is written, the closing index is not.
        const QString shortName = QStringLiteral("short.") + QLatin1String(row.suffix);
        const QString file = answerOverOldFile(shortName, 0, 15);
        {
            vxtest::FileSizeLimit cap(static_cast<rlim_t>(size - 1));
            exportAnimation();
        }
        const QString message = QString::fromStdString(row.message).replace(QStringLiteral("%1"), file);
        EXPECT_EQ(messages(), std::vector<std::string> { message.toStdString() });
        EXPECT_EQ(m_progressPrompts->progressWindows, std::vector<int> { 0 });
        EXPECT_EQ(vxtest::readFile(file), "old contents");
        QSettings settings;
        for (const char* key : { "default_image_dir", "default_animation_export_type", "animation_start" })
            EXPECT_FALSE(settings.contains(QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { "good.avi", "good.gif", "good.wmv", "short.avi", "short.gif", "short.wmv" }));
}

TEST_F(AnimationExportWindowTest, CancellingKeepsTheOldFile)
{
    install(newImage(VXImage::MODE_INDEXED_8BIT, coloursPalette(16)));
    // Frame 16 of 16: Cancel pressed as the last frame is written, before the file is finished.
    const struct {
        const char* name;
        int frame;
    } rows[] = { { "anim.gif", 3 }, { "anim.avi", 3 }, { "anim.wmv", 3 }, { "anim.gif", 16 },
        { "anim.avi", 16 }, { "anim.wmv", 16 } };
    for (const auto& [name, frame] : rows) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(frame));
        const QString file = answerOverOldFile(QString::fromLatin1(name), 0, 15);
        {
            CancelAtFrame cancel(frame);
            exportAnimation();
        }
        EXPECT_EQ(messages(),
            std::vector<std::string> {
                "Animation export cancelled | The animation export was cancelled; nothing was written." });
        EXPECT_EQ(m_prompts->asked.back().icon, QMessageBox::Information);
        EXPECT_EQ(m_progressPrompts->progressWindows, std::vector<int> { 0 });
        EXPECT_EQ(vxtest::readFile(file), "old contents");
        EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList { QString::fromLatin1(name) });
        EXPECT_FALSE(QSettings().contains(QStringLiteral("animation_start")));
        QFile::remove(file);
    }
}

// Finishing the file (indices, trailer, replacing the old file) cannot be
// stopped: while it runs the window says so, with the busy cursor, and offers
// no Cancel button.
TEST_F(AnimationExportWindowTest, TheFinishingStageOffersNoCancel)
{
    install(newImage(VXImage::MODE_INDEXED_8BIT, coloursPalette(16)));
    const QString finishing = QStringLiteral("Finishing the file...");
    for (const char* name : { "anim.gif", "anim.avi", "anim.wmv" }) {
        SCOPED_TRACE(name);
        const QString file = answerOverOldFile(QString::fromLatin1(name), 0, 15);
        ProgressWatch watch;
        exportAnimation();
        EXPECT_TRUE(messages().empty()) << messages().front();
        ASSERT_TRUE(watch.painted(QStringLiteral("Progress..."))) << "the window never showed";
        ASSERT_TRUE(watch.painted(finishing));
        for (const ProgressWatch::Seen& seen : watch.seen) {
            SCOPED_TRACE(seen.label.toStdString());
            const bool finishingStage = seen.label == finishing;
            EXPECT_EQ(seen.cancelShown, !finishingStage);
            if (finishingStage) {
                EXPECT_TRUE(seen.busy);
            }
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (QString::fromLatin1(name).endsWith(QLatin1String(".gif"))) {
            EXPECT_EQ(gifImages(file), 16);
        } else {
            EXPECT_EQ(probeVideo(file).frames, 16);
        }
    }
}

TEST_F(AnimationExportWindowTest, OneEntryAndNoEntryAtAll)
{
    // One entry is one position of the rotation: a still picture.
    install(newImage(VXImage::MODE_INDEXED_8BIT, coloursPalette(1)));
    answerSave(QStringLiteral("one.gif"));
    acceptRange(0, 0, 10);
    exportAnimation();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(gifImages(m_out.filePath(QStringLiteral("one.gif"))), 1);

    // Cutting every entry leaves the image without a palette, and nothing to rotate. (A 32-bit
    // image: showing an 8-bit one without palette is not this test's business.)
    install(newImage(VXImage::MODE_INDEXED_32BIT, coloursPalette(16)));
    action(*m_window, QStringLiteral("selectAllAct"))->trigger();
    action(*m_window, QStringLiteral("cutAct"))->trigger();
    ASSERT_TRUE(m_window->getPaletteView()->getPalette()->colors.empty());
    m_prompts->asked.clear();
    answerSave(QStringLiteral("none.avi"));
    acceptRange(-1, -1, -1);
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "imageExportAnimation"));
    EXPECT_EQ(messages(),
        std::vector<std::string> { "Format error | The image's palette has no colors to rotate." });
    EXPECT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_FALSE(QFile::exists(m_out.filePath(QStringLiteral("none.avi"))));
    m_prompts->files.clear();

    // Undoing the cut brings the palette, and with it the frames, back.
    action(*m_window, QStringLiteral("undoAct"))->trigger();
    ASSERT_EQ(m_window->getPaletteView()->getPalette()->colors.size(), 16u);
    answerSave(QStringLiteral("back.avi"));
    acceptRange(0, 15, 10);
    exportAnimation();
    EXPECT_EQ(probeVideo(m_out.filePath(QStringLiteral("back.avi"))).frames, 16);
}

// A start past the end leaves no position to show: the export says so and
// keeps the file it was to replace, rather than put an empty animation there.
TEST_F(AnimationExportWindowTest, AStartPastTheEndIsRefused)
{
    install(newImage(VXImage::MODE_INDEXED_8BIT, coloursPalette(16)));
    for (const char* name : { "anim.gif", "anim.avi", "anim.wmv" }) {
        SCOPED_TRACE(name);
        const QString file = answerOverOldFile(QString::fromLatin1(name), 9, 2);
        exportAnimation();
        EXPECT_EQ(messages(),
            std::vector<std::string> { "Animation export error | The start index 9 is past the end index 2: "
                                       "there is nothing to rotate." });
        EXPECT_EQ(vxtest::readFile(file), "old contents");
        EXPECT_FALSE(QSettings().contains(QStringLiteral("animation_start")));
    }
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { "anim.avi", "anim.gif", "anim.wmv" }));
}

} // namespace
} // namespace apptest
