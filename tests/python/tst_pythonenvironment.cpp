/*
 * Pins down PythonEnvironment: how canonicalID turns a path into an id, and how the value
 * compares, hashes, names its kinds and travels through JSON. The link tests build small folder
 * trees under a temporary root and compare whole paths. Ordinary links are followed to their end,
 * while an interpreter in a venv's bin folder keeps an id inside that folder. The equality and
 * JSON tests start from the value sample() returns and change one field at a time.
 */
#include "python/pythonenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Kind = PythonEnvironment::Kind;

namespace {

// The order is id, path, label, version, kind. The id and the path differ on purpose of the
// checks: swapping them in toJson or fromJson alone would show.
PythonEnvironment sample()
{
    return {u"/opt/x/bin/python3.12"_s, u"/opt/x/bin/python3"_s, u"Custom · x"_s, u"3.12.4"_s,
            Kind::uv};
}

} // namespace

class TestPythonEnvironment : public QObject
{
    Q_OBJECT

private slots:
    // "~" starts at the home folder given, not at the process's own.
    void canonicalIdExpandsTilde()
    {
        QTemporaryDir dir;
        const QString home = QFileInfo(dir.path()).canonicalFilePath();
        // No such file exists below the temporary home, so the tilde is expanded without the
        // interpreter having to be there.
        QCOMPARE(PythonEnvironment::canonicalID(u"~/miniconda3/bin/python"_s, home),
                 home + u"/miniconda3/bin/python"_s);
        QCOMPARE(PythonEnvironment::canonicalID(u"~"_s, home), home);
    }

    void canonicalIdOfPathsWithoutLinks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // "x/.." cancels out and "." disappears, which leaves /opt/y/bin/python.
        QTest::newRow("dot and dot-dot folded")
                << u"/opt/x/../y/./bin/python"_s << u"/opt/y/bin/python"_s;
        QTest::newRow("missing path stays absolute and clean")
                << u"/nonexistent//a/bin/python/"_s << u"/nonexistent/a/bin/python"_s;
        // The expected path is worked out at run time because it depends on the folder the test is
        // started in.
        QTest::newRow("relative to the current folder")
                << u"venv/bin/python"_s << QDir::current().absoluteFilePath(u"venv/bin/python"_s);
    }

    void canonicalIdOfPathsWithoutLinks()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(PythonEnvironment::canonicalID(path, u"/home/me"_s), expected);
    }

    void canonicalIdResolvesLinks()
    {
        QTemporaryDir dir;
        // The temporary folder may itself be reached through a link. canonicalID resolves links,
        // so the expected paths have to start from the resolved root.
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        QVERIFY(QDir(root).mkpath(u"Cellar/python/bin"_s));
        QVERIFY(QDir(root).mkpath(u"bin"_s));
        const QString target = root + u"/Cellar/python/bin/python3.12";
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A relative target is read from the folder that holds the link: bin/../Cellar leads to
        // the Cellar folder below the root.
        QVERIFY(QFile::link(u"../Cellar/python/bin/python3.12"_s, root + u"/bin/python3"));
        // Here the link is a folder in the middle of the path, so linkedbin/python3 takes two
        // steps: to bin/python3, then to the file in Cellar.
        QVERIFY(QFile::link(root + u"/bin"_s, root + u"/linkedbin"));

        QCOMPARE(PythonEnvironment::canonicalID(root + u"/bin/python3", root), target);
        QCOMPARE(PythonEnvironment::canonicalID(root + u"/linkedbin/python3", root), target);
        QCOMPARE(PythonEnvironment::canonicalID(target, root), target);
    }

    // A venv's interpreters link to their base; each venv is still an interpreter of its own.
    void canonicalIdOfVenvInterpreters_data()
    {
        QTest::addColumn<QString>("path");     // below the temporary root
        QTest::addColumn<QString>("expected"); // below the temporary root
        QTest::newRow("python leads to python3 in the same bin")
                << u"env/bin/python"_s << u"env/bin/python3"_s;
        // The next step would leave the venv for base/bin, so the id stays at the last path inside
        // it.
        QTest::newRow("python3 links out to the base")
                << u"env/bin/python3"_s << u"env/bin/python3"_s;
        // python, python3 and python3.12 of one venv all share a single id, that of python3.
        QTest::newRow("versioned name") << u"env/bin/python3.12"_s << u"env/bin/python3"_s;
        QTest::newRow("dot components") << u"env/../env/bin/./python"_s << u"env/bin/python3"_s;
        // The chain runs from tools/my-python to env/bin/python to env/bin/python3 and stops
        // there, although python3 is itself a link.
        QTest::newRow("a link from outside stops at the venv")
                << u"tools/my-python"_s << u"env/bin/python3"_s;
        // The folder link is not resolved, so the same venv has one id through current and another
        // through env.
        QTest::newRow("venv reached through a folder link keeps that path")
                << u"current/bin/python"_s << u"current/bin/python3"_s;
        // This interpreter is a regular file, so there is no link to follow and its own path is
        // the id.
        QTest::newRow("a copied interpreter") << u"copied/bin/python"_s << u"copied/bin/python"_s;
        QTest::newRow("missing interpreter of a venv")
                << u"env/bin/python9"_s << u"env/bin/python9"_s;
        // Without the marker file the whole chain is followed: plain/bin/python, base/bin/python3,
        // base/bin/python3.12.
        QTest::newRow("no pyvenv.cfg: resolved to the base")
                << u"plain/bin/python"_s << u"base/bin/python3.12"_s;
        // env does hold a pyvenv.cfg, but this link lies in lib and not in bin, so it is treated
        // like any other link.
        QTest::newRow("pyvenv.cfg not above bin: resolved to the base")
                << u"env/lib/python"_s << u"base/bin/python3.12"_s;
    }

    void canonicalIdOfVenvInterpreters()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        // QVERIFY returns from the lambda only: a failure is recorded, but the test function
        // itself goes on.
        const auto write = [&](const QString &file) {
            QVERIFY(QDir(root).mkpath(QFileInfo(file).path()));
            QFile out(root + u'/' + file);
            QVERIFY(out.open(QIODevice::WriteOnly));
        };
        // The target is stored as given, so a bare name such as python3 points to a neighbour in
        // the link's own folder; only the link's place is put below the root.
        const auto link = [&](const QString &target, const QString &where) {
            QVERIFY(QDir(root).mkpath(QFileInfo(where).path()));
            QVERIFY(QFile::link(target, root + u'/' + where));
        };
        write(u"base/bin/python3.12"_s);
        link(u"python3.12"_s, u"base/bin/python3"_s);
        // As `python3 -m venv` makes it.
        write(u"env/pyvenv.cfg"_s);
        // This is the one link in env/bin that leaves the venv; the next two reach the base
        // through it.
        link(root + u"/base/bin/python3", u"env/bin/python3"_s);
        link(u"python3"_s, u"env/bin/python"_s);
        link(u"python3"_s, u"env/bin/python3.12"_s);
        link(root + u"/base/bin/python3", u"env/lib/python"_s);
        link(root + u"/env/bin/python", u"tools/my-python"_s);
        link(root + u"/env", u"current"_s);
        write(u"copied/pyvenv.cfg"_s);
        write(u"copied/bin/python"_s);
        link(root + u"/base/bin/python3", u"plain/bin/python"_s);

        QCOMPARE(PythonEnvironment::canonicalID(root + u'/' + path, root), root + u'/' + expected);
    }

    void equalityAndHashCoverEveryField()
    {
        const PythonEnvironment base = sample();
        QCOMPARE(base, sample());
        // Equal values must give equal hashes for the same seed, or lookups in a QHash or QSet
        // would miss them.
        QCOMPARE(qHash(base, 7), qHash(sample(), 7));

        PythonEnvironment otherLabel = base;
        otherLabel.label = u"Venv · x"_s;
        PythonEnvironment otherPath = base;
        otherPath.path = u"/opt/x/bin/python"_s;
        PythonEnvironment otherKind = base;
        otherKind.kind = Kind::conda;
        // Each copy keeps the id and differs in one other field, so a comparison by id alone would
        // fail here.
        for (const PythonEnvironment &other : {otherLabel, otherPath, otherKind}) {
            QCOMPARE(other.id, base.id);
            QVERIFY(other != base);
        }
    }

    void kindNames_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("display");
        QTest::newRow("system") << Kind::system << u"system"_s << u"System"_s;
        QTest::newRow("homebrew") << Kind::homebrew << u"homebrew"_s << u"Homebrew"_s;
        QTest::newRow("pyenv") << Kind::pyenv << u"pyenv"_s << u"pyenv"_s;
        QTest::newRow("uv") << Kind::uv << u"uv"_s << u"uv"_s;
        QTest::newRow("conda") << Kind::conda << u"conda"_s << u"Conda"_s;
        QTest::newRow("venv") << Kind::venv << u"venv"_s << u"Venv"_s;
        QTest::newRow("custom") << Kind::custom << u"custom"_s << u"Custom"_s;
    }

    void kindNames()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, raw);
        QFETCH(QString, display);
        QCOMPARE(rawValue(kind), raw);
        QCOMPARE(title(kind), display);
        // The raw name must lead back to the same kind, since fromJson has to restore what toJson
        // wrote.
        QCOMPARE(fromRawValue<Kind>(raw), std::optional<Kind>(kind));
    }

    void kindFromRawValueIsCaseSensitive()
    {
        // "Conda" is the display title; only the raw name "conda" is read back.
        QCOMPARE(fromRawValue<Kind>(u"Conda"), std::nullopt);
        QCOMPARE(fromRawValue<Kind>(u"brew"), std::nullopt);
    }

    void jsonRoundTrip()
    {
        const QJsonObject json = sample().toJson();
        QCOMPARE(json.value(u"kind").toString(), u"uv"_s);
        // One key for each of the five fields; a field added to the JSON form changes this number.
        QCOMPARE(json.size(), 5);
        QCOMPARE(PythonEnvironment::fromJson(json), std::optional(sample()));
    }

    void jsonDecodeRefuses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("unknown kind") << u"kind"_s << QJsonValue(u"brew"_s);
        // Undefined marks a key to be taken out, unlike the null below, which stays in the object
        // as a value.
        QTest::newRow("missing version") << u"version"_s << QJsonValue(QJsonValue::Undefined);
        // QJsonValue::toString() gives an empty string for a number, so the decoder has to check
        // the type to refuse this.
        QTest::newRow("number for a text") << u"path"_s << QJsonValue(3);
        QTest::newRow("null id") << u"id"_s << QJsonValue(QJsonValue::Null);
    }

    void jsonDecodeRefuses()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = sample().toJson();
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        // One bad field refuses the whole object; no partly filled environment comes back.
        QCOMPARE(PythonEnvironment::fromJson(json), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPythonEnvironment)
#include "tst_pythonenvironment.moc"
