#include "synthetic/syntheticdataview.h"

#include "controls/headerview.h"
#include "jobs/pythonjobrunner.h"
#include "synthetic/syntheticscreen.h"
#include "synthetic/syntheticwidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(tessarine::SyntheticKind)
Q_DECLARE_METATYPE(tessarine::SyntheticBackend)

namespace {

const QStringList SourceRowNames = {
        u"synthetic.source.generatorModel"_s,
        u"synthetic.source.includeSystemPrompt"_s,
        u"synthetic.source.dpoTarget"_s,
        u"synthetic.source.baseModel"_s,
        u"synthetic.source.teacherModel"_s,
        u"synthetic.source.providerRows"_s,
        u"synthetic.source.multiturn"_s,
        u"synthetic.source.multiturnRow"_s,
        u"synthetic.source.concurrent"_s,
        u"synthetic.source.concurrencyNote"_s,
        u"synthetic.source.generatorProviderSlot"_s,
        u"synthetic.source.teacherProviderSlot"_s,
};

} // namespace

class TestSyntheticDataView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The screen shows the rows the rules give, for every kind and backend it is switched to.
    void sourceRows_data()
    {
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<bool>("multiturn");
        QTest::addColumn<QStringList>("shown");
        using K = SyntheticKind;
        using B = SyntheticBackend;
        QTest::newRow("sft, mlx") << K::sft << B::mlx << true
                                  << QStringList{u"generatorModel"_s, u"includeSystemPrompt"_s};
        QTest::newRow("sft, openrouter") << K::sft << B::openrouter << false
                                         << QStringList{u"generatorProviderSlot"_s,
                                                        u"includeSystemPrompt"_s,
                                                        u"providerRows"_s,
                                                        u"multiturn"_s,
                                                        u"concurrent"_s,
                                                        u"concurrencyNote"_s};
        QTest::newRow("sft, openrouter, multi-turn")
                << K::sft << B::openrouter << true
                << QStringList{u"generatorProviderSlot"_s, u"includeSystemPrompt"_s,
                               u"providerRows"_s,          u"multiturn"_s,
                               u"multiturnRow"_s,          u"concurrencyNote"_s};
        QTest::newRow("dpo, ollama, multi-turn stored")
                << K::dpo << B::ollama << true
                << QStringList{u"dpoTarget"_s,    u"baseModel"_s,  u"teacherProviderSlot"_s,
                               u"providerRows"_s, u"concurrent"_s, u"concurrencyNote"_s};
        QTest::newRow("dpo, mlx") << K::dpo << B::mlx << false
                                  << QStringList{u"dpoTarget"_s, u"baseModel"_s, u"teacherModel"_s};
    }
    void sourceRows()
    {
        QFETCH(SyntheticKind, kind);
        QFETCH(SyntheticBackend, backend);
        QFETCH(bool, multiturn);
        QFETCH(QStringList, shown);
        SyntheticScreen screen;
        screen.edit([&](SyntheticConfig &c) {
            c.kind = kind;
            c.backend = backend;
            c.multiturn = multiturn;
        });
        for (const QString &name : SourceRowNames) {
            const QString row = name.section(u'.', 2);
            QVERIFY2(screen.shows(name) == shown.contains(row), qPrintable(row));
        }
        const QString note = screen.find<QLabel>(u"synthetic.source.concurrencyNote"_s)->text();
        QVERIFY(note.startsWith(u"In-flight API requests for "_s + title(backend) + u'.'));
    }

    void kindChangeBringsItsDatasetOnce()
    {
        SyntheticScreen screen;
        // Showing the screen changed nothing.
        QCOMPARE(screen.settings().synthetic(), SyntheticConfig());
        QSignalSpy changes(&screen.settings(), &JobSettings::syntheticChanged);
        auto *dpo = screen.find<QWidget>(u"synthetic.kind"_s)
                            ->findChild<QPushButton *>(u"segment.1"_s);
        QTest::mouseClick(dpo, Qt::LeftButton);
        QCOMPARE(screen.settings().synthetic().kind, SyntheticKind::dpo);
        QCOMPARE(screen.settings().synthetic().datasetPath, defaultDataset(SyntheticKind::dpo));
        // The kind, then its defaults: two edits, not a loop.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(screen.find<HeaderView>({})->subtitle(), u"DPO generator"_s);
    }

    void backendMenuBringsItsBaseURL()
    {
        SyntheticScreen screen;
        auto *backend = screen.find<QComboBox>(u"synthetic.source.backend"_s);
        backend->setCurrentIndex(int(SyntheticBackend::openai));
        emit backend->activated(int(SyntheticBackend::openai));
        QCOMPARE(screen.settings().synthetic().baseURL, defaultBaseURL(SyntheticBackend::openai));
        emit backend->activated(int(SyntheticBackend::lmstudio));
        QCOMPARE(screen.settings().synthetic().baseURL, u"http://localhost:1234/v1"_s);
        screen.edit([](SyntheticConfig &c) { c.baseURL = u"http://gpu-box:9000/v1"_s; });
        emit backend->activated(int(SyntheticBackend::ollama));
        QCOMPARE(screen.settings().synthetic().baseURL, u"http://gpu-box:9000/v1"_s);
    }

    void actionButtonFaces()
    {
        SyntheticScreen screen;
        auto *action = screen.find<QPushButton>(u"synthetic.action"_s);
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        screen.edit([](SyntheticConfig &c) { c.resumeOutputDir = u" \n"_s; });
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        screen.edit([](SyntheticConfig &c) { c.resumeOutputDir = u"/runs/a/generated-data"_s; });
        QCOMPARE(action->text(), u"Continue Synthetic Dataset"_s);
        QVERIFY(action->isEnabled());
    }

    void consoleShowsTheLastFourLines()
    {
        SyntheticScreen screen;
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        QVERIFY(screen.shows(u"synthetic.console.ready"_s));
        QVERIFY(!screen.find(u"synthetic.console.clear"_s)->isEnabled());
        QCOMPARE(screen.find<ElidedLabel>(u"synthetic.console.command"_s)->fullText(), u"Ready"_s);
        for (int i = 0; i < 10; ++i)
            runner->appendSystemLine(u"line "_s + QString::number(i));
        QTRY_VERIFY(!screen.shows(u"synthetic.console.ready"_s));
        QVERIFY(screen.find(u"synthetic.console.clear"_s)->isEnabled());
        for (int i = 0; i < 4; ++i) {
            auto *line = screen.find<ElidedLabel>(u"synthetic.console.line"_s + QString::number(i));
            QVERIFY(line->fullText().endsWith(u"line "_s + QString::number(6 + i)));
            // The application's own lines are dimmed.
            QCOMPARE(line->palette().color(QPalette::WindowText),
                     Theme::color(Theme::Color::secondary));
        }
    }

    void samplingRows()
    {
        SyntheticScreen screen;
        QVERIFY(!screen.shows(u"synthetic.sampling.generationRows"_s));
        QVERIFY(!screen.shows(u"synthetic.sampling.omittedNote"_s));
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::ollama; });
        QVERIFY(screen.shows(u"synthetic.sampling.omittedNote"_s));
        QVERIFY(screen.find<QLabel>(u"synthetic.sampling.batchExplainer"_s)
                        ->text()
                        .startsWith(u"Batch is ignored for Ollama"_s));
        screen.edit([](SyntheticConfig &c) { c.useGenerationSettings = true; });
        QVERIFY(screen.shows(u"synthetic.sampling.generationRows"_s));
        QVERIFY(!screen.shows(u"synthetic.sampling.omittedNote"_s));
    }

    // The screen for a person to look at: SFT on a provider, DPO on the local model.
    void grabs()
    {
        SyntheticScreen screen(QSize(700, 2300));
        screen.edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::openrouter;
            c.multiturn = true;
        });
        grabColumn(screen.view.get(), u"synthetic-sft"_s);
        screen.edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.backend = SyntheticBackend::mlx;
            c.useGenerationSettings = true;
            c.resumeOutputDir = u"/home/me/.tessarine/runs/synthetic-dpo-run/generated-data"_s;
        });
        grabColumn(screen.view.get(), u"synthetic-dpo"_s);
    }
};

QTEST_MAIN(TestSyntheticDataView)
#include "tst_syntheticdataview.moc"
