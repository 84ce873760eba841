/*
 * Owns every property it creates and keeps their values in a hash keyed by property. setValue
 * converts each value to the property's type and emits propertyChanged only on a real change,
 * which browsers use to refresh rows.
 */
#include "qtpropertybrowser/qtvariantpropertymanager.h"

#include "qtpropertybrowser/qtvariantproperty.h"

#include <algorithm>

QtVariantPropertyManager::QtVariantPropertyManager(QObject* parent)
    : QObject(parent)
{
}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    // Newest first, so sub-properties usually go before their parents.
    const QList<QtVariantProperty*> properties = m_properties;
    m_properties.clear();
    for (auto it = properties.crbegin(); it != properties.crend(); ++it)
        delete *it;
}

QtVariantProperty* QtVariantPropertyManager::addProperty(int propertyType, const QString& name)
{
    // Only string properties are created; any other type gives null.
    if (propertyType != QVariant::String)
        return nullptr;
    auto* property = new QtVariantProperty(this, propertyType, name);
    m_properties.append(property);
    return property;
}

QList<QtProperty*> QtVariantPropertyManager::properties() const
{
    return QList<QtProperty*>(m_properties.cbegin(), m_properties.cend());
}

QVariant QtVariantPropertyManager::value(const QtProperty* property) const
{
    return m_values.value(property);
}

bool QtVariantPropertyManager::hasValue(const QtProperty* property) const
{
    return m_values.contains(property);
}

QString QtVariantPropertyManager::valueText(const QtProperty* property) const
{
    return m_values.value(property).toString();
}

void QtVariantPropertyManager::setValue(QtProperty* property, const QVariant& value)
{
    // A property not created by this manager, or already deleted, is ignored.
    const auto it = std::find(m_properties.cbegin(), m_properties.cend(), property);
    if (it == m_properties.cend())
        return;
    QVariant converted = value;
    // An inconvertible value is dropped and the old value stays.
    if (!converted.convert((*it)->propertyType()))
        return;
    const auto old = m_values.constFind(property);
    // An equal value emits nothing, so browsers do not redraw.
    if (old != m_values.cend() && *old == converted)
        return;
    m_values.insert(property, converted);
    emit propertyChanged(property);
}
