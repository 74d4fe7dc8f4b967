// The translation files against the sources as they are now: lupdate is run over every source
// into copies of the checked-in files, exactly as the update_translations target runs it, so a
// text added to the sources and not yet translated shows here, not in a user's window.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

struct Message
{
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    bool unfinished = false;
    QStringList translations; // one, or one per plural form
};

QList<Message> readTs(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == "translation"_L1 && message.numerus)
            messages.append(message);
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == "context"_L1) {
            context.clear();
        } else if (name == "name"_L1) {
            context = xml.readElementText();
        } else if (name == "message"_L1) {
            message = Message{context, {}, {}, xml.attributes().value("numerus"_L1) == "yes"_L1,
                              false,   {}};
        } else if (name == "source"_L1) {
            message.source = xml.readElementText();
        } else if (name == "comment"_L1) {
            message.comment = xml.readElementText();
        } else if (name == "translation"_L1) {
            message.unfinished = xml.attributes().value("type"_L1) == "unfinished"_L1;
            if (!message.numerus) {
                message.translations = {xml.readElementText()};
                messages.append(message);
            }
        } else if (name == "numerusform"_L1) {
            message.translations.append(xml.readElementText());
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression placeholder(u"%(?:L?[1-9]|n)"_s);
    QSet<QString> found;
    for (const auto &match : placeholder.globalMatch(text))
        found.insert(match.captured().remove(u'L'));
    return found;
}

// The bodies of the guide's articles go through translation, but a language may leave them
// English for now: its translations there are checked, its gaps are not.
bool mayStayEnglish(const Message &message)
{
    return message.context == "GuideArticleBody"_L1;
}

QString describe(const Message &message)
{
    return u"%1 \"%2\""_s.arg(message.context, message.source);
}

} // namespace

class TranslationFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Runs lupdate over the sources into a copy of the checked-in file and reads the copy.
    QList<Message> updated(const QString &language, bool pluralOnly)
    {
        const QString name = u"tessarine_"_s + language + u".ts"_s;
        const QString copy = m_dir.filePath(name);
        QFile::remove(copy);
        if (!QFile::copy(QStringLiteral(TESSARINE_TRANSLATIONS_DIR "/") + name, copy)) {
            qWarning() << "no" << name;
            return {};
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QStringList arguments{u"@"_s + QStringLiteral(TESSARINE_LUPDATE_SOURCES)};
        arguments << u"-I"_s << QStringLiteral(TESSARINE_SOURCE_DIR "/src");
        arguments << QStringLiteral(TESSARINE_LUPDATE_OPTIONS).split(u' ', Qt::SkipEmptyParts);
        if (pluralOnly)
            arguments << u"-pluralonly"_s;
        arguments << u"-silent"_s << u"-ts"_s << copy;
        QProcess lupdate;
        lupdate.start(QStringLiteral(TESSARINE_LUPDATE), arguments);
        if (!lupdate.waitForFinished(120'000) || lupdate.exitCode() != 0) {
            qWarning().noquote() << "lupdate failed:" << lupdate.readAllStandardError();
            return {};
        }
        QString error;
        const QList<Message> messages = readTs(copy, &error);
        if (!error.isEmpty())
            qWarning().noquote() << name << error;
        return messages;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // English reads a count in its own two forms ("1 byte", "2 bytes"), never the source's
    // "(s)": an empty form would show it.
    void englishHasEveryPluralForm()
    {
        const QList<Message> messages = updated(u"en"_s, true);
        QVERIFY(!messages.isEmpty());
        QStringList missing;
        for (const Message &message : messages) {
            QVERIFY2(message.numerus, qPrintable(describe(message)));
            if (message.translations.size() != 2 || message.translations.contains(QString())
                || message.unfinished)
                missing.append(describe(message));
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(u"English plural forms missing (build update_translations):\n"_s
                            + missing.join(u'\n')));
    }

    void everyTextTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << u"de"_s;
        QTest::newRow("zh_CN") << u"zh_CN"_s;
    }

    // Every text of the interface, in every context but the articles' bodies, has a finished
    // translation that keeps the source's placeholders.
    void everyTextTranslated()
    {
        QFETCH(QString, language);
        const QList<Message> messages = updated(language, false);
        QVERIFY(!messages.isEmpty());
        QStringList missing;
        QStringList mismatched;
        for (const Message &message : messages) {
            if (message.unfinished || message.translations.isEmpty()
                || message.translations.contains(QString())) {
                if (!mayStayEnglish(message))
                    missing.append(describe(message));
                continue;
            }
            // A plural form may say its count in words ("ein Lauf"); every other placeholder
            // stays.
            QSet<QString> expected = placeholders(message.source);
            if (message.numerus)
                expected.remove(u"%n"_s);
            for (const QString &translation : message.translations) {
                QSet<QString> found = placeholders(translation);
                if (message.numerus)
                    found.remove(u"%n"_s);
                if (found != expected)
                    mismatched.append(describe(message) + u" -> "_s + translation);
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(u"%1 texts without a translation:\n"_s.arg(missing.size())
                            + missing.join(u'\n')));
        QVERIFY2(mismatched.isEmpty(),
                 qPrintable(u"placeholders differ:\n"_s + mismatched.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TranslationFiles)
#include "tst_translationfiles.moc"
