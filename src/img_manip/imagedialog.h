#pragma once

#include "img_manip/palettesource.h"
#include "model/palette.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/dialogsettingsio.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>
#include <new>
#include <utility>
#include <vector>

class ImageLabel;
class ImageSettingsWidget;
class PaletteBar;
class QSqlDatabase;
class VexilloraPrompts;
class VXImage;

/// Base of the convert and quantise dialogs: the settings store, the column of settings, the
/// preview of the source image and the result with their palette strips, and the error box of
/// a preview that cannot be built. A subclass hands its settings widget to build() and turns the
/// controls into a result in preview(), which every control change runs.
class ImageDialog : public QDialog, public DialogSettingsIO::DialogSettingsIOParent
{
    Q_OBJECT

public:
    ~ImageDialog() override;

    /// The result of the latest successful preview, still owned by the dialog; null before one.
    VXImage* getImage() const;

    /// "image_format_convert", shared by both dialogs.
    QString getSettingsID() const override;
    /// The settings widget's lines.
    QString getSettingsString() const override;
    /// Hands the pairs to the settings widget and previews the result once; false when refused.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

    /// Closes with the result; without one (no preview succeeded), says why and stays open.
    void accept() override;

signals:
    /// A preview was computed, shown, refused with its errors or left for want of memory; emitted
    /// while the busy cursor still shows.
    void previewed();

public slots:
    /// Shows palette as the resulting palette in the second strip.
    void setNewPalette(const Palette<unsigned int>& palette);

protected:
    /// image is lent and must outlive the dialog; its colours are extracted once, here. A true-colour
    /// image with translucent pixels is converted as it is shown, over SHOWN_BACKGROUND. The
    /// settings store uses db (lent) and offers presetCount predefined presets. prompts (lent;
    /// null: Qt's own) answers the error box, the settings store and the widget's choosers.
    ImageDialog(
        QWidget* parent, QSqlDatabase* db, VXImage* image, int presetCount, VexilloraPrompts* prompts);

    /// Lays out the store, the settings column with controls, the preview area and OK/Cancel;
    /// then restores the last settings and shows the first preview. The last call of a subclass
    /// constructor.
    void build(ImageSettingsWidget* controls);

    /// Builds an engine from the controls and shows what it makes of the source (runPreview).
    virtual void preview() = 0;
    /// For every control change: the store shows the current state, and the preview follows.
    void controlChanged();

    /// Runs run of engine (taken over) on the source. With palette-source errors, before or
    /// during the run, shows them and keeps the previous result; so does running out of memory,
    /// with its own error box. Otherwise the new result and its palette replace the previous ones.
    template <typename Engine>
    void runPreview(Engine* engine, VXImage* (Engine::*run)(VXImage*, const Palette<unsigned int>&));

private:
    /// Shows result and its palette in place of the previous ones; throws std::bad_alloc, the
    /// previous preview still shown, when there is no memory to show it.
    void showResult(std::unique_ptr<VXImage> result, Palette<unsigned int> palette);
    /// The preview of image, painted into m_previewPicture where it can be; throws std::bad_alloc
    /// when there is no memory for it.
    QPixmap previewPixmap(const VXImage& image);
    void showErrors(const PaletteSourceErrors& errors);
    /// Tells that the preview ran out of memory and that the last one stays.
    void showOutOfMemory();
    QWidget* createPreviewArea();

    std::unique_ptr<VXImage> m_shown; ///< the opaque picture shown of a source with translucent pixels
    VXImage* m_image; ///< the source: lent, or m_shown
    std::unique_ptr<VXImage> m_result; ///< latest successful preview; null before one
    Palette<unsigned int> m_sourceColors; ///< the source's colours, extracted once
    ImageSettingsWidget* m_controls = nullptr; ///< owned through Qt's parent chain
    PaletteBar* m_sourceBar = nullptr; ///< "Original colors"; owned through Qt's parent chain
    PaletteBar* m_resultBar = nullptr; ///< "Resulting palette"; owned through Qt's parent chain
    ImageLabel* m_sourceLabel = nullptr; ///< owned through Qt's parent chain
    ImageLabel* m_previewLabel = nullptr; ///< owned through Qt's parent chain
    QImage m_previewPicture; ///< RGB32 pixels of the preview shown, kept for the next one
    VexilloraPrompts* m_prompts; ///< lent, never null
    bool m_building = true; ///< until build() has shown the first preview
    bool m_lastPreviewOutOfMemory = false; ///< the latest preview failed for want of memory
};

template <typename Engine>
void ImageDialog::runPreview(Engine* engine, VXImage* (Engine::*run)(VXImage*, const Palette<unsigned int>&))
{
    // A child of the dialog while it runs, and deleted on every path: an engine
    // that outlived its preview would show among the dialog's children.
    std::unique_ptr<Engine> owned(engine);
    PaletteSourceErrors errors;
    bool outOfMemory = false;
    {
        BusyCursor busy;
        owned->setParent(this);
        Palette<unsigned int> palette;
        connect(owned.get(), &Engine::paletteChanged, this,
            [&palette](Palette<unsigned int> announced) { palette = std::move(announced); });
        errors = owned->getErrors();
        std::unique_ptr<VXImage> result;
        try {
            if (errors.empty()) {
                result.reset((owned.get()->*run)(m_image, m_sourceColors));
                errors = owned->getErrors();
            }
            owned.reset();
            if (errors.empty() && result)
                showResult(std::move(result), std::move(palette));
        } catch (const std::bad_alloc&) {
            result.reset();
            owned.reset();
            outOfMemory = true;
        }
        m_lastPreviewOutOfMemory = outOfMemory;
        emit previewed();
    }
    // The error boxes come with the ordinary cursor.
    if (outOfMemory)
        showOutOfMemory();
    else if (!errors.empty())
        showErrors(errors);
}
