/*
 * Puts a labelled spin box above a ticked slider and keeps the two in step. Each control's
 * valueChanged reaches a slot that sets the other control and re-emits. The other control's
 * setValue then fires its own signal once, and the echo stops when the first control finds the
 * value unchanged. setRange instead silences both controls and emits once itself.
 */
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

QCombinedSliderSpin::QCombinedSliderSpin(
    const QString& label, int min, int max, int value, int spinStep, int tickInterval, QWidget* parent)
    : QWidget(parent)
{
    // Zero spacing and margins keep the control from adding padding of its own in a caller's
    // layout.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(label, top);
    topLayout->addWidget(m_label);
    // The fixed gap plus the stretch keep at least 16 pixels after the label and push the spin box
    // to the right edge.
    topLayout->addSpacing(16);
    topLayout->addStretch();
    m_spinBox = new QSpinBox(top);
    m_spinBox->setRange(min, max);
    m_spinBox->setSingleStep(spinStep);
    // The range is set before the value: under QSpinBox's default 0..99 range, a value of 250
    // would be clamped to 99.
    m_spinBox->setValue(value);
    m_spinBox->setMaximumWidth(100);
    topLayout->addWidget(m_spinBox);
    layout->addWidget(top);

    m_slider = new QSlider(Qt::Horizontal, this);
    // StrongFocus lets the slider take focus by Tab as well as by click, so the arrow keys move it
    // in steps of 1.
    m_slider->setFocusPolicy(Qt::StrongFocus);
    m_slider->setRange(min, max);
    m_slider->setValue(value);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(tickInterval);
    m_slider->setSingleStep(1);
    layout->addWidget(m_slider);

    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &QCombinedSliderSpin::spinChanged);
    connect(m_slider, &QSlider::valueChanged, this, &QCombinedSliderSpin::sliderChanged);
}

void QCombinedSliderSpin::setLabelText(const QString& text)
{
    m_label->setText(text);
}

void QCombinedSliderSpin::setRange(int min, int max)
{
    // The controls stay silent while they clamp: one of them would otherwise
    // report a value clamped to the other's old range. The single signal at
    // the end carries the value both now hold.
    const int value = m_spinBox->value();
    const bool spinBlocked = m_spinBox->blockSignals(true);
    const bool sliderBlocked = m_slider->blockSignals(true);
    m_spinBox->setRange(min, max);
    m_slider->setRange(min, max);
    m_spinBox->setValue(value);
    m_slider->setValue(value);
    m_slider->blockSignals(sliderBlocked);
    m_spinBox->blockSignals(spinBlocked);
    emit valueChanged(m_spinBox->value());
}

void QCombinedSliderSpin::setValue(int value)
{
    // When this changes the spin box, spinChanged already moves the slider, and the second call
    // then changes nothing.
    m_spinBox->setValue(value);
    m_slider->setValue(value);
}

int QCombinedSliderSpin::value() const
{
    return m_slider->value();
}

void QCombinedSliderSpin::setEnabled(bool enabled)
{
    m_label->setEnabled(enabled);
    m_slider->setEnabled(enabled);
    m_spinBox->setEnabled(enabled);
}

void QCombinedSliderSpin::sliderChanged(int value)
{
    m_spinBox->setValue(value);
    emit valueChanged(value);
}

void QCombinedSliderSpin::spinChanged(int value)
{
    m_slider->setValue(value);
    emit valueChanged(value);
}
