// What the window's job controls act on, screen by screen.
#include "shell/state/toolbarjob.h"

#include <QTest>

using namespace tessarine;

class TestToolbarJob : public QObject
{
    Q_OBJECT

private slots:
    void eachScreen_data()
    {
        QTest::addColumn<SidebarSection>("screen");
        QTest::addColumn<int>("screenJob"); // a JobKind, -1 for none
        QTest::addColumn<bool>("canStart");
        const int training = int(JobKind::training);
        QTest::newRow("train") << SidebarSection::train << training << true;
        QTest::newRow("metrics") << SidebarSection::metrics << training << false;
        QTest::newRow("synthetic") << SidebarSection::synthetic << int(JobKind::synthetic) << false;
        QTest::newRow("upload") << SidebarSection::upload << int(JobKind::hfUpload) << false;
        QTest::newRow("guide") << SidebarSection::guide << -1 << false;
        QTest::newRow("runs") << SidebarSection::runs << -1 << false;
        QTest::newRow("about") << SidebarSection::about << -1 << false;
    }

    // The controls act on the training job wherever they are used; Start starts it only from the
    // Train screen, never from a screen whose own job is another.
    void eachScreen()
    {
        QFETCH(SidebarSection, screen);
        QFETCH(int, screenJob);
        QFETCH(bool, canStart);
        QCOMPARE(toolbarJob(screen), (ToolbarJob{JobKind::training, canStart}));
        const std::optional<JobKind> own = tessarine::screenJob(screen);
        QCOMPARE(own ? int(*own) : -1, screenJob);
    }
};

QTEST_GUILESS_MAIN(TestToolbarJob)
#include "tst_toolbarjob.moc"
