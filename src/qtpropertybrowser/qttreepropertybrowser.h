#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QtProperty;
class QtVariantEditorFactory;
class QtVariantPropertyManager;

/// A read-only two-column tree (name, value) of properties and their
/// sub-properties, kept up to date with their managers. Each property is
/// shown at most once. Values too long for their cell are elided, with the
/// whole text as tool tip.
class QtTreePropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    /// An empty browser with a visible header and decorated root.
    explicit QtTreePropertyBrowser(QWidget* parent = nullptr);

    /// Follows manager's changes; the factory is not used since no row is editable.
    void setFactoryForManager(QtVariantPropertyManager* manager, QtVariantEditorFactory* factory);
    /// Appends property with its sub-properties as a top-level row; ignores null and shown properties.
    void addProperty(QtProperty* property);
    /// The top-level properties in insertion order.
    QList<QtProperty*> properties() const { return m_topLevel; }

    /// Whether properties without value get a bold name spanning both columns.
    bool propertiesWithoutValueMarked() const { return m_markWithoutValue; }
    /// Turns the marking of properties without value on or off.
    void setPropertiesWithoutValueMarked(bool mark);
    /// Whether top-level rows show expand handles.
    bool rootIsDecorated() const;
    /// Shows or hides the expand handles of top-level rows.
    void setRootIsDecorated(bool show);
    /// Whether the column header is shown.
    bool isHeaderVisible() const;
    /// Shows or hides the column header.
    void setHeaderVisible(bool visible);

    /// The text of the property's value column; empty for a property not shown.
    QString valueText(const QtProperty* property) const;
    /// The tree that shows the rows.
    const QTreeWidget* treeWidget() const { return m_tree; }

private slots:
    void propertyInserted(QtProperty* property, QtProperty* parent);
    void propertyChanged(QtProperty* property);
    void propertyDestroyed(QtProperty* property);

private:
    /// Connects to manager's signals once.
    void followManager(QtVariantPropertyManager* manager);
    /// Adds a row for property and its sub-properties under parent (top level when null).
    void insertRow(QtProperty* property, QTreeWidgetItem* parent);
    /// Writes name, value, enabled state and marking into the row.
    void updateRow(const QtProperty* property, QTreeWidgetItem* item);
    /// Removes item and its descendants from the lookup tables.
    void forgetRow(QTreeWidgetItem* item);

    QTreeWidget* m_tree; ///< owned by this widget
    QList<QtProperty*> m_topLevel; ///< not owned
    QHash<const QtProperty*, QTreeWidgetItem*> m_items; ///< rows, owned by the tree
    QHash<const QTreeWidgetItem*, QtProperty*> m_rowOwner; ///< reverse of m_items
    QList<QtVariantPropertyManager*> m_managers; ///< followed managers, not owned
    bool m_markWithoutValue = false; ///< bold, spanned rows without value
};
