#pragma once

#include "dialogs/settingsdialog.h"
#include "model/palette.h"

#include <QColor>

#include <array>
#include <utility>

class ColorPushButton;
class PaletteView;
class QImage;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSqlDatabase;

/// Sets up how a palette is drawn as a picture (padding, spacing, cell size, columns and
/// background) with a live preview; the picture is what the preview renders. A layout too large
/// to render keeps the last picture that fitted and disables OK.
class PaletteRenderDialog : public SettingsDialog
{
    Q_OBJECT

public:
    /// Builds the dialog with the given title on a copy of palette.
    PaletteRenderDialog(
        QWidget* parent, const QString& title, QSqlDatabase* db, const Palette<unsigned int>& palette);

    /// The picture the preview has rendered; owned by the preview, valid while the dialog lives.
    QImage* getImage() const;

    /// "palette_render".
    QString getSettingsID() const override;
    /// The nine sizes as decimal integers and "bgcolor" as "#aarrggbb".
    QString getSettingsString() const override;
    /// Takes the ten keys, clamping the sizes to their boxes; refuses the whole text at a size that is
    /// no integer.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

public slots:
    /// Closes with Accepted only while the preview shows the current layout.
    void accept() override;

private slots:
    /// Any padding box changed.
    void setPadding(int value);
    /// Either spacing box changed.
    void setSpacing(int value);
    /// Either cell size box changed.
    void setSize(int value);
    /// The columns box changed.
    void setShape(int value);
    /// Opens the colour dialog for the background, previewing every colour pointed at.
    void setColor();
    /// Takes col as the background colour and shows it in the button and the preview.
    void currentColorChanged(QColor col);

private:
    /// Enables OK exactly when the preview shows the current layout.
    void updateOkButton();
    /// The nine size boxes with their settings keys, in the order of the settings text.
    std::array<std::pair<const char*, QSpinBox*>, 9> sizeBoxes() const;

    QSpinBox* m_paddingTop; ///< pixels above the grid; owned by the dialog
    QSpinBox* m_paddingLeft; ///< pixels left of the grid; owned by the dialog
    QSpinBox* m_paddingBottom; ///< pixels below the grid; owned by the dialog
    QSpinBox* m_paddingRight; ///< pixels right of the grid; owned by the dialog
    QSpinBox* m_spacingVertical; ///< "Vertical:", pixels between two columns; owned by the dialog
    QSpinBox* m_spacingHorizontal; ///< "Horizontal:", pixels between two rows; owned by the dialog
    QSpinBox* m_cellWidth; ///< pixels; owned by the dialog
    QSpinBox* m_cellHeight; ///< pixels; owned by the dialog
    QSpinBox* m_columns; ///< cells per row; owned by the dialog
    ColorPushButton* m_colorButton; ///< shows and opens the background colour; owned by the dialog
    QScrollArea* m_previewArea; ///< holds the preview; owned by the dialog
    const Palette<unsigned int> m_palette; ///< the palette drawn
    QColor m_background { 255, 255, 255, 255 }; ///< fills the picture behind and between the cells
    PaletteView* m_preview; ///< renders the palette with the dialog's values; owned by the preview area
    QPushButton* m_okButton; ///< disabled while the layout is too large to render; owned by the dialog
};
