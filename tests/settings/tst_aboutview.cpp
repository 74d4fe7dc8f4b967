// The About screen: its credits in order with their links, and which texts can be copied.
#include "controls/symbolview.h"
#include "model/appidentity.h"
#include "settings/aboutview.h"
#include "shell/state/sidebarstate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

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
        const QList<CitationRow *> shown = view.findChildren<CitationRow *>();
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
