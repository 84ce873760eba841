#pragma once

#include "qtpropertybrowser/qtproperty.h"

#include <QVariant>

/// A property whose value is a QVariant of one fixed type.
class QtVariantProperty : public QtProperty
{
public:
    /// The current value; invalid until one is set.
    QVariant value() const;
    /// Stores value converted to the property's type; ignores inconvertible values.
    void setValue(const QVariant& value);
    /// The QVariant type id given at creation.
    int propertyType() const { return m_type; }

private:
    friend class QtVariantPropertyManager;
    /// A property of manager with the given type and name; only the manager creates one.
    QtVariantProperty(QtVariantPropertyManager* manager, int type, const QString& name);
    ~QtVariantProperty() override = default;

    int m_type; ///< QVariant type id of the value
};
