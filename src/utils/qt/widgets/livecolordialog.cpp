/*
 * Builds a QColorDialog on the stack, passes each current-colour change to preview, and answers
 * the accepted colour or an invalid QColor.
 */
#include "utils/qt/widgets/livecolordialog.h"

#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QColorDialog>

QColor execLiveColorDialog(QWidget* parent, const QColor& initial, VexilloraPrompts* prompts,
    const std::function<void(const QColor&)>& preview)
{
    QColorDialog dialog(initial, parent);
    QObject::connect(&dialog, &QColorDialog::currentColorChanged, preview);
    VexilloraQtPrompts qtPrompts;
    // The local fallback lives only for this call, so no shared instance is needed.
    VexilloraPrompts* runner = prompts != nullptr ? prompts : &qtPrompts;
    if (runner->exec(&dialog) != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}
