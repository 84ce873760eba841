/*
 * Defines the factory's only constructor, which passes parent to QObject.
 */
#include "qtpropertybrowser/qtvarianteditorfactory.h"

QtVariantEditorFactory::QtVariantEditorFactory(QObject* parent)
    : QObject(parent)
{
}
