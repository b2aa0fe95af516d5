#include "window/window_role.h"

#include <QAccessibleWidget>
#include <QSet>
#include <QWidget>

namespace ovalune {

namespace {

QSet<QString>& WindowClasses() {
    static QSet<QString> classes;
    return classes;
}

// Asked with each class name of the object, its own first: a class named here comes before Qt's QWidget.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
    if (!object->isWidgetType() || !WindowClasses().contains(className)) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void ReadAsWindow(QWidget* window) {
    static const bool installed = (QAccessible::installFactory(WindowFactory), true);
    Q_UNUSED(installed);
    WindowClasses().insert(QString::fromLatin1(window->metaObject()->className()));
}

}  // namespace ovalune
