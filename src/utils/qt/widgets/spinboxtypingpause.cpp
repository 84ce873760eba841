#include "utils/qt/widgets/spinboxtypingpause.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

SpinBoxTypingPause::SpinBoxTypingPause(QAbstractSpinBox* spin)
    : QObject(spin)
    , m_spin(spin)
{
    // Without keyboard tracking the spin box reports typed text only on
    // Return or when it loses focus; the pause adds the third occasion.
    m_spin->setKeyboardTracking(false);
    m_pause.setSingleShot(true);
    m_pause.setInterval(PAUSE_MS);
    connect(&m_pause, &QTimer::timeout, m_spin, &QAbstractSpinBox::interpretText);
    // textEdited comes from keystrokes only, never from setValue or the arrows.
    if (auto* edit = m_spin->findChild<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, &m_pause, QOverload<>::of(&QTimer::start));
    connect(m_spin, &QAbstractSpinBox::editingFinished, &m_pause, &QTimer::stop);
}
