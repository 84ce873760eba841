/*
 * Builds a palette by interpolating between coloured ticks on a ColorTicksBar and keeps three
 * views in step: the ticks bar owns the tick list, a preview bar shows that list at 256 entries,
 * and m_palette holds it at the chosen size for emitPalette. Picking a tick loads it into the
 * editor with signals blocked, and each editor change copies the list, edits the selected tick and
 * hands the whole list back to the bar. Tick indices are measured in the bar's scale, which is 256
 * unless setEntryTicks or a stored "scale" changes it. applyScale must run before ticks or a size
 * in that scale are set, so that the control ranges admit them.
 */
#include "pal_gen/colorinterpolationdialog.h"

#include "model/fixedpalettes.h"
#include "utils/colorspace.h"
#include "utils/qt/colorwidgets/palettebar.h"
#include "utils/qt/colorwidgets/selectcolorbutton.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Cell count of each bar and entry count of the preview palette; also the default scale, which the
// settings text leaves unwritten.
constexpr int kCells = 256;
constexpr int kCellWidth = 2;
// Starting value of the palette size control.
constexpr int kDefaultSize = 256;
// Matches the two entries of the function combo box; stored function values of 2 or more are
// refused.
constexpr int kFunctionCount = 2;
// Tick units across the bar: 256 cells, or up to the largest maximum palette
// size when ticks stand at palette entries.
constexpr int kMaximumScale = 65536;

} // namespace

ColorInterpolationDialog::ColorInterpolationDialog(QWidget* parent, QSqlDatabase* db, int maximumPaletteSize)
    : PaletteDialog(parent)
    , m_maximumPaletteSize(maximumPaletteSize)
{
    setWindowTitle(tr("Generate palette by interpolation"));
    // Ten entries, of which the resources hold nine: "Predefined #10" applies nothing.
    QVBoxLayout* layout = createSettingsLayout(db, 10);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* bars = new QVBoxLayout(frame);
    bars->setSpacing(0);
    bars->setContentsMargins(0, 0, 0, 0);
    // All three bars are built with kCells and kCellWidth and stacked without spacing in one
    // sunken frame.
    m_referenceBar = new PaletteBar(createGrayscalePalette(), 8, kCells, kCellWidth, 0, 0);
    m_previewBar = new PaletteBar(kCellWidth, 16, kCells, 0, 0);
    m_ticksBar = new ColorTicksBar(kCellWidth, 17, kCells, 7, 0, 0);
    bars->addWidget(m_referenceBar);
    bars->addWidget(m_previewBar);
    bars->addWidget(m_ticksBar);
    // Ticks edited in the bar itself reach ticksChanged, which refreshes the editor, the preview
    // and the palette.
    connect(m_ticksBar, &ColorTicksBar::ticksChanged, this, &ColorInterpolationDialog::ticksChanged);
    connect(m_ticksBar, &ColorTicksBar::tickSelected, this, &ColorInterpolationDialog::tickSelected);
    layout->addWidget(frame);

    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* entry = new QGroupBox(tr("Entry"), row);
    auto* entryForm = new QFormLayout(entry);
    m_index = new QSpinBox(entry);
    // 0..256 matches the starting scale; applyScale resets this range whenever the scale changes.
    m_index->setRange(0, kCells);
    m_color = new SelectColorButton(entry);
    entryForm->addRow(tr("Index:"), m_index);
    entryForm->addRow(tr("Color:"), m_color);
    auto* interpolation = new QGroupBox(tr("Interpolation (right)"), row);
    auto* interpolationForm = new QFormLayout(interpolation);
    m_function = new QComboBox(interpolation);
    m_function->addItems({ tr("linear"), tr("sigmoid") });
    m_colorSpace = new QComboBox(interpolation);
    // The combo's positions follow colorSpaceTable, so a tick's colorSpace is a position in that
    // table.
    for (const ColorSpaceDescriptor& space : colorSpaceTable)
        m_colorSpace->addItem(QString::fromLatin1(space.name));
    interpolationForm->addRow(tr("Function:"), m_function);
    interpolationForm->addRow(tr("Color space:"), m_colorSpace);
    rowLayout->addWidget(entry);
    rowLayout->addWidget(interpolation);
    layout->addWidget(row);
    connect(m_index, qOverload<int>(&QSpinBox::valueChanged), this, &ColorInterpolationDialog::indexChanged);
    connect(m_color, &SelectColorButton::colorChanged, this, &ColorInterpolationDialog::colorChanged);
    connect(m_function, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &ColorInterpolationDialog::functionChanged);
    connect(m_colorSpace, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &ColorInterpolationDialog::modeChanged);
    // The editor stays disabled until the bar reports a selected tick.
    enableEditor(false);

    m_size = new QCombinedSliderSpin(
        tr("Palette size:"), 1, maximumPaletteSize, kDefaultSize, 1, maximumPaletteSize / 16, this);
    connect(m_size, &QCombinedSliderSpin::valueChanged, this, &ColorInterpolationDialog::valueChanged);
    // The bar learns the starting size here; later sizes reach it through valueChanged.
    m_ticksBar->setPaletteSize(m_size->value());
    layout->addWidget(m_size);
    resize(320, 184);
    finishLayout(layout, 0);
}

void ColorInterpolationDialog::setPrompts(VexilloraPrompts* prompts)
{
    PaletteDialog::setPrompts(prompts);
    m_ticksBar->setPrompts(prompts);
    m_color->setPrompts(prompts);
}

void ColorInterpolationDialog::setTicks(const std::vector<std::pair<int, unsigned int>>& ticks)
{
    std::vector<ColorTicksBar::Tick> list;
    list.reserve(ticks.size());
    for (const auto& [index, rgb] : ticks)
        list.push_back({ index, 0xFF000000u | (rgb & 0xFFFFFFu), COLORSPACE_RGB, 0 });
    m_ticksBar->setTicks(list);
    settingsChanged();
}

void ColorInterpolationDialog::setEntryTicks(
    const std::vector<std::pair<int, unsigned int>>& ticks, int entries)
{
    // Scale first, so the size range already reaches it when the size is set: with a maximum of
    // 256 and entries 1000 the range becomes 1..1000 and the size 1000; the clamped scale is used,
    // so entries 70000 give 65536.
    applyScale(entries);
    m_size->setValue(m_ticksBar->getScale());
    setTicks(ticks);
}

void ColorInterpolationDialog::applyScale(int scale)
{
    m_ticksBar->setScale(std::clamp(scale, 1, kMaximumScale));
    // The size may pass the configured maximum only as far as the scale.
    m_index->setRange(0, m_ticksBar->getScale());
    m_size->setRange(1, std::max(m_maximumPaletteSize, m_ticksBar->getScale()));
}

void ColorInterpolationDialog::recompute()
{
    const std::vector<ColorTicksBar::Tick>& ticks = *m_ticksBar->getTicks();
    const int scale = m_ticksBar->getScale();
    // Both palettes come from the same ticks and scale; only the entry count differs, 256 for the
    // preview and the chosen size for the output.
    m_previewBar->setPalette(ColorTicksBar::createPalette(ticks, kCells, scale));
    m_palette = ColorTicksBar::createPalette(ticks, m_size->value(), scale);
}

void ColorInterpolationDialog::ticksChanged(std::vector<ColorTicksBar::Tick>)
{
    // The bar's own colour dialog may have recoloured the tick in the editor.
    showSelectedTick();
    recompute();
    controlChanged();
}

void ColorInterpolationDialog::valueChanged(int value)
{
    m_ticksBar->setPaletteSize(value);
    recompute();
    controlChanged();
}

void ColorInterpolationDialog::updatePalette(bool force)
{
    // m_palette is emitted as last recomputed; skipUpdate may stop an unforced call.
    if (skipUpdate(force))
        return;
    emitPalette(m_palette);
}

void ColorInterpolationDialog::enableEditor(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*> { m_index, m_color, m_function, m_colorSpace })
        control->setEnabled(enabled);
}

void ColorInterpolationDialog::tickSelected(int index)
{
    const std::vector<ColorTicksBar::Tick>& ticks = *m_ticksBar->getTicks();
    // Any position outside the bar's list, -1 included, clears the selection.
    if (index < 0 || index >= static_cast<int>(ticks.size())) {
        m_selectedTick = -1;
        enableEditor(false);
        return;
    }
    enableEditor(true);
    m_selectedTick = index;
    showSelectedTick();
    settingsChanged();
}

void ColorInterpolationDialog::showSelectedTick()
{
    const std::vector<ColorTicksBar::Tick>& ticks = *m_ticksBar->getTicks();
    if (m_selectedTick < 0 || m_selectedTick >= static_cast<int>(ticks.size()))
        return;
    const ColorTicksBar::Tick& tick = ticks[static_cast<size_t>(m_selectedTick)];
    // Showing the tick is no edit of it.
    const std::vector<QWidget*> editor { m_index, m_color, m_function, m_colorSpace };
    DialogSettingsIO::blockWidgetSignals(true, editor);
    m_index->setValue(tick.index);
    // Forced opaque for the button.
    m_color->setColor(QColor::fromRgb(tick.color | 0xFF000000u));
    m_function->setCurrentIndex(tick.function);
    m_colorSpace->setCurrentIndex(tick.colorSpace);
    DialogSettingsIO::blockWidgetSignals(false, editor);
}

template <typename Change> void ColorInterpolationDialog::editSelectedTick(Change change)
{
    // A copy: the bar's own list stays as it is until setTicks hands back the edited one.
    std::vector<ColorTicksBar::Tick> ticks = *m_ticksBar->getTicks();
    if (m_selectedTick < 0 || m_selectedTick >= static_cast<int>(ticks.size()))
        return;
    ColorTicksBar::Tick& tick = ticks[static_cast<size_t>(m_selectedTick)];
    const ColorTicksBar::Tick before = tick;
    change(ticks, tick);
    if (tick == before) {
        // A refused edit, such as moving an end tick: the editor shows the tick as it stays.
        showSelectedTick();
        return;
    }
    m_ticksBar->setTicks(ticks);
    settingsChanged();
}

void ColorInterpolationDialog::indexChanged(int value)
{
    // With ticks at 0, 100 and 256 and the middle one selected, a typed 300 becomes 256; with the
    // first selected, any value leaves it at 0 and the editor shows 0 again.
    editSelectedTick([this, value](const std::vector<ColorTicksBar::Tick>& ticks, ColorTicksBar::Tick& tick) {
        const size_t i = static_cast<size_t>(m_selectedTick);
        // The first and the last tick stay where they are; a middle one stays
        // between its neighbours, as dragging keeps it, so the list needs no
        // reordering and the editor keeps showing the same tick.
        if (i > 0 && i + 1 < ticks.size())
            tick.index = std::clamp(value, ticks[i - 1].index, ticks[i + 1].index);
    });
}

void ColorInterpolationDialog::colorChanged(QColor color)
{
    editSelectedTick([color](const std::vector<ColorTicksBar::Tick>&, ColorTicksBar::Tick& tick) {
        // Any alpha from the button is replaced by full opacity.
        tick.color = 0xFF000000u | (color.rgb() & 0xFFFFFFu);
    });
}

void ColorInterpolationDialog::modeChanged(int value)
{
    editSelectedTick([value](const std::vector<ColorTicksBar::Tick>&, ColorTicksBar::Tick& tick) {
        tick.colorSpace = value;
    });
}

void ColorInterpolationDialog::functionChanged(int value)
{
    editSelectedTick([value](const std::vector<ColorTicksBar::Tick>&, ColorTicksBar::Tick& tick) {
        tick.function = value;
    });
}

QString ColorInterpolationDialog::getSettingsID() const
{
    return QStringLiteral("interpolation");
}

QString ColorInterpolationDialog::getSettingsString() const
{
    QString text;
    // Written only when it differs from 256, the scale applySettings assumes without the key.
    if (m_ticksBar->getScale() != kCells)
        text = QStringLiteral("scale:%1\n").arg(m_ticksBar->getScale());
    for (const ColorTicksBar::Tick& tick : *m_ticksBar->getTicks()) {
        // The colour goes out in decimal with its alpha byte, opaque red 0xFFFF0000 as 4294901760,
        // which applySettings reads back with base-10 toUInt.
        text += QStringLiteral("index:%1\ncolor:%2\ncolorSpace:%3\nfunction:%4\ntickend\n")
                    .arg(tick.index)
                    .arg(tick.color)
                    .arg(tick.colorSpace)
                    .arg(tick.function);
    }
    return text + QStringLiteral("size:%1\n").arg(m_size->value());
}

bool ColorInterpolationDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // Ticks, scale and size are gathered in locals, so a refusal part-way leaves the dialog as it
    // was.
    std::vector<ColorTicksBar::Tick> ticks;
    // A first tick that leaves fields out gets black, RGB and linear.
    ColorTicksBar::Tick tick { 0, 0xFF000000u, COLORSPACE_RGB, 0 };
    // Without "size" the current size stays.
    int size = m_size->value();
    int scale = kCells;
    // Walked pair by pair: every "tickend" closes the tick assembled so far.
    for (const std::pair<QString, QString>& pair : settings) {
        if (pair.first == QLatin1String("tickend")) {
            // tick is not reset after being pushed, so a later tick that leaves a field out
            // repeats the previous tick's value.
            ticks.push_back(tick);
            continue;
        }
        // A reader over this one pair, so each key is taken as it comes in the walk and lands in
        // the tick being assembled.
        const std::vector<std::pair<QString, QString>> one { pair };
        DialogSettingsReader reader(one);
        QString color;
        reader.integer(QStringLiteral("index"), &tick.index)
            .text(QStringLiteral("color"), &color)
            .index(QStringLiteral("colorSpace"), COLORSPACE_COUNT, &tick.colorSpace)
            .index(QStringLiteral("function"), kFunctionCount, &tick.function)
            .clamped(QStringLiteral("scale"), 1, kMaximumScale, &scale)
            .clamped(QStringLiteral("size"), 1, kMaximumScale, &size);
        bool converted = true;
        // Parsed here as an unsigned decimal; text that is no such number refuses the settings.
        if (pair.first == QLatin1String("color"))
            tick.color = color.trimmed().toUInt(&converted, 10);
        if (!reader.ok() || !converted)
            return false;
    }
    // The old list index may not exist among the new ticks.
    m_selectedTick = -1;
    enableEditor(false);
    // Scale before ticks, so the ticks are measured in the new scale.
    applyScale(scale);
    m_ticksBar->setTicks(ticks);
    // Held to the range applyScale set: maximum 256, scale 1000 and a stored size 5000 give 1000.
    m_size->setValue(std::min(size, std::max(m_maximumPaletteSize, scale)));
    // Forced, so the palette is emitted even where an unforced update would be skipped.
    updatePalette(true);
    return true;
}
