// The one place that looks at the real machine: what the application gives its store.
#include "store/machine.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace tessarine;

class TestMachine : public QObject
{
    Q_OBJECT

private slots:
    void currentMachine()
    {
        const Machine machine = Machine::current();
        QCOMPARE(machine.home, QDir::cleanPath(QDir::homePath()));
        QVERIFY(QFileInfo(machine.loginShell).isAbsolute());
        QVERIFY(QFileInfo(machine.loginShell).isExecutable());
        QVERIFY(machine.clock);
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = machine.clock();
        QVERIFY(now >= before && now <= QDateTime::currentDateTime());
    }
};

QTEST_GUILESS_MAIN(TestMachine)
#include "tst_machine.moc"
