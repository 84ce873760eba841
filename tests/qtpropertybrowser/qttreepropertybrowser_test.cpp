/*
 * Tests a tree property browser fed by a variant property manager. The fixture builds two
 * headings, each with four disabled rows holding empty text, and adds each heading to the browser
 * before attaching its rows. Each test compares the browser's tree widget items with the
 * properties: their order, the text in columns 0 and 1, the disabled, editable, bold and spanned
 * states, and what the browser shows after the manager or another browser is destroyed first. The
 * manager sits in a unique_ptr so that a test can delete it while the browser lives on.
 */
#include "qtpropertybrowser/qttreepropertybrowser.h"
#include "qtpropertybrowser/qtvarianteditorfactory.h"
#include "qtpropertybrowser/qtvariantproperty.h"
#include "qtpropertybrowser/qtvariantpropertymanager.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <memory>

namespace
{

// Two headings with text rows below them, built the way the property panel
// builds its tree: heading into the browser first, rows attached afterwards.
class PropertyBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is registered before any of its properties is added;
        // DeletingTheManagerEmptiesTheBrowser repeats this call for a new manager.
        browser.setFactoryForManager(manager.get(), &factory);
        // Properties without a value, here the two headings, are to be shown bold and spanning
        // both columns; PropertiesWithoutValueAreMarked checks this and its reversal.
        browser.setPropertiesWithoutValueMarked(true);
        browser.setRootIsDecorated(false);
        browser.setHeaderVisible(false);
        // first and second become top-level items 0 and 1, and each row list becomes their
        // children in the same order.
        first = addHeading("Palette", { "Name", "Comment", "File", "Size" });
        second = addHeading("Image", { "File", "Height", "Width", "Mode" });
    }

    // The heading enters the browser before its rows exist, so the rows reach the tree only
    // through addSubProperty. Each row gets an empty string and is disabled, which the tests read
    // back as "" in column 1 and as isDisabled. After the two calls in SetUp the manager holds 2 +
    // 8 = 10 properties.
    QtVariantProperty* addHeading(const QString& name, const QStringList& rowNames)
    {
        QtVariantProperty* heading = manager->addProperty(QVariant::String, name);
        browser.addProperty(heading);
        for (const QString& rowName : rowNames) {
            QtVariantProperty* row = manager->addProperty(QVariant::String, rowName);
            row->setValue(QString());
            row->setEnabled(false);
            heading->addSubProperty(row);
        }
        return heading;
    }

    // A child of -1 selects the top-level item itself. Where the shape of the tree is under test,
    // callers assert the item counts first.
    const QTreeWidgetItem* itemAt(int top, int child = -1) const
    {
        const QTreeWidgetItem* item = browser.treeWidget()->topLevelItem(top);
        return child < 0 ? item : item->child(child);
    }

    // Declared first, so it is destroyed after the browser when the fixture ends; being a pointer,
    // it can also be reset before the browser.
    std::unique_ptr<QtVariantPropertyManager> manager = std::make_unique<QtVariantPropertyManager>();
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    QtVariantProperty* first = nullptr; // owned by manager
    QtVariantProperty* second = nullptr; // owned by manager
};

TEST_F(PropertyBrowserTest, ShowsHeadingsAndRowsInOrder)
{
    ASSERT_EQ(browser.treeWidget()->topLevelItemCount(), 2);
    // properties() is expected to list only the top-level properties, in the order they were
    // added.
    EXPECT_EQ(browser.properties(), (QList<QtProperty*> { first, second }));
    const QStringList expected[]
        = { { "Name", "Comment", "File", "Size" }, { "File", "Height", "Width", "Mode" } };
    const QString headings[] = { "Palette", "Image" };
    for (int top = 0; top < 2; ++top) {
        SCOPED_TRACE(headings[top].toStdString());
        EXPECT_EQ(itemAt(top)->text(0), headings[top]);
        ASSERT_EQ(itemAt(top)->childCount(), 4);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(itemAt(top, row)->text(0), expected[top][row]);
            // Column 1 holds the value text, which is empty because addHeading set an empty
            // string.
            EXPECT_EQ(itemAt(top, row)->text(1), "");
        }
        // The headings are expected to be expanded without any call that expands them.
        EXPECT_TRUE(itemAt(top)->isExpanded());
    }
    EXPECT_EQ(first->subProperties().size(), 4);
    // 2 headings plus 8 rows.
    EXPECT_EQ(manager->properties().size(), 10);
}

TEST_F(PropertyBrowserTest, ValuesAreShownAsText)
{
    struct Case {
        const char* name;
        QVariant value;
        QString shown;
    };
    // The cases are plain ASCII, UTF-8 given as bytes, an int expected as "256", and a null
    // QString expected as "".
    const Case cases[] = {
        { "text", QString("viridis"), "viridis" },
        { "utf-8 text",
            QString::fromUtf8("Gr\xC3\xBC"
                              "n"),
            QString::fromUtf8("Gr\xC3\xBC"
                              "n") },
        { "number", 256, "256" },
        { "empty text", QString(), "" },
    };
    // The Name row under Palette, which is item (0, 0) of the tree.
    auto* row = static_cast<QtVariantProperty*>(first->subProperties().at(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the previous one on the same row. The text is then checked four
        // ways: through the property, the manager's text, the browser and the tree cell.
        row->setValue(c.value);
        EXPECT_EQ(row->value().toString(), c.shown);
        EXPECT_EQ(row->valueText(), c.shown);
        EXPECT_EQ(browser.valueText(row), c.shown);
        EXPECT_EQ(itemAt(0, 0)->text(1), c.shown);
    }
}

TEST_F(PropertyBrowserTest, InconvertibleOrForeignValuesAreIgnored)
{
    // The Mode row under Image.
    auto* row = static_cast<QtVariantProperty*>(second->subProperties().at(3));
    row->setValue(QString("RGB"));
    // An invalid QVariant is expected to leave "RGB" in place rather than clear it.
    row->setValue(QVariant());
    EXPECT_EQ(browser.valueText(row), "RGB");

    // The row belongs to manager, not to other, so setting it through other is expected to change
    // nothing the browser shows.
    QtVariantPropertyManager other;
    other.setValue(row, QString("N/A"));
    EXPECT_EQ(browser.valueText(row), "RGB");
}

TEST_F(PropertyBrowserTest, ChangeSignalOnlyForRealChanges)
{
    auto* row = static_cast<QtVariantProperty*>(first->subProperties().at(3));
    int changes = 0;
    // Counts every propertyChanged that the manager emits.
    QObject::connect(manager.get(), &QtVariantPropertyManager::propertyChanged, [&changes]() { ++changes; });
    // Only this call changes the value. Repeating the same string, and disabling a row that is
    // already disabled, are expected to emit nothing, which gives the count of 1.
    row->setValue(QString("16"));
    row->setValue(QString("16"));
    row->setEnabled(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(PropertyBrowserTest, RowsAreDisabledHeadingsEnabled)
{
    for (int top = 0; top < 2; ++top) {
        EXPECT_FALSE(itemAt(top)->isDisabled());
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(itemAt(top, row)->isDisabled());
    }
    // Enabling a row is expected to update its tree item at once.
    first->subProperties().at(1)->setEnabled(true);
    EXPECT_FALSE(itemAt(0, 1)->isDisabled());
}

TEST_F(PropertyBrowserTest, PropertiesWithoutValueAreMarked)
{
    EXPECT_FALSE(first->hasValue());
    EXPECT_TRUE(first->subProperties().at(0)->hasValue());
    // The heading has no value, so it spans the first column and is bold. Rows have values (even
    // empty strings), so they are not marked.
    EXPECT_TRUE(itemAt(0)->isFirstColumnSpanned());
    EXPECT_TRUE(itemAt(0)->font(0).bold());
    EXPECT_FALSE(itemAt(0, 0)->isFirstColumnSpanned());
    EXPECT_FALSE(itemAt(0, 0)->font(0).bold());

    // Turning the marking off is expected to unmark items already shown, checked here on the
    // second heading.
    browser.setPropertiesWithoutValueMarked(false);
    EXPECT_FALSE(browser.propertiesWithoutValueMarked());
    EXPECT_FALSE(itemAt(1)->isFirstColumnSpanned());
    EXPECT_FALSE(itemAt(1)->font(0).bold());
}

TEST_F(PropertyBrowserTest, IsReadOnly)
{
    const QTreeWidget* tree = browser.treeWidget();
    // Editing is blocked both at the level of the tree and on each of its items.
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int top = 0; top < 2; ++top) {
        EXPECT_FALSE(itemAt(top)->flags() & Qt::ItemIsEditable);
        for (int row = 0; row < 4; ++row)
            EXPECT_FALSE(itemAt(top, row)->flags() & Qt::ItemIsEditable);
    }
}

TEST_F(PropertyBrowserTest, HeaderAndDecorationFollowSetters)
{
    EXPECT_FALSE(browser.isHeaderVisible());
    EXPECT_TRUE(browser.treeWidget()->isHeaderHidden());
    EXPECT_FALSE(browser.rootIsDecorated());
    EXPECT_FALSE(browser.treeWidget()->rootIsDecorated());
    // Both setters are read back, through the browser and through the tree widget.
    browser.setHeaderVisible(true);
    browser.setRootIsDecorated(true);
    EXPECT_TRUE(browser.isHeaderVisible());
    EXPECT_TRUE(browser.treeWidget()->rootIsDecorated());
}

TEST_F(PropertyBrowserTest, SubPropertiesAddedBeforeTheHeadingAreShown)
{
    // Here the rows are attached before the heading reaches the browser, the reverse of the
    // fixture's order, and the nesting goes two levels deep.
    QtVariantProperty* heading = manager->addProperty(QVariant::String, "Extra");
    QtVariantProperty* row = manager->addProperty(QVariant::String, "Depth");
    QtVariantProperty* nested = manager->addProperty(QVariant::String, "Bits");
    row->addSubProperty(nested);
    heading->addSubProperty(row);
    // The repeated sub-property is expected to leave one child, and the repeated heading one
    // top-level item, so the tree holds 3 top-level items together with first and second.
    heading->addSubProperty(row); // a repeat is ignored
    nested->setValue(8);
    browser.addProperty(heading);
    browser.addProperty(heading); // shown once
    ASSERT_EQ(browser.treeWidget()->topLevelItemCount(), 3);
    ASSERT_EQ(itemAt(2)->childCount(), 1);
    ASSERT_EQ(itemAt(2, 0)->childCount(), 1);
    // The int 8 set on a string property is expected to show as the text "8".
    EXPECT_EQ(itemAt(2, 0)->child(0)->text(1), "8");
}

TEST_F(PropertyBrowserTest, OnlyTextPropertiesAreSupported)
{
    // Other types are expected to give nullptr and add nothing, so the count stays 10.
    EXPECT_EQ(manager->addProperty(QVariant::Int, "Count"), nullptr);
    EXPECT_EQ(manager->addProperty(QVariant::Color, "Colour"), nullptr);
    EXPECT_EQ(manager->properties().size(), 10);
}

TEST_F(PropertyBrowserTest, DeletingTheManagerEmptiesTheBrowser)
{
    // The panel deletes its manager while the window still owns the browser.
    manager.reset();
    // Deleting the manager is expected to remove its items and properties from a browser that
    // still exists.
    EXPECT_EQ(browser.treeWidget()->topLevelItemCount(), 0);
    EXPECT_TRUE(browser.properties().isEmpty());

    // A new manager, possibly at the same address, is followed again.
    manager = std::make_unique<QtVariantPropertyManager>();
    // The new manager is registered anew before its properties are added.
    browser.setFactoryForManager(manager.get(), &factory);
    QtVariantProperty* heading = manager->addProperty(QVariant::String, "Again");
    browser.addProperty(heading);
    QtVariantProperty* row = manager->addProperty(QVariant::String, "Row");
    heading->addSubProperty(row);
    row->setValue(QString("x"));
    ASSERT_EQ(browser.treeWidget()->topLevelItemCount(), 1);
    EXPECT_EQ(itemAt(0, 0)->text(1), "x");
}

TEST_F(PropertyBrowserTest, BrowserMayGoFirst)
{
    // A second browser shows first and is destroyed while the manager lives. Later changes to
    // first are expected to reach only the remaining browser.
    auto early = std::make_unique<QtTreePropertyBrowser>();
    early->addProperty(first);
    early.reset();
    first->subProperties().at(0)->setEnabled(true);
    static_cast<QtVariantProperty*>(first->subProperties().at(0))->setValue(QString("still fine"));
    EXPECT_EQ(browser.valueText(first->subProperties().at(0)), "still fine");
}

} // namespace
