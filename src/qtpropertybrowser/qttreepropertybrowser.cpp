#include "qtpropertybrowser/qttreepropertybrowser.h"

#include "qtpropertybrowser/qtproperty.h"
#include "qtpropertybrowser/qtvariantpropertymanager.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QWidget(parent)
    , m_tree(new QTreeWidget(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({ tr("Property"), tr("Value") });
    m_tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setAlternatingRowColors(true);
}

void QtTreePropertyBrowser::setFactoryForManager(QtVariantPropertyManager* manager, QtVariantEditorFactory*)
{
    followManager(manager);
}

void QtTreePropertyBrowser::addProperty(QtProperty* property)
{
    if (!property || m_items.contains(property))
        return;
    followManager(property->propertyManager());
    m_topLevel.append(property);
    insertRow(property, nullptr);
}

void QtTreePropertyBrowser::setPropertiesWithoutValueMarked(bool mark)
{
    m_markWithoutValue = mark;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        updateRow(it.key(), it.value());
}

bool QtTreePropertyBrowser::rootIsDecorated() const
{
    return m_tree->rootIsDecorated();
}

void QtTreePropertyBrowser::setRootIsDecorated(bool show)
{
    m_tree->setRootIsDecorated(show);
}

bool QtTreePropertyBrowser::isHeaderVisible() const
{
    return !m_tree->isHeaderHidden();
}

void QtTreePropertyBrowser::setHeaderVisible(bool visible)
{
    m_tree->setHeaderHidden(!visible);
}

QString QtTreePropertyBrowser::valueText(const QtProperty* property) const
{
    const QTreeWidgetItem* item = m_items.value(property);
    return item ? item->text(1) : QString();
}

void QtTreePropertyBrowser::propertyInserted(QtProperty* property, QtProperty* parent)
{
    QTreeWidgetItem* parentItem = m_items.value(parent);
    if (parentItem && !m_items.contains(property))
        insertRow(property, parentItem);
}

void QtTreePropertyBrowser::propertyChanged(QtProperty* property)
{
    if (QTreeWidgetItem* item = m_items.value(property))
        updateRow(property, item);
}

void QtTreePropertyBrowser::propertyDestroyed(QtProperty* property)
{
    m_topLevel.removeAll(property);
    QTreeWidgetItem* item = m_items.value(property);
    if (!item)
        return;
    // Deleting the row deletes the rows of its sub-properties too.
    forgetRow(item);
    delete item;
}

void QtTreePropertyBrowser::followManager(QtVariantPropertyManager* manager)
{
    if (m_managers.contains(manager))
        return;
    m_managers.append(manager);
    connect(
        manager, &QtVariantPropertyManager::propertyInserted, this, &QtTreePropertyBrowser::propertyInserted);
    connect(
        manager, &QtVariantPropertyManager::propertyChanged, this, &QtTreePropertyBrowser::propertyChanged);
    connect(manager, &QtVariantPropertyManager::propertyDestroyed, this,
        &QtTreePropertyBrowser::propertyDestroyed);
    // A later manager may be created at the same address.
    connect(manager, &QObject::destroyed, this, [this, manager]() { m_managers.removeAll(manager); });
}

void QtTreePropertyBrowser::insertRow(QtProperty* property, QTreeWidgetItem* parent)
{
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (parent)
        parent->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    m_items.insert(property, item);
    m_rowOwner.insert(item, property);
    // Spanning and expanding only take effect once the row is in the tree.
    updateRow(property, item);
    item->setExpanded(true);
    const QList<QtProperty*> children = property->subProperties();
    for (QtProperty* child : children) {
        if (!m_items.contains(child))
            insertRow(child, item);
    }
}

void QtTreePropertyBrowser::updateRow(const QtProperty* property, QTreeWidgetItem* item)
{
    const bool marked = m_markWithoutValue && !property->hasValue();
    item->setText(0, property->propertyName());
    item->setText(1, property->hasValue() ? property->valueText() : QString());
    QFont font = item->font(0);
    font.setBold(marked);
    item->setFont(0, font);
    item->setFirstColumnSpanned(marked);
    item->setDisabled(!property->isEnabled());
}

void QtTreePropertyBrowser::forgetRow(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forgetRow(item->child(i));
    m_items.remove(m_rowOwner.take(item));
}
