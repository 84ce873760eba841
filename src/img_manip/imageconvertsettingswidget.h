#pragma once

#include "img_manip/imagesettingswidget.h"
#include "model/vximage.h"

class ImageConverter;
class QCheckBox;

/// The controls of the convert dialog: the destination palette, the destination mode with
/// "Interpolate colors" and, when asked for, the destination extension and folder. It changes
/// nothing itself; every change leaves as a signal, and buildConverter turns the controls into
/// an engine.
class ImageConvertSettingsWidget : public ImageSettingsWidget
{
    Q_OBJECT

public:
    /// collection is lent, palette (the "Last palette", or "Current palette" with
    /// currentPaletteLabel) copied; formLayout arranges the controls in one labelled form
    /// instead of group boxes.
    ImageConvertSettingsWidget(QWidget* parent, PaletteDB* collection, const Palette<unsigned int>& palette,
        bool formLayout, bool withExtension, bool withFolder, bool currentPaletteLabel);

    /// A new converter (owned by the caller) configured from the controls.
    ImageConverter* buildConverter() const;

    /// "mode", "interpolate", "palette", "db_palette", "file_palette" lines, then "extension" and
    /// "folder" when the widget has them.
    QString getSettingsString() const override;
    /// Takes those keys; a palette method outside the list gives 0, a value that is no number or
    /// a mode or extension outside its list refuses the text.
    bool applySettings(const std::vector<std::pair<QString, QString>>& settings) override;

signals:
    /// The destination mode or the interpolate flag changed: MODE_INDEXED_8BIT or MODE_CONTINUOUS.
    void modeChanged(VXImage::ImageMode mode);

public slots:
    /// Enables "Interpolate colors" exactly for "Continuous" and emits modeChanged.
    void setMode(int);

private:
    void showPalettePanel(int index) override;
    VXImage::ImageMode mode() const;

    QComboBox* m_modeCombo; ///< "Indexed", "Continuous"; owned through Qt's parent chain
    QCheckBox* m_interpolateBox; ///< "Interpolate colors"; owned through Qt's parent chain
    QWidget* m_placeholderRow; ///< keeps the group's height for methods without a name; Qt-owned
    QWidget* m_collectionRow; ///< owned through Qt's parent chain
    QWidget* m_fileRow; ///< owned through Qt's parent chain
};
