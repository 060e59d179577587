// What assistive technology reads of the e-mail and password fields: the password as bullets of
// its length by every way of asking, the e-mail address as it is.
#include "common/widgets/inputs/text_field_controller.h"
#include "i18n/s.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Links the statically built QML module so that the "import OrvaneDict" line in makeField
// resolves.
Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {
// Value for the "typed" row.
const QString kPassword = QStringLiteral("Kennwort#77x");
}

class TstSecretField : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    // With m_engine, recreated for every test function by init and destroyed by cleanup.
    std::unique_ptr<QQuickWindow> m_window;

    // A field of the given type in the window, mirroring the controller.
    QQuickItem *makeField(const char *type, TextFieldController &controller)
    {
        // Set before create so the binding to fieldController resolves while the item is built; a
        // type that fails to load returns null with the component errors logged.
        m_engine->rootContext()->setContextProperty(QStringLiteral("fieldController"), &controller);
        QQmlComponent component(m_engine.get());
        component.setData(QByteArray("import OrvaneDict\n") + type + " { controller: fieldController }",
                          QUrl());
        auto *field = qobject_cast<QQuickItem *>(component.create());
        if (!field)
            qWarning() << component.errors();
        else
            field->setParentItem(m_window->contentItem());
        return field;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As when a screen reader runs: Qt Quick makes its items accessible only then.
        QAccessible::setActive(true);
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }

    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(400, 200);
    }

    void cleanup()
    {
        // Destroys the window, and with it the field items, before the engine that created them.
        m_window.reset();
        m_engine.reset();
    }

    void passwordReadsAsBullets_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("typed") << kPassword;
        QTest::newRow("one character") << QStringLiteral("K");
        // Checks that an empty password yields no bullet at all and no selection.
        QTest::newRow("empty") << QString();
    }

    void passwordReadsAsBullets()
    {
        QFETCH(QString, password);
        TextFieldController controller([](const QString &) {}, true);
        QQuickItem *field = makeField("PasswordTextField", controller);
        QVERIFY(field);
        controller.setText(password);
        // The raw property holds the real password, so everything below tests only the masking
        // done by the accessible interface.
        QCOMPARE(field->property("text").toString(), password);

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().passwordEdit);
        // One U+2022 per character: 12 for the typed row, 1 for "K", none when empty.
        const QString bullets(password.size(), QChar(0x2022));
        QCOMPARE(iface->text(QAccessible::Value), bullets);
        QCOMPARE(iface->text(QAccessible::Name), S::current().password());
        QVERIFY(iface->state().editable);

        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), password.size());
        QCOMPARE(text->text(0, text->characterCount()), bullets);
        QStringList read;
        int start = 0;
        int end = 0;
        for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                              QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
            // Three reads per boundary kind give 12 entries before the selection; index 0 is the
            // character at offset 0 and index 3 the word at offset 0, which must be the whole
            // bullet string.
            read << text->textAtOffset(0, boundary, &start, &end)
                 << text->textAfterOffset(0, boundary, &start, &end)
                 << text->textBeforeOffset(1, boundary, &start, &end);
        }
        QMetaObject::invokeMethod(field, "selectAll");
        // An empty field has nothing to select, so no selection is expected.
        QCOMPARE(text->selectionCount(), password.isEmpty() ? 0 : 1);
        text->selection(0, &start, &end);
        read << text->text(start, end);
        for (const QString &shown : std::as_const(read))
            QVERIFY2(shown.count(QChar(0x2022)) == shown.size(), qPrintable(shown));
        QCOMPARE(read.at(0), password.isEmpty() ? QString() : QStringLiteral("\u2022"));
        QCOMPARE(read.at(3), bullets);
        for (QAccessible::Text type : {QAccessible::Description, QAccessible::Help,
                                       QAccessible::Accelerator, QAccessible::DebugDescription})
            QVERIFY(password.isEmpty() || !iface->text(type).contains(password));

        // A part of the tree like any other field, with its clear button inside.
        QStringList children;
        for (int i = 0; i < iface->childCount(); ++i)
            children << iface->child(i)->text(QAccessible::Name);
        // The clear button is found by its translated name among the field's children.
        QVERIFY2(children.contains(S::current().clear()), qPrintable(children.join(u',')));
        // The first child must map back to index 0, so navigation in the tree is consistent both
        // ways.
        QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window.get());
        QCOMPARE(iface->parent(), window);
        QVERIFY(window->indexOfChild(iface) >= 0);
    }

    void emailReadsAsTyped()
    {
        TextFieldController controller([](const QString &) {}, false);
        QQuickItem *field = makeField("EmailTextField", controller);
        QVERIFY(field);
        controller.setText(QStringLiteral("anna@example.de"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface && iface->textInterface());
        // No masking for this field: the name comes from the catalog and the full text is read
        // back unchanged.
        QVERIFY(!iface->state().passwordEdit);
        QCOMPARE(iface->text(QAccessible::Name), S::current().email_address());
        QCOMPARE(iface->textInterface()->text(0, -1), QStringLiteral("anna@example.de"));
    }
};

QTEST_MAIN(TstSecretField)
#include "tst_secret_field.moc"
