#pragma once

#include "img_gen/genimagedialog.h"

class FractalWidget;
class QDoubleSpinBox;
class QSpinBox;

/// Dialog of the escape-time family: mirrors its FractalWidget's offsets, zoom, iterations, scale and
/// (Julia group) c in spin boxes, pushes every control change back to the view and keeps them as
/// settings.
class FractalDialog : public GenImageDialog
{
    Q_OBJECT

public:
    /// The dialog titled title around view (taken over), with settings id settingsId, presetCount
    /// predefined presets in db (lent) and offset spin boxes stepping by offsetStep; c controls when
    /// the view steers c.
    FractalDialog(QWidget* parent, const QString& title, const QString& settingsId, int presetCount,
        QSqlDatabase* db, FractalWidget* view, double offsetStep);

    /// The id given to the constructor.
    QString getSettingsID() const override;
    /// "iterations", "norm", "xoff", "yoff", "zoom" (and "c_r", "c_i"), then the image lines.
    QString getSettingsString() const override;
    /// Takes the generator's and the image keys; refuses the whole text, changing nothing, at a value
    /// that is no number.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

public slots:
    /// Sends the c spin boxes to the view (the argument is not used).
    void setCParam(double param);
    /// Sends the view spin boxes to the view (the argument is not used).
    void setViewParam(double param);
    /// Sends iterations and scale to the view (the argument is not used).
    void setIterationParam(int param);
    /// Shows the view's offsets and zoom in the spin boxes.
    void setViewParam(double xoff, double yoff, double zoom);
    /// Shows the view's c in the spin boxes.
    void setCParam(double real, double imag);

private:
    const QString m_settingsId;
    FractalWidget* m_fractalView; ///< owned through Qt's parent chain
    QDoubleSpinBox* m_real = nullptr; ///< -2..2; null without c
    QDoubleSpinBox* m_imag = nullptr; ///< 0..2; null without c
    QDoubleSpinBox* m_xOffset = nullptr; ///< -4..4
    QDoubleSpinBox* m_yOffset = nullptr; ///< -4..4
    QDoubleSpinBox* m_zoom = nullptr; ///< 0.1..100000
    QSpinBox* m_iterations = nullptr; ///< 8..65536
    QSpinBox* m_scale = nullptr; ///< 8..65536, iterations per palette cycle
};
