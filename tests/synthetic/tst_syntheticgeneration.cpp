// Generations started from the screen with the repository's stand-in package and a loopback
// provider: a fresh one, then one that continues its folder; the provider key typed on the screen
// goes to the keyring and from there to the provider only.
#include "synthetic/syntheticdataview.h"

#include "controls/numberfield.h"
#include "jobs/pythonjobrunner.h"
#include "services/loopbackhttpserver.h"
#include "store/keychainsecretstore.h"
#include "synthetic/syntheticproviderfields.h"
#include "synthetic/syntheticscreen.h"
#include "synthetic/syntheticwidgets.h"

#include <algorithm>

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 60000;
const QString Key = u"sk-typed-on-the-screen-4711"_s;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QJsonObject> records(const QByteArray &jsonl)
{
    QList<QJsonObject> result;
    for (const QByteArray &line : jsonl.split('\n')) {
        if (!line.isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

// Every file under `folder` whose bytes hold `text`.
QStringList filesHolding(const QString &folder, const QString &text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (contents(path).contains(text.toUtf8()))
            found.append(path);
    }
    return found;
}

qsizetype completions(const LoopbackHttpServer &provider)
{
    return std::count_if(provider.requests.cbegin(), provider.requests.cend(),
                         [](const LoopbackHttpServer::Request &request) {
                             return request.target.endsWith("/chat/completions");
                         });
}

} // namespace

class TestSyntheticGeneration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void generateThenContinue()
    {
        LoopbackHttpServer provider;
        QVERIFY(provider.isListening());
        provider.body = R"({"choices":[{"message":{"content":"An answer."}}]})";
        SyntheticScreen screen(QSize(720, 900),
                               new KeychainSecretStore(KeychainSecretStore::applicationService()));
        Credentials *credentials = screen.store->credentials();
        credentials->clearSyntheticProviderKey(SyntheticBackend::openai);
        settleSecrets(*screen.store);
        screen.edit([&](SyntheticConfig &c) {
            c.backend = SyntheticBackend::openai;
            c.baseURL = QString::fromLatin1(provider.base()) + u"/v1"_s;
            c.model = u"provider/model"_s;
            c.includeSystemPrompt = true;
            c.numSamples = 3;
            c.batchSize = 1;
            c.runFolderName = u"first-run"_s;
        });

        // The key, typed into the key field, goes to the keyring.
        auto *keyField = screen.find<SyntheticProviderKeyField>({});
        keyField->findChild<QPushButton *>(u"key.set"_s)->click();
        QTest::keyClicks(keyField->findChild<QLineEdit *>(u"key.entry"_s), Key);
        keyField->findChild<QPushButton *>(u"key.save"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(credentials->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openai),
                                 Timeout);
        // The prompt, typed into the System Prompt section.
        QTest::keyClicks(screen.find<QPlainTextEdit>(u"prompt.editor"_s), u"Answer briefly."_s);
        QCOMPARE(screen.settings().synthetic().systemPrompt, u"Answer briefly."_s);

        auto *action = screen.find<QPushButton>(u"synthetic.action"_s);
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        // A double press starts one job.
        action->click();
        action->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QCOMPARE(screen.store->jobs()->runs().size(), 1);
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        const QString runs = screen.fixture.root() + u"/runs"_s;
        QCOMPARE(QDir(runs).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{u"first-run"_s});
        const QString folder = runs + u"/first-run/generated-data"_s;
        const QString recordsPath = folder + u"/output_full.jsonl"_s;
        const QByteArray first = contents(recordsPath);
        const QList<QJsonObject> firstRecords = records(first);
        QCOMPARE(firstRecords.size(), 3);
        // The prompt reached the job: in its settings file and, asked for, in every record.
        const QString settingsPath = runs + u"/first-run/synthetic_spec.json"_s;
        const QJsonObject settingsFile = QJsonDocument::fromJson(contents(settingsPath)).object();
        QCOMPARE(settingsFile.value(u"system_prompt"_s).toString(), u"Answer briefly."_s);
        for (const QJsonObject &record : firstRecords) {
            const QJsonObject system = record.value(u"messages"_s).toArray().at(0).toObject();
            QCOMPARE(system.value(u"role"_s).toString(), u"system"_s);
            QCOMPARE(system.value(u"content"_s).toString(), u"Answer briefly."_s);
        }
        QCOMPARE(completions(provider), 3);

        // Continue it: the list, refreshed by itself when the generation ended, offers the run
        // with what made it and its records; choosing it loads its settings.
        auto *resume = screen.find<QComboBox>(u"synthetic.output.resume"_s);
        QTRY_COMPARE_WITH_TIMEOUT(resume->count(), 2, Timeout);
        QVERIFY2(resume->itemText(1).startsWith(u"first-run — SFT · OpenAI · 3 records · "_s),
                 qPrintable(resume->itemText(1)));
        resume->setCurrentIndex(1);
        emit resume->activated(1);
        QCOMPARE(screen.settings().synthetic().resumeOutputDir, folder);
        QVERIFY(runner->logLines()
                        .value(runner->logLines().size() - 1)
                        .contains(u"Loaded synthetic settings from "_s));
        QCOMPARE(screen.settings().synthetic().model, u"provider/model"_s);
        QCOMPARE(screen.settings().synthetic().systemPrompt, u"Answer briefly."_s);
        QCOMPARE(action->text(), u"Continue Synthetic Dataset"_s);
        screen.edit([](SyntheticConfig &c) { c.numSamples = 5; });
        // Progress starts from the records already there and counts up to the new total.
        QObject watch;
        QList<qint64> counts;
        connect(runner, &PythonJobRunner::progressChanged, &watch, [&] {
            if (runner->progressCurrent())
                counts.append(*runner->progressCurrent());
        });
        action->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 2, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        // Lines read together report only their last count, so 4 may be passed over.
        QVERIFY2(counts.size() >= 2, qPrintable(QString::number(counts.size())));
        QCOMPARE(counts.first(), 3);
        QCOMPARE(counts.last(), 5);
        QVERIFY(std::is_sorted(counts.cbegin(), counts.cend()));
        QCOMPARE(runner->progressTotal(), std::optional<qint64>(5));
        // The earlier records stay as they were; only the two missing ones were asked for.
        const QByteArray continued = contents(recordsPath);
        QCOMPARE(records(continued).size(), 5);
        QVERIFY(continued.startsWith(first));
        QCOMPARE(completions(provider), 5);
        QCOMPARE(QDir(runs).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{u"first-run"_s});
        QCOMPARE(action->text(), u"Continue Synthetic Dataset"_s);

        // The key reached the provider with every request, and nothing else: not the console,
        // the commands, the job records, the settings or any file of the runs or the home.
        // (The model list was fetched once, keyless, when the backend was chosen.)
        for (const LoopbackHttpServer::Request &request : std::as_const(provider.requests)) {
            if (request.target.endsWith("/chat/completions"))
                QCOMPARE(request.headers.value("authorization"), "Bearer " + Key.toUtf8());
            else
                QVERIFY(!request.headers.contains("authorization"));
        }
        QVERIFY(!runner->logLines().join(u'\n').contains(Key));
        QVERIFY(!runner->currentCommand().contains(Key));
        for (const RunRecord &record : screen.store->jobs()->runs())
            QVERIFY(!record.command.contains(Key) && !record.title.contains(Key));
        QVERIFY(!screen.settings().synthetic().apiKey.contains(Key));
        for (const QString &name : screen.fixture.settings().writtenKeys()) {
            const QVariant value = screen.fixture.settings().value(name);
            QVERIFY2(!value.toString().contains(Key) && !value.toByteArray().contains(Key.toUtf8()),
                     qPrintable(name));
        }
        QCOMPARE(filesHolding(screen.fixture.root(), Key), QStringList());

        // "Start fresh" only forgets the folder.
        resume->setCurrentIndex(0);
        emit resume->activated(0);
        QCOMPARE(screen.settings().synthetic().resumeOutputDir, QString());
        QCOMPARE(screen.settings().synthetic().numSamples, 5);
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        credentials->clearSyntheticProviderKey(SyntheticBackend::openai);
        QTRY_VERIFY_WITH_TIMEOUT(!credentials->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openai),
                                 Timeout);
    }

    // A provider that refuses the key and repeats it in its answer: the screen's console lines,
    // their tooltips and everything else the screen shows have a mark in its place, and no file
    // of the run keeps it. The generator cuts a provider's message at 300 characters: a cut that
    // falls inside the key leaves no part of it in sight either.
    void providerRepeatingTheKeyShowsAMark_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the whole key") << "{\"error\": \"invalid key " + Key.toUtf8() + "\"}"
                                       << u"invalid key sk-…(hidden)"_s;
        // The message's first 300 characters end with the key's first 15.
        const QByteArray before = "{\"error\": \"invalid key ";
        const QByteArray padding(300 - before.size() - 1 - 15, '.');
        QTest::newRow("cut inside the key")
                << before + padding + ' ' + Key.toUtf8() + "\"}" << u".. sk-…(hidden)"_s;
    }
    void providerRepeatingTheKeyShowsAMark()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        LoopbackHttpServer provider;
        QVERIFY(provider.isListening());
        provider.status = 401;
        provider.body = body;
        SyntheticScreen screen(QSize(720, 900),
                               new KeychainSecretStore(KeychainSecretStore::applicationService()));
        Credentials *credentials = screen.store->credentials();
        credentials->setSyntheticProviderKey(Key, SyntheticBackend::openai);
        QTRY_VERIFY_WITH_TIMEOUT(credentials->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openai),
                                 Timeout);
        screen.edit([&](SyntheticConfig &c) {
            c.backend = SyntheticBackend::openai;
            c.baseURL = QString::fromLatin1(provider.base()) + u"/v1"_s;
            c.model = u"provider/model"_s;
            c.numSamples = 1;
        });
        screen.find<QPushButton>(u"synthetic.action"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 1, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).endedAt, Timeout);
        QVERIFY(completions(provider) > 0);

        const auto shownTexts = [&] {
            QStringList texts;
            for (const QLabel *label : screen.view->findChildren<QLabel *>())
                texts << label->text() << label->toolTip();
            for (const ElidedLabel *line : screen.view->findChildren<ElidedLabel *>())
                texts << line->fullText();
            return texts.join(u'\n');
        };
        // The console lines follow on the screen's next redraw.
        QTRY_VERIFY2_WITH_TIMEOUT(shownTexts().contains(shown),
                                  qPrintable(
                                          screen.store->jobs()->syntheticRunner()->logLines().join(
                                                  u'\n')),
                                  Timeout);
        // Not even the part of it that the cut leaves.
        const QString part = Key.first(8);
        QVERIFY2(!shownTexts().contains(part), qPrintable(shownTexts()));
        QVERIFY(!screen.store->jobs()->syntheticRunner()->logLines().join(u'\n').contains(part));
        QCOMPARE(filesHolding(screen.fixture.root(), part), QStringList());
        grabColumn(screen.view.get(),
                   u"synthetic-provider-repeats-the-key-"_s
                           + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));

        credentials->clearSyntheticProviderKey(SyntheticBackend::openai);
        QTRY_VERIFY_WITH_TIMEOUT(!credentials->syntheticProviderKeyIsSet().value(
                                         SyntheticBackend::openai),
                                 Timeout);
    }

    // A run chosen to continue whose records reach Samples (the total to reach) would end at
    // once with nothing added: the Samples field says so, Generate is refused with the same
    // line, and Samples above the records continues the run.
    void continuingWithoutNewSamplesIsRefused()
    {
        SyntheticScreen screen(QSize(720, 2300));
        const QString run = screen.fixture.root() + u"/runs/earlier"_s;
        const QString folder = run + u"/generated-data"_s;
        const QString recordsPath = folder + u"/output_full.jsonl"_s;
        QVERIFY(writeFile(recordsPath, QByteArray("{\"messages\": []}\n").repeated(4)));
        SyntheticConfig earlier;
        earlier.numSamples = 4;
        earlier.batchSize = 1;
        QVERIFY(writeFile(run + u"/synthetic_spec.json"_s, *earlier.runSpecData()));

        // The list, read again, offers the run with its settings and records. The listing made
        // as the screen showed may have seen the folder before its settings were written.
        screen.find<QToolButton>(u"synthetic.output.refresh"_s)->click();
        auto *resume = screen.find<QComboBox>(u"synthetic.output.resume"_s);
        QTRY_VERIFY_WITH_TIMEOUT(resume->count() == 2
                                         && resume->itemText(1).contains(u"SFT · MLX local · 4 "
                                                                         "records · "_s),
                                 Timeout);
        auto *samples = screen.find<NumberField>(u"synthetic.sampling.samples"_s);
        QCOMPARE(samples->problem(), QString());
        resume->setCurrentIndex(1);
        emit resume->activated(1);
        QCOMPARE(screen.settings().synthetic().resumeOutputDir, folder);
        QCOMPARE(screen.settings().synthetic().numSamples, 4);
        const QString problem = u"The run being continued already holds 4 records and Samples is "
                                "the total to reach: set Samples above 4 to add any; it is 4."_s;
        QCOMPARE(samples->problem(), problem);
        auto *line = screen.find<QLabel>(u"synthetic.sampling.problem"_s);
        QVERIFY(screen.shows(u"synthetic.sampling.problem"_s));
        QCOMPARE(line->text(), problem);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            screen.view->resize(size);
            QApplication::processEvents();
            scroll->ensureWidgetVisible(line);
            grabColumn(screen.view.get(),
                       u"synthetic-continue-nothing-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        screen.view->resize(720, 2300);

        auto *action = screen.find<QPushButton>(u"synthetic.action"_s);
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        QCOMPARE(action->text(), u"Continue Synthetic Dataset"_s);
        action->click();
        const QString refusal = u"[Tessarine] Could not start synthetic job: "_s + problem;
        QTRY_COMPARE_WITH_TIMEOUT(runner->logLines().value(runner->logLines().size() - 1), refusal,
                                  Timeout);
        // Under the line that told of the loaded settings: refused before the keyring is asked.
        QTRY_COMPARE(screen.find<ElidedLabel>(u"synthetic.console.line1"_s)->fullText(), refusal);
        QVERIFY(runner->logLines().filter(u"keyring"_s).isEmpty());
        QVERIFY(screen.store->jobs()->runs().isEmpty());
        QVERIFY(!runner->isRunning());
        QCOMPARE(records(contents(recordsPath)).size(), 4);

        screen.edit([](SyntheticConfig &c) { c.numSamples = 6; });
        QCOMPARE(samples->problem(), QString());
        QVERIFY(!screen.shows(u"synthetic.sampling.problem"_s));
        action->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QCOMPARE(records(contents(recordsPath)).size(), 6);
        QCOMPARE(QDir(screen.fixture.root() + u"/runs"_s)
                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{u"earlier"_s});
        // The list is read again as the generation ends: the run now holds what Samples asked.
        QTRY_COMPARE_WITH_TIMEOUT(samples->problem(),
                                  u"The run being continued already holds 6 records and Samples "
                                  "is the total to reach: set Samples above 6 to add any; it is "
                                  "6."_s,
                                  Timeout);
    }

    // DPO on the local model: the dataset and the two models typed into their pickers are the
    // ones the job uses (the stand-in's local answers name the model that gave them).
    void dpoFromTypedModelsAndDataset()
    {
        SyntheticScreen screen;
        const QString dataset = screen.fixture.root() + u"/prompts.jsonl"_s;
        QVERIFY(writeFile(dataset, "{\"prompt\": \"Why is ice slippery?\"}\n"));
        screen.find(u"synthetic.kind"_s)->findChild<QPushButton *>(u"segment.1"_s)->click();
        QCOMPARE(screen.settings().synthetic().kind, SyntheticKind::dpo);
        const auto type = [&](const QString &row, const QString &text) {
            auto *field = screen.find<QWidget>(u"synthetic.source."_s + row)
                                  ->findChild<QLineEdit *>(u"picker.field"_s);
            field->clear();
            QTest::keyClicks(field, text);
        };
        type(u"dataset"_s, dataset);
        type(u"baseModel"_s, u"org/base-model"_s);
        type(u"teacherModel"_s, u"org/teacher-model"_s);
        screen.edit([](SyntheticConfig &c) {
            c.numSamples = 2;
            c.runFolderName = u"dpo-run"_s;
        });
        screen.find<QPushButton>(u"synthetic.action"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        const QList<QJsonObject> made = records(contents(
                screen.fixture.root() + u"/runs/dpo-run/generated-data/output_full.jsonl"_s));
        QCOMPARE(made.size(), 2);
        for (const QJsonObject &record : made) {
            QCOMPARE(record.value(u"prompt"_s).toString(), u"Why is ice slippery?"_s);
            QVERIFY(record.value(u"chosen"_s).toString().startsWith(u"[org/teacher-model]"_s));
            QVERIFY(record.value(u"rejected"_s).toString().startsWith(u"[org/base-model]"_s));
        }
    }

    // A generation that ends before its first record has its run folder taken back: "Last run:"
    // no longer names it.
    void lastRunGoesWithAFolderTakenBack()
    {
        SyntheticScreen screen(QSize(720, 2300));
        screen.edit([](SyntheticConfig &c) { c.numSamples = 2; });
        auto *action = screen.find<QPushButton>(u"synthetic.action"_s);
        action->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        const QString kept = screen.store->jobs()->syntheticRunner()->lastRunFolder();
        QVERIFY(QFileInfo(kept).isDir());
        QVERIFY(screen.shows(u"synthetic.output.lastRun"_s));
        QCOMPARE(screen.find<QLabel>(u"synthetic.output.lastRunFolder"_s)->text(), kept);

        // A server address the generator cannot use: it stops before it writes anything.
        screen.edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            c.baseURL = u"ftp://nowhere.invalid/v1"_s;
            c.model = u"served-model"_s;
        });
        action->click();
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 2, Timeout);
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        const QString removedLine = u"[Tessarine] No record was written, so the run folder was "
                                    "removed: "_s;
        const auto removed = [&] {
            for (const QString &line : runner->logLines()) {
                if (line.startsWith(removedLine))
                    return line.mid(removedLine.size());
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!removed().isEmpty(), Timeout);
        QVERIFY(!QFileInfo::exists(removed()));
        QTRY_VERIFY(!screen.shows(u"synthetic.output.lastRun"_s));
        QCOMPARE(runner->lastRunFolder(), QString());
        QCOMPARE(QDir(screen.fixture.root() + u"/runs"_s)
                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(kept).fileName()});
    }
};

QTEST_MAIN(TestSyntheticGeneration)
#include "tst_syntheticgeneration.moc"
