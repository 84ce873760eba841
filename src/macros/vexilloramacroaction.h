#pragma once

#include <QString>

class VexilloraMainWindow;

/// One recorded command: a step name, the settings or file it ran with and a question for a later run.
class VexilloraMacroAction
{
public:
    /// Stores the four values.
    VexilloraMacroAction(
        VexilloraMainWindow* owner, const QString& name, const QString& parameter, QString question);
    virtual ~VexilloraMacroAction();

    /// The main window that recorded the step.
    VexilloraMainWindow* getOwner() const { return m_owner; }
    /// The step name.
    const QString& getName() const { return m_name; }
    /// The settings text or file the command ran with; empty when none.
    const QString& getParameter() const { return m_parameter; }
    /// The question for a later run; empty for most steps.
    const QString& getQuestion() const { return m_question; }

private:
    VexilloraMainWindow* m_owner; ///< not owned
    QString m_name;
    QString m_parameter;
    QString m_question;
};
