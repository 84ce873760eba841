/*
 * Builds the sort dialog from a colour-space choice, four percent weights and an Invert box. Each
 * change goes through controlChanged to updatePalette, which runs sortPaletteColors on the
 * unchanged copy of the palette and keeps the resulting index mapping for imageIndexMapping.
 * applySettings sets the controls from settings text with the weight and invert signals blocked,
 * then forces one recomputation. getSettingsString writes the same six keys back.
 */
#include "pal_manip/sortcolorsdialog.h"

#include "pal_manip/sortcolors.h"
#include "utils/qt/widgets/colorspacecombobox.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QVBoxLayout>

SortColorsDialog::SortColorsDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette)
    : PaletteDialog(parent)
    , m_palette(palette)
{
    setWindowTitle(tr("Sort colors"));
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    m_mode = new ColorSpaceComboBox;
    addComboRow(layout, tr("Mode:"), m_mode);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SortColorsDialog::setMode);
    // The fourth label is empty; setMode relabels the weights to the components of the chosen
    // colour space.
    const QString labels[4] = { tr("red"), tr("green"), tr("blue"), QString() };
    for (std::size_t k = 0; k < m_weights.size(); ++k) {
        // Every weight runs 0..100 and starts at 0, so at first every key is 0 and the sort keeps
        // the original order unless Invert is checked.
        m_weights[k] = new QCombinedSliderSpin(labels[k], 0, 100, 0, 1, 10, this);
        layout->addWidget(m_weights[k]);
        addSpacer(layout);
        connect(m_weights[k], &QCombinedSliderSpin::valueChanged, this, &SortColorsDialog::valueChanged);
    }
    // The fourth weight starts disabled.
    m_weights[3]->setEnabled(false);
    m_invert = new QCheckBox(tr("Invert"), this);
    layout->addWidget(m_invert);
    addSpacer(layout);
    connect(m_invert, &QCheckBox::stateChanged, this, &SortColorsDialog::valueChanged);
    finishLayout(layout);
}

bool SortColorsDialog::adaptsImage()
{
    return false;
}

std::vector<int> SortColorsDialog::imageIndexMapping() const
{
    return indexMapping;
}

void SortColorsDialog::valueChanged(int)
{
    controlChanged();
}

void SortColorsDialog::setMode(int mode)
{
    // Relabels before recomputing, so the weights show the components of the space the new sort
    // uses.
    ColorSpaceComboBox::labelComponents(m_weights, ColorSpaceComboBox::fromIndex(mode), QString());
    controlChanged();
}

void SortColorsDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    std::array<int, 4> weights;
    for (std::size_t k = 0; k < weights.size(); ++k)
        weights[k] = m_weights[k]->value();
    SortedPalette sorted = sortPaletteColors(m_palette, m_mode->colorSpace(), weights, m_invert->isChecked());
    // The mapping is stored before the palette is emitted, so imageIndexMapping already matches
    // the emitted order.
    indexMapping = std::move(sorted.indexMapping);
    emitPalette(sorted.palette);
}

QString SortColorsDialog::getSettingsID() const
{
    return QStringLiteral("sort_colors");
}

QString SortColorsDialog::getSettingsString() const
{
    // The mode is stored as the combo index. For example, weights 30, 0, 0, 0 in the first mode
    // without Invert give "comp1:30\ncomp2:0\ncomp3:0\ncomp4:0\nmode:0\ninvert:0\n".
    return QStringLiteral("comp1:%1\ncomp2:%2\ncomp3:%3\ncomp4:%4\nmode:%5\ninvert:%6\n")
        .arg(m_weights[0]->value())
        .arg(m_weights[1]->value())
        .arg(m_weights[2]->value())
        .arg(m_weights[3]->value())
        .arg(m_mode->currentIndex())
        .arg(m_invert->isChecked() ? 1 : 0);
}

bool SortColorsDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The current control values are the starting values that the reader overwrites from the text.
    std::array<int, 4> weights;
    for (std::size_t k = 0; k < weights.size(); ++k)
        weights[k] = m_weights[k]->value();
    int mode = m_mode->currentIndex();
    int invert = m_invert->isChecked() ? 1 : 0;
    DialogSettingsReader reader(settings);
    reader.clamped(QStringLiteral("comp1"), 0, 100, &weights[0])
        .clamped(QStringLiteral("comp2"), 0, 100, &weights[1])
        .clamped(QStringLiteral("comp3"), 0, 100, &weights[2])
        .clamped(QStringLiteral("comp4"), 0, 100, &weights[3])
        .index(QStringLiteral("mode"), COLORSPACE_COUNT, &mode)
        .integer(QStringLiteral("invert"), &invert);
    // A refused text returns before any control is touched, so the dialog keeps its state.
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_weights[0], m_weights[1], m_weights[2], m_weights[3], m_invert };
    // Relabels the controls; it computes nothing while settings are being applied.
    m_mode->setCurrentIndex(mode);
    // The mode is set before the block so that its relabelling runs. The weights and Invert are
    // blocked so that each setValue does not trigger its own recomputation.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    for (std::size_t k = 0; k < weights.size(); ++k)
        m_weights[k]->setValue(weights[k]);
    // Any invert value other than 1 unchecks the box.
    m_invert->setChecked(invert == 1);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // The one forced recomputation replaces the ones the blocked signals would have made.
    updatePalette(true);
    return true;
}
