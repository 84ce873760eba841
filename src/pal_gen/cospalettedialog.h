#pragma once

#include "dialogs/palettedialog.h"
#include "pal_gen/cospalette.h"

#include <array>

class QCheckBox;
class QCombinedSliderSpin;
class QDoubleSpinBox;

/// Generates a palette from a cosine per channel, a + b × cos(2π (c × t + d)), with live preview.
class CosPaletteDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog whose palette size runs up to maximumPaletteSize; its settings store uses db (lent).
    CosPaletteDialog(QWidget* parent, QSqlDatabase* db, int maximumPaletteSize);

    /// Emits the palette of the twelve coefficients, the size and "Keep aspect".
    void updatePalette(bool force) override;
    /// "cosini".
    QString getSettingsID() const override;
    /// The twelve coefficients "a_r" to "d_b", "size" and "keep_aspect".
    QString getSettingsString() const override;
    /// Takes the known keys (a missing "size" means 256); refuses the text at a value that is no number.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// A coefficient changed.
    void setValue(double value);
    /// The size or "Keep aspect" changed.
    void setValue(int value);

private:
    CosineCoefficients coefficients() const;

    std::array<QDoubleSpinBox*, 12>
        m_coefficients; ///< a, b, c, d of red, green, blue; owned through Qt's parent chain
    QCombinedSliderSpin* m_size; ///< 1..maximum palette size; owned through Qt's parent chain
    QCheckBox* m_keepAspect; ///< one period over the whole palette; owned through Qt's parent chain
    int m_maximumPaletteSize; ///< entries
};
