/*
 * Keeps parent and child links between properties in both directions and reports each structural
 * or enabled-state change through the owning manager's signals. Values are read through the
 * manager.
 */
#include "qtpropertybrowser/qtproperty.h"

#include "qtpropertybrowser/qtvariantpropertymanager.h"

QtProperty::QtProperty(QtVariantPropertyManager* manager, const QString& name)
    : m_manager(manager)
    , m_name(name)
{
}

QtProperty::~QtProperty()
{
    // Browsers must forget the row before the pointer dangles.
    emit m_manager->propertyDestroyed(this);
    // Each side removes this property from the other's list, so no parent or child keeps a pointer
    // to it.
    for (QtProperty* parent : qAsConst(m_parents))
        parent->m_subProperties.removeAll(this);
    for (QtProperty* child : qAsConst(m_subProperties))
        child->m_parents.removeAll(this);
}

void QtProperty::addSubProperty(QtProperty* property)
{
    // A property may have several parents; only a repeat under this same parent is refused.
    if (!property || property == this || m_subProperties.contains(property))
        return;
    m_subProperties.append(property);
    property->m_parents.append(this);
    emit m_manager->propertyInserted(property, this);
}

void QtProperty::setEnabled(bool enabled)
{
    // An unchanged state emits nothing, so browsers do not refresh the row.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit m_manager->propertyChanged(this);
}

bool QtProperty::hasValue() const
{
    return m_manager->hasValue(this);
}

QString QtProperty::valueText() const
{
    return m_manager->valueText(this);
}
