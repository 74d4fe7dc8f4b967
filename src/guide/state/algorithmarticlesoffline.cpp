// The supervised and preference algorithms: the data is fixed before training starts.
#include "guide/state/algorithmarticleparts.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::algorithmarticles {

// Builds the articles on fixed-data training as plain text: a function fills a fresh content
// object section by section and returns it by value. Nothing is cached or shared, so the texts are
// looked up again on each call and follow the translators installed at that moment. The functions
// don't call one another and may run in any order. No trainer is consulted: setting names,
// defaults and formulas are literals, so a change in the trainer has to be carried over here by
// hand. This first function covers SFT, the usual starting point for the preference algorithms
// after it.
AlgorithmArticleContent sft()
{
    AlgorithmArticleContent c;
    // The adjacent literals are joined at compile time into one source string, which together with
    // the context is the key of the translation lookup. Two slips get past the compiler: a comma
    // between two pieces turns what follows it into the disambiguation argument and cuts the text
    // short, and a missing space at a seam joins two words. Editing the English also makes an
    // existing translation miss until the catalogue is updated; the English is then shown instead.
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**Supervised fine-tuning (SFT)** is the basic loop that teaches a model to imitate "
            "a dataset. Examples are `(prompt, completion)` pairs, chat-style `messages` lists "
            "or "
            "raw `text`; the model maximises the log-probability of the completion tokens, while "
            "the prompt tokens are masked out of the loss.\n\n"
            "In `velotune` the SFT trainer is the base that every other algorithm reuses: the "
            "cross-entropy loss, gradient checkpointing, KV-cache handling, the QAT hooks and "
            "the "
            "chunked long-context forward pass all live in `sft_trainer.py`. The other "
            "algorithms "
            "change only the loss, and sometimes the dataset format.");
    // The bullets are ordinary characters separated by \n inside a single string, so a translator
    // gets the whole section at once and has to keep both. To add a point, end the one before it
    // with \n; the last point has none.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• Show the model the right answer to a question and make it more confident in "
            "that answer.\n"
            "• Masking the prompt means that only the *generated* answer is scored; the model is "
            "never trained to predict the question.\n"
            "• Iterations are stochastic gradient steps on mini-batches; the validation slice is "
            "never trained on.\n"
            "• Everything else builds on SFT, so its trainer is where `grad_checkpoint`, "
            "`efficient_long_context`, `seq_step_size` and `qat_*` live.");
    // The prose carries what the equation leaves out: the shift by one token, the optional token
    // range and the averaging. If the loss changes, check the two together.
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "A per-example next-token cross-entropy, masked to the completion. It is "
            "implemented in `sft_trainer.default_loss`, which shifts the input by one token to "
            "form `(inputs, targets)`, can restrict the loss to a `[length_start, length_end]` "
            "range through the cache offset (for `efficient_long_context`), and averages over "
            "the number of masked-in tokens.");
    // With two completion tokens predicted at probabilities 0.5 and 0.25, the sum is 0.69 + 1.39 =
    // 2.08 in natural logarithms; the averaging described in the prose then gives 1.04. Prompt
    // tokens add nothing, because t runs over the completion only. The assignment replaces the
    // whole list, so an equation added later belongs inside these braces.
    c.math.equations = {
            QCoreApplication::translate("GuideArticleBody",
                                        "**ℒ**_{sft}(θ) = − ∑_t log *p*_θ(*y*_t | prompt, *y*_{<t})"
                                        "          for *t* ∈ completion tokens"),
    };
    // A row holds the setting name, the default to show and the explanation, in that order. All
    // three are given as strings, so swapped cells are easy to miss. Names and defaults skip
    // translation because they are what the user types or sees in the configuration. A slash joins
    // settings that share one explanation, and the single default then applies to both.
    c.modeSpecific = {
            {u"prompt_feature / completion_feature"_s, u"auto"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Column-name overrides of the prompt/completion schema; "
                                         "empty uses the trainer's "
                                         "defaults.")},
            {u"messages_feature / system_feature"_s, u"auto"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Overrides of the chat `messages` schema, for multi-turn datasets.")},
            {u"text_feature"_s, u"auto"_s,
             QCoreApplication::translate("GuideArticleBody", "Override of the raw `text` schema.")},
    };
    // The numbering states a priority, not just a list: going by this text, a row with both
    // `messages` and `prompt`/`completion` is read as chat. Reordering the entries would change
    // what the article claims.
    c.datasetFormat = QCoreApplication::translate(
            "GuideArticleBody",
            "Three shapes are accepted, in this order of priority:\n\n"
            "1. **chat messages**: a `messages` list of `{\"role\", \"content\"}` "
            "entries with an "
            "optional `system` field, formatted with the tokenizer's chat template;\n"
            "2. **prompt / completion**: explicit strings, the prompt masked when "
            "`mask_prompt = true`;\n"
            "3. **text**: one `text` string per row, for pretraining-style training.\n\n"
            "The default dataset, `mlx-community/ORVELLE-v2-Instruct-5K`, is a 5K-row "
            "instruction set in the messages format.");
    // The suggested `batch_size=1` with `grad_accum=8` makes an effective batch of 1 × 8 = 8
    // examples per weight update. The values are advice in a sentence; nothing here applies them
    // to a setting.
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "**Almost always first.** SFT sets the model's behaviour (tone, format, refusals, "
            "domain knowledge), and every other algorithm assumes that it starts from an SFT "
            "checkpoint already close to the task.\n\n"
            "Good starting values: `lr=1e-5`, `batch_size=1`, `grad_accum=8`, `iters=1000`, "
            "`rank=8`, `scale=20.0`.");
    // Unlike the intuition bullets, each tip is a translation entry of its own, so rewording one
    // leaves the translations of the others intact. The memory tip gives an order to follow, so
    // its three measures should not be shuffled.
    c.tips = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Run the default dataset for a short while first: `loss` should fall within "
                    "100 "
                    "steps. If it does not, suspect the column names (the trainer's "
                    "`Unsupported data format` error)."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "When memory runs out, enable `grad_checkpoint` first, then lower "
                    "`max_seq_length`, then try `efficient_long_context` with a `seq_step_size` of "
                    "256."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "QAT pays off when you mean to ship a 4-bit or 8-bit adapter for LM Studio. It "
                    "costs time on every step, so leave it off while developing."),
            QCoreApplication::translate("GuideArticleBody",
                                        "`mask_prompt=true` is already what SFT does by default; "
                                        "the flag serves datasets "
                                        "that mix masked and unmasked rows."),
    };
    return c;
}

// Builds the DPO article, which other articles lean on. The CPO article describes itself by its
// difference from this one, and the online DPO article refers to the DPO math instead of repeating
// it. When a loss variant or the meaning of `beta` or `delta` changes here, check those texts too.
AlgorithmArticleContent dpo()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**Direct Preference Optimisation (DPO)**, introduced by the DPO paper (2023), "
            "trains directly on preference pairs `(chosen, rejected)` for one prompt, with no "
            "reward model and no sampling. A closed-form loss raises the log-probability of the "
            "chosen completion and lowers that of the rejected one, regularised by a **frozen "
            "reference model**.\n\n"
            "The reference is normally the base model you start from. Another one, such as an "
            "SFT checkpoint, shifts the baseline of the implicit reward and so steers the "
            "result.");
    // The implicit reward in the second bullet is the same quantity as β · logits in the
    // equations, only grouped by completion. With β = 0.1 and log-ratios of 1.5 for chosen and
    // −0.5 for rejected, it is 0.15 + 0.05 = 0.2, which is 0.1 times logits of 2.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• DPO follows from the closed-form solution of KL-constrained RL: it is equivalent "
            "to RLHF with a learned reward model, without ever training that model.\n"
            "• The implicit reward is "
            "β · log(π_θ(chosen) ⁄ π_{ref}(chosen)) − β · log(π_θ(rejected) ⁄ "
            "π_{ref}(rejected)); "
            "a larger β makes the update more aggressive.\n"
            "• Loss types: `loss_type = \"sigmoid\"` is the classic loss, `hinge` a margin loss, "
            "`ipo` regularises toward a constant target and is robust to noisy labels, and "
            "`dpop` adds a penalty for drifting from the reference, scaled by `delta`.");
    // The symbols introduced here, *x* for the prompt and *y*_c and *y*_r for the pair, are used
    // again in the CPO and ORPO equations without being introduced there. Renaming one means
    // renaming it in all three functions.
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "One preference pair (*y*_c, *y*_r) with prompt *x*. β is the temperature; "
            "`delta` matters only for `dpop`, where it weights the drift penalty.");
    // Take policy log-probabilities of −10 and −13 and reference ones of −11 and −12: logits = 3 −
    // 1 = 2. With β = 0.1, sigmoid gives −log σ(0.2) ≈ 0.60, hinge 1 − 0.2 = 0.8 and ipo (2 − 5)²
    // = 9. The dpop penalty is zero here, since the policy rates the chosen answer above the
    // reference; at −11.1 it would be 50 × 0.1 = 5. The four variants form one list entry, split
    // by \n.
    c.math.equations = {
            QCoreApplication::translate("GuideArticleBody",
                                        "logits = ( log π_θ(*y*_c|*x*) − log π_θ(*y*_r|*x*) ) − "
                                        "( log π_{ref}(*y*_c|*x*) − log π_{ref}(*y*_r|*x*) )"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "**ℒ**_{DPO} = − log σ( β · logits )                  (sigmoid)\n"
                    "            = max( 0, 1 − β · logits )                (hinge)\n"
                    "            = ( logits − 1 ⁄ (2β) )²                     (ipo)\n"
                    "            = − log σ( β · logits ) + δ · max( 0, log π_{ref}(*y*_c|*x*) − "
                    "log π_θ(*y*_c|*x*) )     (dpop)"),
    };
    // The row uses the full setting name `dpo_cpo_loss_type`, while the surrounding prose writes
    // `loss_type` for the same four values. The three dashes of explanation that matter for memory
    // sit in the reference row: leaving it empty still costs a second model.
    c.modeSpecific = {
            {u"beta"_s, u"0.1"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Temperature of the sigmoid: lower is softer, higher more aggressive.")},
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "One of four variants: `sigmoid`, `hinge`, `ipo` "
                                         "(regularised around 1 ⁄ (2β)) and "
                                         "`dpop`.")},
            {u"delta"_s, u"50.0"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Weight of the `dpop` penalty; the other loss types ignore it.")},
            {u"reference_model_path"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The frozen reference model. When empty, the trainer "
                                         "loads a second copy of the "
                                         "base model, which doubles GPU memory.")},
            {u"prompt_feature / chosen_feature / rejected_feature"_s, u"auto"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Column-name overrides of the preference schema.")},
    };
    c.datasetFormat = QCoreApplication::translate(
            "GuideArticleBody",
            "One row per preference, with at least `chosen` and `rejected`. A `prompt` column "
            "is optional but recommended; it is prepended to both completions.\n\n"
            "The default dataset, `mlx-community/Human-Like-DPO`, has the columns `prompt`, "
            "`chosen` and `rejected`.");
    // The cost claim comes to four forward passes per pair: two completions, each through the
    // policy and the reference. CPO's saving is the reference half of that.
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "After SFT, when you have a static preference dataset (UltraFeedback, HelpSteer, "
            "Anthropic HH). It is the cheapest preference algorithm: one forward pass per "
            "completion on the policy and one on the reference.\n\n"
            "Use `loss_type=ipo` for noisy or contradictory labels, and `loss_type=dpop` when "
            "the policy drifts away from the reference.");
    // Lowering `delta` from 50 to 10 cuts the dpop penalty for a drift of 0.1 from 5 to 1, which
    // is why the tip on NaNs starts there rather than at `beta`.
    c.tips = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Use the SFT checkpoint, not the raw base model, as `reference_model_path`: "
                    "the "
                    "implicit reward then measures change against the SFT model."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Watch `accuracies` and `margins`: above 0.7 and above 0 respectively mean the "
                    "loss is working. When `margins` stalls, raise `beta` a little."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "NaNs usually come from `dpop` with a `delta` too large for the learning rate; "
                    "lower `delta` to 10 first."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "`efficient_long_context` helps with preference data that has long answers."),
    };
    return c;
}

// Builds the CPO article as a set of differences from DPO, so it is best edited with dpo() open
// beside it. Phrases such as "the same four variants" hold only while both loss lists name the
// same types.
AlgorithmArticleContent cpo()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**Contrastive Preference Optimisation (CPO)** is DPO without the reference term. "
            "It compares the gap between chosen and rejected with an absolute target, so the "
            "policy may move further from the base model and no reference forward pass is "
            "needed. It is faster and leaner than DPO, but more sensitive to `beta` and "
            "`delta`.");
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• Without a reference the policy has no anchor, so it can drift.\n"
            "• `loss_type = \"dpop\"` adds a hinge penalty max(0, ref − π), with the policy's "
            "own log-probability in place of the reference, which bounds the drift by "
            "`delta`.\n"
            "• CPO converges faster than DPO, but needs more careful choices of `beta` and "
            "`delta`.");
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "The shape of DPO without the reference term. The `dpop` variant uses the policy's "
            "log-probability where DPO uses the reference, since the reference is not part of "
            "the forward pass.");
    // The pair from the DPO example, −10 and −13, now gives logits of 3, because no reference gap
    // is subtracted. With β = 0.1, sigmoid is about 0.55, hinge 0.7 and ipo (3 − 5)² = 4. In the
    // dpop line the penalty stays zero while the chosen answer is at least as likely as the
    // rejected one.
    c.math.equations = {
            QCoreApplication::translate("GuideArticleBody",
                                        "logits = log π_θ(*y*_c|*x*) − log π_θ(*y*_r|*x*)"),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "**ℒ**_{CPO} = − log σ( β · logits )                  (sigmoid)\n"
                    "            = max( 0, 1 − β · logits )                (hinge)\n"
                    "            = ( logits − 1 ⁄ (2β) )²                     (ipo)\n"
                    "            = − log σ( β · logits ) + δ · max( 0, log π_θ(*y*_r|*x*) − "
                    "log π_θ(*y*_c|*x*) )     (dpop)"),
    };
    // There is no `reference_model_path` row, in keeping with a loss that uses no reference. The
    // `beta` and `delta` defaults repeat those in dpo() as separate literals, so changing one
    // article does not change the other.
    c.modeSpecific = {
            {u"beta"_s, u"0.1"_s,
             QCoreApplication::translate("GuideArticleBody", "Temperature of the CPO sigmoid.")},
            {u"dpo_cpo_loss_type"_s, u"sigmoid"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The same four variants as DPO; here `dpop` is the policy-side penalty.")},
            {u"delta"_s, u"50.0"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Weight of the drift penalty, used only with `dpop`.")},
            {u"chosen_feature / rejected_feature"_s, u"auto"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Column-name overrides; no separate `prompt` column is needed.")},
    };
    c.datasetFormat = QCoreApplication::translate(
            "GuideArticleBody",
            "The same as DPO: one row per preference, with `chosen` and `rejected`. The "
            "`prompt` column is not used.");
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "The DPO use case when a second reference model does not fit on the GPU, or when "
            "you want a more aggressive update. Pair it with a somewhat smaller `beta` than you "
            "would use for DPO.");
    // Halving `beta` from 0.1 to 0.05 does more than soften the sigmoid: for logits of 3 the
    // scaled value drops from 0.3 to 0.15, and the ipo target 1 ⁄ (2β) moves from 5 to 10.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "Start `beta` lower than for DPO (0.05): without an anchor "
                                        "the gradient overshoots "
                                        "when `beta` is large."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "CPO is the only preference algorithm without a second copy of the base model, "
                    "which makes it the choice for integrated GPUs that share their memory with "
                    "the "
                    "processor."),
            QCoreApplication::translate("GuideArticleBody",
                                        "When the validation reward stalls early, switch to `dpop` "
                                        "with a `delta` to bound "
                                        "the drift."),
    };
    return c;
}

// Builds the ORPO article. It has a single loss formula, so it lists neither a loss type nor
// `delta`, and with no reference model it has no row for a path either.
AlgorithmArticleContent orpo()
{
    AlgorithmArticleContent c;
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "**ORPO**, from the ORPO paper (2024), puts the SFT cross-entropy and an "
            "odds-ratio preference term into one loss, with no reference model and no SFT "
            "warm-up: the same gradient that improves next-token likelihood pushes the chosen "
            "response up and the rejected one down. In `velotune` an optional per-example "
            "`preference_score` lets graded preferences (such as scores from 0 to 10) act as a "
            "soft target.");
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• The key term is the log-odds log σ( log π(chosen) − log π(rejected) ), which "
            "the same gradient that lowers the chosen completion's NLL also widens.\n"
            "• `preference_score` (default 1.0) scales the chosen log-probability per example, "
            "so a soft preference of 0.3 pushes less than one of 1.0.\n"
            "• `reward_scaling` is accepted but not used by the package's loss; it is reserved "
            "for future variants.");
    c.math.prose = QCoreApplication::translate(
            "GuideArticleBody",
            "The loss lowers the chosen completion's NLL, because the chosen log-probability "
            "enters both halves of the gradient. `preference_score` rescales the chosen "
            "log-probability before the subtraction, so a row with `preference_score = 0.3` "
            "contributes about a third of the gradient of a row with 1.0.");
    // For mean log-probabilities of −0.5 (chosen) and −1.5 (rejected), the log-odds are 1.0 and
    // the loss is 0.1 × 0.31 ≈ 0.031; for equal ones it is 0.1 × 0.69 ≈ 0.069. The name in these
    // formulas is written with a non-breaking hyphen, so searching for the plain spelling finds
    // the prose but not the equations.
    c.math.equations = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "log‑odds = log π_θ(*y*_c|*x*) − log π_θ(*y*_r|*x*)        (mean over tokens)"),
            QCoreApplication::translate("GuideArticleBody",
                                        "**ℒ**_{ORPO} = − β · log σ( log‑odds )"),
    };
    // `reward_scaling` is described as unused both here and in the intuition section. If the loss
    // starts to use it, both texts have to change.
    c.modeSpecific = {
            {u"beta"_s, u"0.1"_s,
             QCoreApplication::translate("GuideArticleBody", "Multiplier of the log-odds term.")},
            {u"reward_scaling"_s, u"1.0"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Reserved; the current loss does not use it.")},
            {u"chosen_feature / rejected_feature / preference_score_feature"_s, u"auto"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Column-name overrides; the trainer expects `chosen`, "
                                         "`rejected` and, optionally, "
                                         "`preference_score`.")},
    };
    c.datasetFormat = QCoreApplication::translate(
            "GuideArticleBody",
            "`chosen` and `rejected`, and **no** `prompt` column: the strings are used as they "
            "are, and the model learns the split between prompt and completion by itself. An "
            "optional float column `preference_score` scales each example's gradient.\n\n"
            "The default dataset, `mlx-community/Orvellified-Qwen3-dpo-v1-flat`, is a "
            "flattened DPO dataset.");
    c.whenToUse = QCoreApplication::translate(
            "GuideArticleBody",
            "A single-stage alternative to SFT followed by DPO. It suits small chat models, and "
            "datasets that carry a per-example preference score (UltraFeedback-style "
            "`score_chosen - score_rejected`).");
    // The score difference suggested under when to use can exceed the advised range: 9 − 6 on a
    // ten-point scale is 3. Dividing by 10 brings it to 0.3, within 0..1.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "Make sure the dataset has no `prompt` column: ORPO would "
                                        "silently concatenate it "
                                        "into both completions."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Normalise `preference_score` to about 0..1; large scores saturate "
                    "`log_sigmoid`."),
            QCoreApplication::translate("GuideArticleBody",
                                        "ORPO needs no separate SFT warm-up, so a planned "
                                        "SFT-then-DPO pipeline can drop a "
                                        "stage."),
    };
    return c;
}

} // namespace tessarine::algorithmarticles
