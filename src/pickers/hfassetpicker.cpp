/*
 * Lets the user name a model or dataset by typing, from a menu of cached and custom entries, or
 * through sheets that add a repo or a local path. The catalog holds the lists; its change signals
 * mark the menu stale, and the menu is rebuilt when it next opens, or at once while it shows. Menu
 * choices and committed sheets end in edit(), which fills the field and then emits textEdited as
 * typing does, whereas setText() fills it without that signal. The scan button and the optional
 * token footer mirror the catalog and the credentials through their signals.
 */
#include "pickers/hfassetpicker.h"

#include "controls/fittedlabel.h"
#include "controls/focusring.h"
#include "controls/glassstyle.h"
#include "controls/pickmenu.h"
#include "controls/sheetbuttons.h"
#include "controls/symbols.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "pickers/hfassetsheets.h"
#include "pickers/state/hfassetpickerstate.h"
#include "store/credentials.h"
#include "store/modelcatalog.h"
#include "store/whenfinished.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace tessarine {

// The re-scan button: the circular arrow, or a small spinning arc while the catalog scans. It
// stays enabled during a scan (a press then joins the running scan); the arc turns only while
// it is on screen.
class RescanButton : public QToolButton
{
public:
    explicit RescanButton(QWidget *parent)
        : QToolButton(parent)
        , m_spin(new QTimer(this))
    {
        setObjectName(u"picker.rescan"_s);
        setToolTip(HFAssetPicker::tr("Re-scan the local Hugging Face cache"));
        setAccessibleName(HFAssetPicker::tr("Re-scan cache"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(22, 22);
        setProperty(FocusRing::radiusProperty, 5);
        // 30 degrees every 50 ms makes a full turn in 12 ticks, or 600 ms.
        m_spin->setInterval(50);
        connect(m_spin, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update();
        });
    }

    // The flag is set before followVisibility(), which reads it to start or stop the timer. The
    // property mirrors it for code that knows the button only as a QObject.
    void setBusy(bool busy)
    {
        m_busy = busy;
        setProperty("busy", busy);
        followVisibility();
        update();
    }
    bool isBusy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse())
            GlassStyle::fill(painter, QRectF(rect()), 5, QColor(255, 255, 255, 26));
        const QColor ink = Theme::color(Theme::Color::secondary);
        if (!m_busy) {
            constexpr int size = 14;
            // Centres the 14 pixel symbol in the 22 pixel button, at (22 - 14) / 2 = 4 from the
            // left and the top.
            painter.drawPixmap(QPointF((width() - size) / 2.0, (height() - size) / 2.0),
                               Symbols::pixmap(u"arrow.clockwise"_s, ink, size,
                                               devicePixelRatioF()));
            return;
        }
        const QRectF arc = QRectF(rect()).adjusted(5, 5, -5, -5);
        painter.setPen(QPen(Theme::color(Theme::Color::quaternary), 2));
        painter.drawEllipse(arc);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. The
        // minus sign therefore turns the arc clockwise as the angle grows: at 30 it starts at -480
        // and spans 1600, which is 100 degrees.
        painter.drawArc(arc, -m_angle * 16, 100 * 16);
    }
    void showEvent(QShowEvent *event) override
    {
        QToolButton::showEvent(event);
        // A scan that began while the button was hidden has set only the flag; its timer starts
        // here.
        followVisibility();
    }
    void hideEvent(QHideEvent *event) override
    {
        QToolButton::hideEvent(event);
        // Only the timer stops. The busy flag stays, so that showEvent() can take the spinning up
        // again if the scan still runs.
        m_spin->stop();
    }

private:
    void followVisibility()
    {
        // Starting a timer that already runs merely restarts its interval, so repeated calls do
        // not speed up the arc.
        if (m_busy && isVisible())
            m_spin->start();
        else
            m_spin->stop();
    }

    QTimer *m_spin;
    bool m_busy = false;
    int m_angle = 0;
};

namespace {

// A custom entry of the menu: the bookmark, the entry and a remove button beside it. A click on
// the row chooses the entry; the button removes it. Two distinct targets, as a menu item cannot
// hold a button of its own.
class CustomEntryRow : public QWidget
{
public:
    // Both callbacks are kept for the life of the row, which ends when the menu is rebuilt; what
    // they capture must be held by value or outlive the row.
    CustomEntryRow(const QString &entry, std::function<void()> choose, std::function<void()> remove)
        : m_choose(std::move(choose))
    {
        setObjectName(u"picker.customItem"_s);
        setProperty("entry", entry);
        // Hover makes Qt repaint the row as the pointer enters and leaves. Without it the
        // highlight, which paintEvent() takes from underMouse(), would not follow the pointer.
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
        auto *symbol = new SymbolView(u"bookmark"_s, 14, Theme::color(Theme::Color::secondary),
                                      this);
        auto *label = new FittedLabel(entry, 1.0, this);
        label->setObjectName(u"picker.customText"_s);
        // The label asks for no width of its own, so a long path cannot push the remove button out
        // of the row; the stretch below gives it whatever room is left.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *removeButton = new QToolButton(this);
        removeButton->setObjectName(u"picker.removeCustom"_s);
        removeButton->setIcon(
                Symbols::icon(u"xmark.circle.fill"_s, Theme::color(Theme::Color::tertiary)));
        removeButton->setToolTip(HFAssetPicker::tr("Remove from this list"));
        removeButton->setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 3, 4, 3);
        row->setSpacing(8);
        row->addWidget(symbol);
        row->addWidget(label, 1);
        row->addWidget(removeButton);
        // The button accepts its own left clicks, so removing an entry does not also reach the
        // row's mouseReleaseEvent() and choose it.
        QObject::connect(removeButton, &QToolButton::clicked, this, std::move(remove));
    }

    // A constant width keeps long entries from widening the menu; only the height comes from the
    // layout.
    QSize sizeHint() const override { return QSize(240, QWidget::sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        GlassStyle::fill(painter, QRectF(rect()).adjusted(0, 1, 0, -1), 5,
                         Theme::color(Theme::Color::accent, 0.25));
    }
    // Called without a test, so the row must be given a callable: an empty std::function would
    // throw here.
    void mouseReleaseEvent(QMouseEvent *) override { m_choose(); }

private:
    std::function<void()> m_choose;
};

} // namespace

// The catalog and the credentials are held by reference and must outlive the picker's use of them.
// Widgets are built first, then the signals connected, and the scan state is read last.
HFAssetPicker::HFAssetPicker(ModelCatalog &catalog, Credentials &credentials,
                             HFCachedAsset::Kind kind, const QString &placeholder,
                             const std::optional<QString> &footer, QWidget *parent)
    : QWidget(parent)
    , m_catalog(catalog)
    , m_credentials(credentials)
    , m_kind(kind)
    , m_pathChooser(&HFAssetPicker::chooseWithPanel)
    , m_symbol(new SymbolView(HFAssetPickerState::texts(kind).symbol, 14,
                              Theme::color(Theme::Color::secondary), this))
    , m_field(new QLineEdit(this))
    , m_pick(new PickMenuButton(this))
    , m_menu(PickMenu::create(this, u"picker.menu"_s))
    , m_rescan(new RescanButton(this))
{
    setObjectName(u"picker"_s);
    // Preferred, not Fixed: a fixed height is capped at the size hint's, which holds one line of
    // the note below the field however many lines it wraps to.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_symbol->setObjectName(u"picker.symbol"_s);
    m_field->setObjectName(u"picker.field"_s);
    m_field->setPlaceholderText(placeholder);
    // What it names, until a caption above it says more (see setCaption).
    setCaption(kind == HFCachedAsset::Kind::model ? tr("Model") : tr("Dataset"));
    m_pick->setObjectName(u"picker.pick"_s);
    m_pick->setMenu(m_menu);

    auto *mainRow = new QHBoxLayout;
    mainRow->setSpacing(6);
    mainRow->addWidget(m_symbol);
    mainRow->addWidget(m_field, 1);
    mainRow->addWidget(m_pick);
    mainRow->addWidget(m_rescan);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addLayout(mainRow);

    // The footer's widgets exist only when a text is given. followToken() uses them without a
    // test, so it is connected and called only in this branch, and setFooter() does nothing on a
    // picker built without one.
    if (footer) {
        m_footer = new QWidget(this);
        m_footer->setObjectName(u"picker.footer"_s);
        m_footerText = new WrappedLabel(*footer, m_footer);
        m_footerText->setObjectName(u"picker.footerText"_s);
        Theme::style(m_footerText, Theme::TextStyle::caption, Theme::Color::secondary);
        m_token = new QWidget(m_footer);
        m_token->setObjectName(u"picker.token"_s);
        m_tokenSymbol = new SymbolView({}, Theme::pixelSize(Theme::TextStyle::caption2) + 1,
                                       Theme::color(Theme::Color::tertiary), m_token);
        m_tokenText = new QLabel(m_token);
        m_tokenText->setObjectName(u"picker.tokenText"_s);
        m_tokenText->setTextFormat(Qt::PlainText);
        auto *tokenRow = new QHBoxLayout(m_token);
        tokenRow->setContentsMargins(0, 0, 0, 0);
        tokenRow->setSpacing(4);
        tokenRow->addWidget(m_tokenSymbol);
        tokenRow->addWidget(m_tokenText);
        auto *footerRow = new QHBoxLayout(m_footer);
        footerRow->setContentsMargins(0, 0, 0, 0);
        footerRow->setSpacing(6);
        footerRow->addWidget(m_footerText, 1);
        // Aligned to the top, the token status stays beside the first line when the footer text
        // wraps.
        footerRow->addWidget(m_token, 0, Qt::AlignTop);
        column->addWidget(m_footer);
        connect(&m_credentials, &Credentials::huggingFaceTokenIsSetChanged, this,
                &HFAssetPicker::followToken);
        followToken();
    }

    // QLineEdit emits this for the user's own changes and not for setText(), which is why edit()
    // has to emit the signal itself.
    connect(m_field, &QLineEdit::textEdited, this, &HFAssetPicker::textEdited);
    connect(m_rescan, &QToolButton::clicked, this, [this] { m_catalog.refreshHFCache(); });
    connect(&m_catalog, &ModelCatalog::isScanningHFCacheChanged, this,
            &HFAssetPicker::followScanning);
    // Filling the menu just before it shows lets a burst of catalog changes cost one rebuild
    // instead of several.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (m_menuStale)
            rebuildMenu();
    });
    // The braces deduce a single member pointer type, so a signal added to this list must have the
    // same signature as the others. All four are watched whatever the picker's kind; a change to
    // the other kind costs a rebuild with the same entries.
    for (auto changed :
         {&ModelCatalog::cachedModelsChanged, &ModelCatalog::cachedDatasetsChanged,
          &ModelCatalog::customModelPathsChanged, &ModelCatalog::customDatasetPathsChanged}) {
        connect(&m_catalog, changed, this, [this] {
            m_menuStale = true;
            // An open menu gets no further aboutToShow, so it would keep its old entries until it
            // was closed and opened again.
            if (m_menu->isVisible())
                rebuildMenu();
        });
    }
    // A scan may already be running when the picker is built, and the signal tells only of later
    // changes.
    followScanning();
}

// Gives the menu out up to date even when it has not been opened, since aboutToShow comes only
// with showing it.
QMenu *HFAssetPicker::pickMenu()
{
    if (m_menuStale)
        rebuildMenu();
    return m_menu;
}

QString HFAssetPicker::text() const
{
    return m_field->text();
}

void HFAssetPicker::setText(const QString &text)
{
    // Setting a QLineEdit moves its cursor to the end and drops the selection and the undo
    // history. A host that answers textEdited by setting the same text back must not disturb the
    // typing, so equal text is left alone.
    if (text == m_field->text())
        return;
    m_field->setText(text);
    // A field that is not being typed in shows where an id or path begins (its owner and first
    // folders), not where the cursor was left.
    if (!m_field->hasFocus())
        m_field->setCursorPosition(0);
}

// Out of line: a host includes the picker without the sheets.
AddHFAssetSheet *HFAssetPicker::repoSheet() const
{
    return m_repoSheet;
}

AddLocalPathSheet *HFAssetPicker::localSheet() const
{
    return m_localSheet;
}

// The caption becomes the field's accessible name and goes into those of both buttons: "Model"
// gives "Pick Model" and "Re-scan cache for Model" in English.
void HFAssetPicker::setCaption(const QString &caption)
{
    m_field->setAccessibleName(caption);
    // A screen may hold several pickers: each button says which field it serves.
    m_pick->setAccessibleName(tr("Pick %1").arg(caption));
    m_rescan->setAccessibleName(tr("Re-scan cache for %1").arg(caption));
}

void HFAssetPicker::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
}

void HFAssetPicker::setFooter(const QString &footer)
{
    if (m_footerText)
        m_footerText->setText(footer);
}

// The field is filled before the signal goes out, so a listener that calls text() reads the new
// value. The signal is sent even when the field already held that text, so choosing the same entry
// twice reports it twice.
void HFAssetPicker::edit(const QString &text)
{
    setText(text);
    emit textEdited(text);
}

// Builds the menu anew from the catalog's lists for this kind: the cached entries or a note, the
// custom entries if there are any to head, then the two commands that add one. It runs from
// aboutToShow, from pickMenu() and from a catalog change while the menu is open.
void HFAssetPicker::rebuildMenu()
{
    const bool model = m_kind == HFCachedAsset::Kind::model;
    const HFAssetPickerState::Menu content
            = HFAssetPickerState::menu(model ? m_catalog.cachedModels() : m_catalog.cachedDatasets(),
                                       model ? m_catalog.customModelPaths()
                                             : m_catalog.customDatasetPaths());
    const QColor ink = Theme::color(Theme::Color::secondary);
    m_menuStale = false;
    // The menu owns its actions and their rows: clearing deletes them.
    m_menu->clear();

    PickMenu::addHeader(m_menu, content.cacheHeader);
    if (content.cache.isEmpty())
        PickMenu::addNote(m_menu, tr("Nothing downloaded yet"));
    for (const HFAssetPickerState::MenuItem &item : content.cache) {
        QAction *action = PickMenu::addItem(m_menu, HFAssetPickerState::texts(m_kind).symbol,
                                            item.value, ink);
        action->setObjectName(u"picker.cacheItem"_s);
        action->setData(item.id);
        // The value is copied into the lambda, because `content` is gone by the time the entry is
        // chosen.
        connect(action, &QAction::triggered, this, [this, value = item.value] { edit(value); });
    }
    // Without a header the whole custom section is left out, its separator included.
    if (content.customHeader) {
        m_menu->addSeparator();
        PickMenu::addHeader(m_menu, *content.customHeader);
        for (const HFAssetPickerState::MenuItem &item : content.custom) {
            auto *action = new QWidgetAction(m_menu);
            action->setText(item.value);
            action->setData(item.id);
            const QString value = item.value;
            action->setDefaultWidget(new CustomEntryRow(
                    value,
                    [this, value] {
                        // The click lands on the embedded widget and does not trigger its action,
                        // so the menu has to be closed by hand before the field takes the entry.
                        m_menu->close();
                        edit(value);
                    },
                    [this, value] {
                        // Later: the row that asks is among what a rebuild deletes.
                        QTimer::singleShot(0, this, [this, value] {
                            // Only the catalog's list is changed here: the field keeps its text
                            // even if it names the removed entry, and the row goes once the
                            // catalog's change signal leads to a rebuild. With the picker as the
                            // timer's context, the call is dropped if the picker is destroyed
                            // first.
                            m_catalog.removeCustomPath(value, m_kind);
                        });
                    }));
            m_menu->addAction(action);
        }
    }
    m_menu->addSeparator();
    QAction *addRepo = m_menu->addAction(Symbols::icon(u"plus.circle"_s, ink), tr("Add HF repo…"));
    addRepo->setObjectName(u"picker.addRepo"_s);
    connect(addRepo, &QAction::triggered, this, &HFAssetPicker::presentAddHFSheet);
    QAction *addLocal = m_menu->addAction(Symbols::icon(u"folder.badge.plus"_s, ink),
                                          tr("Add local path…"));
    addLocal->setObjectName(u"picker.addLocal"_s);
    connect(addLocal, &QAction::triggered, this, &HFAssetPicker::presentAddLocalSheet);
}

void HFAssetPicker::followScanning()
{
    // The state is read from the catalog, not taken from the signal, so the constructor can call
    // this as well.
    m_rescan->setBusy(m_catalog.isScanningHFCache());
}

// Brings the text, symbol, colour and tooltip in line with whether a token is set. It runs once at
// construction and again at each change, and handles only that yes or no, not the token.
void HFAssetPicker::followToken()
{
    const HFAssetPickerState::TokenStatus status = HFAssetPickerState::tokenStatus(
            m_credentials.huggingFaceTokenIsSet());
    const Theme::Color role = status.isSet ? Theme::Color::green : Theme::Color::tertiary;
    m_tokenText->setText(status.text);
    Theme::style(m_tokenText, Theme::TextStyle::caption2, role);
    m_tokenSymbol->setSymbol(status.symbol);
    m_tokenSymbol->setColor(Theme::color(role));
    m_token->setToolTip(status.tooltip);
}

void HFAssetPicker::presentAddHFSheet()
{
    // The sheet is built with this text, so it is emptied first and nothing left from an earlier
    // sheet carries over.
    m_newHFInput.clear();
    // At most one repo sheet stays open. Sheets delete themselves on close, so this test needs a
    // pointer that turns null with its sheet.
    if (m_repoSheet)
        m_repoSheet->close();
    auto *sheet = new AddHFAssetSheet(m_kind, m_newHFInput, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_repoSheet = sheet;
    // The answer comes by signal after this function has returned, so the connections are made
    // before the sheet opens.
    connect(sheet, &AssetSheet::committed, this, &HFAssetPicker::commitRepo);
    connect(sheet, &AssetSheet::cancelled, this, [this] { m_newHFInput.clear(); });
    returnKeyboardOnClose(sheet);
    sheet->open();
}

void HFAssetPicker::presentAddLocalSheet()
{
    m_newLocalInput.clear();
    if (m_localSheet)
        m_localSheet->close();
    auto *sheet = new AddLocalPathSheet(m_kind, m_newLocalInput, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_localSheet = sheet;
    connect(sheet, &AssetSheet::committed, this, &HFAssetPicker::commitLocal);
    connect(sheet, &AssetSheet::cancelled, this, [this] { m_newLocalInput.clear(); });
    // The sheet only asks for the file dialog; the picker runs it, so that a chooser set with
    // setPathChooser() serves the sheet too.
    connect(sheet, &AddLocalPathSheet::pickWithPanel, this, &HFAssetPicker::pickLocalPathWithPanel);
    // A model is added only as the folder that holds its config.json, as the sheet asks.
    if (m_kind == HFCachedAsset::Kind::model) {
        // The check answers later, when the catalog's probe is done: what was found at the path is
        // then turned into the problem to show, if there is one. The kind is copied into the inner
        // lambda, which runs after the outer one has returned. A dataset sheet gets no such check.
        sheet->setCheck([this](const QString &typed) {
            return whenFinished(m_catalog.probeLocalPath(typed), this,
                                [kind = m_kind](LocalAssetPath::Found found) {
                                    return HFAssetPickerState::localPathProblem(kind, found);
                                });
        });
    }
    returnKeyboardOnClose(sheet);
    sheet->open();
}

void HFAssetPicker::commitRepo(const QString &typed)
{
    // Text that yields nothing to show ends here, with the catalog, the field and the kept input
    // unchanged.
    const std::optional<QString> shown = HFAssetPickerState::repoFieldText(typed);
    if (!shown)
        return;
    // The catalog normalises, checks and de-duplicates by itself; the field takes the id even
    // when the catalog keeps none.
    m_catalog.addCustomHFAsset(typed.trimmed(), m_kind);
    // The catalog has been told by now, so a listener to textEdited finds the addition already
    // asked for. The field takes the text from repoFieldText(), whereas the catalog was given what
    // was typed, trimmed.
    edit(*shown);
    m_newHFInput.clear();
}

void HFAssetPicker::commitLocal(const QString &typed)
{
    // Unlike a repo, a local path goes to the catalog and the field in the same form, the one
    // localFieldText() returns.
    const std::optional<QString> path = HFAssetPickerState::localFieldText(typed);
    if (!path)
        return;
    m_catalog.addCustomLocalPath(*path, m_kind);
    edit(*path);
    m_newLocalInput.clear();
}

void HFAssetPicker::pickLocalPathWithPanel()
{
    // The dialog belongs to the sheet while one is open, and to the picker otherwise. The cast
    // gives both branches of the conditional one type.
    QWidget *owner = m_localSheet ? static_cast<QWidget *>(m_localSheet) : this;
    // The default chooser runs its own event loop until the user answers, and the sheet may close
    // meanwhile. That is why m_localSheet is tested again below instead of relying on `owner`.
    const std::optional<QString> path = m_pathChooser(owner, m_kind);
    if (!path || path->isEmpty())
        return;
    // The sheet's own field takes the choice: "Add" adds it, "Cancel" leaves everything as it
    // was.
    if (m_localSheet) {
        m_localSheet->setPath(*path);
        return;
    }
    // With no sheet left to confirm it, the choice is added and put in the field at once.
    m_catalog.addCustomLocalPath(*path, m_kind);
    edit(*path);
}

// Replaces the built-in dialog. The chooser must be callable, as it is called without a test; it
// returns nothing, or an empty path, to leave everything unchanged.
void HFAssetPicker::setPathChooser(PathChooser chooser)
{
    m_pathChooser = std::move(chooser);
}

namespace {

// Qt's own dialog, which can take a folder or a file: "Use Path" on a selected folder takes the
// folder instead of opening it (a double click still opens it).
class PathPanel : public QFileDialog
{
public:
    PathPanel(QWidget *parent, const QString &message, bool acceptsFiles)
        : QFileDialog(parent, message)
        , m_acceptsFiles(acceptsFiles)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::ReadOnly); // no "New Folder"
        setLabelText(QFileDialog::Accept, HFAssetPicker::tr("Use Path"));
        if (acceptsFiles) {
            setFileMode(QFileDialog::ExistingFile);
        } else {
            setFileMode(QFileDialog::Directory);
            setOption(QFileDialog::ShowDirsOnly);
        }
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // In file mode QFileDialog::accept() would enter a selected folder and stay open. Going
        // straight to QDialog::accept() closes the dialog with that folder still selected, where
        // chooseWithPanel() reads it. A file, or a dialog for folders only, takes the usual path
        // below.
        if (m_acceptsFiles && chosen.size() == 1 && QFileInfo(chosen.first()).isDir()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    bool m_acceptsFiles;
};

} // namespace

std::optional<QString> HFAssetPicker::chooseWithPanel(QWidget *parent, HFCachedAsset::Kind kind)
{
    const HFAssetPickerState::KindTexts texts = HFAssetPickerState::texts(kind);
    PathPanel panel(parent, texts.panelMessage, texts.panelAcceptsFiles);
    // exec() blocks until the dialog closes. A cancelled dialog and an accepted one without a
    // selection both give nothing, so first() is not reached on an empty list.
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().first();
}

} // namespace tessarine
