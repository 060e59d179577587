/*
 * One test compares a single looked-up label with the literal text Cancel.
 */
#include <QtTest>
#include "i18n/s.h"
class TestSmoke : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void links() { QCOMPARE(S::current().cancel(), QStringLiteral("Cancel")); }
};
QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
