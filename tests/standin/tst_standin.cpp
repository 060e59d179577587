#include <QtTest>
#include "standin_service.h"
class TestStandin : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
