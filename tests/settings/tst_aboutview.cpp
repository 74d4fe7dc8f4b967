// The About screen: its credits in order with their links, and which texts can be copied.
#include "controls/symbolview.h"
#include "controls/wrappedlabel.h"
#include "model/appidentity.h"
#include "settings/aboutview.h"
#include "shell/state/sidebarstate.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestAboutView : public QObject
{
    Q_OBJECT

private slots:
    void rowsInOrder_data()
    {
        QTest::addColumn<QString>("velotune");
        QTest::addColumn<QString>("authors");
        QTest::newRow("as the build gives them: no addresses") << QString() << QString();
        QTest::newRow("addresses given")
                << u"https://example.org/velotune"_s << u"https://example.org/team?a=1&b=2"_s;
    }

    void rowsInOrder()
    {
        QFETCH(QString, velotune);
        QFETCH(QString, authors);
        const QList<AboutScreenState::Citation> rows = AboutScreenState::citations(velotune,
                                                                                   authors);
        QStringList titles;
        for (const auto &row : rows)
            titles.append(row.title);
        QCOMPARE(titles, (QStringList{u"Apple MLX"_s, u"MLX LM"_s, u"Velotune"_s,
                                      u"The Tessarine contributors"_s}));
        QCOMPARE(rows.at(2).url, velotune);
        QCOMPARE(rows.at(3).url, authors);
        for (const auto &row : rows.first(2))
            QVERIFY(row.url.startsWith(u"https://github.com/ml-explore/"_s));

        AboutView view(velotune, authors);
        view.resize(700, 900);
        view.show();
        QCOMPARE(view.objectName(), u"screen.about"_s);
        const QList<CitationRow *> shown = view.findChild<QWidget *>(u"about.citations"_s)
                                                   ->findChildren<CitationRow *>();
        QCOMPARE(shown.size(), 4);
        for (int i = 0; i < shown.size(); ++i) {
            auto *title = shown.at(i)->findChild<QLabel *>(u"citation.title"_s);
            auto *url = shown.at(i)->findChild<QLabel *>(u"citation.url"_s);
            const QString address = rows.at(i).url;
            QCOMPARE(url->isVisible(), !address.isEmpty());
            QCOMPARE(url->text(), address);
            // The address line can be copied; the title is a link only with an address.
            QVERIFY(url->textInteractionFlags() & Qt::TextSelectableByMouse);
            QCOMPARE(title->openExternalLinks(), !address.isEmpty());
            // A link symbol only where there is a link to follow.
            QCOMPARE(shown.at(i)->findChild<SymbolView *>(u"citation.symbol"_s)->symbol(),
                     address.isEmpty() ? u"text.quote"_s : u"link.circle.fill"_s);
            if (address.isEmpty()) {
                QCOMPARE(title->text(), rows.at(i).title);
            } else {
                QVERIFY(title->text().contains(u"href=\""_s + address.toHtmlEscaped() + u'"'));
                QVERIFY(!(title->textInteractionFlags() & Qt::TextSelectableByMouse));
            }
        }
        auto *cite = view.findChild<QLabel *>(u"about.citeText"_s);
        QVERIFY(cite->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(cite->text().contains(u"name the Tessarine contributors as the authors"_s));
    }

    // The application's licence, then what it links or carries, each with a link to its licence.
    void licences()
    {
        AboutView view;
        view.resize(700, 900);
        view.show();
        auto *line = view.findChild<WrappedLabel *>(u"about.licence"_s);
        QVERIFY(line);
        QVERIFY(line->text().contains(u"Apache License 2.0"_s));
        const QList<CitationRow *> shown = view.findChild<QWidget *>(u"about.licences"_s)
                                                   ->findChildren<CitationRow *>();
        const QList<AboutScreenState::Citation> rows = AboutScreenState::licences();
        QCOMPARE(shown.size(), rows.size());
        QStringList titles;
        for (int i = 0; i < rows.size(); ++i) {
            titles.append(rows.at(i).title);
            QVERIFY2(rows.at(i).url.startsWith(u"https://"_s), qPrintable(rows.at(i).title));
            QCOMPARE(shown.at(i)->findChild<QLabel *>(u"citation.url"_s)->text(), rows.at(i).url);
        }
        QCOMPARE(titles, (QStringList{u"Tessarine"_s, u"Qt 6"_s, u"QtKeychain"_s, u"simdjson"_s,
                                      u"Fontconfig"_s, u"Bootstrap Icons"_s}));
        QVERIFY(rows.constFirst().detail.startsWith(u"Apache License 2.0"_s));
        QVERIFY(rows.at(1).detail.contains(u"Lesser General Public License 3.0"_s));
    }

    // Every library the application links has its licence named in About and in the package's
    // copyright file: a new one (or one under terms that do not fit, such as the GPL-only Qt
    // Charts) fails here until both say what it is.
    void everyLinkedLibraryIsCredited()
    {
        QProcess readelf;
        readelf.start(u"readelf"_s, {u"--dynamic"_s, QStringLiteral(TESSARINE_APP)});
        QVERIFY(readelf.waitForFinished(60000));
        QCOMPARE(readelf.exitCode(), 0);
        static const QRegularExpression needed(u"\\(NEEDED\\).*\\[(.+)\\]"_s);
        // The compiler's and the C library's own, our libraries, the sanitizers' runtimes and the
        // OpenGL dispatch that Qt Gui's link interface adds to a build with shared libraries.
        static const QRegularExpression runtime(
                u"^(libc|libm|libstdc\\+\\+|libgcc_s|ld-linux.*|libasan|libubsan|libtessarine_.*"
                "|libGLX|libOpenGL)\\.so"_s);
        // Qt's modules under the LGPL by name: a few (Charts among them) are under the GPL only.
        const QList<std::pair<QRegularExpression, QString>>
                credits{{QRegularExpression(
                                 u"^libQt6(Core|Gui|Widgets|Svg|Network|DBus|Concurrent|OpenGL"
                                 "|OpenGLWidgets)\\.so"_s),
                         u"Qt 6"_s},
                        {QRegularExpression(u"^libqt6keychain\\.so"_s), u"QtKeychain"_s},
                        {QRegularExpression(u"^libsimdjson\\.so"_s), u"simdjson"_s},
                        {QRegularExpression(u"^libfontconfig\\.so"_s), u"Fontconfig"_s}};
        QFile copyrightFile(QStringLiteral(TESSARINE_SOURCE_DIR "/data/copyright"));
        QVERIFY(copyrightFile.open(QIODevice::ReadOnly));
        const QString copyright = QString::fromUtf8(copyrightFile.readAll());
        QStringList titles;
        for (const auto &row : AboutScreenState::licences())
            titles.append(row.title);
        int libraries = 0;
        const QStringList lines = QString::fromLocal8Bit(readelf.readAllStandardOutput())
                                          .split(u'\n');
        for (const QString &text : lines) {
            const QRegularExpressionMatch match = needed.match(text);
            if (!match.hasMatch() || runtime.match(match.captured(1)).hasMatch())
                continue;
            ++libraries;
            const QString library = match.captured(1);
            const auto credit = std::find_if(credits.cbegin(), credits.cend(), [&](const auto &c) {
                return c.first.match(library).hasMatch();
            });
            QVERIFY2(credit != credits.cend(),
                     qPrintable(u"The application links "_s + library
                                + u": name its licence in About and in data/copyright"_s));
            QVERIFY2(titles.contains(credit->second), qPrintable(credit->second));
            QVERIFY2(copyright.contains(credit->second), qPrintable(credit->second));
        }
        QVERIFY(libraries >= 4);
    }

    // The authors are named alike wherever they are credited: the sidebar's credit line too.
    void authorsNamedAlike()
    {
        QCOMPARE(SidebarState::creditLine(), u"Made by the Tessarine contributors"_s);
        QCOMPARE(AboutScreenState::citations({}, {}).constLast().title,
                 AppIdentity::authorsTitle.toString());
        QVERIFY(AboutScreenState::howToCite().contains(AppIdentity::authors));
    }

    // The version the build gives the application, which a report of a fault needs.
    void showsTheVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown"); // empty: no line
        QTest::newRow("the build's version") << u"0.1.0"_s << u"Tessarine 0.1.0"_s;
        QTest::newRow("none") << QString() << QString();
    }

    void showsTheVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        const QString before = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(version);
        AboutView view;
        QCoreApplication::setApplicationVersion(before);
        auto *line = view.findChild<QLabel *>(u"about.version"_s);
        QCOMPARE(line ? line->text() : QString(), shown);
    }
};

QTEST_MAIN(TestAboutView)
#include "tst_aboutview.moc"
