/*
 * Supplies the content behind the training-algorithm guide: one article per TrainMode, the section
 * titles, and the setting rows. algorithmArticleContent() picks the article for a mode. Calling
 * settings() on that article then puts the shared rows from commonSettingRows() ahead of the rows
 * the article holds itself. Nothing is cached here: the shared rows are rebuilt and their
 * descriptions translated on each call, so a translator has to be installed before the call for
 * its text to appear.
 */
#include "guide/state/articlecontent.h"

#include <QCoreApplication>

#include "guide/state/algorithmarticleparts.h"

using namespace Qt::StringLiterals;

namespace tessarine {

// Returns a new list by value, so a caller can change the result without touching the article. The
// shared rows are translated at the moment of the call, while modeSpecific is used as it is
// stored. A caller that needs the list repeatedly should keep the result, since each call rebuilds
// all the shared rows.
QList<SettingRow> AlgorithmArticleContent::settings() const
{
    // Order matters to the reader: shared rows come first, then the mode's own in their stored
    // order. The concatenation does not compare names, so a mode-specific row that repeats a
    // shared name, say batch_size, shows up as a second row and does not override the first. With
    // an empty modeSpecific the result is just the shared rows.
    return commonSettingRows() + modeSpecific;
}

// Takes no mode, so every algorithm gets the same titles in the same order. The strings are
// fetched from ArticleText on each call and returned as a fresh list.
QStringList algorithmArticleSectionTitles()
{
    // List position is the only link between a title and its section: overview is at index 0,
    // settings at index 3, tips at index 6. Inserting or moving an entry shifts the index of those
    // after it, so code that relies on positions has to change along with this list.
    return {ArticleText::overview(), ArticleText::intuition(),     ArticleText::objective(),
            ArticleText::settings(), ArticleText::datasetFormat(), ArticleText::whenToUse(),
            ArticleText::tips()};
}

// Builds the rows that settings() places in front of each article's own. The values are display
// text written out here, not read from any configuration, so a changed trainer default has to be
// copied in by hand. Row order here is the order in the returned list.
QList<SettingRow> commonSettingRows()
{
    // Each row is setting name, default value, description. All three are QString, so swapping two
    // of them still compiles and only shows up as wrong text. Names and defaults stay untranslated
    // because they are literal configuration text; a dash stands for no default. Descriptions are
    // looked up by the context "GuideArticleBody" plus the complete English source, with adjacent
    // literals joined first. Re-splitting a literal is therefore harmless, but changing one
    // character or the context loses the existing translation and falls back to English. Some rows
    // cover several settings, such as "iters / epochs", so an exact search for "epochs" finds no
    // row.
    return {
            {u"model"_s, u"Qwen/Qwen3-0.6B"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Hugging Face id or local path of the base model. It is loaded with the "
                     "chosen "
                     "quantisation, then wrapped with LoRA, DoRA or full fine-tuning.")},
            {u"data"_s, u"auto"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Dataset id, local folder or JSONL file. The trainer's `create_dataset` picks "
                     "the "
                     "column names from `train_mode`, automatically for the built-in default "
                     "datasets.")},
            {u"train_type"_s, u"lora"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "`lora` trains small low-rank adapters on a frozen base model, `dora` adds a "
                     "learnable magnitude to each adapted weight, `full` trains every weight.")},
            {u"lora_parameters.rank"_s, u"8"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Inner rank of the adapters: more rank, more capacity and more parameters. "
                     "4–16 is "
                     "typical on a laptop; 32 and above needs memory planning.")},
            {u"lora_parameters.scale"_s, u"20.0"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "The scaling factor α. The effective update is (α ⁄ *r*) "
                                         "· *B* · *A*, so the ratio "
                                         "of "
                                         "scale to rank is what matters.")},
            {u"lora_parameters.dropout"_s, u"0.0"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Dropout inside the adapter branch. Worth raising only "
                                         "for tiny datasets or when "
                                         "overfitting shows.")},
            {u"num_layers"_s, u"16"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "How many transformer layers, counted from the top, get "
                                         "adapters. All layers for "
                                         "small models, the last N for large ones.")},
            {u"batch_size"_s, u"1"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Per-device minibatch. The effective batch is "
                                         "`batch_size · gradient_accumulation_steps`.")},
            {u"gradient_accumulation_steps"_s, u"1"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Micro-batches accumulated per optimiser step, to "
                                         "simulate a larger batch when "
                                         "memory is tight.")},
            {u"iters / epochs"_s, u"iters=1000"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "A fixed number of iterations, or full passes over the "
                                         "data: `epochs > 0` switches "
                                         "to epoch-counted training.")},
            {u"learning_rate"_s, u"1e-5"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Peak learning rate: 1e-5 to 5e-5 for adapters, 1e-6 to 5e-6 for full "
                     "fine-tuning.")},
            {u"steps_per_report"_s, u"10"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "How often the loss or reward line is printed; those "
                                         "lines also drive the live "
                                         "metrics.")},
            {u"steps_per_eval"_s, u"200"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "How often validation runs; -1 disables it.")},
            {u"val_batches"_s, u"25"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Validation minibatches per pass; -1 uses the whole validation set.")},
            {u"save_every"_s, u"100"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "How often adapter checkpoints are written, as "
                                         "`<adapter_path>/<iter>_adapters.safetensors`.")},
            {u"max_seq_length"_s, u"2048"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Hard cap on tokens per example; longer examples are truncated. It drives the "
                     "KV-cache memory.")},
            {u"grad_checkpoint"_s, u"true"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Recomputes each layer's forward pass through `mx.checkpoint`: about half the "
                     "activation memory, for one extra recompute per layer.")},
            {u"efficient_long_context"_s, u"false"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Splits long sequences into `seq_step_size` chunks that "
                                         "share the KV-cache. For a "
                                         "large `max_seq_length` when memory runs out.")},
            {u"seq_step_size"_s, u"512"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Chunk size of `efficient_long_context`; 256–1024 is "
                                         "reasonable. Smaller saves "
                                         "memory and costs recompute.")},
            {u"mask_prompt"_s, u"false"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Loss over the completion only. SFT and DPO enforce this internally; the flag "
                     "serves custom datasets.")},
            {u"fuse"_s, u"true"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "After training, merges the adapter into the base model "
                                         "and saves a standalone "
                                         "checkpoint. Off keeps the adapter files separate.")},
            {u"lm_studio_name"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "When set, the merged model is also written into the LM "
                                         "Studio models folder under "
                                         "this name.")},
            {u"resume_adapter_file"_s, u"—"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "A saved `adapters.safetensors` to warm-start from, for "
                                         "continuing a run or for "
                                         "SFT-then-DPO pipelines.")},
            {u"seed"_s, u"0"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Seed of `numpy` and `mlx.core`, for reproducible runs. GPU kernels are not "
                     "bit-exact across driver versions, so expect small differences.")},
            {u"load_in_4bits / 6 / 8 / mxfp4"_s, u"4-bit"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "The quantisation used when loading the base model. 4-bit and MXFP4 are the "
                     "most "
                     "aggressive; 8-bit is the safe choice for preference training.")},
            {u"qat_enable"_s, u"false"_s,
             QCoreApplication::translate(
                     "GuideArticleBody",
                     "Installs a symmetric fake-quantise hook on every `nn.Linear` after the first "
                     "optimiser step; gradients pass through by the straight-through estimator.")},
            {u"qat_bits / group_size / start_step / interval"_s, u"8 / 64 / 1 / 1"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "Bit width, group size (0 means per-tensor), first step "
                                         "and re-projection interval "
                                         "of the QAT hook, matching MLX's affine quantiser.")},
            {u"test / test_batches"_s, u"false / 100"_s,
             QCoreApplication::translate("GuideArticleBody",
                                         "With `test` true, the runner evaluates a held-out test "
                                         "split after training and "
                                         "records the result.")},
    };
}

// Maps a mode to its article by calling the matching builder in algorithmarticles, and only that
// one runs. For example, TrainMode::grpo returns the result of algorithmarticles::grpo(). The
// article is returned by value, ready for settings() to be called on it.
AlgorithmArticleContent algorithmArticleContent(TrainMode mode)
{
    // There is deliberately no default label in play: without one, compilers that check enum
    // switches can warn when a new TrainMode has no case. Adding a mode means adding a case here
    // and a builder to call.
    switch (mode) {
    case TrainMode::sft:
        return algorithmarticles::sft();
    case TrainMode::dpo:
        return algorithmarticles::dpo();
    case TrainMode::cpo:
        return algorithmarticles::cpo();
    case TrainMode::orpo:
        return algorithmarticles::orpo();
    case TrainMode::grpo:
        return algorithmarticles::grpo();
    case TrainMode::onlineDPO:
        return algorithmarticles::onlineDPO();
    case TrainMode::xpo:
        return algorithmarticles::xpo();
    case TrainMode::rlhfReinforce:
        return algorithmarticles::rlhfReinforce();
    case TrainMode::ppo:
        break;
    }
    // Reached by TrainMode::ppo through its break, and also by a value outside the listed
    // enumerators, such as one cast from a bad integer. Such a value yields the PPO article with
    // no error, and the function still returns on every path.
    return algorithmarticles::ppo();
}

} // namespace tessarine
