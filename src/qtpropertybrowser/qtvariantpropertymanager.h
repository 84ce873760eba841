#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

class QtProperty;
class QtVariantProperty;

/// Creates, owns and holds the values of variant properties. Only text
/// properties (QVariant::String) are supported.
class QtVariantPropertyManager : public QObject
{
    Q_OBJECT
public:
    /// An empty manager.
    explicit QtVariantPropertyManager(QObject* parent = nullptr);
    /// Deletes every property it created; browsers drop their rows.
    ~QtVariantPropertyManager() override;

    /// A new property without value, or null when propertyType is not QVariant::String.
    QtVariantProperty* addProperty(int propertyType, const QString& name = QString());
    /// The properties in creation order.
    QList<QtProperty*> properties() const;

    /// The property's value; invalid when none was set or the property is not ours.
    QVariant value(const QtProperty* property) const;
    /// Whether a value was set for the property.
    bool hasValue(const QtProperty* property) const;
    /// The value as shown by browsers; empty without value.
    QString valueText(const QtProperty* property) const;

public slots:
    /// Stores value converted to the property's type; ignores foreign properties and inconvertible values.
    void setValue(QtProperty* property, const QVariant& value);

signals:
    /// property was appended to parent's sub-properties.
    void propertyInserted(QtProperty* property, QtProperty* parent);
    /// property's value or enabled state changed.
    void propertyChanged(QtProperty* property);
    /// property is being deleted; the pointer must not be used afterwards.
    void propertyDestroyed(QtProperty* property);

private:
    QList<QtVariantProperty*> m_properties; ///< owned, in creation order
    QHash<const QtProperty*, QVariant> m_values; ///< values set so far
};
