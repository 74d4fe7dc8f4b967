/*
 * Builds one article of the guide as plain data: a single free function fills a
 * FoundationArticleContent from string literals and returns it. Prose goes through
 * QCoreApplication::translate at the time of the call, while the symbol, setting names and default
 * values are fixed literals that stay the same in every language. The function has no input and no
 * branch, so two calls differ only when the installed translations differ. Several fields describe
 * the same settings and formulas, so a change to one often has to be repeated in another.
 */
#include "guide/state/articlecontent.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

// Looks up its texts afresh at each call, so after a change of language the caller has to call it
// again; a result already held keeps its old strings. Where no translation is found, translate
// returns the English source text. The context and text stay literals in the calls because lupdate
// collects them from the source and would not find them behind a variable.
FoundationArticleContent quantizationArticleContent()
{
    using Kind = ObjectiveRow::Kind;
    // The assignments below do not depend on one another, so their order is only for the reader. A
    // field left unassigned keeps the value its type gives it.
    FoundationArticleContent c;
    // Headings use the context "GuideArticle" and longer text uses "GuideArticleBody". The context
    // is part of the lookup key, so moving a string from one to the other loses its translation
    // even when the wording stays the same.
    c.title = QCoreApplication::translate("GuideArticle", "Quantization & QAT");
    // The compiler joins adjacent literals before translate sees them, so the pieces can be
    // rewrapped freely while the joined text stays the same. Nothing is put between them: the
    // space after "quantised" is what keeps it apart from "weights".
    c.subtitle = QCoreApplication::translate(
            "GuideArticle",
            "Loading the base model in low precision, and training against quantised "
            "weights");
    // An identifier and not prose, so it bypasses translation and is the same in every language.
    c.symbol = u"cpu"_s;
    // The whole overview is one translation key, so changing a single word makes the entire entry
    // a new one. The line breaks belong to the text: a blank line parts the paragraphs, a single
    // \n parts points 1 and 2. Backticks and asterisks are markup that a translation has to carry
    // over.
    c.overview = QCoreApplication::translate(
            "GuideArticleBody",
            "The `velotune` package supports **two distinct kinds of quantisation** that are "
            "easy to confuse.\n\n"
            "1. **Load-time quantisation** — when the base model is read from disk, "
            "`mlx.nn.quantize` replaces each `nn.Linear` with a `QuantizedLinear` that stores "
            "the weights as N-bit signed integers with a per-group scale. The base model stays "
            "in memory in that form for the rest of the run, and the LoRA/DoRA adapters stay in "
            "full precision on top of it.\n"
            "2. **Quantization-Aware Training (QAT)** — a small hook installed on every "
            "`nn.Linear` after the first optimiser step. It fake-quantises the weight on the way "
            "*into* the forward pass (straight-through estimator), so the model trains as if it "
            "would be quantised at inference time; the optimiser still sees and updates the "
            "full-precision weights, so the gradient is unaffected.\n\n"
            "The two are exposed through the `quantization` setting and the `qat_*` settings "
            "respectively. They compose: a typical \"QLoRA + QAT\" run loads the base model in "
            "4-bit and trains with the QAT hook enabled, so that the LoRA updates are robust to "
            "that 4-bit precision.");
    // The text holds characters beyond ASCII, such as • and ℝ, and translate reads its source as
    // UTF-8, so this file has to be saved and compiled as UTF-8. An example of the scale formula
    // with N = 4, where q_max is 7: a group whose largest magnitude is 0.7 gets the scale 0.1, its
    // weight 0.33 becomes round(3.3) = 3, and dequantising gives 0.3.
    c.intuition = QCoreApplication::translate(
            "GuideArticleBody",
            "• **Load-time quantisation**: the technique of every \"QLoRA\" pipeline. The "
            "matrix *W* ∈ ℝ^{out×in} is split along its last axis into groups of `group_size` "
            "consecutive columns; each group is divided by a scale "
            "*s*_g = max(|*W*_g|) ⁄ *q*_{max}, and the values are rounded to signed N-bit "
            "integers. The quantised weight is *Q*_g = round(*W*_g ⁄ *s*_g), and the dequantised "
            "weight *Q*_g · *s*_g ≈ *W*_g.\n"
            "• **QAT**: the difference between a model that *was* trained in fp16 and *deployed* "
            "in 4-bit (which loses accuracy on outlier channels) and one trained *as if* it "
            "would be deployed in 4-bit (which learns to keep its outliers tame). The hook is "
            "installed by patching the `__call__` of every `nn.Linear` subclass, and the weights "
            "are restored to full precision after each forward, so that the optimiser still has "
            "a clean signal.\n"
            "• The straight-through estimator is the only \"trick\" of QAT: the forward pass "
            "uses the quantised weight and the backward pass is the identity, so gradients flow "
            "through unchanged. This is why QAT works at all: without the estimator the "
            "quantise-then-round step would have zero gradient almost everywhere, and the "
            "gradients would vanish.\n"
            "• In the package the QAT hook is enabled after the first optimiser step "
            "(`qat_start_step`) and re-applied every `qat_interval` steps. The deferred start "
            "matters: the very first optimiser step on a freshly initialised LoRA would quantise "
            "noise.");
    // The order of the rows carries meaning: a label introduces the formula after it, and a note
    // explains the formula before it. Each row is translated separately. Runs of spaces in the
    // formulas line up the remarks on the right, so a translation of another length needs them
    // adjusted. Subscripts are written with an underscore, so stop\\_gradient carries a backslash
    // to keep its underscore an ordinary one. The bounds follow from N: for 4 they are 7 and −8,
    // for 8 they are 127 and −128.
    c.objective = {
            {Kind::label,
             QCoreApplication::translate("GuideArticleBody",
                                         "**Affine quantisation** (load-time, all four modes)")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    # Per group of `group_size` consecutive columns of *W*:\n"
                     "    *s*_g = max(|*W*_g|) ⁄ *q*_{max}"
                     "                                  (positive scale)\n"
                     "    *Q*_g = clip(round(*W*_g ⁄ *s*_g), "
                     "*q*_{min}, *q*_{max})          (N-bit signed int)\n"
                     "    *Ŵ*_g = *Q*_g · *s*_g"
                     "                                               (dequantised)")},
            {Kind::note,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "*q*_{max} = 2^{N−1} − 1 and *q*_{min} = −*q*_{max} − 1; for N = 4 that gives "
                     "*q*_{max} = 7 and *q*_{min} = −8. MXFP4 has the same format, but its group "
                     "size is "
                     "fixed at "
                     "32 and its scale is stored as an 8-bit E8M0 value, a *microscaling* "
                     "format.")},
            {Kind::label, QCoreApplication::translate(
                                  "GuideArticleBody",
                                  "**Symmetric fake quantise** (QAT, applied inside the forward)")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    # Same arithmetic, but the quantise+dequantise pair happens\n"
                     "    # at runtime on the current weight tensor:\n"
                     "    *Ŵ* = *s* · clip(round(*W* ⁄ *s*), *q*_{min}, *q*_{max})\n"
                     "\n"
                     "    # The forward uses *Ŵ*; the backward uses an STE:\n"
                     "    ∂**ℒ** ⁄ ∂*W* = ∂**ℒ** ⁄ ∂*Ŵ*"
                     "                        (identity — gradient flows through)")},
            {Kind::label,
             QCoreApplication::translate("GuideArticleBody", "The hook is implemented as")},
            {Kind::formula,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "    self.weight = *w* + stop\\_gradient(quantize(*w*) − *w*)"
                     "          # forward sees *Ŵ*\n"
                     "    out               = original\\_forward(self, *x*)\n"
                     "    self.weight = *w*"
                     "                                                             # restore for "
                     "optimiser")},
            {Kind::note,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The `stop_gradient` around ( quantize(*w*) − *w* ) is the straight-through "
                     "estimator: the + *w* outside it makes the forward value exactly *Ŵ* and the "
                     "backward value 1, so the optimiser only ever changes the full-precision "
                     "*w*.")},
    };
    // Each row holds a setting's name, its default and its explanation. Name and default stay
    // outside translation, since they have to match what is typed in a configuration. The default
    // is text even for numbers and booleans, and nothing here reads the real value, so a changed
    // default has to be repeated by hand. Some explanations quote it again, as the one for
    // `qat_interval` does with 1.
    c.settings = {
            {u"load_in_4bits"_s, u"false"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "4-bit quantisation on load, group size 128. The most aggressive, and natural "
                     "with LoRA/DoRA: on a 16 GB machine it leaves room for twice the rank of "
                     "8-bit at "
                     "the same memory.")},
            {u"load_in_6bits"_s, u"false"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "6-bit, group size 128. Seldom the best: 4-bit (smallest) "
                                         "or 8-bit (best quality) "
                                         "usually wins.")},
            {u"load_in_8bits"_s, u"false"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "8-bit, group size 128. The safe choice for preference training, and for long "
                     "contexts that need precise numbers.")},
            {u"load_in_mxfp4"_s, u"false"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "MXFP4 (microscaling 4-bit), group size 32, as used by "
                                         "recent NVIDIA and other "
                                         "microscaling hardware. Elsewhere it behaves close to "
                                         "4-bit, with smaller groups and "
                                         "an 8-bit E8M0 scale.")},
            {u"qat_enable"_s, u"false"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Installs the straight-through fake-quantise hook on "
                                         "every `nn.Linear` after the "
                                         "first optimiser step. Only the SFT, DPO and ORPO "
                                         "trainers use it; the others never "
                                         "call `_install_qat_hooks`.")},
            {u"qat_bits"_s, u"8"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The hook's bit width. Match the deployment precision: "
                                         "`qat_bits=4` for a 4-bit "
                                         "deployment, `qat_bits=8` for 8-bit.")},
            {u"qat_group_size"_s, u"64"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The hook's group size; 0 or negative means per-tensor. Match the deployment "
                     "group size; 64 and 128 are usual.")},
            {u"qat_start_step"_s, u"1"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The first optimiser step with the hook. Start later when "
                                         "the first steps give "
                                         "NaN gradients: the hook copes badly with weights near "
                                         "their initialisation.")},
            {u"qat_interval"_s, u"1"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Re-applies the projection every N steps. The default `1` "
                                         "projects at every step; "
                                         "a larger value such as `4` saves time when the "
                                         "projection shows in profiles.")},
    };
    // A heading, so it shares the context of the title and not that of the text it stands over.
    c.choiceTitle = QCoreApplication::translate("GuideArticle", "Which to pick");
    // Five alternatives in one string, parted by \n with no break after the last. They form one
    // key, so altering one recipe makes the translation of all five stale. The recipes with 8-bit
    // QAT match the default of `qat_bits` listed in the settings, while the last one needs
    // `qat_bits=4`; keep the two places in step.
    c.choice = QCoreApplication::translate(
            "GuideArticleBody",
            "• **Default (no quantisation, no QAT)**: best for small models (1B or less) on "
            "machines with 32 GB or more of memory; the easiest to debug.\n"
            "• **4-bit load + LoRA + QAT (8-bit)**: the \"QLoRA\" recipe. The smallest memory "
            "footprint, suitable for 7B–13B models on a 16 GB laptop; the QAT hook at 8 bits "
            "makes the adapter robust to being merged back into a 4-bit base.\n"
            "• **8-bit load + LoRA + QAT (8-bit)**: slightly more memory than the 4-bit recipe, "
            "but a gentler inference quantisation and a more stable loss curve.\n"
            "• **MXFP4**: only when the deployment target uses MXFP4, or when you specifically "
            "want microscaling-style 4-bit during training; on hardware without native MXFP4 "
            "support the throughput difference from regular 4-bit is small.\n"
            "• **No load quantisation + QAT (4-bit)**: when the *base* model should stay in fp16 "
            "but the *adapter* must be deployable at 4 bits. QAT is the only way to get a 4-bit "
            "adapter that does not lose accuracy on outlier channels.");
    // Each tip is a key of its own, unlike the alternatives above, so tips can be added, dropped
    // or reordered without losing the other translations. They carry no bullet characters or line
    // breaks, because the list itself separates them.
    c.tips = {
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "QAT does not improve the *base* model, only the way the LoRA/DoRA adapters "
                    "are "
                    "trained; with `train_type=full` it has no effect on the merged output."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "A loss that starts to oscillate or turn NaN after a few hundred steps usually "
                    "means a `qat_bits` too aggressive for the learning rate: go back to 8 bits."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Group size 32 (MXFP4's) is the most sensitive to outliers and 128 the most "
                    "forgiving: raise the group size before lowering the bit width."),
            QCoreApplication::translate(
                    "GuideArticleBody",
                    "Load-time quantisation cannot be undone on a loaded model. Changing the base "
                    "precision means reloading, so restart the runner after changing the "
                    "`load_in_*` "
                    "flags."),
    };
    // The caller owns the returned object and may change it without affecting a later call.
    return c;
}

} // namespace tessarine
