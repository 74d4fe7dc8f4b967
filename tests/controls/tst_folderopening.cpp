// Showing a folder in the file manager, with a stand-in xdg-open on the PATH: a file manager
// that shows it, none at all (xdg-open says so only by its exit status), and nothing to run.
#include "controls/folderopening.h"
#include "support/fileopener.h"
#include "support/grabs.h"
#include "support/urlcatcher.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 20000;

} // namespace

class TestFolderOpening : public QObject
{
    Q_OBJECT

private slots:
    void fileManagerShowsTheFolder()
    {
        QTemporaryDir folder;
        FileOpener opener(0);
        QWidget window;
        window.show();
        int opened = 0;
        FolderOpening::show(folder.path(), &window, [&] { ++opened; });
        QTRY_COMPARE_WITH_TIMEOUT(opened, 1, Timeout);
        QCOMPARE(opener.opened(), folder.path());
        QVERIFY(!window.findChild<QMessageBox *>(u"folderOpening.failed"_s));
    }

    // xdg-open that finds no file manager ends with status 3 and a line on stderr that nobody
    // sees: the user is told, with the folder's path to copy.
    void noFileManagerIsSaid()
    {
        QTemporaryDir folder;
        FileOpener opener(3);
        QWidget window;
        window.resize(900, 600);
        window.show();
        int opened = 0;
        FolderOpening::show(folder.path(), &window, [&] { ++opened; });
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = window.findChild<QMessageBox *>(u"folderOpening.failed"_s))
                                         != nullptr,
                                 Timeout);
        QCOMPARE(opened, 0);
        QVERIFY2(box->text().contains(u'\n' + folder.path() + u'\n'), qPrintable(box->text()));
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(box->isVisible());
        saveGrab(box, u"folder-opening-failed"_s);
        QApplication::clipboard()->clear();
        box->findChild<QPushButton *>(u"folderOpening.copy"_s)->click();
        QCOMPARE(QApplication::clipboard()->text(), folder.path());
        QTRY_VERIFY(!window.findChild<QMessageBox *>(u"folderOpening.failed"_s));
    }

    // Without xdg-open the platform's own service is asked; where it has none either (the
    // offscreen platform), the same message.
    void withoutXdgOpenThePlatformIsAsked()
    {
        QTemporaryDir folder;
        FileOpener opener(std::nullopt);
        QWidget window;
        window.show();
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
        int opened = 0;
        FolderOpening::show(folder.path(), &window, [&] { ++opened; });
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
        QCOMPARE(opened, 1);

        FolderOpening::show(folder.path(), &window, [&] { ++opened; });
        QCOMPARE(opened, 1);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = window.findChild<QMessageBox *>(u"folderOpening.failed"_s)) != nullptr);
        // Escape closes it, as any message.
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!window.findChild<QMessageBox *>(u"folderOpening.failed"_s));
    }
};

QTEST_MAIN(TestFolderOpening)
#include "tst_folderopening.moc"
