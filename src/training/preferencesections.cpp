/*
 * Builds sections of the training form whose fields are tied to TrainingConfig by member pointers.
 * Each section constructor makes its fields with the helpers of BoundSection, adds them from top
 * to bottom, and calls refresh() last. Data runs in a circle: a user action changes the config
 * through edit(), and callbacks given to onRefresh copy the config back into the widgets that no
 * helper binds, such as the reward rows, the pills and the judge prompt. Visibility is kept apart
 * from the values, as conditions named by members of TrainingForm::Layout.
 */
#include "training/preferencesections.h"

#include "controls/fittedlabel.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/numberfield.h"
#include "controls/symbols.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"
#include "model/trainingformlabels.h"
#include "store/jobsettings.h"

#include <QAbstractTextDocumentLayout>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace Labels = TrainingFormLabels;

namespace {

// A text field with its title as a caption above it, like the number fields beside it.
void monospaced(QLineEdit *field)
{
    field->setFont(Theme::monospacedFont(Theme::TextStyle::body));
}

// A plain text editor as tall as its text, from `minimumLines` up to `maximumLines`.
class GrowingTextEdit : public QPlainTextEdit
{
public:
    // The height is driven by two events: the document changing size as text is typed or replaced,
    // and the editor being resized, which can wrap the same text into another number of lines.
    // `minimumLines` must not be above `maximumLines`, since std::clamp is undefined for a
    // reversed range.
    GrowingTextEdit(int minimumLines, int maximumLines, QWidget *parent)
        : QPlainTextEdit(parent)
        , m_minimumLines(minimumLines)
        , m_maximumLines(maximumLines)
    {
        // Fixed vertically, so a layout with room to spare does not stretch the editor past the
        // height that fit() sets.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Tab moves on through the form instead of typing a tab character.
        setTabChangesFocus(true);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this] { fit(); });
        // No signal has come yet for the empty document, so this call gives the editor its first
        // height.
        fit();
    }

    int shownLines() const { return m_shownLines; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class goes first because it lays the text out for the new width; fit() then
        // counts the lines as they are wrapped now.
        QPlainTextEdit::resizeEvent(event);
        fit();
    }

private:
    // Setting the height can cause another resize event and so another call of this method. That
    // settles by itself, because an unchanged line count gives an unchanged height, and a widget
    // that keeps its size gets no further resize.
    void fit()
    {
        // The plain text layout measures its document in lines, wrapped lines included.
        const int lines = int(document()->documentLayout()->documentSize().height());
        // With limits of 2 and 5, one line of text still shows 2, four lines show 4, and nine
        // lines show 5 with the rest reached by scrolling.
        m_shownLines = std::clamp(lines, m_minimumLines, m_maximumLines);
        const int margins = contentsMargins().top() + contentsMargins().bottom()
                            + 2 * int(document()->documentMargin());
        // For 3 lines with a line spacing of 16, contents margins of 1 at top and bottom and a
        // document margin of 4, this is 48 + (2 + 8) + 2 = 60 pixels.
        setFixedHeight(m_shownLines * fontMetrics().lineSpacing() + margins + 2);
    }

    int m_minimumLines;
    int m_maximumLines;
    // Zero just until the constructor's call of fit(); after that it stays between the two limits.
    int m_shownLines = 0;
};

} // namespace

PreferenceSection::PreferenceSection(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.preference"_s, parent)
{
    using C = TrainingConfig;
    add(new SectionTitle(Labels::title(Labels::Section::preference), this));
    add(row({floatingField(Labels::label(u"beta"), &C::beta, u"train.beta"_s),
             floatingField(Labels::label(u"delta"), &C::delta, u"train.delta"_s),
             floatingField(Labels::label(u"rewardScaling"), &C::rewardScaling,
                           u"train.rewardScaling"_s)}));
    // The menu is made inside a callback because it needs the line widget that labelled() passes
    // in.
    add(labelled(Labels::label(u"dpoCpoLossType"), [this](QWidget *line) {
        return choiceMenu(TrainingForm::preferenceLossChoices(), &C::dpoCpoLossType,
                          u"train.dpoCpoLossType"_s, line);
    }));
    TextField *reference = textField(Labels::label(u"referenceModelPath"), &C::referenceModelPath,
                                     u"train.referenceModelPath"_s);
    // Two conditions act on this field: its own, and the one on the whole section below. Qt does
    // not show a child of a hidden parent, so the field appears just when both hold.
    showWhen(reference, &TrainingForm::Layout::referenceModel);
    add(reference);
    showWhen(this, &TrainingForm::Layout::preferenceSection);
    // Comes after the fields and conditions are registered, so the first refresh covers them all.
    // A field added below this line would miss it.
    refresh();
}

// The row shows a reward function but does not decide whether it is selected. It keeps its own
// copy of `reward`, so it does not depend on the list it was made from, and it starts unselected
// with the matching empty circle until setSelected is called.
GRPORewardFunctionRow::GRPORewardFunctionRow(const GRPORewardFunction &reward, QWidget *parent)
    : GlassCard(8, true, parent)
    , m_reward(reward)
    , m_icon(new SymbolView(u"circle"_s, Theme::pixelSize(Theme::TextStyle::title3),
                            Theme::color(Theme::Color::secondary), this))
{
    // The function's name makes the object name differ from row to row, while the names of the
    // labels inside are the same in each row. Look up the row first, then the label within it.
    setObjectName(u"train.reward."_s + reward.name);
    m_icon->setObjectName(u"reward.icon"_s);
    auto *title = new QLabel(reward.title, this);
    title->setObjectName(u"reward.title"_s);
    // QLabel guesses the format by default and would render text that looks like HTML as markup;
    // plain text shows it as written.
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = Theme::font(Theme::TextStyle::callout);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto *name = new QLabel(reward.name, this);
    name->setObjectName(u"reward.name"_s);
    name->setTextFormat(Qt::PlainText);
    Theme::style(name, Theme::TextStyle::caption, Theme::Color::secondary);
    // Set after Theme::style so that the monospaced font is the one that stays on the label.
    name->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    // Ignored drops the label's width hint, so a long function name cannot force the card wider.
    // Together with the stretch of 1 in the heading, the label gets whatever width the title
    // leaves over, and a name that needs more is cut off.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *summaryText = new WrappedLabel(reward.summary, this);
    summaryText->setObjectName(u"reward.summary"_s);
    Theme::style(summaryText, Theme::TextStyle::caption, Theme::Color::secondary);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(title);
    heading->addWidget(name, 1);
    auto *text = new QVBoxLayout;
    text->setSpacing(3);
    text->addLayout(heading);
    text->addWidget(summaryText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
}

// Changes the look of the row and nothing in the settings, so a refresh can call it without
// starting another edit. Symbol and colour are set together from the one flag.
void GRPORewardFunctionRow::setSelected(bool selected)
{
    m_selected = selected;
    m_icon->setSymbol(selected ? u"checkmark.circle.fill"_s : u"circle"_s);
    m_icon->setColor(Theme::color(selected ? Theme::Color::accent : Theme::Color::secondary));
}

// The default picker is the system's file dialog, which returns an empty string when the user
// cancels; importRewardFile relies on that. The reward rows, the defaults button and the text
// fields all act on the same config, so none of them has to update another directly.
GRPOSection::GRPOSection(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.grpo"_s, parent)
    , m_filePicker([](QWidget *pickerParent) {
        return QFileDialog::getOpenFileName(pickerParent, tr("Reward functions Python file"),
                                            QString(),
                                            tr("Python scripts (*.py);;Plain text (*.txt)"));
    })
{
    using C = TrainingConfig;
    add(new SectionTitle(Labels::title(Labels::Section::grpo), this));
    add(row({numberField(Labels::label(u"groupSize"), &C::groupSize, u"train.groupSize"_s),
             numberField(Labels::label(u"maxCompletionLength"), &C::maxCompletionLength,
                         u"train.maxCompletionLength"_s),
             floatingField(Labels::label(u"temperature"), &C::temperature, u"train.temperature"_s),
             floatingField(Labels::label(u"epsilon"), &C::epsilon, u"train.epsilon"_s)}));
    add(row({floatingField(Labels::label(u"topP"), &C::topP, u"train.topP"_s),
             numberField(Labels::label(u"topK"), &C::topK, u"train.topK"_s),
             floatingField(Labels::label(u"minP"), &C::minP, u"train.minP"_s),
             textField(Labels::label(u"epsilonHigh"), &C::epsilonHigh, u"train.epsilonHigh"_s)}));
    // The row starts empty because the two labelled menus take it as their parent and so have to
    // be made after it. The casts of its layout here and below hold as long as row() builds a
    // QHBoxLayout; nothing checks them at run time.
    QWidget *pickers = row({});
    pickers->layout()->addWidget(labelled(
            tr("GRPO Loss"),
            [this](QWidget *line) {
                return choiceMenu(TrainingForm::grpoLossChoices(), &C::grpoLossType,
                                  u"train.grpoLossType"_s, line);
            },
            pickers));
    pickers->layout()->addWidget(labelled(
            tr("Importance"),
            [this](QWidget *line) {
                return choiceMenu(TrainingForm::importanceChoices(), &C::importanceSamplingLevel,
                                  u"train.importanceSamplingLevel"_s, line);
            },
            pickers));
    // The stretch takes the spare width, which keeps both menus together at the leading edge.
    static_cast<QHBoxLayout *>(pickers->layout())->addStretch(1);
    add(pickers);

    auto *rewards = new QWidget(this);
    auto *rewardColumn = new QVBoxLayout(rewards);
    rewardColumn->setContentsMargins(0, 0, 0, 0);
    rewardColumn->setSpacing(10);
    auto *useDefaults = new QPushButton(tr("Use All Defaults"), rewards);
    useDefaults->setObjectName(u"train.useDefaultRewards"_s);
    useDefaults->setFlat(true);
    useDefaults->setCursor(Qt::PointingHandCursor);
    useDefaults->setToolTip(
            tr("Clear custom selection so GRPO uses the backend default reward set."));
    // QColor::name() gives the colour as #RRGGBB, a form the style sheet can read in place of %1.
    useDefaults->setStyleSheet(
            u"QPushButton { border: none; background: transparent; color: %1; }"_s.arg(
                    Theme::color(Theme::Color::accent).name()));
    connect(useDefaults, &QPushButton::clicked, this,
            [this] { edit([](TrainingConfig &c) { c.useDefaultGRPORewardFunctions(); }); });
    auto *header = new QHBoxLayout;
    header->addWidget(new SectionTitle(tr("Default Reward Functions"), rewards));
    header->addStretch(1);
    header->addWidget(useDefaults);
    rewardColumn->addLayout(header);
    for (const GRPORewardFunction &reward : GRPORewardFunction::defaults()) {
        auto *rewardRow = new GRPORewardFunctionRow(reward, rewards);
        // The name is copied into the lambda. The click comes long after the loop, when the
        // reference `reward` is gone and the list behind it may be too.
        connect(rewardRow, &GlassCard::clicked, this, [this, name = reward.name] {
            edit([&](TrainingConfig &c) { c.toggleDefaultGRPORewardFunction(name); });
        });
        // The check mark is read back from the config and not set by the click. It therefore
        // follows the selected names however they were changed, be it by a row, by the defaults
        // button or elsewhere.
        onRefresh([rewardRow](const TrainingConfig &c, const TrainingForm::Layout &) {
            rewardRow->setSelected(
                    c.selectedGRPORewardFunctionNames().contains(rewardRow->reward().name));
        });
        rewardColumn->addWidget(rewardRow);
    }
    rewardColumn->addWidget(note(tr("Leave the custom list empty to use all defaults. Selecting "
                                    "rows writes the function names that will be passed to the "
                                    "trainer.")));
    add(rewards);

    TextField *names = textField(tr("Custom reward function names, comma-separated"),
                                 &C::rewardFunctions, u"train.rewardFunctions"_s,
                                 Labels::label(u"rewardFunctions"));
    monospaced(names->entry());
    add(names);
    TextField *weights = textField(tr("Reward weights, e.g. [2.0, 0.5, 0.5, 0.5, 0.5]"),
                                   &C::rewardWeights, u"train.rewardWeights"_s,
                                   Labels::label(u"rewardWeights"));
    monospaced(weights->entry());
    add(weights);
    TextField *file = textField(tr("Reward functions Python file"), &C::rewardFunctionsFile,
                                u"train.rewardFunctionsFile"_s);
    monospaced(file->entry());
    auto *import = new QPushButton(Symbols::icon(u"doc.badge.plus"_s,
                                                 Theme::color(Theme::Color::primary)),
                                   tr("Import"), this);
    import->setObjectName(u"train.importRewardFile"_s);
    connect(import, &QPushButton::clicked, this, &GRPOSection::importRewardFile);
    QWidget *fileRow = row({file, import}, 10);
    // The button sits beside the field, below the field's caption.
    static_cast<QHBoxLayout *>(fileRow->layout())->setAlignment(import, Qt::AlignBottom);
    add(fileRow);
    add(note(tr("Custom Python files should register functions with @register_reward_function(), "
                "then list their names above.")));
    showWhen(this, &TrainingForm::Layout::grpoSection);
    refresh();
}

// The path goes into the config and not straight into the text field, so the field shows it the
// same way as any other change. The picker must hold a callable: calling an empty std::function
// throws std::bad_function_call.
void GRPOSection::importRewardFile()
{
    // A cancelled or failed pick changes nothing and says nothing.
    const QString path = m_filePicker(this);
    if (path.isEmpty())
        return;
    edit([&](TrainingConfig &c) { c.rewardFunctionsFile = path; });
}

// Temperature, epsilon and the completion length are the same config members that GRPOSection
// edits, so a value set in one section is the value of the other. The object names differ, which
// keeps the two sets of fields apart in a lookup.
OnlinePreferenceSection::OnlinePreferenceSection(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.onlinePreference"_s, parent)
{
    using C = TrainingConfig;
    using L = TrainingForm::Layout;
    add(new SectionTitle(Labels::title(Labels::Section::onlinePreference), this));
    FloatingField *temperature = floatingField(Labels::label(u"temperature"), &C::temperature,
                                               u"train.onlineTemperature"_s);
    showWhen(temperature, &L::onlineTemperature);
    FloatingField *epsilonField = floatingField(Labels::label(u"epsilon"), &C::epsilon,
                                                u"train.onlineEpsilon"_s);
    showWhen(epsilonField, &L::onlineEpsilon);
    add(row({numberField(Labels::label(u"maxCompletionLength"), &C::maxCompletionLength,
                         u"train.onlineMaxCompletionLength"_s),
             temperature, epsilonField}));
    // Only a real change of the kind rewrites the judge.
    add(labelled(tr("Judge"), [this](QWidget *line) {
        // A setter is passed along with the member because a new kind takes more than storing it:
        // applyJudgeKind has to adjust the config as well. Both happen in one edit, so the kind is
        // not stored without its consequences.
        return segmented<JudgeKind>(
                &C::judgeKind, u"train.judgeKind"_s,
                [](TrainingConfig &c, JudgeKind kind) {
                    if (c.judgeKind == kind)
                        return;
                    c.judgeKind = kind;
                    TrainingForm::applyJudgeKind(c, kind);
                },
                line);
    }));
    TextField *judge = textField(Labels::label(u"judge"), &C::judge, u"train.judge"_s);
    showWhen(judge, &L::judgeModel);
    add(judge);

    // Both pills start without text. The onRefresh callback below fills them from the config, so
    // their wording has one source.
    auto *judgePill = new InfoPill(QString(), u"scales"_s, std::nullopt, this);
    judgePill->setObjectName(u"train.judgePill"_s);
    auto *modePill = new InfoPill(QString(), u"arrow.triangle.2.circlepath"_s, std::nullopt, this);
    modePill->setObjectName(u"train.onlineModePill"_s);
    showWhen(modePill, &L::modePill);
    QWidget *pills = row({judgePill, modePill}, 12);
    static_cast<QHBoxLayout *>(pills->layout())->addStretch(1);
    static_cast<QHBoxLayout *>(pills->layout())->setAlignment(Qt::AlignTop);
    add(pills);
    onRefresh([judgePill, modePill](const TrainingConfig &c, const L &) {
        judgePill->setText(tr("Judge: %1").arg(TrainingForm::judgeDisplayName(c)));
        modePill->setText(title(c.trainMode));
    });

    // Captioned like the fields above it: the placeholder alone is gone once the prompt is typed.
    auto *promptBox = new QWidget(this);
    auto *promptColumn = new QVBoxLayout(promptBox);
    promptColumn->setContentsMargins(0, 0, 0, 0);
    promptColumn->setSpacing(5);
    auto *promptCaption = new FittedLabel(tr("Judge system prompt"), 0.8, promptBox);
    promptCaption->setObjectName(u"field.caption"_s);
    Theme::style(promptCaption, Theme::TextStyle::caption, Theme::Color::secondary);
    promptColumn->addWidget(promptCaption);
    auto *systemPrompt = new GrowingTextEdit(2, 5, promptBox);
    promptColumn->addWidget(systemPrompt);
    systemPrompt->setObjectName(u"train.judgeSystem"_s);
    systemPrompt->setPlaceholderText(tr("Judge system prompt"));
    systemPrompt->setToolTip(tr("Judge system prompt"));
    systemPrompt->setAccessibleName(tr("Judge system prompt"));
    // This handler and the refresh callback below call on each other, and the comparison in each
    // ends the loop. Typing "a" into an empty prompt differs from the config and is stored; the
    // refresh then finds "a" on both sides and leaves the editor alone. When the config changes to
    // "b" first, setPlainText fires this handler, which finds "b" already stored and makes no
    // edit.
    connect(systemPrompt, &QPlainTextEdit::textChanged, this, [this, systemPrompt] {
        const QString text = systemPrompt->toPlainText();
        if (text != config().judgeSystem)
            edit([&](TrainingConfig &c) { c.judgeSystem = text; });
    });
    onRefresh([systemPrompt](const TrainingConfig &c, const L &) {
        // setPlainText moves the cursor to the start and clears the undo history, so running it on
        // equal text would disturb the user at each keystroke.
        if (systemPrompt->toPlainText() != c.judgeSystem)
            systemPrompt->setPlainText(c.judgeSystem);
    });
    showWhen(promptBox, &L::judgeSystemPrompt);
    add(promptBox);
    TextField *alpha = textField(Labels::label(u"alpha"), &C::alpha, u"train.alpha"_s);
    showWhen(alpha, &L::alphaSchedule);
    add(alpha);
    showWhen(this, &L::onlinePreferenceSection);
    refresh();
}

// No showWhen is used here, so this constructor ties neither the section nor its fields to the
// layout.
DatasetMappingSection::DatasetMappingSection(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.datasetColumns"_s, parent)
{
    using C = TrainingConfig;
    add(new SectionTitle(tr("Dataset Columns"), this));
    // The second argument of tr() is a note that sets these short words apart for translation, so
    // "Text" or "Type" as a column can be worded differently from the same word elsewhere.
    // Changing it detaches the existing translations.
    add(row({textField(tr("Prompt", "dataset column"), &C::promptFeature, u"train.promptFeature"_s),
             textField(tr("Completion", "dataset column"), &C::completionFeature,
                       u"train.completionFeature"_s)}));
    add(row({textField(tr("Chosen", "dataset column"), &C::chosenFeature, u"train.chosenFeature"_s),
             textField(tr("Rejected", "dataset column"), &C::rejectedFeature,
                       u"train.rejectedFeature"_s)}));
    add(row({textField(tr("Chat", "dataset column"), &C::chatFeature, u"train.chatFeature"_s),
             textField(tr("Text", "dataset column"), &C::textFeature, u"train.textFeature"_s)}));
    add(row({textField(tr("System", "dataset column"), &C::systemFeature, u"train.systemFeature"_s),
             textField(tr("Answer", "dataset column"), &C::answerFeature, u"train.answerFeature"_s),
             textField(tr("Type", "dataset column"), &C::typeFeature, u"train.typeFeature"_s)}));
    add(textField(tr("Preference score"), &C::preferenceScoreFeature,
                  u"train.preferenceScoreFeature"_s));
    refresh();
}

QATSection::QATSection(JobSettings &settings, QWidget *parent)
    : BoundSection(settings, u"train.section.qat"_s, parent)
{
    using C = TrainingConfig;
    add(new SectionTitle(Labels::title(Labels::Section::qat), this));
    add(toggleRow(Labels::label(u"qatEnable"), &C::qatEnable, u"train.qatEnable"_s));
    // The row is passed as a builder that returns it, not as a finished widget. The lambda
    // captures nothing but `this`, so it does not depend on the constructor's locals and stays
    // valid after the constructor returns; keep it so when adding fields.
    addWhen(&TrainingForm::Layout::qatFields, [this] {
        QWidget *fields = row(
                {numberField(Labels::label(u"qatBits"), &C::qatBits, u"train.qatBits"_s),
                 numberField(Labels::label(u"qatGroupSize"), &C::qatGroupSize,
                             u"train.qatGroupSize"_s),
                 numberField(Labels::label(u"qatStartStep"), &C::qatStartStep,
                             u"train.qatStartStep"_s),
                 numberField(Labels::label(u"qatInterval"), &C::qatInterval,
                             u"train.qatInterval"_s)});
        // Named inside the builder, so the row carries its name whenever it is built.
        fields->setObjectName(u"train.qatFields"_s);
        return fields;
    });
    refresh();
}

} // namespace tessarine
