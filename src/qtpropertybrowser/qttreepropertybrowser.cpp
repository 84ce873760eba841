#include "qtpropertybrowser/qttreepropertybrowser.h"

#include "qtpropertybrowser/qtproperty.h"
#include "qtpropertybrowser/qtvariantpropertymanager.h"
#include "utils/qt/widgets/plaintexttooltip.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>

namespace
{

// A layout that fixes the browser at its contents' size asks the tree for its
// size. The tree asks for the width the browser was fixed at (wider, it would
// be cut off on the right, border and values alike) and for the height of its
// rows, so that no scroll bar takes room from the values.
class PropertyTree : public QTreeWidget
{
public:
    explicit PropertyTree(QWidget* browser)
        : QTreeWidget(browser)
    {
    }

    QSize sizeHint() const override
    {
        QSize hint = QTreeWidget::sizeHint();
        const QWidget* browser = parentWidget();
        if (browser->minimumWidth() == browser->maximumWidth())
            hint.setWidth(browser->maximumWidth());
        if (topLevelItemCount() > 0)
            hint.setHeight(viewportSizeHint().height() + 2 * frameWidth());
        return hint;
    }
};

// Texts too long for their cell are painted elided ("…"); their tool tip shows them whole.
class ElidedTextToolTips : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (isElided(item, view))
            QToolTip::showText(event->globalPos(), plainTextToolTip(item.text), view, item.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    // The style paints the text in its text rectangle less a focus margin on each side.
    static bool isElided(const QStyleOptionViewItem& item, const QWidget* view)
    {
        const QStyle* style = view->style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        return item.fontMetrics.horizontalAdvance(item.text) > textRect.width() - 2 * margin;
    }
};

} // namespace

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QWidget(parent)
    , m_tree(new PropertyTree(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({ tr("Property"), tr("Value") });
    // Names take what they need, values the rest.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_tree->setTextElideMode(Qt::ElideRight);
    m_tree->setItemDelegate(new ElidedTextToolTips(m_tree));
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
