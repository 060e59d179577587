/*
 * Holds one field's text and selection for the QML field. The field reports user edits through
 * edited() and selected(), and learns of programmatic changes through textChanged and
 * selectionRequested. Only edited() and clear() pass the text on to onChanged; setText() changes
 * it without telling the callback and puts the caret at the end.
 */
#include "common/widgets/inputs/text_field_controller.h"

#include "common/widgets/inputs/secret_field_accessible.h"
#include "platform/frame_scheduler.h"

#include <QPointer>

TextFieldController::TextFieldController(OnChanged onChanged, bool secret, QObject *parent)
    : QObject(parent), m_onChanged(std::move(onChanged)), m_secret(secret)
{
    // Before its field is made, so that the field's text never reaches assistive technology.
    if (m_secret)
        installSecretFieldAccessibility();
}

QStringList TextFieldController::menuActions() const
{
    // A secret field leaves out copy and cut, so its text cannot be taken out through the menu;
    // paste and select all stay.
    if (m_secret)
        return {QStringLiteral("paste"), QStringLiteral("selectAll")};
    return {QStringLiteral("copy"), QStringLiteral("cut"), QStringLiteral("paste"), QStringLiteral("selectAll")};
}

void TextFieldController::edited(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        Q_EMIT textChanged();
    }
    // onChanged runs on every reported edit, even when the text equals the stored one, while
    // textChanged fires only on a real change.
    if (m_onChanged)
        m_onChanged(m_text);
}

void TextFieldController::selected(int start, int end)
{
    if (start == m_selectionStart && end == m_selectionEnd)
        return;
    m_selectionStart = start;
    m_selectionEnd = end;
    Q_EMIT selectionChanged();
}

void TextFieldController::clear()
{
    // Deferred past the next frame; the QPointer guard drops the work if the controller was
    // deleted meanwhile. setText then puts the caret at 0, the end of the empty text.
    FrameScheduler::instance().afterNextFrame([self = QPointer(this)] {
        if (!self)
            return;
        self->setText(QString());
        if (self->m_onChanged)
            self->m_onChanged(QString());
    });
}

void TextFieldController::setText(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        Q_EMIT textChanged();
    }
    // For the text "abc" this records and requests the selection 3..3, a caret after the last
    // character.
    select(int(text.size()), int(text.size()));
}

void TextFieldController::select(int start, int end)
{
    // Recording first means that when the field later reports this same selection, selected()
    // finds it unchanged and emits nothing.
    selected(start, end);
    Q_EMIT selectionRequested(start, end);
}

void TextFieldController::selectAll()
{
    select(0, int(m_text.size()));
}

void TextFieldController::requestFocus()
{
    Q_EMIT focusRequested();
}
