/*
 * Builds a form of three spin boxes for an animation export's start index, end index and frame
 * rate, then lets stored settings replace the values passed in. readSettings applies stored values
 * only when all of them read well, and writeSettings stores the three current values when the
 * caller asks. The getters read the boxes directly.
 */
#include "dialogs/exportanimationdialog.h"

#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace
{

// Settings keys. readSettings takes the presence of KEY_START alone as the sign that anything was
// stored.
const QString KEY_START = QStringLiteral("animation_start");
const QString KEY_END = QStringLiteral("animation_end");
const QString KEY_SPEED = QStringLiteral("animation_speed");

// The boxes get no parent here; they are reparented when the form is set on the fields widget.
QSpinBox* newSpin(int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setMaximumWidth(100);
    return spin;
}

} // namespace

// end serves as both the highest allowed end index and its starting value, while start is capped
// at 255.
ExportAnimationDialog::ExportAnimationDialog(QWidget* parent, int start, int end, int framesPerSecond)
    : QDialog(parent)
    , m_startSpin(newSpin(0, 255, start))
    , m_endSpin(newSpin(0, end, end))
    // A rate of 0 would divide by zero in every writer.
    , m_framesPerSecondSpin(newSpin(1, 60, framesPerSecond))
{
    setWindowTitle(tr("Export Animation"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QVBoxLayout;
    auto* fields = new QWidget;
    auto* form = new QFormLayout;
    form->addRow(tr("Start index:"), m_startSpin);
    form->addRow(tr("End index:"), m_endSpin);
    form->addRow(tr("Frames per second:"), m_framesPerSecondSpin);
    fields->setLayout(form);
    layout->addWidget(fields);

    addOkCancelButtons(this, layout);

    setLayout(layout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Read last, so stored values replace the arguments after being clamped to the ranges set
    // above.
    readSettings();
}

int ExportAnimationDialog::getStartIndex() const
{
    return m_startSpin->value();
}

int ExportAnimationDialog::getEndIndex() const
{
    return m_endSpin->value();
}

int ExportAnimationDialog::getFramesPerSecond() const
{
    return m_framesPerSecondSpin->value();
}

void ExportAnimationDialog::readSettings()
{
    QSettings settings;
    // Without a stored start nothing is read, even when the other two keys exist.
    if (!settings.contains(KEY_START))
        return;
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& key : { KEY_START, KEY_END, KEY_SPEED }) {
        if (settings.contains(key))
            pairs.emplace_back(key, settings.value(key).toString());
    }
    // The boxes' current values are the defaults. The reader writes into these copies, so a failed
    // read changes no box.
    int start = m_startSpin->value();
    int end = m_endSpin->value();
    int speed = m_framesPerSecondSpin->value();
    DialogSettingsReader reader(pairs);
    // Each value is clamped to its box's range; for example, a stored end of 300 with an end range
    // of 0..200 becomes 200.
    reader.clamped(KEY_START, m_startSpin->minimum(), m_startSpin->maximum(), &start)
        .clamped(KEY_END, m_endSpin->minimum(), m_endSpin->maximum(), &end)
        .clamped(KEY_SPEED, m_framesPerSecondSpin->minimum(), m_framesPerSecondSpin->maximum(), &speed);
    if (!reader.ok())
        return;
    m_startSpin->setValue(start);
    m_endSpin->setValue(end);
    m_framesPerSecondSpin->setValue(speed);
}

void ExportAnimationDialog::writeSettings() const
{
    QSettings settings;
    settings.setValue(KEY_START, m_startSpin->value());
    settings.setValue(KEY_END, m_endSpin->value());
    settings.setValue(KEY_SPEED, m_framesPerSecondSpin->value());
}
