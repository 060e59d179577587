#pragma once
// What one text field needs: its text and selection, the callback told of every edit by the
// user, and keyboard-focus requests. The QML field mirrors it and reports edits back.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class TextFieldController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's holder")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    // The entries of the field's selection menu: "copy", "cut", "paste", "selectAll".
    Q_PROPERTY(QStringList menuActions READ menuActions CONSTANT)
public:
    using OnChanged = std::function<void(const QString &text)>;

    // A secret field offers neither copy nor cut.
    TextFieldController(OnChanged onChanged, bool secret, QObject *parent = nullptr);

    QString text() const { return m_text; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    QStringList menuActions() const;

    // The field reports an edit by the user with its whole new text.
    Q_INVOKABLE void edited(const QString &text);
    // The field reports its own selection.
    Q_INVOKABLE void selected(int start, int end);
    // The clear icon: at the end of the current frame the field is emptied and onChanged told.
    Q_INVOKABLE void clear();

    // Replaces the text without telling onChanged; the caret goes to the end.
    void setText(const QString &text);
    void select(int start, int end);
    void selectAll();
    void requestFocus();

Q_SIGNALS:
    void textChanged();
    void selectionChanged();
    void focusRequested();
    // The field is to show this selection.
    void selectionRequested(int start, int end);

private:
    OnChanged m_onChanged;
    bool m_secret;
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
