// The RL and online algorithms: completions are sampled while training runs.
#include "guide/state/algorithmarticleparts.h"

using namespace Qt::StringLiterals;

namespace tessarine::algorithmarticles {

namespace {

// The four judge-based loops read the same kind of dataset.
QString judgedDatasetFormat()
{
    return u"These online loops need only a `prompt` field at training time: the completions "
           "are sampled from the policy, and the preference pair or the scalar reward comes "
           "from the judge, not from the dataset.\n\n"
           "The default dataset, `mlx-community/Human-Like-DPO`, was chosen for its small size "
           "and its standard `prompt` column."_s;
}

SettingRow judgeRow(const QString &explanation)
{
    return {u"judge"_s, u"Qwen/Qwen3-0.6B"_s, explanation};
}

SettingRow judgeSystemRow(const QString &explanation)
{
    return {u"judge_system"_s, u"—"_s, explanation};
}

SettingRow betaRow(const QString &explanation)
{
    return {u"beta"_s, u"0.1"_s, explanation};
}

SettingRow deltaRow()
{
    return {u"delta"_s, u"50.0"_s, u"Weight of the `dpop` penalty."_s};
}

} // namespace

AlgorithmArticleContent grpo()
{
    AlgorithmArticleContent c;
    c.overview
            = u"**GRPO** (Group Relative Policy Optimisation, from DeepSeekMath, 2024) is an RL "
              "loop without a learned reward model. For each prompt it samples `group_size` "
              "completions from the current policy, scores them with one or more **reward "
              "functions** that you supply (format, accuracy, integer-format checks and the like), "
              "computes the group-relative advantage *A*_i = (*r*_i − mean(*r*)) ⁄ (std(*r*) + ε) "
              "and "
              "applies a PPO-style clipped objective per token.\n\n"
              "The KL term against the reference model is optional, but advisable when the policy "
              "drifts in ways the rewards do not punish."_s;
    c.intuition
            = u"• The reward is whatever functions you supply (string accuracy, integer and format "
              "checks, counting XML tags); by default the `r1_*` family of DeepSeek-R1-style "
              "rewards.\n"
              "• Advantages are normalised within each prompt's group, so only the *relative* "
              "order of the rewards counts; this makes GRPO insensitive to the scale of the "
              "rewards.\n"
              "• Importance sampling takes the ratio per token (the default, `token`) or per "
              "sequence (`sequence`, more stable according to the GSPO paper).\n"
              "• `beta = 0.0` switches KL off; an unbiased estimate of it is still computed, for "
              "logging only."_s;
    c.math.prose
            = u"One prompt with *G* sampled completions, and reward functions {*r*_k} weighted "
              "{*w*_k}. ε_{low} and ε_{high} (`epsilon`, `epsilon_high`) are the asymmetric clip "
              "bounds of DAPO; `importance_sampling_level` makes `ratio` per token or per "
              "sequence."_s;
    c.math.equations = {
            u"*R*_i = ∑_k *w*_k · *r*_k(prompt, *y*_i)            (total reward)"_s,
            u"*A*_i = ( *R*_i − mean_j *R*_j ) ⁄ ( std_j *R*_j + 1×10⁻⁴ )"
            "            (group-normalised advantage)"_s,
            u"ratio_{i,t} = π_θ(*y*_{i,t}) ⁄ π_{ref}(*y*_{i,t})"
            "            (importance ratio)"_s,
            u"**ℒ**_{clip} = − min( ratio · *A*, clip( ratio, 1−ε_{low}, 1+ε_{high} ) · *A* )"_s,
            u"**ℒ**_{KL} = β · ( ratio · (π_{ref} ⁄ π_θ) − log(π_{ref} ⁄ π_θ) − 1 )"
            "            (unbiased KL)"_s,
            u"**ℒ**_{GRPO} = ( **ℒ**_{clip} + **ℒ**_{KL} )            averaged over valid tokens"_s,
    };
    c.modeSpecific = {
            {u"group_size"_s, u"4"_s,
             u"Completions sampled per prompt. More lowers the variance of the advantages and "
             "costs compute."_s},
            betaRow(u"Weight of the KL penalty against the reference; 0 disables KL."_s),
            {u"epsilon / epsilon_high"_s, u"1e-4 / —"_s,
             u"The asymmetric clip range. With `epsilon_high` empty, both bounds are `epsilon`, "
             "as in classic PPO."_s},
            {u"max_completion_length"_s, u"512"_s,
             u"Tokens sampled per completion; this sets the time per step."_s},
            {u"temperature / top_p / top_k / min_p"_s, u"0.8 / 0.95 / 20 / 0.0"_s,
             u"The in-loop sampler. `temperature=0` is invalid; higher gives variety, lower "
             "near-deterministic output."_s},
            {u"reward_functions"_s, u"—"_s,
             u"Comma-separated reward function names. Empty loads the DeepSeek-R1 family: "
             "`r1_accuracy`, `r1_int`, `r1_strict_format`, `r1_soft_format`, `r1_count_xml`."_s},
            {u"reward_functions_file"_s, u"—"_s,
             u"A Python file that defines a `REWARD_FUNCTIONS` list, loaded by "
             "`load_reward_functions_from_file`."_s},
            {u"reward_weights"_s, u"—"_s,
             u"Comma-separated weights matching the functions; empty means all 1.0."_s},
            {u"importance_sampling_level"_s, u"—"_s,
             u"`token` (default), `sequence` or empty. `sequence` averages the log-ratio per "
             "sequence, which the GSPO paper advises for stability."_s},
            {u"grpo_loss_type"_s, u"grpo"_s,
             u"`grpo` (mean over all tokens), `bnpo` (normalised by the real token count) or "
             "`dr_grpo` (divided by `batch_size · max_tokens`)."_s},
            {u"reference_model_path"_s, u"—"_s,
             u"The reference model, used for the KL term and for the importance ratio."_s},
    };
    c.datasetFormat
            = u"At least a `prompt` field and, for the default `r1_*` rewards, an `answer` field. "
              "Each row becomes `(prompt_tokens, answer_tokens, prompt_text, answer_text)`, with "
              "an optional fifth element `type` that selects reward functions by category.\n\n"
              "The default dataset, `mlx-community/Dolci-Think-RL-7B-2k`, is a reasoning "
              "dataset."_s;
    c.whenToUse
            = u"When you have a *verifiable* reward (mathematical correctness, code execution, "
              "format compliance) rather than a labelled preference set. GRPO is the workhorse "
              "behind recent reasoning models (DeepSeek-R1, the reasoning mode of Qwen3-Instruct). "
              "Expect completions to differ strongly from SFT output: that is the aim."_s;
    c.tips = {
            u"Start with the DeepSeek-R1 reward family, which expects "
            "`<reasoning>...</reasoning><answer>...</answer>` completions; write a custom reward "
            "for other structures."_s,
            u"The usual failure is `hit_max_tokens_ratio = 1.0`: completions run to the limit "
            "without reaching the answer tag. Lower `max_completion_length` or strengthen the "
            "format reward."_s,
            u"Keep `clip_ratio_total` between 0.05 and 0.2. Below that the signal is weak; above "
            "it the policy moves too fast."_s,
            u"`importance_sampling_level = sequence` adds stability for long reasoning "
            "completions at no cost."_s,
            u"GRPO is the slowest loop, because every step generates: expect about 4–8 times the "
            "time of an SFT step at the same `batch_size`."_s,
    };
    return c;
}

AlgorithmArticleContent onlineDPO()
{
    AlgorithmArticleContent c;
    c.overview
            = u"**Online DPO** is DPO whose `chosen` and `rejected` completions are sampled during "
              "training. For each prompt two completions are drawn, a **judge** (an LLM or a "
              "human) picks the better one, and the DPO loss runs on that pair.\n\n"
              "The judge is either `human` (interactive labelling) or a Hugging Face model id or "
              "local path, which the runner loads and prompts with a pairwise system prompt."_s;
    c.intuition
            = u"• Each step: prompt, two completions, the judge's verdict, DPO loss.\n"
              "• The completions come from the *current* policy, so the data follows training, "
              "and the stale off-policy data of plain DPO is avoided.\n"
              "• The judge's system prompt is the rubric and decides the quality of the labels: a "
              "vague question gives noisy labels, a concrete rubric (be concise, be accurate, "
              "refuse unsafe content) gives sharp ones.\n"
              "• `loss_type` and `delta` act as in DPO."_s;
    c.math.prose
            = u"For each prompt *x*, two completions (*y*_1, *y*_2) are "
              "sampled, and the judge's winner is *w* ∈ {0, 1}. The sampling temperature and the "
              "judge prompt decide how informative the labels are; `beta` and `loss_type` are "
              "those of DPO."_s;
    c.math.equations = {
            u"*y*_{chosen} = *y*_w"_s,
            u"*y*_{rejected} = *y*_{1−w}"_s,
            u"**ℒ** = DPO loss on ( *y*_{chosen}, *y*_{rejected} )            — see DPO math"_s,
    };
    c.modeSpecific = {
            betaRow(u"The DPO temperature."_s),
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             u"The four DPO variants: `sigmoid`, `hinge`, `ipo`, `dpop`."_s},
            deltaRow(),
            judgeRow(u"Id or path of the judge model, or `human`, in which case the runner "
                     "pauses for you to label each pair."_s),
            judgeSystemRow(u"The judge's system prompt: the rubric. Best kept short and "
                           "concrete."_s),
            {u"max_completion_length"_s, u"512"_s, u"Tokens sampled per completion."_s},
            {u"temperature"_s, u"0.8"_s,
             u"The policy's sampling temperature. Lower makes the two completions more alike "
             "and the comparisons harder."_s},
            {u"reference_model_path"_s, u"—"_s,
             u"The frozen reference model; empty loads a second copy of the base model."_s},
    };
    c.datasetFormat = judgedDatasetFormat();
    c.whenToUse
            = u"When you have a strong LLM judge or a human in the loop, and a distribution of "
              "prompts to keep sampling from. It avoids the off-policy gap of static DPO and suits "
              "the iterative refinement of one model."_s;
    c.tips = {
            u"The judge's system prompt is the most influential string of the whole "
            "configuration: make it a concrete, bulleted rubric."_s,
            u"Use about `temperature ≈ 0.8` and `top_p=0.95`: too low gives identical "
            "completions, too high random verdicts."_s,
            u"With `judge=\"human\"` the runner pauses for every pair, so plan the time, or use "
            "a `batch_size` of 1."_s,
    };
    return c;
}

AlgorithmArticleContent xpo()
{
    AlgorithmArticleContent c;
    c.overview
            = u"**XPO** (Exploratory Preference Optimisation) is online DPO plus an **exploration "
              "bonus** proportional to the KL divergence between policy and reference. A positive "
              "`alpha` rewards completions unlike the reference's, which counters online DPO's "
              "tendency to settle on the reference completion. `alpha` is either one number or a "
              "per-epoch list that decays the bonus."_s;
    c.intuition = u"• The bonus α · (KL(policy ‖ ref) on chosen + KL on rejected) rewards "
                  "distance from the reference: the opposite sign of a KL penalty.\n"
                  "• The model is pushed to *try new things* early on, and settles as the bonus "
                  "decays.\n"
                  "• One `alpha` gives constant exploration; a list gives a per-epoch decay."_s;
    c.math.prose
            = u"The loss is DPO minus a bonus proportional to the KL, so a positive `alpha` "
              "rewards *being different from the reference*. For a list, "
              "`get_current_alpha(step, total, schedule)` picks the element for the current step, "
              "one element per epoch, and holds the last one to the end."_s;
    c.math.equations = {
            u"bonus = α · ( KL(π_θ ∥ π_{ref}) on chosen + KL(π_θ ∥ π_{ref}) on rejected )"_s,
            u"**ℒ**_{XPO} = **ℒ**_{DPO} − bonus"_s,
    };
    c.modeSpecific = {
            betaRow(u"The DPO temperature."_s),
            {u"alpha"_s, u"1e-5"_s,
             u"The bonus weight. One number is constant; a list such as `[1e-4, 1e-5, 1e-6]` "
             "decays per epoch."_s},
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s, u"The base DPO variant."_s},
            deltaRow(),
            judgeRow(u"The pairwise judge: a model, or `human`."_s),
            judgeSystemRow(u"The judge's rubric prompt."_s),
            {u"max_completion_length"_s, u"512"_s, u"Longest sampled completion, in tokens."_s},
            {u"temperature"_s, u"0.8"_s, u"The policy's sampling temperature."_s},
            {u"reference_model_path"_s, u"—"_s, u"The frozen reference model."_s},
    };
    c.datasetFormat = judgedDatasetFormat();
    c.whenToUse
            = u"When online DPO collapses onto the reference completion and you want a measured "
              "amount of exploration. Try `alpha=1e-4` first, then hold it constant or decay it "
              "over the epochs."_s;
    c.tips = {
            u"The default `alpha = 1e-5` is very small. Raise it to `1e-4` when the completions "
            "look like the reference's, and watch `exploration_bonus` in the live metrics."_s,
            u"For three epochs, `alpha = [1e-4, 1e-5, 1e-6]` explores strongly at first and "
            "then fades out."_s,
    };
    return c;
}

AlgorithmArticleContent rlhfReinforce()
{
    AlgorithmArticleContent c;
    c.overview
            = u"**RLHF-REINFORCE** is the classic policy-gradient RLHF loop: completions are "
              "sampled, scored with a scalar reward (normally an LLM judge, set through `judge` "
              "and "
              "`judge_system`) and trained with a per-token REINFORCE objective, regularised by an "
              "optional KL penalty against a reference model.\n\n"
              "It is the simplest online algorithm (no clipping, no value head) and the one with "
              "the highest variance, so it wants smaller learning rates and a longer KL warm-up "
              "than DPO or PPO."_s;
    c.intuition
            = u"• The gradient is −(reward − β · KL) · log π(action), summed over the "
              "trajectory, with neither clipping nor a value head: hence the variance.\n"
              "• In `velotune` the reward is a scalar from the LLM judge; there is no value "
              "model.\n"
              "• KL is taken per token against the reference, with `beta` weighting it inside the "
              "advantage reward − β · KL."_s;
    c.math.prose
            = u"For a prompt *x*, a sampled completion *y* and the judge's reward *R*. There "
              "is no clipping and no value head; β weights the KL inside the advantage, not as a "
              "separate regulariser."_s;
    c.math.equations = {
            u"*A*_t = *R* − β · KL_t            (per-token advantage)"_s,
            u"**ℒ**_{REINFORCE} = − ∑_t *A*_t · log π_θ(*y*_t | *x*, *y*_{<t})"_s,
    };
    c.modeSpecific = {
            betaRow(u"Weight of KL in the advantage *A* = *R* − β · KL; 0 disables it."_s),
            judgeRow(u"The LLM that gives the scalar reward, loaded once and called once per "
                     "prompt and completion."_s),
            {u"max_completion_length"_s, u"128"_s,
             u"Tokens per completion; short completions keep the variance down."_s},
            {u"reference_model_path"_s, u"—"_s,
             u"The frozen reference of the per-token KL; empty loads a second copy of the base "
             "model."_s},
    };
    c.datasetFormat = judgedDatasetFormat();
    c.whenToUse
            = u"For teaching, or for a minimal RLHF. With a modern LLM judge it rivals PPO on "
              "short completions and is far easier to debug, but it is the most sensitive to the "
              "quality of the judge and to the learning rate: start at `lr=5e-6` with "
              "`beta=0.05`."_s;
    c.tips = {
            u"Keep `max_completion_length` small (128): the variance grows with the length of "
            "the trajectory."_s,
            u"Prefer `lr=5e-6` over `1e-5`: nothing clips an oversized step."_s,
            u"Always log `rewards` and `kl_penalty`. A rising `kl_penalty` with flat `rewards` "
            "means drift that the judge does not see."_s,
    };
    return c;
}

AlgorithmArticleContent ppo()
{
    AlgorithmArticleContent c;
    c.overview
            = u"**PPO**, from the PPO paper (2017), \"as applied to LMs\": the textbook clipped "
              "policy optimisation. For each prompt two completions are sampled, the judge orders "
              "them as `(chosen, rejected)`, log-ratios against the reference are computed, and "
              "the clipped surrogate is minimised on both sequences, plus a KL penalty.\n\n"
              "It is the strongest loop and the most delicate one: the `epsilon` clip range, the "
              "`beta` KL weight and the quality of the judge all weigh heavily."_s;
    c.intuition
            = u"• The objective is the PPO surrogate −min(ρ · *A*, clip(ρ, 1−ε, 1+ε) · *A*), with "
              "ρ = π ⁄ π_{ref} and *A* from the gap between chosen and rejected.\n"
              "• `epsilon = 0.2` is the classic clip range; 0.1 is more conservative, and 0.3 "
              "lets the policy move further per step.\n"
              "• KL is added to the surrogate as a regulariser, not inside the advantage."_s;
    c.math.prose = u"For a prompt, two completions and a winner *w*. The advantage is *not* the "
                   "output of a reward model: it is the gap in log-probability between chosen and "
                   "rejected, once the judge has ordered them."_s;
    c.math.equations = {
            u"*A* = log π_θ(*y*_c) − log π_θ(*y*_r)            (per-sequence advantage)"_s,
            u"*A*_{norm} = ( *A* − mean ) ⁄ ( std + 1×10⁻⁸ )"_s,
            u"ρ_c = exp( log π_θ(*y*_c) − log π_{ref}(*y*_c) )"_s,
            u"ρ_r = exp( log π_θ(*y*_r) − log π_{ref}(*y*_r) )"_s,
            u"**ℒ**_{surr} = − min( ρ_c · *A*_{norm}, clip( ρ_c, 1−ε, 1+ε ) · *A*_{norm} )\n"
            "            = − min( ρ_r · (−*A*_{norm}), clip( ρ_r, 1−ε, 1+ε ) · (−*A*_{norm}) )"_s,
            u"**ℒ**_{PPO} = **ℒ**_{surr} + β · ( mean( log π_θ − log π_{ref} ) )"_s,
    };
    c.modeSpecific = {
            betaRow(u"The KL weight added to the surrogate."_s),
            {u"epsilon"_s, u"0.2"_s,
             u"Clip range of the importance ratio; lower is more conservative."_s},
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             u"Passed through by the runner; the chosen/rejected split stays the same."_s},
            deltaRow(),
            judgeRow(u"The pairwise judge: a model, or `human`."_s),
            judgeSystemRow(u"The judge's rubric prompt."_s),
            {u"max_completion_length"_s, u"512"_s, u"Longest sampled completion, in tokens."_s},
            {u"temperature"_s, u"0.8"_s, u"Sampling temperature of the policy's completions."_s},
            {u"reference_model_path"_s, u"—"_s, u"The frozen reference of the importance ratio."_s},
    };
    c.datasetFormat = judgedDatasetFormat();
    c.whenToUse
            = u"The classic loop, the most expressive and the most delicate: use it when the other "
              "loops fall short on a metric that the judge captures well, and there is time to "
              "tune `epsilon` and `beta` together. Always log `clip_fraction`: 0% means no "
              "movement, >30% too much movement per step."_s;
    c.tips = {
            u"Log `clip_fraction`; when it stays above 0.3, lower `lr` or tighten `epsilon` to "
            "0.1."_s,
            u"`epsilon = 0.2` is the classic PPO value; do not lower it before the policy has "
            "trained for a full pass."_s,
            u"Too small a `beta` lets the policy drift and too large a one stifles it: start at "
            "0.1 and adjust by the `kl_penalty` log."_s,
            u"The judge matters more than the algorithm: PPO amplifies whatever it rewards."_s,
    };
    return c;
}

} // namespace tessarine::algorithmarticles
