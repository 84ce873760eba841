/*
 * Builds the spin-box side of a fractal generator dialog and keeps it in step with its
 * FractalWidget both ways. The constructor groups the c boxes (only when the view steers c), the
 * view boxes and the computation boxes, and hands them to buildLayout. The view's viewChanged and
 * cChanged go to the multi-argument slots, which set the boxes. Each box's valueChanged goes to a
 * one-argument slot, which sends the box values to the view and calls settingsChanged.
 * getSettingsString and applySettings turn the same boxes into settings text and back.
 */
#include "img_gen/fractaldialog.h"

#include "img_gen/fractalwidget.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{

// The shared bounds of the iterations and scale boxes, reused when applySettings bounds the stored
// values.
constexpr int MIN_COUNT = 8;
constexpr int MAX_COUNT = 65536;

// Limits and shown decimals for one kind of double box; the same min and max bound the stored
// values in applySettings, so the text and the boxes agree.
struct Range {
    double min;
    double max;
    int decimals;
};
constexpr Range REAL { -2, 2, 5 };
constexpr Range IMAG { 0, 2, 5 };
constexpr Range OFFSET { -4, 4, 5 };
constexpr Range ZOOM { 0.1, 100000, 2 };

QDoubleSpinBox* doubleBox(QWidget* parent, const Range& range, double step, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    // The range goes in before the value because a spin box's default range starts at 0, so an
    // offset of -4 set first would be cut off.
    box->setRange(range.min, range.max);
    box->setDecimals(range.decimals);
    box->setSingleStep(step);
    box->setValue(value);
    box->setMaximumWidth(100);
    return box;
}

QSpinBox* countBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(MIN_COUNT, MAX_COUNT);
    box->setSingleStep(100);
    box->setValue(100);
    box->setMaximumWidth(100);
    return box;
}

// A group box titled title with one labelled row per control.
QGroupBox* groupOf(
    QWidget* parent, const QString& title, const std::vector<std::pair<QString, QWidget*>>& rows)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& [label, control] : rows) {
        // Labels go in column 0 and controls in column 1 of the same row, in the order given; each
        // control is reparented to the group.
        control->setParent(group);
        grid->addWidget(new QLabel(label, group), row, 0);
        grid->addWidget(control, row++, 1);
    }
    return group;
}

} // namespace

FractalDialog::FractalDialog(QWidget* parent, const QString& title, const QString& settingsId,
    int presetCount, QSqlDatabase* db, FractalWidget* view, double offsetStep)
    : GenImageDialog(parent, title)
    , m_settingsId(settingsId)
    , m_fractalView(view)
{
    auto* controls = new QWidget(this);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop);
    // Without c controls, m_real and m_imag stay null; every later use checks that or relies on
    // steersC.
    if (view->steersC()) {
        m_real = doubleBox(controls, REAL, 0.01, 0);
        m_imag = doubleBox(controls, IMAG, 0.01, 0);
        column->addWidget(groupOf(controls, tr("c"), { { tr("Real:"), m_real }, { tr("Imag:"), m_imag } }));
    }
    m_xOffset = doubleBox(controls, OFFSET, offsetStep, 0);
    m_yOffset = doubleBox(controls, OFFSET, offsetStep, 0);
    m_zoom = doubleBox(controls, ZOOM, 1, 1);
    column->addWidget(groupOf(controls, tr("View"),
        { { tr("X-offset:"), m_xOffset }, { tr("Y-offset:"), m_yOffset }, { tr("Zoom:"), m_zoom } }));
    m_iterations = countBox(controls);
    m_scale = countBox(controls);
    column->addWidget(groupOf(
        controls, tr("Computation"), { { tr("Iterations:"), m_iterations }, { tr("Scale:"), m_scale } }));

    buildLayout(db, presetCount, view, controls);

    // View to boxes: the three-argument slot only sets the boxes, and each box that changes then
    // fires the one-argument slot, which sends the values back and marks the settings changed.
    connect(view, &FractalWidget::viewChanged, this,
        QOverload<double, double, double>::of(&FractalDialog::setViewParam));
    // setViewParam and setCParam are overloaded, so QOverload picks the one-argument forms that
    // match valueChanged's double.
    const auto pushView = QOverload<double>::of(&FractalDialog::setViewParam);
    for (QDoubleSpinBox* box : { m_xOffset, m_yOffset, m_zoom })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, pushView);
    for (QSpinBox* box : { m_iterations, m_scale })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &FractalDialog::setIterationParam);
    if (view->steersC()) {
        connect(
            view, &FractalWidget::cChanged, this, QOverload<double, double>::of(&FractalDialog::setCParam));
        const auto pushC = QOverload<double>::of(&FractalDialog::setCParam);
        for (QDoubleSpinBox* box : { m_real, m_imag })
            connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, pushC);
    }
    // This comes after the connections, so any box value it sets reaches the view through them.
    m_settingsWidget->restoreLastSettings();
}

QString FractalDialog::getSettingsID() const
{
    return m_settingsId;
}

QString FractalDialog::getSettingsString() const
{
    QString text;
    QTextStream out(&text);
    // With default boxes the text starts "iterations:100", "norm:100", "xoff:0", "yoff:0",
    // "zoom:1"; the scale box is stored under "norm".
    out << "iterations:" << m_iterations->value() << "\n";
    out << "norm:" << m_scale->value() << "\n";
    out << "xoff:" << m_xOffset->value() << "\n";
    out << "yoff:" << m_yOffset->value() << "\n";
    out << "zoom:" << m_zoom->value() << "\n";
    if (m_real != nullptr) {
        out << "c_r:" << m_real->value() << "\n";
        out << "c_i:" << m_imag->value() << "\n";
    }
    writeImageSettings(out);
    out.flush();
    return text;
}

bool FractalDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current box values are the starting point, so a key missing from the text keeps what is
    // shown.
    int iterations = m_iterations->value();
    int scale = m_scale->value();
    double xOffset = m_xOffset->value();
    double yOffset = m_yOffset->value();
    double zoom = m_zoom->value();
    double real = m_real != nullptr ? m_real->value() : 0;
    double imag = m_imag != nullptr ? m_imag->value() : 0;
    DialogSettingsReader reader(settings);
    reader.clamped(QStringLiteral("iterations"), MIN_COUNT, MAX_COUNT, &iterations)
        .clamped(QStringLiteral("norm"), MIN_COUNT, MAX_COUNT, &scale)
        .clamped(QStringLiteral("xoff"), OFFSET.min, OFFSET.max, &xOffset)
        .clamped(QStringLiteral("yoff"), OFFSET.min, OFFSET.max, &yOffset)
        .clamped(QStringLiteral("zoom"), ZOOM.min, ZOOM.max, &zoom);
    if (m_real != nullptr) {
        reader.clamped(QStringLiteral("c_r"), REAL.min, REAL.max, &real)
            .clamped(QStringLiteral("c_i"), IMAG.min, IMAG.max, &imag);
    }
    // The image keys are checked and set only once the generator's keys are known to be good, so a
    // refused text changes nothing.
    if (!reader.ok() || !readImageSettings(settings))
        return false;
    // setValue signals only on an actual change, so the explicit calls below still push the values
    // to the view when nothing changed.
    m_iterations->setValue(iterations);
    m_scale->setValue(scale);
    m_xOffset->setValue(xOffset);
    m_yOffset->setValue(yOffset);
    m_zoom->setValue(zoom);
    if (m_real != nullptr) {
        m_real->setValue(real);
        m_imag->setValue(imag);
        // -1.0 is a dummy; the one-argument slots read the boxes themselves.
        setCParam(-1.0);
    }
    setViewParam(-1.0);
    setIterationParam(-1);
    return true;
}

void FractalDialog::setCParam(double)
{
    m_fractalView->setCParam(m_real->value(), m_imag->value());
    settingsChanged();
}

void FractalDialog::setViewParam(double)
{
    m_fractalView->setViewParam(m_xOffset->value(), m_yOffset->value(), m_zoom->value());
    settingsChanged();
}

void FractalDialog::setIterationParam(int)
{
    // The scale box's integer goes to the view as the float norm.
    m_fractalView->setIterationParam(m_iterations->value(), static_cast<float>(m_scale->value()));
    settingsChanged();
}

void FractalDialog::setViewParam(double xoff, double yoff, double zoom)
{
    // Each box that changes emits valueChanged, which sends all three values back to the view.
    m_xOffset->setValue(xoff);
    m_yOffset->setValue(yoff);
    m_zoom->setValue(zoom);
}

void FractalDialog::setCParam(double real, double imag)
{
    m_real->setValue(real);
    m_imag->setValue(imag);
}
