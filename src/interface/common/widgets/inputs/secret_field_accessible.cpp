/*
 * Exposes Qt Quick text inputs that hide their text to assistive tools. A factory answers for each
 * QQuickTextInput that has a "secret" property or a hiding echo mode and wraps it in
 * SecretFieldAccessible. The interface reads the item's QML properties by name and calls its
 * invokable methods, so it needs no private Qt Quick types. While the text is hidden it reports
 * one bullet per character and answers only character-sized queries; while shown it reports the
 * real text and leaves boundary queries to the base text interface.
 */
#include "common/widgets/inputs/secret_field_accessible.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>

#include <algorithm>

namespace {

constexpr QChar kBullet(0x2022);

// Returning null for an object it does not serve leaves that object to the other factories.
QAccessibleInterface *secretFieldFactory(const QString &, QObject *object)
{
    if (!SecretFieldAccessible::serves(object))
        return nullptr;
    return new SecretFieldAccessible(static_cast<QQuickItem *>(object));
}

// Reads an attached Accessible property, such as "Accessible.name", in the item's own QML context;
// a missing one reads as an invalid value, so it gives false or an empty string.
QVariant attached(QObject *item, const char *name)
{
    return QQmlProperty(item, QStringLiteral("Accessible.") + QLatin1String(name), qmlContext(item)).read();
}

// Depth-first: an item with its own interface is taken unless it is ignored, and its subtree is
// not searched; an ignored item drops its subtree too; an item without one is looked through to
// its children.
void collectAccessible(QQuickItem *item, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : item->childItems()) {
        if (QAccessible::queryAccessibleInterface(child)) {
            if (!attached(child, "ignored").toBool())
                out.append(child);
        } else {
            collectAccessible(child, out);
        }
    }
}

} // namespace

SecretFieldAccessible::SecretFieldAccessible(QQuickItem *field) : QAccessibleObject(field) {}

// The quick-item check is what makes the factory's cast to QQuickItem valid; a field with a
// "secret" property is served even when that property is false, and then its real text is exposed.
bool SecretFieldAccessible::serves(const QObject *object)
{
    return object && object->isQuickItemType() && object->inherits("QQuickTextInput")
           && (object->property("secret").isValid() || hidesText(object));
}

bool SecretFieldAccessible::hidesText(const QObject *object)
{
    // 0 is TextInput.Normal; NoEcho, Password and PasswordEchoOnEdit all hide the text.
    return object->property("secret").toBool() || object->property("echoMode").toInt() != 0;
}

QQuickItem *SecretFieldAccessible::field() const
{
    return static_cast<QQuickItem *>(object());
}

QString SecretFieldAccessible::shownText() const
{
    const QQuickItem *f = field();
    if (!f)
        return {};
    // The length property sets the bullet count, so a 5-character password reads as five bullets;
    // the text property is read only when nothing hides it.
    return hidesText(f) ? QString(f->property("length").toInt(), kBullet) : f->property("text").toString();
}

// Collected anew on each call, so child, childCount and indexOfChild always agree with the current
// item tree.
QList<QQuickItem *> SecretFieldAccessible::childItems() const
{
    QList<QQuickItem *> out;
    if (field())
        collectAccessible(field(), out);
    return out;
}

QAccessibleInterface *SecretFieldAccessible::child(int index) const
{
    const QList<QQuickItem *> items = childItems();
    // An index out of range gives null.
    return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items.at(index))
                                              : nullptr;
}

int SecretFieldAccessible::childCount() const
{
    return int(childItems().size());
}

int SecretFieldAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A child whose object is not a QQuickItem casts to null and so gets -1.
    return int(childItems().indexOf(qobject_cast<QQuickItem *>(child->object())));
}

QWindow *SecretFieldAccessible::window() const
{
    return field() ? field()->window() : nullptr;
}

QAccessibleInterface *SecretFieldAccessible::parent() const
{
    QQuickItem *f = field();
    if (!f)
        return nullptr;
    QQuickWindow *window = f->window();
    // Walks up to the nearest ancestor that has an interface; null when none is found.
    for (QQuickItem *p = f->parentItem(); p; p = p->parentItem()) {
        // The window's content item stands for the window itself, as with Qt Quick's own items.
        if (window && p == window->contentItem())
            return QAccessible::queryAccessibleInterface(window);
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p))
            return iface;
    }
    return nullptr;
}

QRect SecretFieldAccessible::rect() const
{
    const QQuickItem *f = field();
    // A field without a window, hidden or fully transparent gets an empty rectangle, in line with
    // the invisible flag in state.
    if (!f || !f->window() || !f->isVisible() || qFuzzyIsNull(f->opacity()))
        return {};
    // The top-left is mapped to screen coordinates; width and height are truncated to whole
    // pixels.
    return QRect(f->mapToGlobal(QPointF(0, 0)).toPoint(), QSize(int(f->width()), int(f->height())));
}

QAccessible::State SecretFieldAccessible::state() const
{
    QAccessible::State state;
    const QQuickItem *f = field();
    if (!f) {
        state.invalid = true;
        return state;
    }
    // Read-only and editable are always opposites here.
    const bool readOnly = f->property("readOnly").toBool();
    state.passwordEdit = hidesText(f);
    state.focusable = true;
    state.focused = f->hasActiveFocus();
    state.readOnly = readOnly;
    state.editable = !readOnly;
    state.disabled = !f->isEnabled();
    state.invisible = !f->window() || !f->isVisible() || qFuzzyIsNull(f->opacity());
    return state;
}

QString SecretFieldAccessible::text(QAccessible::Text type) const
{
    QQuickItem *f = field();
    if (!f)
        return {};
    switch (type) {
    case QAccessible::Name: {
        // Qt Quick gives a password edit no name, lest the name be bound to its text; the
        // field's hint, or its placeholder, names it instead.
        const QString name = attached(f, "name").toString();
        if (!name.isEmpty())
            return name;
        const QString hint = f->property("hint").toString();
        return hint.isEmpty() ? f->property("placeholderText").toString() : hint;
    }
    case QAccessible::Description:
        return attached(f, "description").toString();
    // Bullets while hidden, otherwise the real text.
    case QAccessible::Value:
        return shownText();
    default:
        return {};
    }
}

void *SecretFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Both text and action calls are answered by this same object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

void SecretFieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    // There is at most one selection, index 0; any other index reports 0 to 0.
    if (selectionIndex != 0 || !field())
        return;
    *startOffset = field()->property("selectionStart").toInt();
    *endOffset = field()->property("selectionEnd").toInt();
}

int SecretFieldAccessible::selectionCount() const
{
    int start = 0;
    int end = 0;
    selection(0, &start, &end);
    // An empty selection, where start equals end, counts as none.
    return start != end ? 1 : 0;
}

void SecretFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // A new selection replaces the only one.
    setSelection(0, startOffset, endOffset);
}

void SecretFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0 && field())
        QMetaObject::invokeMethod(field(), "deselect");
}

void SecretFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0 && field())
        QMetaObject::invokeMethod(field(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
}

int SecretFieldAccessible::cursorPosition() const
{
    return field() ? field()->property("cursorPosition").toInt() : 0;
}

void SecretFieldAccessible::setCursorPosition(int position)
{
    if (field())
        field()->setProperty("cursorPosition", position);
}

QString SecretFieldAccessible::text(int startOffset, int endOffset) const
{
    // Offsets index the shown text; an end below zero or past it means the end: with 5 characters,
    // text(3, -1) gives characters 3 and 4, and text(7, 2) clamps start to 2 and gives nothing.
    const QString shown = shownText();
    if (endOffset < 0 || endOffset > shown.size())
        endOffset = int(shown.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int SecretFieldAccessible::characterCount() const
{
    return int(shownText().size());
}

QRect SecretFieldAccessible::characterRect(int offset) const
{
    QQuickItem *f = field();
    if (!f || !f->window())
        return {};
    QRectF local;
    // The rectangle comes in the field's own coordinates and is mapped to the screen.
    QMetaObject::invokeMethod(f, "positionToRectangle", Q_RETURN_ARG(QRectF, local), Q_ARG(int, offset));
    return QRect(f->mapToGlobal(local.topLeft()).toPoint(), local.size().toSize());
}

int SecretFieldAccessible::offsetAtPoint(const QPoint &) const
{
    // Qt Quick's own field answers no point either.
    return -1;
}

void SecretFieldAccessible::scrollToSubstring(int, int) {}

// One run without attributes covering the whole text.
QString SecretFieldAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString SecretFieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    if (field() && !hidesText(field()))
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    // Hidden: only character steps, so offset 3 gives the character at 2; anything else reports -1
    // to -1 and nothing.
    if (boundaryType == QAccessible::CharBoundary && offset > 0 && offset <= characterCount())
        return textAtOffset(offset - 1, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    return {};
}

QString SecretFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    if (field() && !hidesText(field()))
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    // With 5 characters, offset 2 gives the character at 3; offset 4, the last, has none after it.
    if (boundaryType == QAccessible::CharBoundary && offset >= 0 && offset + 1 < characterCount())
        return textAtOffset(offset + 1, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    return {};
}

QString SecretFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (field() && !hidesText(field()))
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // Hidden text has no words or lines, so a character boundary gives one bullet and any other
    // boundary gives the whole text; with 4 characters, offset 4 gives nothing and -1 to -1.
    const int count = characterCount();
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > count || count == 0)
        return {};
    if (boundaryType == QAccessible::CharBoundary) {
        if (offset == count)
            return {};
        *startOffset = offset;
        *endOffset = offset + 1;
    } else {
        *startOffset = 0;
        *endOffset = count;
    }
    return text(*startOffset, *endOffset);
}

QStringList SecretFieldAccessible::actionNames() const
{
    // Setting focus is the only action offered, with no key binding.
    return {QAccessibleActionInterface::setFocusAction()};
}

void SecretFieldAccessible::doAction(const QString &actionName)
{
    if (actionName == QAccessibleActionInterface::setFocusAction() && field())
        field()->forceActiveFocus();
}

QStringList SecretFieldAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

// Safe to call again: the removal keeps a single entry of the factory in the list.
void installSecretFieldAccessibility()
{
    // Moving it to the end of the list makes it the first one asked.
    QAccessible::removeFactory(secretFieldFactory);
    QAccessible::installFactory(secretFieldFactory);
}
