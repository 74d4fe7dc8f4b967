/*
 * Assembles the guide article that compares LoRA, DoRA and full fine-tuning as one value of plain
 * data: headings, prose, rows of formulas, rows of settings and tips. The prose is inline Markdown
 * with typed bullets, line breaks and _ and ^ scripts, all of them part of the strings. The
 * sections lean on one another: the symbols *W*_0, α and *r*, the setting names and figures such
 * as 4M parameters come back in several of them, so a change to one usually means a change to the
 * others.
 */
#include "guide/state/articlecontent.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

// The texts are looked up at the moment of the call and returned as finished strings, so a
// translator must be installed before it, and a content kept across a change of language stays in
// the old one until this is called again. Without a translation the English source text is used.
// Context and source text together are the lookup key: changing even one space in a literal
// detaches its existing translations, while splitting the literal at another place changes
// nothing.
FoundationArticleContent adaptationArticleContent()
{
    using Kind = ObjectiveRow::Kind;
    FoundationArticleContent c;
    // Headings use the context "GuideArticle" and running text uses "GuideArticleBody". Moving a
    // string from one to the other loses its translation, even with the wording unchanged.
    c.title = QCoreApplication::translate("GuideArticle", "Adaptation methods");
    c.subtitle = QCoreApplication::translate("GuideArticle", "Which tensors receive gradients");
    // Kept out of translate(), so it is the same string in every language.
    c.symbol = u"square.stack.3d.up"_s;
    // The names in backticks, `lora`, `dora` and `full`, are the values of the `train_type`
    // setting listed below, so a translation has to leave them as they are.
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "Every trainer of the `velotune` package works on the same base model, loaded by "
            "`velotune.utils.from_pretrained`. What differs between `lora`, `dora` and `full` is "
            "which tensors are **trainable** and how their gradients are computed. LoRA keeps "
            "the base model frozen and learns a low-rank update for each targeted linear layer, "
            "DoRA keeps that low-rank update but factorises the combined weight into a magnitude "
            "vector and a direction matrix so that the two are tuned independently, and `full` "
            "unfreezes the entire model.");
    // The saving follows from the shapes: *A* and *B* together hold *r* · (in + out) values where
    // the full matrix holds in · out. For a 4096 × 4096 layer and *r* = 8 that is 8 · 8192 =
    // 65,536 trainable values against 16,777,216, about 0.4 %; 64 such layers come to about 4.2M,
    // in line with the 4M named here. The bullets are typed characters and each "\n" starts the
    // next one, so a translation must keep both.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• **LoRA**: the optimal weight change Δ*W* is assumed to be rank-deficient, "
            "Δ*W* = (α ⁄ *r*) · *B* · *A* where *A* ∈ ℝ^{*r*×in}, *B* ∈ ℝ^{out×*r*} and "
            "*r* ≪ min(in, out). For a 7B model with *r* = 8 this cuts the trainable parameters "
            "from about 7B to about 4M.\n"
            "• **DoRA**: decomposes the frozen-plus-LoRA weight into a unit-norm direction **V** "
            "and a learnable magnitude *m*, and writes *W*′ = *m* · **V** ⁄ ‖**V**‖. The "
            "motivation is "
            "empirical: full fine-tuning tends to change direction and magnitude by very "
            "different amounts, and DoRA reproduces that behaviour while keeping the parameter "
            "count close to LoRA's.\n"
            "• **`full` fine-tuning**: the textbook case. Every weight is trainable, the "
            "optimiser state grows with the parameter count, and a 7B model needs about 28 GB of "
            "activation and optimiser memory at fp16; on a laptop this is rarely viable beyond "
            "the 1B scale.\n"
            "• All three share the same forward pass; only the list of parameters passed to "
            "`nn.value_and_grad(model, …)` changes. That is why every algorithm of this guide "
            "works with every adaptation method.");
    // The rows are read in order: the first note defines *W*_0, *x* and *y* for all that follows,
    // and each method's label comes right before its formula. In the formulas the leading spaces
    // and the runs of spaces before the remarks are the alignment itself, so they belong to the
    // text. With *B* = 0 the update Δ*W* is zero and LoRA starts at the base weight; DoRA does
    // too, since *W*′ is then *W*_0 and, with the norm taken per column, *m* restores the length
    // that the division takes away.
    c.objective = {
            {Kind::note, QCoreApplication::translate(
                                 "GuideArticleBody",
                                 "Let *W*_0 ∈ ℝ^{out×in} be the frozen base weight, *x* the "
                                 "input and *y* the output of the targeted `nn.Linear` layer.")},
            {Kind::label, QCoreApplication::translate(
                                  "GuideArticleBody",
                                  "**LoRA** (Low-Rank Adaptation of Large Language Models, 2021)")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    *A*   ~ 𝒩(0, σ²)                                    (initialised)\n"
                     "    *B*   = **0**                                          (initialised — "
                     "first "
                     "step is a no-op)\n"
                     "    Δ*W* = (α ⁄ *r*) · *B* · *A*\n"
                     "    *y*   = (*W*_0 + Δ*W*) · *x* + dropout(Δ*W* · *x*)        (if "
                     "dropout > 0)")},
            {Kind::note,
             QCoreApplication::translate("GuideArticleBody",
                                         "The ratio *α ⁄ r* is the *scaling factor* of the LoRA "
                                         "paper; `velotune` splits it "
                                         "into two settings, `scale` (α) and `rank` (r).")},
            {Kind::label,
             QCoreApplication::translate("GuideArticleBody",
                                         "**DoRA** (Weight-Decomposed Low-Rank Adaptation, 2024)")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    *W*′       = *W*_0 + (α ⁄ *r*) · *B* · *A*\n"
                     "    **V**       = *W*′                                   (frozen after each "
                     "step)\n"
                     "    *m*        = ‖*W*_0‖_c                        (per-column "
                     "magnitude, learnable)\n"
                     "    *W*_{dora} = *m* · **V** ⁄ ‖**V**‖\n"
                     "    *y*         = *W*_{dora} · *x*")},
            {Kind::note,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The unit-norm rescaling of **V** is what sets DoRA apart from *LoRA plus a "
                     "magnitude multiplier*.")},
            {Kind::label, QCoreApplication::translate("GuideArticleBody", "**Full fine-tuning**")},
            {Kind::formula, QCoreApplication::translate("GuideArticleBody", "*y* = *W* · *x*")},
    };
    // A row holds the setting's name, a value and the explanation; only the explanation is
    // translated. The explanations quote values from the second column, so the two must change
    // together: `rank` 8 and `scale` 20.0 give 20 ⁄ 8 = 2.5, the ratio named in the text. For
    // `num_layers` the layers count from 0: 8 of 32 means 32 − 8 = 24 up to 31, and the value 16
    // would mean 16 to 31. The dash for `resume_adapter_file` is a typed character.
    c.settings = {
            {u"train_type"_s, u"lora"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The choices are `lora` (the default), `dora` and `full`. `full` removes the "
                     "adapter wrapper and is the one configuration that ignores `num_layers`.")},
            {u"lora_parameters.rank"_s, u"8"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Inner rank of the update: 4 is tiny, 8 typical, 16 high capacity, and 32 or "
                     "more "
                     "usually too much on a laptop. Memory and adapter size grow with it.")},
            {u"lora_parameters.scale"_s, u"20.0"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The magnitude scaling α. The update is (α ⁄ *r*) · *B* · "
                                         "*A*, so its ratio to "
                                         "`rank` is "
                                         "what matters; `velotune`'s reference defaults `(rank=8, "
                                         "scale=20.0)` give a 2.5x "
                                         "ratio, where many papers use 1x.")},
            {u"lora_parameters.dropout"_s, u"0.0"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Dropout on Δ*W* · *x* before it is added to *W*_0 · *x*. "
                                         "Worth raising only for "
                                         "small "
                                         "datasets or visible overfitting.")},
            {u"num_layers"_s, u"16"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "How many of the top transformer layers get adapters, counted from the top: "
                     "`num_layers = 8` on a 32-layer model targets layers 24–31.")},
            {u"resume_adapter_file"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "A saved `adapters.safetensors` to start from, for any "
                                         "`train_type` whose layer "
                                         "names match the file.")},
            {u"fuse"_s, u"true"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Merges the adapter updates into *W*_0 after training and saves the merged "
                     "model "
                     "to `adapter_path`. Off keeps the adapter files separate.")},
    };
    c.choiceTitle = QCoreApplication::translate("GuideArticle", "When to use which");
    // The memory advice rests on 2 bytes per fp16 value: 1B weights take 2 GB, which leaves room
    // within 16 GB for gradients and optimiser state, while 7B weights take 14 GB before either is
    // counted. The 4M and 1B figures also appear in the intuition text and should stay equal to
    // it.
    c.choice = QCoreApplication::translate(
            "GuideArticleBody",
            "• **LoRA**: the right default for everything in this application: about 4M "
            "trainable parameters, fits in CPU RAM, quick iterations.\n"
            "• **DoRA**: worth a try when LoRA stalls on a metric of style or format compliance "
            "(it is reported to track full fine-tuning more closely on instruction following). "
            "About LoRA's memory and time, at the price of a slightly larger adapter file.\n"
            "• **Full**: for cases where LoRA and DoRA are not expressive enough, such as "
            "training a small model from scratch on a domain corpus. On a machine with 16 GB of "
            "memory the practical limit is about 1B parameters at fp16.");
    // Each entry is a tip of its own with its own translation, so tips can be added or moved
    // without touching the others. The first one starts from the values in the settings rows
    // above. By the formula (α ⁄ *r*), going from rank 8 to 16 doubles the adapter's parameters
    // and, with `scale` left at 20.0, takes the ratio from 2.5 to 1.25.
    c.tips = {
            QCoreApplication::translate("GuideArticleBody",
                                        "Start from `rank=8, scale=20.0, dropout=0.0`. When the "
                                        "loss stalls, raise `rank` "
                                        "to 16 *before* touching the learning rate: capacity, not "
                                        "step size, is usually the "
                                        "limit."),
            QCoreApplication::translate("GuideArticleBody",
                                        "DoRA's magnitude vector holds one value per output "
                                        "column, so wide layers store a "
                                        "few hundred more numbers than LoRA at the same rank; it "
                                        "shows in the size of the "
                                        "adapter file."),
            QCoreApplication::translate("GuideArticleBody",
                                        "After changing `train_type` between runs, delete the old "
                                        "`adapters.safetensors`: its layer names no longer match, "
                                        "and it would fail to load "
                                        "without a clear error."),
            QCoreApplication::translate("GuideArticleBody",
                                        "For `full` fine-tuning set `grad_checkpoint = true` from "
                                        "the start: for a 7B model "
                                        "the activations alone exhaust a laptop's memory."),
    };
    return c;
}

} // namespace tessarine
