/*
 * Edits the twelve cosine coefficients, the palette size and the keep-aspect switch that
 * generateCosinePalette turns into a palette. A 3×4 grid of spin boxes, with rows red, green and
 * blue and columns a to d, fills m_coefficients in CosineCoefficients order, so coefficients()
 * copies it across index for index. Every control change goes through controlChanged, and
 * updatePalette reads all controls afresh. Settings are written and read under the keys of
 * kCoefficientKeys plus size and keep_aspect.
 */
#include "pal_gen/cospalettedialog.h"

#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{

// Range of every coefficient spin box; stored coefficients are clamped to it.
constexpr double kCoefficientLimit = 2.0;
constexpr int kDefaultSize = 256;
// Key i names coefficient i: red a to d, then green, then blue, the layout generateCosinePalette
// reads at offsets 0, 4 and 8.
const char* const kCoefficientKeys[12]
    = { "a_r", "b_r", "c_r", "d_r", "a_g", "b_g", "c_g", "d_g", "a_b", "b_b", "c_b", "d_b" };

// Presets 1 to 4 are numbered; 5 to 11 are one family.
std::vector<QString> presetNames()
{
    std::vector<QString> names;
    for (int i = 1; i <= 4; ++i)
        names.push_back(QObject::tr("Predefined #%1").arg(i));
    for (int i = 1; i <= 7; ++i)
        names.push_back(QObject::tr("Phase shifted #%1").arg(i));
    return names;
}

} // namespace

CosPaletteDialog::CosPaletteDialog(QWidget* parent, QSqlDatabase* db, int maximumPaletteSize)
    : PaletteDialog(parent)
    , m_maximumPaletteSize(maximumPaletteSize)
{
    setWindowTitle(tr("Generate cosinus palette"));
    // 11 matches the four numbered and seven phase-shifted names.
    QVBoxLayout* layout = createSettingsLayout(db, 11, presetNames());

    auto* grid = new QWidget(this);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    const QString columns[] = { tr("a"), tr("b"), tr("c"), tr("d") };
    const QString rows[] = { tr("Red"), tr("Green"), tr("Blue") };
    for (int column = 0; column < 4; ++column)
        gridLayout->addWidget(new QLabel(columns[column], grid), 0, column + 1);
    for (int row = 0; row < 3; ++row) {
        gridLayout->addWidget(new QLabel(rows[row], grid), row + 1, 0);
        for (int column = 0; column < 4; ++column) {
            auto* spin = new QDoubleSpinBox(grid);
            spin->setRange(-kCoefficientLimit, kCoefficientLimit);
            spin->setDecimals(2);
            spin->setSingleStep(0.1);
            spin->setValue(0.0);
            spin->setMaximumWidth(100);
            connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                qOverload<double>(&CosPaletteDialog::setValue));
            gridLayout->addWidget(spin, row + 1, column + 1);
            // Green c, row 1 column 2, lands at 6, the slot of "c_g".
            m_coefficients[static_cast<size_t>(row * 4 + column)] = spin;
        }
    }
    layout->addWidget(grid);
    layout->addItem(new QSpacerItem(40, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_size = new QCombinedSliderSpin(
        tr("Palette size:"), 1, maximumPaletteSize, kDefaultSize, 1, maximumPaletteSize / 16, this);
    connect(m_size, &QCombinedSliderSpin::valueChanged, this, qOverload<int>(&CosPaletteDialog::setValue));
    layout->addWidget(m_size);
    m_keepAspect = new QCheckBox(tr("Keep aspect"), this);
    connect(m_keepAspect, &QCheckBox::stateChanged, this, qOverload<int>(&CosPaletteDialog::setValue));
    layout->addWidget(m_keepAspect);
    resize(320, 184);
    finishLayout(layout, 0);
}

// Spin boxes send double while the size and the checkbox send int, hence two overloads that both
// only report a change.
void CosPaletteDialog::setValue(double)
{
    controlChanged();
}

void CosPaletteDialog::setValue(int)
{
    controlChanged();
}

CosineCoefficients CosPaletteDialog::coefficients() const
{
    CosineCoefficients values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = m_coefficients[i]->value();
    return values;
}

void CosPaletteDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    emitPalette(generateCosinePalette(coefficients(), m_size->value(), m_keepAspect->isChecked()));
}

QString CosPaletteDialog::getSettingsID() const
{
    return QStringLiteral("cosini");
}

QString CosPaletteDialog::getSettingsString() const
{
    QString text;
    for (size_t i = 0; i < m_coefficients.size(); ++i) {
        // Six significant digits, the shorter of fixed and scientific: 0.5 is "0.5", 2.0 is "2".
        text += QStringLiteral("%1:%2\n")
                    .arg(QLatin1String(kCoefficientKeys[i]))
                    .arg(QString::number(m_coefficients[i]->value(), 'g', 6));
    }
    return text
        + QStringLiteral("size:%1\nkeep_aspect:%2\n")
              .arg(m_size->value())
              .arg(m_keepAspect->isChecked() ? 1 : 0);
}

bool CosPaletteDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // Missing coefficients and keep_aspect keep their current values, but a missing size falls
    // back to 256, not the current size.
    CosineCoefficients values = coefficients();
    int size = kDefaultSize;
    int keepAspect = m_keepAspect->isChecked() ? 1 : 0;
    DialogSettingsReader reader(settings);
    for (size_t i = 0; i < values.size(); ++i)
        reader.clamped(QLatin1String(kCoefficientKeys[i]), -kCoefficientLimit, kCoefficientLimit, &values[i]);
    reader.clamped(QStringLiteral("size"), 1, m_maximumPaletteSize, &size)
        .integer(QStringLiteral("keep_aspect"), &keepAspect);
    // A refused value leaves every control untouched.
    if (!reader.ok())
        return false;
    std::vector<QWidget*> controls(m_coefficients.begin(), m_coefficients.end());
    controls.push_back(m_size);
    controls.push_back(m_keepAspect);
    // With signals blocked the fourteen setters fire no controlChanged; the single forced
    // updatePalette below emits once.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    for (size_t i = 0; i < values.size(); ++i)
        m_coefficients[i]->setValue(values[i]);
    m_size->setValue(size);
    // Only 1 checks the box; any other integer clears it.
    m_keepAspect->setChecked(keepAspect == 1);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    updatePalette(true);
    return true;
}
