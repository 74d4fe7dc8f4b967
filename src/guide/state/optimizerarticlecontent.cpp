/*
 * Builds the article on optimizers as plain data: headings, prose, formula rows, a settings table
 * and tips. The function fills one FoundationArticleContent from top to bottom and returns it; it
 * reads no configuration, so the defaults and ranges in it are text that must be kept in step by
 * hand. Prose and formulas are inline Markdown that InlineMarkdown::parse() can read, which makes
 * asterisks, underscores, carets and backticks in the literals markup. Several parts refer to each
 * other, so a changed name or number may need the same change in the formulas, the table and the
 * tips.
 */
#include "guide/state/articlecontent.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

// Translates anew at each call, so a caller that keeps the result must call again after a language
// change. translate() takes its literals as UTF-8, which the Greek letters, bullets and combining
// hats depend on, so this source has to stay in that encoding. Contexts and texts are written out
// as literals because Qt's extraction tool collects them from the source and can't follow values
// computed at run time.
FoundationArticleContent optimizerArticleContent()
{
    using Kind = ObjectiveRow::Kind;
    FoundationArticleContent c;
    // The foundation card translates the same word under its own context, so the two are separate
    // entries: renaming one heading leaves the other as it was.
    c.title = QCoreApplication::translate("GuideArticle", "Optimizers");
    c.subtitle = QCoreApplication::translate("GuideArticle", "How gradients become weight updates");
    // A symbol name, not shown text, hence outside translation. The optimizer card in
    // foundationCards() uses the same one; change both to keep card and article alike.
    c.symbol = u"function"_s;
    // Names with an underscore or a dot stand in backticks, which makes them literal. This matters
    // for underscores: outside a code span "lr_schedule" would show its first "s" as a subscript.
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "The `velotune` package ships three optimizers: **Adam**, **AdamW** and **Muon**. "
            "The first two are the workhorses, while Muon is a relatively recent addition (from "
            "the Muon paper, 2024) that has been shown to converge faster on the hidden weights "
            "of transformers. The choice is exposed through `config.optimizer`, and the trainer "
            "picks the matching class in `mlx.optimizers` when it is constructed.");
    // One string for all bullets: "•" is an ordinary character and "\n" ends a bullet, so a lost
    // "\n" would run two of them together. The "**" before `optimizer_config` is shown as two
    // asterisks because it lies inside a code span; without the backticks it would be read as a
    // delimiter run. Quotation marks are escaped for C++ alone and carry no meaning in the markup.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• **Adam**: keeps per-parameter exponential moving averages of the gradient's "
            "first moment *m* and second moment *v*, and applies a bias-corrected update. The "
            "default `betas = (0.9, 0.999)` works across a wide range of learning rates.\n"
            "• **AdamW**: Adam with **decoupled weight decay**. The regularisation λ · *W* is "
            "added directly to the update instead of appearing inside the gradient; this is the "
            "correct way to do L2 regularisation with adaptive optimizers, and the standard "
            "choice for fine-tuning transformers.\n"
            "• **Muon**: \"Adam with the second moment replaced by a Newton–Schulz "
            "orthogonalisation of the momentum\". Concretely, the update of each tensor is "
            "projected to an approximately orthogonal matrix before it is scaled. Empirically "
            "this converges faster on hidden 2D weights (the QKV and MLP projections inside the "
            "transformer blocks) and much worse on 1D weights (biases, norms), which is why "
            "Muon implementations usually pair it with AdamW for the non-hidden parameters.\n"
            "• In the package all three are created with one call signature, "
            "`opt = OptClass(learning_rate=lr, **optimizer_config[opt_name])`, so any "
            "per-optimizer hyperparameters (for example `betas`, `eps`, `weight_decay`, "
            "`momentum`) are forwarded verbatim from the `optimizer_config` dictionary "
            "of the run's `run_spec.json`.");
    // Row order carries meaning. After the note that defines *g*_t and *lr*, each optimizer has a
    // label, a formula and a note, and the AdamW formula says "as above", so it must follow
    // Adam's. Line breaks and runs of spaces inside a formula are part of the text: the spaces set
    // off the remarks at the right. As a check of Adam's formula, with averages starting at 0 and
    // β_1 = 0.9, step 1 gives *m*_1 = 0.1 · *g*_1, and dividing by 1 − 0.9 restores *g*_1.
    c.objective = {
            {Kind::note, QCoreApplication::translate(
                                 "GuideArticleBody",
                                 "Let *g*_t = ∇**ℒ**(θ_{t−1}) be the gradient at step *t* and "
                                 "*lr* the learning rate. Each optimizer keeps its state in "
                                 "`optimizer.state`, which "
                                 "the trainer seeds from `mx.random.state` for determinism.")},
            {Kind::label,
             QCoreApplication::translate("GuideArticleBody",
                                         "**Adam** (A Method for Stochastic Optimization, 2014)")},
            {Kind::formula,
             QCoreApplication::translate("GuideArticleBody",
                                         "    *m*_t = β_1 · *m*_{t−1} + (1 − β_1) · *g*_t"
                                         "            (first moment)\n"
                                         "    *v*_t = β_2 · *v*_{t−1} + (1 − β_2) · *g*_t²"
                                         "           (second moment)\n"
                                         "    *m̂*_t = *m*_t ⁄ (1 − β_1^t)"
                                         "                                   (bias correction)\n"
                                         "    *v̂*_t = *v*_t ⁄ (1 − β_2^t)"
                                         "                                    (bias correction)\n"
                                         "    θ_t = θ_{t−1} − *lr* · *m̂*_t ⁄ (√*v̂*_t + ε)")},
            {Kind::note,
             QCoreApplication::translate("GuideArticleBody",
                                         "Defaults in `mlx.optimizers`: β_1 = 0.9, β_2 = 0.999, ε "
                                         "= 1×10⁻⁸. Adam applies *no* "
                                         "L2 regularisation; for weight decay, choose AdamW.")},
            {Kind::label, QCoreApplication::translate(
                                  "GuideArticleBody",
                                  "**AdamW** (Decoupled Weight Decay Regularization, 2019)")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    (*m*_t, *v*_t, *m̂*_t, *v̂*_t) ← Adam update as above\n"
                     "    θ_t = θ_{t−1} − *lr* · (*m̂*_t ⁄ (√*v̂*_t + ε) + λ · θ_{t−1})")},
            {Kind::note, QCoreApplication::translate("GuideArticleBody",
                                                     "The *λ · θ* term is the decoupled weight "
                                                     "decay (default `weight_decay = 0.01`): "
                                                     "it sets how strongly the weights, and with "
                                                     "them the LoRA / DoRA adapters, are "
                                                     "pulled toward zero.")},
            {Kind::label, QCoreApplication::translate(
                                  "GuideArticleBody",
                                  "**Muon** (Momentum Orthogonalized by Newton–Schulz, 2024)")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    *m*_t = μ · *m*_{t−1} + *g*_t"
                     "                         (momentum buffer, μ ≈ 0.95)\n"
                     "    **O**_t = NewtonSchulz5(*m*_t)"
                     "                        (≈ orthogonalise the momentum)\n"
                     "    scale = √(out · in)"
                     "                             (spectral-norm-preserving scale)\n"
                     "    θ_t = θ_{t−1} − *lr* · scale · **O**_t")},
            {Kind::note,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The Newton–Schulz iteration is a short fixed-point loop (5 steps in the "
                     "paper) "
                     "that maps a matrix to its nearest semi-orthogonal matrix. The update costs "
                     "one "
                     "matrix multiplication per parameter, so the time per step stays close to "
                     "AdamW's.")},
    };
    // The first two columns are shown as written, so "learning_rate" needs no backticks there,
    // while the explanations are parsed and do need them. "—" stands for a setting left empty and
    // "{}" for an empty dictionary; in the latter case the optimizer class's own defaults apply,
    // which is why the text names them. To see the scale of weight decay: with a rate of 1e-5 and
    // `weight_decay=0.01`, the λ term in the AdamW formula shrinks a weight by 1e-7 of its value
    // per step.
    c.settings = {
            {u"optimizer"_s, u"adamw"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The choices are `adam`, `adamw` and `muon`. The class comes from "
                     "`mlx.optimizers` and is made with `learning_rate=lr` and the matching "
                     "`optimizer_config` dictionary.")},
            {u"learning_rate"_s, u"1e-5"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The peak learning rate: 1e-5 to 5e-5 for LoRA/DoRA with "
                                         "AdamW; 5e-4 to 5e-3 with "
                                         "Muon, which is scaled differently and wants a much "
                                         "larger rate; 1e-6 to 5e-6 for "
                                         "full fine-tuning with AdamW.")},
            {u"lr_schedule"_s, u"—"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "An optional schedule built by `mlx_lm.tuner.utils.build_schedule`. When set, "
                     "the "
                     "runner wraps `learning_rate` in it; otherwise the rate is constant.")},
            {u"optimizer_config.adam"_s, u"{}"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Extra arguments passed to `optim.Adam(...)`, with the "
                                         "keys `betas` and `eps`; "
                                         "otherwise the class's defaults apply.")},
            {u"optimizer_config.adamw"_s, u"{}"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Extra arguments passed to `optim.AdamW(...)`, with the "
                                         "keys `betas`, `eps` and "
                                         "`weight_decay`. The default is `weight_decay=0.01`; "
                                         "raise it to 0.05 when the "
                                         "adapter magnitudes creep up during training.")},
            {u"optimizer_config.muon"_s, u"{}"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Extra arguments passed to `optim.Muon(...)`, with the keys `momentum`, "
                     "`nesterov` "
                     "and `weight_decay`; otherwise Muon's defaults apply (momentum=0.95, "
                     "nesterov=True).")},
    };
    // Foundation articles supply this heading themselves, unlike the fixed ones in ArticleText. It
    // is looked up under "GuideArticle" with the other headings, while the body below uses
    // "GuideArticleBody".
    c.choiceTitle = QCoreApplication::translate("GuideArticle", "When to use which");
    // Built like the intuition text, one "• " line per optimizer, and the last line has no "\n",
    // so no empty line follows. AdamW comes first as the recommended choice, which has to agree
    // with the default `adamw` in the first settings row.
    c.choice = QCoreApplication::translate(
            "GuideArticleBody",
            "• **AdamW**: the safe default for everything in this application; pick it unless "
            "you have a strong reason for something else.\n"
            "• **Adam** (without weight decay): a reasonable choice when you explicitly want "
            "regularisation off, for example when the base model is already regularised and the "
            "LoRA adapters should not be penalised.\n"
            "• **Muon**: a free lunch on the LoRA/DoRA hidden weights of any model of 1B "
            "parameters or more; it reaches the same loss in roughly half the iterations. Pair "
            "it with a higher learning rate (5e-3 to 1e-2) and keep `weight_decay=0.0` unless "
            "you mean to regularise the LoRA magnitudes.");
    // A list with one entry per tip, so these carry no bullet and no line break of their own.
    // Literals are split for line length only: a piece must end with its space, or two words would
    // join. The schedule patterns need their backticks, since in plain text the "_c" of
    // "warmup_cosine" would become a subscript.
    c.tips = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "When switching from AdamW to Muon, raise the learning rate by about 100 "
                    "times: "
                    "Muon's update is scaled differently, and AdamW's 1e-5 under-trains."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Watch the live loss curve for the first 50 steps after switching optimizers. "
                    "A "
                    "sudden divergence nearly always means a wrong learning rate, not a wrong "
                    "optimizer."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "With AdamW's `weight_decay` on a `full` fine-tuning run, a small rise of the "
                    "loss "
                    "in the first 100 steps is normal and usually recovers within an epoch."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "`lr_schedule` takes the small schedule language of the MLX examples, for "
                    "instance "
                    "`cosine:<iters>:<min_lr>` for a cosine decay, or "
                    "`warmup_cosine:<warmup>:<iters>:<min_lr>` for a warm-up followed by decay."),
    };
    return c;
}

} // namespace tessarine
