#pragma once

#include <QObject>
#include <QTimer>

class QAbstractSpinBox;

/// Makes a spin box report a typed number once, when typing pauses or on Return, instead of at
/// every keystroke; arrows, the wheel and setValue still report at once. For spin boxes whose
/// every value change starts a long recompute.
class SpinBoxTypingPause : public QObject
{
    Q_OBJECT

public:
    /// How long typing has to pause before the typed number counts, in milliseconds.
    static constexpr int PAUSE_MS = 400;

    /// Attaches to spin (and becomes its child); the spin box then tracks no keystrokes.
    explicit SpinBoxTypingPause(QAbstractSpinBox* spin);

private:
    QAbstractSpinBox* m_spin; ///< the parent
    QTimer m_pause; ///< runs from the last keystroke
};
