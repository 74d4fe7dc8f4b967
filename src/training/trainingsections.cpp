/*
 * Builds sections of the training form out of widgets bound to TrainingConfig fields through
 * member pointers. Each constructor adds its rows from top to bottom, ties optional rows to flags
 * of TrainingForm::Layout and registers hooks for texts that depend on the configuration. It calls
 * refresh() last, once the hooks are in place, so that labels and pills created empty get their
 * content. Changes from outside the form, such as a cache scan or a run making its folder, arrive
 * as signals that refresh the section or set a single text. Two private widgets keep the layout
 * steady around a wide picker and a path line.
 */
#include "training/trainingsections.h"

#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/infopillrow.h"
#include "controls/numberfield.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"
#include "model/trainingformlabels.h"
#include "pickers/hfassetpicker.h"
#include "store/jobsettings.h"
#include "store/modelcatalog.h"
#include "store/nextrunfolder.h"
#include "store/preferences.h"
#include "store/runview.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace Labels = TrainingFormLabels;

namespace {

// A picker too wide for a narrow pane scrolls sideways instead of being squeezed; its scroll bar
// shows, below it, only while part of it is out of sight.
class SidewaysArea : public QScrollArea
{
public:
    // The content has to be the area's widget before fitHeight() runs, because that reads widget()
    // without a check. This is why setClearContent() comes first and the measuring last.
    SidewaysArea(QWidget *content, QWidget *parent)
        : QScrollArea(parent)
    {
        GlassStyle::setClearContent(this, content);
        // The content keeps its own width instead of following the area, which is what leaves
        // something to scroll to in a narrow pane.
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The area is always made as tall as its content, so there is nothing to scroll
        // vertically.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        // Not a Tab stop of its own: the segments inside are, and reaching one scrolls to it.
        setFocusPolicy(Qt::NoFocus);
        // Since the area does not resize its content, the content must take its preferred size
        // here, before fitHeight() reads it.
        content->adjustSize();
        fitHeight();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // Setting a height inside a resize can bring another resize event. It ends there, because
        // the height depends on the width and the content but not on the current height.
        fitHeight();
    }

private:
    // Adds room for the scroll bar only while the content is wider than the area. Content of 500
    // by 28 with a bar 12 high makes the area 40 high at a width of 400, and 28 high at a width of
    // 600.
    void fitHeight()
    {
        const bool cut = widget()->width() > width();
        setFixedHeight(widget()->height() + (cut ? horizontalScrollBar()->sizeHint().height() : 0));
    }
};

QScrollArea *sideways(QWidget *content, QWidget *parent)
{
    return new SidewaysArea(content, parent);
}

// A wrapped line of a path that keeps the room another path would take too (the folder the next
// run is planned at): the rows below stay where they are when the path it shows changes to one
// of as many lines. The other path is measured by a copy of the line that is never shown.
class ReservedLine : public QLabel
{
public:
    explicit ReservedLine(QWidget *parent)
        : QLabel(parent)
    {
        // The visible line and its copy get the same format and wrapping, since a difference would
        // make the measured height wrong. The cast gives both list entries one pointer type, which
        // the braced list needs.
        for (QLabel *line : {static_cast<QLabel *>(this), &m_reserved}) {
            line->setTextFormat(Qt::PlainText);
            line->setWordWrap(true);
        }
        // The owner makes the visible line selectable too, and the flag can change how a QLabel
        // lays out its text. With the same flag, the copy is measured in the same way.
        m_reserved.setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    // Sets the path that is measured but never shown. The early return spares the layout a new
    // pass when a refresh brings the same path. Otherwise updateGeometry() is needed, because the
    // visible label does not know that its height may have changed.
    void setReservedText(const QString &text)
    {
        if (text == m_reserved.text())
            return;
        m_reserved.setText(text);
        updateGeometry();
    }

    // Also while it shows no path yet (a label without text has no height for width of its own).
    bool hasHeightForWidth() const override { return true; }
    // Takes the taller of the two paths at this width. If the shown path needs one line of 14 and
    // the reserved one wraps to two, the result is 28. A longer shown path still gets its full
    // height, and the result is never negative, even when both texts are empty.
    int heightForWidth(int width) const override
    {
        const int reserved = m_reserved.text().isEmpty() ? 0 : m_reserved.heightForWidth(width);
        return std::max(QLabel::heightForWidth(width), reserved);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            // The copy has no parent to inherit a font from, so it is handed each new one. Without
            // this, a path in the monospaced caption font would be measured in the default font.
            m_reserved.setFont(font());
            updateGeometry();
        }
        QLabel::changeEvent(event);
    }

private:
    QLabel m_reserved;
};

} // namespace

// Lays out the choice of model family, algorithm and fine-tune type. The pills and the summary
// below the algorithm picker are created empty and filled by the refresh hook from the chosen
// mode.
ModeStrip::ModeStrip(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.modeStrip"_s, parent)
{
    contentLayout()->setSpacing(10);
    add(new SectionTitle(Labels::title(Labels::Section::algorithm), this));
    add(labelled(Labels::label(u"modelFamily"), [this](QWidget *line) {
        return segmented(&TrainingConfig::modelFamily, u"train.modelFamily"_s, {}, line);
    }));
    WrappedLabel *vlmNote = note(tr("VLM mode fine-tunes the language model only, then exports a "
                                    "complete vision-language model by merging the trained text "
                                    "weights back into the original VLM."));
    vlmNote->setObjectName(u"train.vlmNote"_s);
    showWhen(vlmNote, &TrainingForm::Layout::vlmNote);
    add(vlmNote);

    // Nine algorithms do not fit one row beside the console: they wrap, so every one stays in
    // sight instead of some hiding behind a sideways scroll.
    SegmentedPicker *mode = segmented<TrainMode>(&TrainingConfig::trainMode, u"train.mode"_s,
                                                 TrainingForm::selectMode);
    mode->setWraps(true);
    mode->setAccessibleName(Labels::label(u"mode"));
    add(mode);

    auto *familyPill = new InfoPill(QString(), u"tag"_s, std::nullopt, this);
    familyPill->setObjectName(u"train.familyPill"_s);
    auto *datasetPill = new InfoPill(QString(), u"tray"_s, std::nullopt, this);
    datasetPill->setObjectName(u"train.datasetPill"_s);
    auto *pills = new InfoPillRow({familyPill, datasetPill}, this);
    add(pills);
    WrappedLabel *summaryText = note(QString());
    Theme::style(summaryText, Theme::TextStyle::body, Theme::Color::secondary);
    summaryText->setObjectName(u"train.modeSummary"_s);
    add(summaryText);
    // The widget pointers are captured by value because the local variables are gone when a later
    // refresh runs the hook.
    onRefresh([=](const TrainingConfig &c, const TrainingForm::Layout &) {
        familyPill->setText(family(c.trainMode));
        datasetPill->setText(datasetHint(c.trainMode));
        summaryText->setText(summary(c.trainMode));
    });

    add(new SectionTitle(Labels::title(Labels::Section::fineTune), this));
    SegmentedPicker *trainType = segmented(&TrainingConfig::trainType, u"train.trainType"_s);
    trainType->setAccessibleName(Labels::label(u"trainType"));
    // Unlike the algorithm picker this one stays on a single row and scrolls. The accessible name
    // is set on the picker, not on the area around it.
    add(sideways(trainType, this));

    // The title and the four fields share one container, so a single flag hides them together when
    // the fine-tune type is full.
    auto *lora = new QWidget(this);
    lora->setObjectName(u"train.loraSettings"_s);
    auto *loraColumn = new QVBoxLayout(lora);
    loraColumn->setContentsMargins(0, 0, 0, 0);
    loraColumn->setSpacing(10);
    loraColumn->addWidget(new SectionTitle(Labels::title(Labels::Section::lora), lora));
    loraColumn->addWidget(
            row({numberField(Labels::label(u"numLayers"), &TrainingConfig::numLayers,
                             u"train.numLayers"_s),
                 numberField(Labels::label(u"rank"), &TrainingConfig::rank, u"train.rank"_s)}));
    loraColumn->addWidget(
            row({floatingField(Labels::label(u"scale"), &TrainingConfig::scale, u"train.scale"_s),
                 floatingField(Labels::label(u"dropout"), &TrainingConfig::dropout,
                               u"train.dropout"_s)}));
    showWhen(lora, &TrainingForm::Layout::loraSettings);
    add(lora);

    add(labelled(Labels::label(u"quantization"), [this](QWidget *line) {
        return enumMenu(&TrainingConfig::quantization, u"train.quantization"_s, line);
    }));
    refresh();
}

// Binds the model, the dataset and, for the vision-language family, the original VLM. The main
// model picker is the one whose placeholder and footer change later: the first follows the family,
// the second the catalog.
ModelDataSection::ModelDataSection(JobSettings &settings, ModelCatalog &catalog,
                                   Credentials &credentials, QWidget *parent)
    : BoundSection(settings, u"train.section.modelData"_s, parent)
    , m_catalog(catalog)
{
    using Kind = HFCachedAsset::Kind;
    // Reads the catalog again on each call, so the same function serves the first footer and the
    // later updates. It goes through the member and not the constructor's parameter, since the
    // signal handlers use it after construction.
    const auto footer = [this] {
        return TrainingForm::cacheFooter(m_catalog.isScanningHFCache(),
                                         m_catalog.cachedModels().size(),
                                         m_catalog.cachedDatasets().size());
    };
    add(new SectionTitle(Labels::title(Labels::Section::modelData), this));
    HFAssetPicker *model = assetPicker(catalog, credentials, Kind::model, QString(), footer(),
                                       &TrainingConfig::model, u"train.model"_s);
    add(captioned(Labels::label(u"model"), model));

    // The builder holds the catalog and the credentials by reference, so both objects must still
    // exist whenever it is called.
    addWhen(&TrainingForm::Layout::vlmModelRows, [this, &catalog, &credentials] {
        auto *vlmRows = new QWidget(this);
        vlmRows->setObjectName(u"train.vlmModelRows"_s);
        auto *vlmColumn = new QVBoxLayout(vlmRows);
        vlmColumn->setContentsMargins(0, 0, 0, 0);
        vlmColumn->setSpacing(14);
        vlmColumn->addWidget(captioned(
                tr("Original VLM"),
                assetPicker(catalog, credentials, Kind::model,
                            tr("Original VLM repo or local folder"),
                            tr("The vision tower, processor, and VLM config are preserved from "
                               "this model."),
                            &TrainingConfig::vlmModel, u"train.vlmModel"_s)));
        vlmColumn->addWidget(note(tr("Use a text model that matches the VLM's language model. "
                                     "After training, Tessarine writes a full MLX-VLM export.")));
        return vlmRows;
    });

    add(captioned(Labels::label(u"data"),
                  assetPicker(catalog, credentials, Kind::dataset,
                              tr("Dataset path or local data folder"), std::nullopt,
                              &TrainingConfig::data, u"train.data"_s)));
    add(textField(tr("LM Studio export name"), &TrainingConfig::lmStudioName,
                  u"train.lmStudioName"_s));

    // The model picker was made with an empty placeholder; this hook supplies the one for the
    // family and replaces it when the family changes.
    onRefresh([model](const TrainingConfig &c, const TrainingForm::Layout &) {
        model->setPlaceholder(TrainingForm::modelPlaceholder(c.modelFamily));
    });
    // The footer depends on the scan state and on both counts, so each of the three signals has to
    // set it again. Missing one would leave an old count or a scan message standing.
    const auto showFooter = [model, footer] { model->setFooter(footer()); };
    connect(&catalog, &ModelCatalog::isScanningHFCacheChanged, this, showFooter);
    connect(&catalog, &ModelCatalog::cachedModelsChanged, this, showFooter);
    connect(&catalog, &ModelCatalog::cachedDatasetsChanged, this, showFooter);
    refresh();
}

// Shows where the next run will write, where the last one wrote, and any resume that is waiting.
// The refresh hook works out the folder texts in one place, and the signals connected at the end
// only ask for it to run again. m_nextFolder is created before the body because that hook uses it.
OutputSection::OutputSection(JobSettings &settings, Preferences &preferences, RunView &runner,
                             QWidget *parent)
    : BoundSection(settings, u"train.section.output"_s, parent)
    , m_preferences(preferences)
    , m_runner(runner)
    , m_nextFolder(new NextRunFolder(preferences, this))
{
    add(new SectionTitle(tr("Output"), this));
    add(textField(tr("Run folder name"), &TrainingConfig::runFolderName, u"train.runFolderName"_s));

    // A resume on its way to its job, and the way to call it off.
    auto *resumeRow = new QWidget(this);
    resumeRow->setObjectName(u"train.pendingResume"_s);
    auto *resumeLayout = new QHBoxLayout(resumeRow);
    resumeLayout->setContentsMargins(0, 0, 0, 0);
    resumeLayout->setSpacing(10);
    WrappedLabel *resumeText = note(QString());
    resumeText->setObjectName(u"train.pendingResumeText"_s);
    resumeLayout->addWidget(resumeText, 1);
    auto *cancelResume = new QPushButton(tr("Cancel Resume"), resumeRow);
    cancelResume->setObjectName(u"train.cancelResume"_s);
    cancelResume->setToolTip(tr("Don't resume: the form goes back to your own settings"));
    // The settings are captured by reference and must outlive the section. Passing this as the
    // context object removes the connection when the section is destroyed.
    connect(cancelResume, &QPushButton::clicked, this, [&settings] { settings.endResume(); });
    resumeLayout->addWidget(cancelResume, 0, Qt::AlignTop);
    add(resumeRow);
    // One text drives both the label and the row: an empty resume file gives an empty text, and
    // the whole row disappears along with its button.
    onRefresh([resumeRow, resumeText](const TrainingConfig &c, const TrainingForm::Layout &) {
        const QString text = TrainingForm::pendingResumeText(c);
        resumeText->setText(text);
        resumeRow->setVisible(!text.isEmpty());
    });

    // Both pills start without text or path; the folder hook further down sets them on each
    // refresh.
    auto *folderPill = new InfoPill(QString(), u"folder"_s, QString(), this);
    folderPill->setObjectName(u"train.runFolderPill"_s);
    auto *rootPill = new InfoPill(QString(), u"externaldrive"_s, QString(), this);
    rootPill->setObjectName(u"train.outputRootPill"_s);
    add(new InfoPillRow({folderPill, rootPill}, this));
    add(note(tr("Weights are saved to the run folder's adapters directory. Set the parent output "
                "folder in Settings.")));

    addWhen(&TrainingForm::Layout::vlmExportRows, [this] {
        auto *vlmRows = new QWidget(this);
        vlmRows->setObjectName(u"train.vlmExportRows"_s);
        auto *vlmColumn = new QVBoxLayout(vlmRows);
        vlmColumn->setContentsMargins(0, 0, 0, 0);
        vlmColumn->setSpacing(14);
        vlmColumn->addWidget(textField(tr("Full VLM export folder (optional)"),
                                       &TrainingConfig::vlmOutputPath, u"train.vlmOutputPath"_s));
        vlmColumn->addWidget(toggleRow(tr("Dequantize text weights for VLM export"),
                                       &TrainingConfig::vlmDequantize, u"train.vlmDequantize"_s));
        vlmColumn->addWidget(note(tr("Leave the export folder empty to save the merged VLM inside "
                                     "the run folder as full-vlm.")));
        return vlmRows;
    });

    // The line keeps its place while empty, so that the rows below (and the field being edited)
    // do not move when a run makes its folder: as many lines as the folder the next run is
    // planned at takes.
    auto *lastFolder = new ReservedLine(this);
    lastFolder->setObjectName(u"train.lastRunFolder"_s);
    lastFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::style(lastFolder, Theme::TextStyle::caption, Theme::Color::secondary);
    lastFolder->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    // Holds one line of height whatever the texts are. It has to follow setFont(), because the
    // metrics are read from the label's current font.
    lastFolder->setMinimumHeight(QFontMetrics(lastFolder->font()).lineSpacing());
    add(lastFolder);

    onRefresh([this, folderPill, rootPill, lastFolder](const TrainingConfig &c,
                                                       const TrainingForm::Layout &) {
        // The automatic name depends on the current time, so it can differ from one refresh to the
        // next.
        QString name = TrainingForm::runFolderDisplayName(c, QDateTime::currentDateTime());
        QString planned = TrainingForm::plannedRunFolderPath(m_preferences.effectiveOutputRoot(),
                                                             name);
        // An automatic name has the second of the start in it: only a chosen one may be taken.
        if (!c.runFolderName.isEmpty()) {
            // follow() comes before the two reads, so that name() and path() answer for the name
            // now in the form and not for an earlier one.
            m_nextFolder->follow(name);
            name = m_nextFolder->name();
            planned = m_nextFolder->path();
        }
        const QString last = m_runner.runFolder();
        // The pill's text names the next run's folder, while its open path goes to the last run's
        // folder as soon as there is one.
        folderPill->setText(name);
        folderPill->setOpenPath(TrainingForm::runFolderPillPath(planned, last));
        rootPill->setText(tr("Root: %1").arg(m_preferences.shownOutputRoot()));
        rootPill->setOpenPath(m_preferences.effectiveOutputRoot());
        // The shown path and the reserved one are updated together. Before the first run the line
        // is blank but already as tall as the planned path, so filling it in later does not push
        // the rows below.
        lastFolder->setText(last);
        lastFolder->setReservedText(planned);
    });
    connect(&preferences, &Preferences::outputRootChanged, this, &BoundSection::refresh);
    connect(&runner, &RunView::runFolderChanged, this, &BoundSection::refresh);
    // A run that took the name leaves the next one another.
    connect(&runner, &RunView::runFolderChanged, m_nextFolder, &NextRunFolder::recheck);
    // The hook itself calls follow(), so following an unchanged name must not raise changed, or
    // the two would call each other without end.
    connect(m_nextFolder, &NextRunFolder::changed, this, &BoundSection::refresh);
    refresh();
}

// Nothing is written to the pills here: if the check finds another folder, NextRunFolder::changed
// leads to a refresh that does it.
void OutputSection::showEvent(QShowEvent *event)
{
    BoundSection::showEvent(event);
    // Folders may have come or gone while the form was away (a run deleted, one made by hand).
    m_nextFolder->recheck();
}

// Lays out the training numbers and toggles. A toggle with dependent fields is followed directly
// by them, and TrainingForm::layout() decides from the toggle's value whether they show.
CoreTrainingSection::CoreTrainingSection(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.core"_s, parent)
{
    using L = TrainingForm::Layout;
    using C = TrainingConfig;
    add(new SectionTitle(Labels::title(Labels::Section::training), this));
    add(row({numberField(Labels::label(u"iters"), &C::iters, u"train.iters"_s),
             numberField(Labels::label(u"epochs"), &C::epochs, u"train.epochs"_s),
             numberField(Labels::label(u"batchSize"), &C::batchSize, u"train.batchSize"_s)}));
    add(row({numberField(Labels::label(u"maxSeqLength"), &C::maxSeqLength, u"train.maxSeqLength"_s),
             numberField(Labels::label(u"seed"), &C::seed, u"train.seed"_s)}));
    // The row is made before the optimizer menu because it serves as the parent of the menu's
    // labelled line, which is then appended to the row's layout.
    QWidget *rateRow = row({floatingField(Labels::label(u"learningRate"), &C::learningRate,
                                          u"train.learningRate"_s)});
    QWidget *optimizer = labelled(
            Labels::label(u"optimizer"),
            [this](QWidget *line) { return enumMenu(&C::optimizer, u"train.optimizer"_s, line); },
            rateRow);
    rateRow->layout()->addWidget(optimizer);
    // The alignment can only be set once the widget is in the layout, so this follows addWidget().
    // The cast is unchecked and relies on row() using a QHBoxLayout.
    static_cast<QHBoxLayout *>(rateRow->layout())->setAlignment(optimizer, Qt::AlignBottom);
    add(rateRow);
    add(labelled(Labels::label(u"learningRateSchedule"), [this](QWidget *line) {
        return enumMenu(&C::learningRateSchedule, u"train.learningRateSchedule"_s, line);
    }));

    addWhen(&L::cosineRows, [this] {
        QWidget *cosine = row(
                {numberField(Labels::label(u"lrWarmupSteps"), &C::lrWarmupSteps,
                             u"train.lrWarmupSteps"_s),
                 floatingField(Labels::label(u"lrWarmupInit"), &C::lrWarmupInit,
                               u"train.lrWarmupInit"_s),
                 floatingField(Labels::label(u"lrDecayFraction"), &C::lrDecayFraction,
                               u"train.lrDecayFraction"_s),
                 floatingField(Labels::label(u"lrFinal"), &C::lrFinal, u"train.lrFinal"_s)});
        cosine->setObjectName(u"train.cosineFields"_s);
        return cosine;
    });
    // A second row on the same flag, so the fields and their note appear and vanish together while
    // each stays a row of its own.
    addWhen(&L::cosineRows, [this] {
        WrappedLabel *cosineNote = note(tr("Cosine decay uses the learning rate above as the peak, "
                                           "then decays for the selected fraction of total "
                                           "iterations."));
        cosineNote->setObjectName(u"train.cosineNote"_s);
        return cosineNote;
    });

    add(row({numberField(Labels::label(u"stepsPerReport"), &C::stepsPerReport,
                         u"train.stepsPerReport"_s),
             numberField(Labels::label(u"stepsPerEval"), &C::stepsPerEval, u"train.stepsPerEval"_s),
             numberField(Labels::label(u"saveEvery"), &C::saveEvery, u"train.saveEvery"_s),
             numberField(Labels::label(u"valBatches"), &C::valBatches, u"train.valBatches"_s)}));

    add(toggleRow(Labels::label(u"gradCheckpoint"), &C::gradCheckpoint, u"train.gradCheckpoint"_s));
    NumberField *accumulation = numberField(Labels::label(u"gradientAccumulationSteps"),
                                            &C::gradientAccumulationSteps,
                                            u"train.gradientAccumulationSteps"_s);
    // Tied to the gradCheckpoint toggle above: layout() copies that value into this flag.
    showWhen(accumulation, &L::gradientAccumulation);
    add(accumulation);
    add(toggleRow(Labels::label(u"efficientLongContext"), &C::efficientLongContext,
                  u"train.efficientLongContext"_s));
    NumberField *stepSize = numberField(Labels::label(u"seqStepSize"), &C::seqStepSize,
                                        u"train.seqStepSize"_s);
    showWhen(stepSize, &L::sequenceStepSize);
    add(stepSize);
    add(toggleRow(Labels::label(u"maskPrompt"), &C::maskPrompt, u"train.maskPrompt"_s));

    // Created without a title because the wording depends on the model family; the hook below sets
    // it on each refresh.
    ToggleRow *fuse = toggleRow(QString(), &C::fuse, u"train.fuse"_s);
    add(fuse);
    onRefresh([fuse](const TrainingConfig &c, const L &) {
        fuse->setTitle(TrainingForm::fuseTitle(c.modelFamily));
    });
    ToggleRow *dequantize = toggleRow(tr("Dequantize merged model"), &C::fuseDequantize,
                                      u"train.fuseDequantize"_s);
    // The flag needs fuse to be on and the family not to be vision-language. A VLM with fuse on
    // therefore hides both rows here and has its own dequantize toggle in the output section.
    showWhen(dequantize, &L::fuseOptions);
    add(dequantize);
    ToggleRow *removeAdapters = toggleRow(tr("Remove adapters after fuse"), &C::fuseRemoveAdapters,
                                          u"train.fuseRemoveAdapters"_s);
    showWhen(removeAdapters, &L::fuseOptions);
    add(removeAdapters);

    add(toggleRow(Labels::label(u"test"), &C::test, u"train.test"_s));
    NumberField *testBatches = numberField(Labels::label(u"testBatches"), &C::testBatches,
                                           u"train.testBatches"_s);
    showWhen(testBatches, &L::testBatches);
    add(testBatches);
    refresh();
}

} // namespace tessarine
