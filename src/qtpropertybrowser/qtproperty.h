#pragma once

#include <QList>
#include <QString>

class QtVariantPropertyManager;

/// A named row of a property browser: structure only. Its value lives in the
/// manager that created it; only that manager creates and deletes it.
class QtProperty
{
public:
    QtProperty(const QtProperty&) = delete;
    QtProperty& operator=(const QtProperty&) = delete;

    /// The text shown in the first column.
    QString propertyName() const { return m_name; }
    /// The manager that owns this property.
    QtVariantPropertyManager* propertyManager() const { return m_manager; }

    /// The sub-properties in insertion order.
    QList<QtProperty*> subProperties() const { return m_subProperties; }
    /// Appends property as a sub-property; ignores null, itself and repeats.
    void addSubProperty(QtProperty* property);

    /// Whether the row is enabled (true at creation).
    bool isEnabled() const { return m_enabled; }
    /// Enables or disables the row.
    void setEnabled(bool enabled);

    /// Whether the property holds a value (false until one is set).
    bool hasValue() const;
    /// The value as shown in the second column.
    QString valueText() const;

protected:
    /// A property of manager named name; for the manager's factory function.
    QtProperty(QtVariantPropertyManager* manager, const QString& name);
    /// Detaches from parents and sub-properties and tells the manager's
    /// browsers to drop the row. Only the manager deletes properties.
    virtual ~QtProperty();

private:
    QtVariantPropertyManager* m_manager; ///< owner, not owned
    QString m_name; ///< first-column text
    QList<QtProperty*> m_subProperties; ///< children, not owned
    QList<QtProperty*> m_parents; ///< properties that list this one, not owned
    bool m_enabled = true; ///< false greys the row out
};
