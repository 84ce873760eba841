#pragma once

#include "img_manip/imagesettingswidget.h"
#include "model/vximage.h"

class ImageQuantisizer;
class QSpinBox;

/// The controls of the quantise dialog: where the palette comes from (with the quantisation
/// method and size for a quantised palette), the dither method and the destination format. It
/// changes nothing itself; every change leaves as a signal, and buildQuantisizer turns the
/// controls into an engine.
class ImageQuantisizeSettingsWidget : public ImageSettingsWidget
{
    Q_OBJECT

public:
    /// 200 pixels wide; collection is lent, palette (the "Last palette") copied; the palette size
    /// runs from 2 to maximumPaletteSize.
    ImageQuantisizeSettingsWidget(QWidget* parent, PaletteDB* collection,
        const Palette<unsigned int>& palette, int maximumPaletteSize, bool withExtension, bool withFolder,
        bool currentPaletteLabel);

    /// A new quantiser (owned by the caller) configured from the controls.
    ImageQuantisizer* buildQuantisizer() const;

    /// "format", "palette", "db_palette", "file_palette" and "dither" lines; the quantisation
    /// method and palette size are not kept.
    QString getSettingsString() const override;
    /// Takes those five keys; a palette or dither method outside its list gives 0, a value that is
    /// no number or a format outside its list refuses the text.
    bool applySettings(const std::vector<std::pair<QString, QString>>& settings) override;

signals:
    /// The destination format changed: MODE_INDEXED_8BIT or MODE_CONTINUOUS.
    void formatChanged(VXImage::ImageMode format);
    /// The dither combo changed.
    void ditherMethodChanged(int method);
    /// The quantisation method combo changed.
    void quantisizeMethodChanged(int method);
    /// The palette size changed.
    void valueChanged(int value);

public slots:
    /// Emits formatChanged for the format combo's item.
    void setMode(int index);
    /// Emits ditherMethodChanged.
    void setDitherMethod(int method);
    /// Emits quantisizeMethodChanged.
    void setQuantisizeMethod(int method);
    /// Emits valueChanged.
    void setValueChanged(int value);

private:
    void showPalettePanel(int index) override;

    QComboBox* m_formatCombo; ///< "Indexed", "Continuous"; owned through Qt's parent chain
    QComboBox* m_ditherCombo; ///< dither methods 0..12; owned through Qt's parent chain
    QWidget* m_blackWhitePanel; ///< empty panel of "B/W"; owned through Qt's parent chain
    QWidget* m_collectionPanel; ///< owned through Qt's parent chain
    QWidget* m_filePanel; ///< owned through Qt's parent chain
    QWidget* m_quantizedPanel; ///< method and size; owned through Qt's parent chain
    QComboBox* m_methodCombo; ///< quantisation algorithms 0..3; owned through Qt's parent chain
    QSpinBox* m_sizeSpin; ///< colours of a quantised palette; owned through Qt's parent chain
};
