// The RL and online algorithms: completions are sampled while training runs.
#include "guide/state/algorithmarticleparts.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::algorithmarticles {

namespace {

// The four judge-based loops read the same kind of dataset.
QString judgedDatasetFormat()
{
    // The text is shared by onlineDPO(), xpo(), rlhfReinforce() and ppo(), so any edit has to stay
    // true for all of them. That is why it speaks of a preference pair or a scalar reward: the
    // REINFORCE judge gives a number, while the others rank two completions. It is looked up on
    // each call, not stored, so it follows the current translator.
    return QCoreApplication::translate(
            "GuideArticleBody",
            "These online loops need only a `prompt` field at training time: the completions "
            "are sampled from the policy, and the preference pair or the scalar reward comes "
            "from the judge, not from the dataset.\n\n"
            "The default dataset, `mlx-community/Human-Like-DPO`, was chosen for its small size "
            "and its standard `prompt` column.");
}

// Fixes the name and default of the judge setting in one place for the four articles that show it,
// while the explanation varies with what the judge does there. The explanation must arrive already
// translated: Qt's extraction tool reads literals at the translate() call, so a bare literal
// passed in here would stay English. The braces fill the row in the order name, default,
// explanation.
SettingRow judgeRow(const QString &explanation)
{
    return {u"judge"_s, u"Qwen/Qwen3-0.6B"_s, explanation};
}

// Used by the three articles with a pairwise judge. The dash marks a setting for which no default
// text is shown; it is display text, not a value to copy into a configuration.
SettingRow judgeSystemRow(const QString &explanation)
{
    return {u"judge_system"_s, u"—"_s, explanation};
}

// The default is shared by all five articles in this file, but the meaning is not: `beta` is the
// DPO temperature for online DPO and XPO, and a KL weight for GRPO, REINFORCE and PPO. Hence the
// explanation is a parameter. Changing the 0.1 here changes all five tables. The offline articles
// cannot reach this helper, since the unnamed namespace keeps it local, and write their own rows.
SettingRow betaRow(const QString &explanation)
{
    return {u"beta"_s, u"0.1"_s, explanation};
}

// Takes no explanation, because online DPO, XPO and PPO show the same sentence. If one of them
// needs different wording, give the function a parameter, as its neighbours have, rather than
// changing the text for all three.
SettingRow deltaRow()
{
    return {u"delta"_s, u"50.0"_s,
            QCoreApplication::translate("GuideArticleBody", "Weight of the `dpop` penalty.")};
}

} // namespace

// Builds the GRPO article, the only one in this file that has no judge. Rewards come from
// functions instead, so it writes its own dataset text and carries extra rows for choosing,
// loading and weighting those functions. Of the row helpers it uses only the one for `beta`.
AlgorithmArticleContent grpo()
{
    AlgorithmArticleContent c;
    // The ε in this advantage formula is the small constant that the equations write as 1×10⁻⁴,
    // not the clip setting `epsilon`. The two are easy to confuse, because the default shown for
    // `epsilon` is also 1e-4.
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**GRPO** (Group Relative Policy Optimisation, from DeepSeekMath, 2024) is an RL "
            "loop without a learned reward model. For each prompt it samples `group_size` "
            "completions from the current policy, scores them with one or more **reward "
            "functions** that you supply (format, accuracy, integer-format checks and the like), "
            "computes the group-relative advantage *A*_i = (*r*_i − mean(*r*)) ⁄ (std(*r*) + ε) "
            "and "
            "applies a PPO-style clipped objective per token.\n\n"
            "The KL term against the reference model is optional, but advisable when the policy "
            "drifts in ways the rewards do not punish.");
    // The claim about scale can be checked by hand: rewards of 1, 0, 0, 1 have mean 0.5 and
    // standard deviation 0.5, and 10, 0, 0, 10 have 5 and 5, so both give advantages of about +1
    // and −1. If all completions of a group score the same, each advantage is 0 and the clipped
    // term has nothing to push on.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• The reward is whatever functions you supply (string accuracy, integer and format "
            "checks, counting XML tags); by default the `r1_*` family of DeepSeek-R1-style "
            "rewards.\n"
            "• Advantages are normalised within each prompt's group, so only the *relative* "
            "order of the rewards counts; this makes GRPO insensitive to the scale of the "
            "rewards.\n"
            "• Importance sampling takes the ratio per token (the default, `token`) or per "
            "sequence (`sequence`, more stable according to the GSPO paper).\n"
            "• `beta = 0.0` switches KL off; an unbiased estimate of it is still computed, for "
            "logging only.");
    // This paragraph ties the symbols to the settings in the rows further down: *G* is
    // `group_size`, *w*_k comes from `reward_weights`, and the two clip bounds from `epsilon` and
    // `epsilon_high`. If a setting is renamed, change it here as well as in its row.
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "One prompt with *G* sampled completions, and reward functions {*r*_k} weighted "
            "{*w*_k}. ε_{low} and ε_{high} (`epsilon`, `epsilon_high`) are the asymmetric clip "
            "bounds of DAPO; `importance_sampling_level` makes `ratio` per token or per "
            "sequence.");
    // The entries follow the computation, each using the ones before it. Weights 2 and 1 with
    // rewards 1 and 0.5 give a total of 2.5. In a group of 2.5, 0.5, 0.5, 2.5 the mean is 1.5 and
    // the deviation 1, so that completion gets about +1. With both clip bounds at 1e-4, a ratio of
    // 1.5 is cut to 1.0001 and the loss is −1.0001; with an advantage of −1 the minimum keeps the
    // unclipped −1.5, for a loss of 1.5. The 1×10⁻⁴ prevents division by zero in a group of equal
    // rewards.
    c.math.equations = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "*R*_i = ∑_k *w*_k · *r*_k(prompt, *y*_i)            (total reward)"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "*A*_i = ( *R*_i − mean_j *R*_j ) ⁄ ( std_j *R*_j + 1×10⁻⁴ )"
                    "            (group-normalised advantage)"),
            QCoreApplication::translate("GuideArticleBody",
                                        "ratio_{i,t} = π_θ(*y*_{i,t}) ⁄ π_{ref}(*y*_{i,t})"
                                        "            (importance ratio)"),
            QCoreApplication::translate("GuideArticleBody",
                                        "**ℒ**_{clip} = − min( ratio · *A*, clip( ratio, "
                                        "1−ε_{low}, 1+ε_{high} ) · *A* )"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "**ℒ**_{KL} = β · ( ratio · (π_{ref} ⁄ π_θ) − log(π_{ref} ⁄ π_θ) − 1 )"
                    "            (unbiased KL)"),
            QCoreApplication::translate("GuideArticleBody",
                                        "**ℒ**_{GRPO} = ( **ℒ**_{clip} + **ℒ**_{KL} )            "
                                        "averaged over valid tokens"),
    };
    // Combined rows pair names and defaults by position: `epsilon / epsilon_high` with `1e-4 / —`
    // means that the second is empty, and the sampler row matches four names to four values. Add
    // or drop a name and its default together. For the loss types, a token sum of 600 over 300
    // real tokens is 2.0 under `bnpo`, but with a batch size of 4 and 512 tokens `dr_grpo` divides
    // by 2048 and gives about 0.29.
    c.modeSpecific = {
            {u"group_size"_s, u"4"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Completions sampled per prompt. More lowers the variance "
                                         "of the advantages and "
                                         "costs compute.")},
            betaRow(QCoreApplication::translate(
                    "GuideArticleBody",
                    "Weight of the KL penalty against the reference; 0 disables KL.")),
            {u"epsilon / epsilon_high"_s, u"1e-4 / —"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The asymmetric clip range. With `epsilon_high` empty, "
                                         "both bounds are `epsilon`, "
                                         "as in classic PPO.")},
            {u"max_completion_length"_s, u"512"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Tokens sampled per completion; this sets the time per step.")},
            {u"temperature / top_p / top_k / min_p"_s, u"0.8 / 0.95 / 20 / 0.0"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The in-loop sampler. `temperature=0` is invalid; higher gives variety, lower "
                     "near-deterministic output.")},
            {u"reward_functions"_s, u"—"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Comma-separated reward function names. Empty loads the DeepSeek-R1 family: "
                     "`r1_accuracy`, `r1_int`, `r1_strict_format`, `r1_soft_format`, "
                     "`r1_count_xml`.")},
            {u"reward_functions_file"_s, u"—"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "A Python file that defines a `REWARD_FUNCTIONS` list, loaded by "
                     "`load_reward_functions_from_file`.")},
            {u"reward_weights"_s, u"—"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Comma-separated weights matching the functions; empty means all 1.0.")},
            {u"importance_sampling_level"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "`token` (default), `sequence` or empty. `sequence` "
                                         "averages the log-ratio per "
                                         "sequence, which the GSPO paper advises for stability.")},
            {u"grpo_loss_type"_s, u"grpo"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "`grpo` (mean over all tokens), `bnpo` (normalised by the "
                                         "real token count) or "
                                         "`dr_grpo` (divided by `batch_size · max_tokens`).")},
            {u"reference_model_path"_s, u"—"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The reference model, used for the KL term and for the importance ratio.")},
    };
    // The shared judge text would be wrong here: GRPO uses no judge, and its default rewards need
    // an `answer` column besides `prompt`. The tuple is positional, with the optional `type` last,
    // so rows without a category simply have four elements.
    c.datasetFormat = QCoreApplication::translate(
            "GuideArticleBody",
            "At least a `prompt` field and, for the default `r1_*` rewards, an `answer` field. "
            "Each row becomes `(prompt_tokens, answer_tokens, prompt_text, answer_text)`, with "
            "an optional fifth element `type` that selects reward functions by category.\n\n"
            "The default dataset, `mlx-community/Dolci-Think-RL-7B-2k`, is a reasoning "
            "dataset.");
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "When you have a *verifiable* reward (mathematical correctness, code execution, "
            "format compliance) rather than a labelled preference set. GRPO is the workhorse "
            "behind recent reasoning models (DeepSeek-R1, the reasoning mode of Qwen3-Instruct). "
            "Expect completions to differ strongly from SFT output: that is the aim.");
    // The backticks around the reasoning and answer tags matter: in Markdown they keep the angle
    // brackets literal, where bare tags could be taken for HTML. In the second tip, a
    // `hit_max_tokens_ratio` of 1.0 means that every completion ran to its limit, for instance 4
    // out of 4 in a group of the default size.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "Start with the DeepSeek-R1 reward family, which expects "
                                        "`<reasoning>...</reasoning><answer>...</answer>` "
                                        "completions; write a custom reward "
                                        "for other structures."),
            QCoreApplication::translate("GuideArticleBody",
                                        "The usual failure is `hit_max_tokens_ratio = 1.0`: "
                                        "completions run to the limit "
                                        "without reaching the answer tag. Lower "
                                        "`max_completion_length` or strengthen the "
                                        "format reward."),
            QCoreApplication::translate("GuideArticleBody",
                                        "Keep `clip_ratio_total` between 0.05 and 0.2. Below that "
                                        "the signal is weak; above "
                                        "it the policy moves too fast."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "`importance_sampling_level = sequence` adds stability for long reasoning "
                    "completions at no cost."),
            QCoreApplication::translate("GuideArticleBody",
                                        "GRPO is the slowest loop, because every step generates: "
                                        "expect about 4–8 times the "
                                        "time of an SFT step at the same `batch_size`."),
    };
    return c;
}

// Builds the online DPO article on top of the offline one: only the origin of the pair is
// explained, and the loss types, `beta` and `delta` are said to act as in DPO. XPO in turn builds
// on this article, so a change of concept here usually reaches xpo() as well.
AlgorithmArticleContent onlineDPO()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**Online DPO** is DPO whose `chosen` and `rejected` completions are sampled during "
            "training. For each prompt two completions are drawn, a **judge** (an LLM or a "
            "human) picks the better one, and the DPO loss runs on that pair.\n\n"
            "The judge is either `human` (interactive labelling) or a Hugging Face model id or "
            "local path, which the runner loads and prompts with a pairwise system prompt.");
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• Each step: prompt, two completions, the judge's verdict, DPO loss.\n"
            "• The completions come from the *current* policy, so the data follows training, "
            "and the stale off-policy data of plain DPO is avoided.\n"
            "• The judge's system prompt is the rubric and decides the quality of the labels: a "
            "vague question gives noisy labels, a concrete rubric (be concise, be accurate, "
            "refuse unsafe content) gives sharp ones.\n"
            "• `loss_type` and `delta` act as in DPO.");
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "For each prompt *x*, two completions (*y*_1, *y*_2) are "
            "sampled, and the judge's winner is *w* ∈ {0, 1}. The sampling temperature and the "
            "judge prompt decide how informative the labels are; `beta` and `loss_type` are "
            "those of DPO.");
    // The loss is given as a pointer to the DPO article instead of a copy of its four variants,
    // which leaves only one set of formulas to maintain. The first two entries just name which
    // sample takes which role after the verdict.
    c.math.equations = {
            QCoreApplication::translate("GuideArticleBody", "*y*_{chosen} = *y*_w"),
            QCoreApplication::translate("GuideArticleBody", "*y*_{rejected} = *y*_{1−w}"),
            QCoreApplication::translate("GuideArticleBody",
                                        "**ℒ** = DPO loss on ( *y*_{chosen}, *y*_{rejected} )      "
                                        "      — see DPO math"),
    };
    // The helper calls stand among literal rows because the position in this list sets the order
    // of the table. `max_completion_length` is written out in each article rather than shared,
    // since REINFORCE shows 128 where the others show 512. The explanation of `judge` is the
    // fullest of the four, as this is where the `human` option is introduced.
    c.modeSpecific = {
            betaRow(QCoreApplication::translate("GuideArticleBody", "The DPO temperature.")),
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The four DPO variants: `sigmoid`, `hinge`, `ipo`, `dpop`.")},
            deltaRow(),
            judgeRow(QCoreApplication::translate(
                    "GuideArticleBody",
                    "Id or path of the judge model, or `human`, in which case the runner "
                    "pauses for you to label each pair.")),
            judgeSystemRow(QCoreApplication::translate(
                    "GuideArticleBody",
                    "The judge's system prompt: the rubric. Best kept short and "
                    "concrete.")),
            {u"max_completion_length"_s, u"512"_s,
             QCoreApplication::translate("GuideArticleBody", "Tokens sampled per completion.")},
            {u"temperature"_s, u"0.8"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The policy's sampling temperature. Lower makes the two "
                                         "completions more alike "
                                         "and the comparisons harder.")},
            {u"reference_model_path"_s, u"—"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The frozen reference model; empty loads a second copy of the base model.")},
    };
    c.datasetFormat = judgedDatasetFormat();
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "When you have a strong LLM judge or a human in the loop, and a distribution of "
            "prompts to keep sampling from. It avoids the off-policy gap of static DPO and suits "
            "the iterative refinement of one model.");
    // The pause in the last tip adds up quickly, because each prompt yields one pair to label: at
    // 20 seconds a verdict, 300 prompts take 6000 seconds, or 100 minutes. The advice on
    // temperature cuts both ways, since near-identical completions leave the judge nothing to
    // choose between.
    c.tips = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "The judge's system prompt is the most influential string of the whole "
                    "configuration: make it a concrete, bulleted rubric."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Use about `temperature ≈ 0.8` and `top_p=0.95`: too low gives identical "
                    "completions, too high random verdicts."),
            QCoreApplication::translate("GuideArticleBody",
                                        "With `judge=\"human\"` the runner pauses for every pair, "
                                        "so plan the time, or use "
                                        "a `batch_size` of 1."),
    };
    return c;
}

// Builds the XPO article as online DPO plus one extra term. Most of its rows therefore repeat
// settings of onlineDPO() in shorter words, and `alpha` is the only setting added.
AlgorithmArticleContent xpo()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**XPO** (Exploratory Preference Optimisation) is online DPO plus an **exploration "
            "bonus** proportional to the KL divergence between policy and reference. A positive "
            "`alpha` rewards completions unlike the reference's, which counters online DPO's "
            "tendency to settle on the reference completion. `alpha` is either one number or a "
            "per-epoch list that decays the bonus.");
    // The sign is what sets this article apart. In GRPO and PPO the KL term is added to the loss,
    // and in REINFORCE it is subtracted from the reward, so there a distance from the reference
    // costs something. Here the KL bonus is subtracted from the loss, so the same distance pays.
    // Keep the wording of all sections in line with that sign.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• The bonus α · (KL(policy ‖ ref) on chosen + KL on rejected) rewards "
            "distance from the reference: the opposite sign of a KL penalty.\n"
            "• The model is pushed to *try new things* early on, and settles as the bonus "
            "decays.\n"
            "• One `alpha` gives constant exploration; a list gives a per-epoch decay.");
    // A list shorter than the run is allowed by this rule: with `[1e-4, 1e-5]` and three epochs,
    // the first epoch uses 1e-4, and the second and third both use 1e-5. A list with a single
    // element behaves like a plain number.
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "The loss is DPO minus a bonus proportional to the KL, so a positive `alpha` "
            "rewards *being different from the reference*. For a list, "
            "`get_current_alpha(step, total, schedule)` picks the element for the current step, "
            "one element per epoch, and holds the last one to the end.");
    // With KL values of 3 and 2 and the default α of 1e-5, the bonus is 0.00005; at 1e-4 it is
    // 0.0005. Beside a sigmoid DPO loss that starts near 0.69 when the logits are 0, both are
    // small, which is the background of the tip to raise the default.
    c.math.equations = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "bonus = α · ( KL(π_θ ∥ π_{ref}) on chosen + KL(π_θ ∥ π_{ref}) on rejected )"),
            QCoreApplication::translate("GuideArticleBody", "**ℒ**_{XPO} = **ℒ**_{DPO} − bonus"),
    };
    // Several explanations here, such as those for `beta`, the judge rubric and the completion
    // length, are word for word the same as in other articles of this file. The same context and
    // source text make the same lookup key, so they share one translation. Rewording a single copy
    // creates a new entry that needs translating.
    c.modeSpecific = {
            betaRow(QCoreApplication::translate("GuideArticleBody", "The DPO temperature.")),
            {u"alpha"_s, u"1e-5"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The bonus weight. One number is constant; a list such as "
                                         "`[1e-4, 1e-5, 1e-6]` "
                                         "decays per epoch.")},
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             QCoreApplication::translate("GuideArticleBody", "The base DPO variant.")},
            deltaRow(),
            judgeRow(QCoreApplication::translate("GuideArticleBody",
                                                 "The pairwise judge: a model, or `human`.")),
            judgeSystemRow(
                    QCoreApplication::translate("GuideArticleBody", "The judge's rubric prompt.")),
            {u"max_completion_length"_s, u"512"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Longest sampled completion, in tokens.")},
            {u"temperature"_s, u"0.8"_s,
             QCoreApplication::translate("GuideArticleBody", "The policy's sampling temperature.")},
            {u"reference_model_path"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody", "The frozen reference model.")},
    };
    c.datasetFormat = judgedDatasetFormat();
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "When online DPO collapses onto the reference completion and you want a measured "
            "amount of exploration. Try `alpha=1e-4` first, then hold it constant or decay it "
            "over the epochs.");
    // The example list has one element per epoch, so its three values fit the three epochs named
    // in the same sentence. Change the two together. `exploration_bonus` is a metric name and has
    // to stay untranslated, like the other words in backticks.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "The default `alpha = 1e-5` is very small. Raise it to "
                                        "`1e-4` when the completions "
                                        "look like the reference's, and watch `exploration_bonus` "
                                        "in the live metrics."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "For three epochs, `alpha = [1e-4, 1e-5, 1e-6]` explores strongly at first and "
                    "then fades out."),
    };
    return c;
}

// Builds the REINFORCE article. The judge here scores one completion at a time instead of ranking
// a pair, so there are no rows for a loss type or `delta`, which belong to the DPO-style losses.
// It shares the dataset text and the `judge` and `beta` rows with the other judge-based articles.
AlgorithmArticleContent rlhfReinforce()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**RLHF-REINFORCE** is the classic policy-gradient RLHF loop: completions are "
            "sampled, scored with a scalar reward (normally an LLM judge, set through `judge` "
            "and "
            "`judge_system`) and trained with a per-token REINFORCE objective, regularised by an "
            "optional KL penalty against a reference model.\n\n"
            "It is the simplest online algorithm (no clipping, no value head) and the one with "
            "the highest variance, so it wants smaller learning rates and a longer KL warm-up "
            "than DPO or PPO.");
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• The gradient is −(reward − β · KL) · log π(action), summed over the "
            "trajectory, with neither clipping nor a value head: hence the variance.\n"
            "• In `velotune` the reward is a scalar from the LLM judge; there is no value "
            "model.\n"
            "• KL is taken per token against the reference, with `beta` weighting it inside the "
            "advantage reward − β · KL.");
    // Where β enters is the point to preserve: inside the advantage, where it lowers the reward of
    // each token. The PPO article states the opposite arrangement, with KL added to the loss, and
    // the two descriptions are meant to be read against each other.
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "For a prompt *x*, a sampled completion *y* and the judge's reward *R*. There "
            "is no clipping and no value head; β weights the KL inside the advantage, not as a "
            "separate regulariser.");
    // With a reward of 0.8, β = 0.1 and a KL of 2 at some token, the advantage is 0.8 − 0.2 = 0.6;
    // at a log-probability of −1.5 that token adds 0.9 to the loss. *R* has no token index because
    // one score covers the whole completion, while KL_t differs per token. Once β · KL_t exceeds
    // *R*, the advantage turns negative and the token is pushed down.
    c.math.equations = {
            QCoreApplication::translate("GuideArticleBody",
                                        "*A*_t = *R* − β · KL_t            (per-token advantage)"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "**ℒ**_{REINFORCE} = − ∑_t *A*_t · log π_θ(*y*_t | *x*, *y*_{<t})"),
    };
    // The completion length is 128 here against 512 in the other articles, on purpose: the
    // explanation and the first tip both rest on the lower number. Copying the row from a
    // neighbouring function would contradict them.
    c.modeSpecific = {
            betaRow(QCoreApplication::translate(
                    "GuideArticleBody",
                    "Weight of KL in the advantage *A* = *R* − β · KL; 0 disables it.")),
            judgeRow(QCoreApplication::translate(
                    "GuideArticleBody",
                    "The LLM that gives the scalar reward, loaded once and called once per "
                    "prompt and completion.")),
            {u"max_completion_length"_s, u"128"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Tokens per completion; short completions keep the variance down.")},
            {u"reference_model_path"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The frozen reference of the per-token KL; empty loads a "
                                         "second copy of the base "
                                         "model.")},
    };
    c.datasetFormat = judgedDatasetFormat();
    // The `beta=0.05` recommended here is a starting value for this algorithm and differs from the
    // 0.1 that the shared row shows as the default. For a reward of 0.8 and a KL of 2, it makes
    // the advantage 0.7 instead of 0.6. To change the advice, edit this sentence and leave
    // betaRow() alone, since that feeds four other articles.
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "For teaching, or for a minimal RLHF. With a modern LLM judge it rivals PPO on "
            "short completions and is far easier to debug, but it is the most sensitive to the "
            "quality of the judge and to the learning rate: start at `lr=5e-6` with "
            "`beta=0.05`.");
    // The first two tips follow from the formula. The loss is a sum over tokens, so 128 tokens add
    // a quarter of the noisy terms that 512 would. And with no clip on the ratio, the learning
    // rate is the main brake on the size of a step.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "Keep `max_completion_length` small (128): the variance "
                                        "grows with the length of "
                                        "the trajectory."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Prefer `lr=5e-6` over `1e-5`: nothing clips an oversized step."),
            QCoreApplication::translate("GuideArticleBody",
                                        "Always log `rewards` and `kl_penalty`. A rising "
                                        "`kl_penalty` with flat `rewards` "
                                        "means drift that the judge does not see."),
    };
    return c;
}

// Builds the PPO article. It combines parts seen before: the pairwise judge of online DPO, the
// clipped ratio of GRPO and a KL term against the reference. The sections mostly explain how these
// fit together, in particular that the advantage comes from the policy's own log-probabilities and
// not from a score.
AlgorithmArticleContent ppo()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**PPO**, from the PPO paper (2017), \"as applied to LMs\": the textbook clipped "
            "policy optimisation. For each prompt two completions are sampled, the judge orders "
            "them as `(chosen, rejected)`, log-ratios against the reference are computed, and "
            "the clipped surrogate is minimised on both sequences, plus a KL penalty.\n\n"
            "It is the strongest loop and the most delicate one: the `epsilon` clip range, the "
            "`beta` KL weight and the quality of the judge all weigh heavily.");
    // The three clip ranges translate into bounds on ρ: 0.2 allows 0.8 to 1.2, 0.1 allows 0.9 to
    // 1.1, and 0.3 allows 0.7 to 1.3. Past a bound the clipped branch is constant, so where the
    // minimum selects it, that term gives no further gradient.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• The objective is the PPO surrogate −min(ρ · *A*, clip(ρ, 1−ε, 1+ε) · *A*), with "
            "ρ = π ⁄ π_{ref} and *A* from the gap between chosen and rejected.\n"
            "• `epsilon = 0.2` is the classic clip range; 0.1 is more conservative, and 0.3 "
            "lets the policy move further per step.\n"
            "• KL is added to the surrogate as a regulariser, not inside the advantage.");
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "For a prompt, two completions and a winner *w*. The advantage is *not* the "
            "output of a reward model: it is the gap in log-probability between chosen and "
            "rejected, once the judge has ordered them.");
    // Suppose *A*_{norm} is 1 and ε is 0.2. A chosen log-ratio of 0.4 gives ρ_c ≈ 1.49, clipped to
    // 1.2, so its term is −1.2. A rejected log-ratio of −0.5 gives ρ_r ≈ 0.61; with the sign of
    // the advantage flipped, the minimum of −0.61 and −0.8 is −0.8, for a term of 0.8. Both are
    // capped, as both have already moved the desired way past the bound. The 1×10⁻⁸ keeps the
    // division defined when the deviation is zero.
    c.math.equations = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "*A* = log π_θ(*y*_c) − log π_θ(*y*_r)            (per-sequence advantage)"),
            QCoreApplication::translate("GuideArticleBody",
                                        "*A*_{norm} = ( *A* − mean ) ⁄ ( std + 1×10⁻⁸ )"),
            QCoreApplication::translate("GuideArticleBody",
                                        "ρ_c = exp( log π_θ(*y*_c) − log π_{ref}(*y*_c) )"),
            QCoreApplication::translate("GuideArticleBody",
                                        "ρ_r = exp( log π_θ(*y*_r) − log π_{ref}(*y*_r) )"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "**ℒ**_{surr} = − min( ρ_c · *A*_{norm}, clip( ρ_c, 1−ε, 1+ε ) · *A*_{norm} )\n"
                    "            = − min( ρ_r · (−*A*_{norm}), clip( ρ_r, 1−ε, 1+ε ) · "
                    "(−*A*_{norm}) )"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "**ℒ**_{PPO} = **ℒ**_{surr} + β · ( mean( log π_θ − log π_{ref} ) )"),
    };
    // `epsilon` is written out here because its default of 0.2 is far from the 1e-4 of GRPO,
    // although the setting has the same name; a shared helper would have to take the value as a
    // parameter. The loss type is listed even though the explanation says that it does not alter
    // the split.
    c.modeSpecific = {
            betaRow(QCoreApplication::translate("GuideArticleBody",
                                                "The KL weight added to the surrogate.")),
            {u"epsilon"_s, u"0.2"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Clip range of the importance ratio; lower is more conservative.")},
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Passed through by the runner; the chosen/rejected split stays the same.")},
            deltaRow(),
            judgeRow(QCoreApplication::translate("GuideArticleBody",
                                                 "The pairwise judge: a model, or `human`.")),
            judgeSystemRow(
                    QCoreApplication::translate("GuideArticleBody", "The judge's rubric prompt.")),
            {u"max_completion_length"_s, u"512"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Longest sampled completion, in tokens.")},
            {u"temperature"_s, u"0.8"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Sampling temperature of the policy's completions.")},
            {u"reference_model_path"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The frozen reference of the importance ratio.")},
    };
    c.datasetFormat = judgedDatasetFormat();
    // The percent signs can stand as they are: translate() replaces only a %n marker, and only
    // when a count is passed, which is not done here.
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "The classic loop, the most expressive and the most delicate: use it when the other "
            "loops fall short on a metric that the judge captures well, and there is time to "
            "tune `epsilon` and `beta` together. Always log `clip_fraction`: 0% means no "
            "movement, >30% too much movement per step.");
    // The limit of 0.3 for `clip_fraction` is the >30% of the section above, written as a
    // fraction. The two are separate strings, so adjust both if the advice changes. Tightening
    // `epsilon` to 0.1 narrows the allowed ratio from 0.8–1.2 to 0.9–1.1.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "Log `clip_fraction`; when it stays above 0.3, lower `lr` "
                                        "or tighten `epsilon` to "
                                        "0.1."),
            QCoreApplication::translate("GuideArticleBody",
                                        "`epsilon = 0.2` is the classic PPO value; do not lower it "
                                        "before the policy has "
                                        "trained for a full pass."),
            QCoreApplication::translate("GuideArticleBody",
                                        "Too small a `beta` lets the policy drift and too large a "
                                        "one stifles it: start at "
                                        "0.1 and adjust by the `kl_penalty` log."),
            QCoreApplication::translate("GuideArticleBody",
                                        "The judge matters more than the algorithm: PPO amplifies "
                                        "whatever it rewards."),
    };
    return c;
}

} // namespace tessarine::algorithmarticles
