/*
 * Builds the dialog shared by the pattern generators: a column with a method combo, three offset
 * boxes and two step boxes, laid out beside a PatternWidget by GenImageDialog's buildLayout. The
 * controls and the view mirror each other. Combo and box changes reach the view through setMethod,
 * setOffset and setAdd. Drags, wheel turns and keys in the view come back through offsetChanged
 * and stepsChanged into setOffsetParam and setSteps; these fill the boxes, which starts the
 * forward path again. Settings are written and read as "key:value" lines, with the generator's
 * keys before the image keys.
 */
#include "img_gen/genpatterndialog.h"

#include "img_gen/patternwidget.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{

// These match PatternWidget's limits and must stay equal to them, or a value the view accepts
// would be clamped by a box and sent back changed.
constexpr double MAX_OFFSET = 100;
constexpr double MIN_STEP = 0.1;
constexpr double MAX_STEP = 100;

// The range is set before the value, so value is clamped to min..max rather than to the box's
// default range.
QDoubleSpinBox* doubleBox(QWidget* parent, double min, double max, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    box->setDecimals(5);
    box->setSingleStep(0.1);
    box->setValue(value);
    box->setMaximumWidth(100);
    return box;
}

// Labels the boxes x:, y:, z: in order and moves them into the new group. It takes at most three
// boxes because labels has three entries; two boxes give only x: and y:.
QGroupBox* xyzGroup(QWidget* parent, const QString& title, const std::vector<QDoubleSpinBox*>& boxes)
{
    static const char* const labels[] = { "x:", "y:", "z:" };
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setParent(group);
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), group), static_cast<int>(i), 0);
        grid->addWidget(boxes[i], static_cast<int>(i), 1);
    }
    return group;
}

} // namespace

GenPatternDialog::GenPatternDialog(QWidget* parent, const QString& title, const QString& settingsId,
    int presetCount, QSqlDatabase* db, PatternWidget* view, const GenPatternDialogLook& look)
    : GenImageDialog(parent, title)
    , m_settingsId(settingsId)
    , m_methodsWithZ(look.methodsWithZ)
    , m_patternView(view)
{
    auto* controls = new QWidget(this);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop);
    m_method = new QComboBox(controls);
    m_method->addItems(look.methods);
    // An empty methodGroup leaves the combo bare in the column; otherwise the combo is reparented
    // into a titled group box.
    if (look.methodGroup.isEmpty()) {
        column->addWidget(m_method);
    } else {
        auto* group = new QGroupBox(look.methodGroup, controls);
        auto* groupLayout = new QVBoxLayout(group);
        m_method->setParent(group);
        groupLayout->addWidget(m_method);
        column->addWidget(group);
    }
    // Offsets start at 0 and steps at 0.1, the same as PatternWidget's initial fields, so boxes
    // and view agree before any settings are restored.
    m_xOffset = doubleBox(controls, -MAX_OFFSET, MAX_OFFSET, 0);
    m_yOffset = doubleBox(controls, -MAX_OFFSET, MAX_OFFSET, 0);
    m_zOffset = doubleBox(controls, -MAX_OFFSET, MAX_OFFSET, 0);
    column->addWidget(xyzGroup(controls, look.offsetGroup, { m_xOffset, m_yOffset, m_zOffset }));
    m_xStep = doubleBox(controls, MIN_STEP, MAX_STEP, 0.1);
    m_yStep = doubleBox(controls, MIN_STEP, MAX_STEP, 0.1);
    column->addWidget(xyzGroup(controls, look.stepsGroup, { m_xStep, m_yStep }));

    buildLayout(db, presetCount, view, controls);
    // Called directly, before the combo is connected, so the view is set to method 0 and the z box
    // is enabled or disabled without any currentIndexChanged firing.
    setMethod(0);

    // A view change fills the boxes, and each box whose value changes fires valueChanged.
    // setOffset or setAdd then pushes every box back to the view, which is how a view change
    // reaches settingsChanged. The view's setters emit nothing, so the echo stops there.
    connect(view, &PatternWidget::offsetChanged, this, &GenPatternDialog::setOffsetParam);
    connect(view, &PatternWidget::stepsChanged, this, &GenPatternDialog::setSteps);
    connect(
        m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &GenPatternDialog::setMethod);
    for (QDoubleSpinBox* box : { m_xOffset, m_yOffset, m_zOffset })
        connect(
            box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &GenPatternDialog::setOffset);
    for (QDoubleSpinBox* box : { m_xStep, m_yStep })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &GenPatternDialog::setAdd);
    // Runs last, once every control and connection exists.
    m_settingsWidget->restoreLastSettings();
}

QString GenPatternDialog::getSettingsID() const
{
    return m_settingsId;
}

// Writes fixed-order lines: the method index, the three offsets and the two steps as QTextStream
// prints doubles, then the image settings, e.g. "method:1" then "xoff:0".
QString GenPatternDialog::getSettingsString() const
{
    QString text;
    QTextStream out(&text);
    out << "method:" << m_method->currentIndex() << "\n";
    out << "xoff:" << m_xOffset->value() << "\n";
    out << "yoff:" << m_yOffset->value() << "\n";
    out << "zoff:" << m_zOffset->value() << "\n";
    out << "xadd:" << m_xStep->value() << "\n";
    out << "yadd:" << m_yStep->value() << "\n";
    writeImageSettings(out);
    out.flush();
    return text;
}

bool GenPatternDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // The reader writes into these, which start from the controls' current values.
    int method = m_method->currentIndex();
    double values[]
        = { m_xOffset->value(), m_yOffset->value(), m_zOffset->value(), m_xStep->value(), m_yStep->value() };
    DialogSettingsReader reader(settings);
    reader.integer(QStringLiteral("method"), &method)
        .clamped(QStringLiteral("xoff"), -MAX_OFFSET, MAX_OFFSET, &values[0])
        .clamped(QStringLiteral("yoff"), -MAX_OFFSET, MAX_OFFSET, &values[1])
        .clamped(QStringLiteral("zoff"), -MAX_OFFSET, MAX_OFFSET, &values[2])
        .clamped(QStringLiteral("xadd"), MIN_STEP, MAX_STEP, &values[3])
        .clamped(QStringLiteral("yadd"), MIN_STEP, MAX_STEP, &values[4]);
    // The image keys are checked and set only once the generator's keys are known to be good, so a
    // refused text changes nothing.
    if (!reader.ok() || !readImageSettings(settings))
        return false;
    // A stored index outside the combo, e.g. 5 when there are three methods, falls back to 0;
    // changing the index fires setMethod.
    m_method->setCurrentIndex(method >= 0 && method < m_method->count() ? method : 0);
    // Same order as values[]: three offsets, then two steps.
    QDoubleSpinBox* boxes[] = { m_xOffset, m_yOffset, m_zOffset, m_xStep, m_yStep };
    for (int i = 0; i < 5; ++i)
        boxes[i]->setValue(values[i]);
    // setValue fires valueChanged only when a value really changes. These calls therefore push
    // offsets and steps to the view and mark the settings changed even when every box already held
    // its value. The -1.0 is ignored.
    setOffset(-1.0);
    setAdd(-1.0);
    return true;
}

void GenPatternDialog::setMethod(int index)
{
    m_patternView->setMethod(index);
    // Only indexes listed in look.methodsWithZ enable the z box; any other index, including -1
    // from an emptied combo, disables it. PatternWidget ignores an index it has no program for.
    m_zOffset->setEnabled(m_methodsWithZ.count(index) > 0);
    settingsChanged();
}

void GenPatternDialog::setOffset(double)
{
    // Reads all three boxes, so whichever box fired, the view gets the whole current offset.
    m_patternView->setOffsetParam(m_xOffset->value(), m_yOffset->value(), m_zOffset->value());
    settingsChanged();
}

void GenPatternDialog::setAdd(double)
{
    m_patternView->setSteps(m_xStep->value(), m_yStep->value());
    settingsChanged();
}

void GenPatternDialog::setOffsetParam(double xoff, double yoff, double zoff)
{
    // Each changing setValue calls setOffset at once, so for a moment the view holds the new x
    // with the old y and z until the later boxes are set.
    m_xOffset->setValue(xoff);
    m_yOffset->setValue(yoff);
    m_zOffset->setValue(zoff);
}

void GenPatternDialog::setSteps(double x, double y)
{
    m_xStep->setValue(x);
    m_yStep->setValue(y);
}
