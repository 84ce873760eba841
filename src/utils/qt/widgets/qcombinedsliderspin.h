#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;
class QSpinBox;

/// A label, a horizontal slider and a spin box kept at the same value.
///
/// A change of either control emits valueChanged twice with the same value
/// (once from each control's slot). Both emissions happen after slider and
/// spin box already hold the new value, so a consumer that remembers the
/// inputs of its last recompute can compare them and skip the repeat.
class QCombinedSliderSpin : public QWidget
{
    Q_OBJECT

public:
    /// Builds the control with the spin box's single step and the slider's tick interval.
    QCombinedSliderSpin(const QString& label, int min, int max, int value, int spinStep, int tickInterval,
        QWidget* parent = nullptr);

    /// Sets the label's text.
    void setLabelText(const QString& text);
    /// Sets both ranges, keeping the value where it fits, and emits valueChanged exactly once.
    void setRange(int min, int max);
    /// Sets the spin box, then the slider, to value (clamped by the controls).
    void setValue(int value);
    /// The current value (the slider's).
    int value() const;

signals:
    /// The value changed; emitted twice per change, see the class comment.
    void valueChanged(int value);

public slots:
    /// Enables or disables label, slider and spin box together.
    void setEnabled(bool enabled);
    /// Follows the slider with the spin box and reports the value.
    void sliderChanged(int value);
    /// Follows the spin box with the slider and reports the value.
    void spinChanged(int value);

private:
    QLabel* m_label; // child of this control
    QSlider* m_slider; // child of this control
    QSpinBox* m_spinBox; // child of this control
};
