#pragma once

#include <QObject>

/// The editor factory a browser is given for a variant manager. Browsers of
/// this program are read-only, so it creates no editors.
class QtVariantEditorFactory : public QObject
{
    Q_OBJECT
public:
    /// A factory owned by parent, if any.
    explicit QtVariantEditorFactory(QObject* parent = nullptr);
};
