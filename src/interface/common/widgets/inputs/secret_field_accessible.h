#pragma once
// What assistive technology learns of the application's input fields. One that hides its text is
// a password edit holding as many bullets as the field has characters, never the characters; one
// that does not reads as typed. Qt Quick's own accessible text field reads the item's real text
// even in a password echo mode, and is made as soon as the item is, before the field is known to
// be secret; so every input field gets this interface (installSecretFieldAccessibility()), which
// decides on each question.
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickItem>

class SecretFieldAccessible : public QAccessibleObject,
                              public QAccessibleTextInterface,
                              public QAccessibleActionInterface
{
public:
    explicit SecretFieldAccessible(QQuickItem *field);

    // The fields this interface serves: the application's input fields (text inputs with a
    // `secret` property) and any text input in an echo mode that hides its text.
    static bool serves(const QObject *object);
    // The field hides its text now: `secret` is set or the echo mode is not Normal.
    static bool hidesText(const QObject *object);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    // In a hidden text every character reads as the same bullet: a boundary other than a
    // character's spans the whole text (the defaults search word starts among bullets without
    // end).
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                         int *startOffset, int *endOffset) const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QQuickItem *field() const;
    // The text assistive technology gets: the field's text, or one bullet per character.
    QString shownText() const;
    // The accessible items inside the field (its clear button).
    QList<QQuickItem *> childItems() const;
};

// Makes every secret text field of Qt Quick use SecretFieldAccessible. Safe to call often; it must
// run after Qt Quick has installed its own accessibility (before the first secret field is made),
// because the newest factory is asked first.
void installSecretFieldAccessibility();
