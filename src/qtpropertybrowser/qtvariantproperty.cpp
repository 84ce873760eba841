/*
 * Forwards reading and writing of a property's value to its manager, which stores the values; the
 * property keeps only its type id.
 */
#include "qtpropertybrowser/qtvariantproperty.h"

#include "qtpropertybrowser/qtvariantpropertymanager.h"

QtVariantProperty::QtVariantProperty(QtVariantPropertyManager* manager, int type, const QString& name)
    : QtProperty(manager, name)
    , m_type(type)
{
}

QVariant QtVariantProperty::value() const
{
    return propertyManager()->value(this);
}

void QtVariantProperty::setValue(const QVariant& value)
{
    propertyManager()->setValue(this, value);
}
