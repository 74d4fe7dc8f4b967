<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutScreenState</name>
    <message>
        <source>Tessarine is free software, licensed under the Apache License 2.0.</source>
        <translation>Tessarine 是自由软件，采用 Apache License 2.0 授权。</translation>
    </message>
    <message>
        <source>Apache License 2.0: this application.</source>
        <translation>Apache License 2.0：本应用。</translation>
    </message>
    <message>
        <source>GNU Lesser General Public License 3.0: the interface toolkit, linked as shared libraries that can be replaced.</source>
        <translation>GNU Lesser General Public License 3.0：界面工具包，以可替换的共享库方式链接。</translation>
    </message>
    <message>
        <source>BSD 2-Clause License: keeps secrets in the desktop&apos;s keyring.</source>
        <translation>BSD 2-Clause License：将密钥保存在桌面的密钥环中。</translation>
    </message>
    <message>
        <source>Apache License 2.0: reads metrics files and trainer reports.</source>
        <translation>Apache License 2.0：读取指标文件和训练器报告。</translation>
    </message>
    <message>
        <source>MIT-style license: finds the fonts the window uses.</source>
        <translation>MIT 风格许可证：查找窗口所用的字体。</translation>
    </message>
    <message>
        <source>MIT License, copyright 2019-2021 The Bootstrap Authors: the symbols, compiled into the application.</source>
        <translation>MIT License，版权所有 2019-2021 The Bootstrap Authors：图标，已编译进应用。</translation>
    </message>
    <message>
        <source>Apple MLX</source>
        <translation>Apple MLX</translation>
    </message>
    <message>
        <source>Array framework for machine learning research on Apple silicon.</source>
        <translation>面向 Apple 芯片机器学习研究的数组框架。</translation>
    </message>
    <message>
        <source>MLX LM</source>
        <translation>MLX LM</translation>
    </message>
    <message>
        <source>Apple MLX examples and tooling for large language model inference and fine-tuning.</source>
        <translation>Apple MLX 的示例与工具，用于大语言模型的推理和微调。</translation>
    </message>
    <message>
        <source>Velotune</source>
        <translation>Velotune</translation>
    </message>
    <message>
        <source>Training package powering this app&apos;s LoRA, preference, online, and synthetic-data workflows.</source>
        <translation>为本应用的 LoRA、偏好、在线和合成数据工作流提供支持的训练包。</translation>
    </message>
    <message>
        <source>App design, desktop workflow, orchestration, and integration work.</source>
        <translation>应用设计、桌面工作流、编排与集成工作。</translation>
    </message>
    <message>
        <source>Tessarine is a desktop workspace for fine-tuning language models on your own machine. It covers LoRA, DoRA, supervised fine-tuning, preference optimization, reinforcement-style training loops, synthetic data generation and live run monitoring.</source>
        <translation>Tessarine 是一个在你自己的电脑上微调语言模型的桌面工作区，涵盖 LoRA、DoRA、监督微调、偏好优化、强化学习式训练循环、合成数据生成以及运行的实时监控。</translation>
    </message>
    <message>
        <source>We built it to make the MLX fine-tuning workflow feel less like a pile of scripts and more like one focused workspace: choose a model, pick data, tune the settings that matter, launch training and watch the run, without losing the transparency of the command line underneath.</source>
        <translation>我们打造它，是为了让 MLX 微调流程不再像一堆脚本，而更像一个专注的工作区：选择模型、挑选数据、调整关键设置、启动训练并观察运行，同时不失底层命令行的透明度。</translation>
    </message>
    <message>
        <source>If you use Tessarine or its training workflow in a project, please cite Apple MLX, MLX LM and Velotune, and name %1 as the authors of Tessarine.</source>
        <translation>如果你在项目中使用了 Tessarine 或其训练流程，请引用 Apple MLX、MLX LM 和 Velotune，并注明 %1 为 Tessarine 的作者。</translation>
    </message>
</context>
<context>
    <name>AlgorithmGuideView</name>
    <message>
        <source>Reference</source>
        <comment>a model the algorithm needs</comment>
        <translation>参考</translation>
    </message>
    <message>
        <source>Judge</source>
        <comment>a model the algorithm needs</comment>
        <translation>评审</translation>
    </message>
    <message>
        <source>QAT</source>
        <translation>QAT</translation>
    </message>
    <message>
        <source>Adaptation methods</source>
        <translation>适配方法</translation>
    </message>
    <message>
        <source>LoRA · DoRA · Full</source>
        <translation>LoRA · DoRA · 全量</translation>
    </message>
    <message>
        <source>Optimizers</source>
        <translation>优化器</translation>
    </message>
    <message>
        <source>Quantization &amp; QAT</source>
        <translation>量化与 QAT</translation>
    </message>
    <message>
        <source>4 / 6 / 8 / MXFP4 + QAT hook</source>
        <translation>4 / 6 / 8 / MXFP4 + QAT 挂钩</translation>
    </message>
    <message>
        <source>Opens the %1 article and makes %1 the algorithm of the Train screen</source>
        <translation>打开 %1 的文章，并将 %1 设为训练页面的算法</translation>
    </message>
    <message>
        <source>Algorithm Guide</source>
        <translation>算法指南</translation>
    </message>
    <message>
        <source>A long-form reference for every training loop in velotune</source>
        <translation>velotune 中每种训练循环的详细参考</translation>
    </message>
    <message>
        <source>How to read this page</source>
        <translation>如何阅读本页</translation>
    </message>
    <message>
        <source>Training loops</source>
        <translation>训练循环</translation>
    </message>
    <message>
        <source>Foundations</source>
        <translation>基础</translation>
    </message>
</context>
<context>
    <name>AppIdentity</name>
    <message>
        <source>the Tessarine contributors</source>
        <translation>Tessarine 贡献者</translation>
    </message>
</context>
<context>
    <name>AskpassServer</name>
    <message>
        <source>Cannot listen for ssh&apos;s questions at %1: %2</source>
        <comment>%1 is a socket&apos;s path, %2 what the system said</comment>
        <translation>无法在 %1 监听 ssh 的询问：%2</translation>
    </message>
</context>
<context>
    <name>ByteCountFormatter</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n 字节</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComparisonTable</name>
    <message>
        <source>on</source>
        <comment>a switch</comment>
        <translation>开</translation>
    </message>
    <message>
        <source>off</source>
        <comment>a switch</comment>
        <translation>关</translation>
    </message>
    <message>
        <source>cosine decay</source>
        <translation>余弦衰减</translation>
    </message>
    <message>
        <source>constant</source>
        <translation>恒定</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>步数</translation>
    </message>
    <message>
        <source>Final %1</source>
        <translation>最终 %1</translation>
    </message>
    <message>
        <source>Best %1</source>
        <translation>最佳 %1</translation>
    </message>
</context>
<context>
    <name>CompletionNotice</name>
    <message>
        <source>%1 training</source>
        <comment>a job; %1 is its mode, such as SFT</comment>
        <translation>%1 训练</translation>
    </message>
    <message>
        <source>The training run</source>
        <translation>训练运行</translation>
    </message>
    <message>
        <source>You stopped the training run.</source>
        <translation>您停止了训练运行。</translation>
    </message>
    <message>
        <source>%1 training on %2</source>
        <comment>a job; %1 is its mode, such as SFT, %2 a machine</comment>
        <translation>%2 上的 %1 训练</translation>
    </message>
    <message>
        <source>The training run on %1</source>
        <translation>%1 上的训练运行</translation>
    </message>
    <message>
        <source>You stopped the training run on %1.</source>
        <translation>您停止了 %1 上的训练运行。</translation>
    </message>
    <message>
        <source>%1 data generation</source>
        <comment>a job; %1 is its kind, such as DPO</comment>
        <translation>%1 数据生成</translation>
    </message>
    <message>
        <source>The synthetic data job</source>
        <translation>合成数据任务</translation>
    </message>
    <message>
        <source>You stopped the synthetic data job.</source>
        <translation>您停止了合成数据任务。</translation>
    </message>
    <message>
        <source>%1 data generation on %2</source>
        <comment>a job; %1 is its kind, such as DPO, %2 a machine</comment>
        <translation>%2 上的 %1 数据生成</translation>
    </message>
    <message>
        <source>The synthetic data job on %1</source>
        <translation>%1 上的合成数据任务</translation>
    </message>
    <message>
        <source>You stopped the synthetic data job on %1.</source>
        <translation>您停止了 %1 上的合成数据任务。</translation>
    </message>
    <message>
        <source>Hugging Face upload</source>
        <translation>Hugging Face 上传</translation>
    </message>
    <message>
        <source>The upload job</source>
        <translation>上传任务</translation>
    </message>
    <message>
        <source>You stopped the upload job.</source>
        <translation>您停止了上传任务。</translation>
    </message>
    <message>
        <source>Hugging Face upload on %1</source>
        <translation>%1 上的 Hugging Face 上传</translation>
    </message>
    <message>
        <source>The upload job on %1</source>
        <translation>%1 上的上传任务</translation>
    </message>
    <message>
        <source>You stopped the upload job on %1.</source>
        <translation>您停止了 %1 上的上传任务。</translation>
    </message>
    <message>
        <source>Training on %1</source>
        <comment>a job; %1 is a machine</comment>
        <translation>%1 上的训练</translation>
    </message>
    <message>
        <source>Synthetic data on %1</source>
        <comment>a job; %1 is a machine</comment>
        <translation>%1 上的合成数据</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1已停止</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1失败</translation>
    </message>
    <message>
        <source>%1 finished</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1已完成</translation>
    </message>
    <message>
        <source>%1 has completed.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1已完成。</translation>
    </message>
    <message>
        <source>%1 exited before completing successfully. Exit status: %2.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1在成功完成前退出。退出状态：%2。</translation>
    </message>
    <message>
        <source>%1 killed</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1被终止</translation>
    </message>
    <message>
        <source>%1 crashed</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1崩溃</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1无法启动。</translation>
    </message>
    <message>
        <source>%1 ran past its time limit and was ended.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1超出时间限制，已被结束。</translation>
    </message>
</context>
<context>
    <name>DataError</name>
    <message>
        <source>The data is not valid JSON (%1).</source>
        <translation>数据不是有效的 JSON（%1）。</translation>
    </message>
    <message>
        <source>%1 is not a JSON object</source>
        <translation>%1 不是 JSON 对象</translation>
    </message>
    <message>
        <source>The value of %1 is not a finite number and cannot be written as JSON.</source>
        <translation>%1 的值不是有限数，无法写为 JSON。</translation>
    </message>
</context>
<context>
    <name>FieldProblems</name>
    <message>
        <source>%1 must be 1 or more; it is %2.</source>
        <translation>%1 必须为 1 或以上；当前为 %2。</translation>
    </message>
</context>
<context>
    <name>GRPORewardFunction</name>
    <message>
        <source>Accuracy</source>
        <translation>准确性</translation>
    </message>
    <message>
        <source>2.0 when the extracted &lt;answer&gt; exactly matches the dataset answer.</source>
        <translation>提取的 &lt;answer&gt; 与数据集答案完全一致时得 2.0。</translation>
    </message>
    <message>
        <source>Integer Answer</source>
        <translation>整数答案</translation>
    </message>
    <message>
        <source>0.5 when the extracted &lt;answer&gt; is a digit-only integer.</source>
        <translation>提取的 &lt;answer&gt; 为纯数字整数时得 0.5。</translation>
    </message>
    <message>
        <source>Strict Format</source>
        <translation>严格格式</translation>
    </message>
    <message>
        <source>0.5 for strict &lt;think&gt; ... &lt;/think&gt; &lt;answer&gt; ... &lt;/answer&gt; output.</source>
        <translation>严格输出 &lt;think&gt; ... &lt;/think&gt; &lt;answer&gt; ... &lt;/answer&gt; 时得 0.5。</translation>
    </message>
    <message>
        <source>Soft Format</source>
        <translation>宽松格式</translation>
    </message>
    <message>
        <source>0.5 when think and answer XML tags appear in the right order with content.</source>
        <translation>think 与 answer XML 标签按正确顺序出现且有内容时得 0.5。</translation>
    </message>
    <message>
        <source>XML Count</source>
        <translation>XML 计数</translation>
    </message>
    <message>
        <source>Small score for exactly one set of think/answer tags, with trailing text penalty.</source>
        <translation>恰好一组 think/answer 标签得少量分数，尾随文本扣分。</translation>
    </message>
</context>
<context>
    <name>GuideArticle</name>
    <message>
        <source>The `velotune` package offers nine training algorithms in three families: **supervised** (SFT), **preference** (DPO, CPO, ORPO) and **reinforcement / online** (GRPO, Online DPO, XPO, RLHF-REINFORCE, PPO). Click a card under **Training loops** below to open its full article; the click also makes it the algorithm of the Train screen, whose dataset follows to that algorithm&apos;s default when it is one of the built-in ones.</source>
        <translation>`velotune` 包提供三类共九种训练算法：**监督**（SFT）、**偏好**（DPO、CPO、ORPO）和**强化 / 在线**（GRPO、Online DPO、XPO、RLHF-REINFORCE、PPO）。点击下方**训练循环**中的卡片即可打开完整文章；点击同时会将其设为训练页面的算法，若数据集为内置数据集，则随之切换为该算法的默认数据集。</translation>
    </message>
    <message>
        <source>Under **Foundations** you find the pieces that do not depend on the choice of loss: the **adaptation method**, which decides which tensors are trainable (LoRA, DoRA or full); the **optimizer**, which turns gradients into updates (Adam, AdamW, Muon); the **load-time quantisation** of the base model (4, 6 or 8 bit, or MXFP4); and **quantization-aware training**, which simulates a quantised forward pass so that the trained adapter survives quantisation at deployment.</source>
        <translation>在**基础**下可找到与损失选择无关的部分：**适配方法**决定哪些张量可训练（LoRA、DoRA 或全量）；**优化器**将梯度转为更新（Adam、AdamW、Muon）；基础模型的**加载时量化**（4、6 或 8 位，或 MXFP4）；以及**量化感知训练**，它模拟量化后的前向传播，使训练出的适配器在部署量化后依然有效。</translation>
    </message>
    <message>
        <source>Adaptation methods</source>
        <translation>适配方法</translation>
    </message>
    <message>
        <source>Which tensors receive gradients</source>
        <translation>哪些张量接收梯度</translation>
    </message>
    <message>
        <source>When to use which</source>
        <translation>何时使用哪种</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>概述</translation>
    </message>
    <message>
        <source>Intuition</source>
        <translation>直观理解</translation>
    </message>
    <message>
        <source>Objective (math)</source>
        <translation>目标函数（数学）</translation>
    </message>
    <message>
        <source>What the settings change</source>
        <translation>各项设置的作用</translation>
    </message>
    <message>
        <source>Dataset format</source>
        <translation>数据集格式</translation>
    </message>
    <message>
        <source>When to use it</source>
        <translation>何时使用</translation>
    </message>
    <message>
        <source>Tips &amp; gotchas</source>
        <translation>提示与陷阱</translation>
    </message>
    <message>
        <source>Setting</source>
        <comment>a column of a table</comment>
        <translation>设置项</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>a column of a table</comment>
        <translation>默认值</translation>
    </message>
    <message>
        <source>What it actually changes</source>
        <comment>a column of a table</comment>
        <translation>实际作用</translation>
    </message>
    <message>
        <source>Optimizers</source>
        <translation>优化器</translation>
    </message>
    <message>
        <source>How gradients become weight updates</source>
        <translation>梯度如何变成权重更新</translation>
    </message>
    <message>
        <source>Quantization &amp; QAT</source>
        <translation>量化与 QAT</translation>
    </message>
    <message>
        <source>Loading the base model in low precision, and training against quantised weights</source>
        <translation>以低精度加载基础模型，并针对量化权重进行训练</translation>
    </message>
    <message>
        <source>Which to pick</source>
        <translation>如何选择</translation>
    </message>
</context>
<context>
    <name>GuideArticleBody</name>
    <message>
        <source>Every trainer of the `velotune` package works on the same base model, loaded by `velotune.utils.from_pretrained`. What differs between `lora`, `dora` and `full` is which tensors are **trainable** and how their gradients are computed. LoRA keeps the base model frozen and learns a low-rank update for each targeted linear layer, DoRA keeps that low-rank update but factorises the combined weight into a magnitude vector and a direction matrix so that the two are tuned independently, and `full` unfreezes the entire model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• **LoRA**: the optimal weight change Δ*W* is assumed to be rank-deficient, Δ*W* = (α ⁄ *r*) · *B* · *A* where *A* ∈ ℝ^{*r*×in}, *B* ∈ ℝ^{out×*r*} and *r* ≪ min(in, out). For a 7B model with *r* = 8 this cuts the trainable parameters from about 7B to about 4M.
• **DoRA**: decomposes the frozen-plus-LoRA weight into a unit-norm direction **V** and a learnable magnitude *m*, and writes *W*′ = *m* · **V** ⁄ ‖**V**‖. The motivation is empirical: full fine-tuning tends to change direction and magnitude by very different amounts, and DoRA reproduces that behaviour while keeping the parameter count close to LoRA&apos;s.
• **`full` fine-tuning**: the textbook case. Every weight is trainable, the optimiser state grows with the parameter count, and a 7B model needs about 28 GB of activation and optimiser memory at fp16; on a laptop this is rarely viable beyond the 1B scale.
• All three share the same forward pass; only the list of parameters passed to `nn.value_and_grad(model, …)` changes. That is why every algorithm of this guide works with every adaptation method.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let *W*_0 ∈ ℝ^{out×in} be the frozen base weight, *x* the input and *y* the output of the targeted `nn.Linear` layer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**LoRA** (Low-Rank Adaptation of Large Language Models, 2021)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    *A*   ~ 𝒩(0, σ²)                                    (initialised)
    *B*   = **0**                                          (initialised — first step is a no-op)
    Δ*W* = (α ⁄ *r*) · *B* · *A*
    *y*   = (*W*_0 + Δ*W*) · *x* + dropout(Δ*W* · *x*)        (if dropout &gt; 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ratio *α ⁄ r* is the *scaling factor* of the LoRA paper; `velotune` splits it into two settings, `scale` (α) and `rank` (r).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**DoRA** (Weight-Decomposed Low-Rank Adaptation, 2024)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    *W*′       = *W*_0 + (α ⁄ *r*) · *B* · *A*
    **V**       = *W*′                                   (frozen after each step)
    *m*        = ‖*W*_0‖_c                        (per-column magnitude, learnable)
    *W*_{dora} = *m* · **V** ⁄ ‖**V**‖
    *y*         = *W*_{dora} · *x*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit-norm rescaling of **V** is what sets DoRA apart from *LoRA plus a magnitude multiplier*.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Full fine-tuning**</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*y* = *W* · *x*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The choices are `lora` (the default), `dora` and `full`. `full` removes the adapter wrapper and is the one configuration that ignores `num_layers`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner rank of the update: 4 is tiny, 8 typical, 16 high capacity, and 32 or more usually too much on a laptop. Memory and adapter size grow with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The magnitude scaling α. The update is (α ⁄ *r*) · *B* · *A*, so its ratio to `rank` is what matters; `velotune`&apos;s reference defaults `(rank=8, scale=20.0)` give a 2.5x ratio, where many papers use 1x.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropout on Δ*W* · *x* before it is added to *W*_0 · *x*. Worth raising only for small datasets or visible overfitting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many of the top transformer layers get adapters, counted from the top: `num_layers = 8` on a 32-layer model targets layers 24–31.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A saved `adapters.safetensors` to start from, for any `train_type` whose layer names match the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merges the adapter updates into *W*_0 after training and saves the merged model to `adapter_path`. Off keeps the adapter files separate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• **LoRA**: the right default for everything in this application: about 4M trainable parameters, fits in CPU RAM, quick iterations.
• **DoRA**: worth a try when LoRA stalls on a metric of style or format compliance (it is reported to track full fine-tuning more closely on instruction following). About LoRA&apos;s memory and time, at the price of a slightly larger adapter file.
• **Full**: for cases where LoRA and DoRA are not expressive enough, such as training a small model from scratch on a domain corpus. On a machine with 16 GB of memory the practical limit is about 1B parameters at fp16.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start from `rank=8, scale=20.0, dropout=0.0`. When the loss stalls, raise `rank` to 16 *before* touching the learning rate: capacity, not step size, is usually the limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DoRA&apos;s magnitude vector holds one value per output column, so wide layers store a few hundred more numbers than LoRA at the same rank; it shows in the size of the adapter file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After changing `train_type` between runs, delete the old `adapters.safetensors`: its layer names no longer match, and it would fail to load without a clear error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For `full` fine-tuning set `grad_checkpoint = true` from the start: for a 7B model the activations alone exhaust a laptop&apos;s memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Supervised fine-tuning (SFT)** is the basic loop that teaches a model to imitate a dataset. Examples are `(prompt, completion)` pairs, chat-style `messages` lists or raw `text`; the model maximises the log-probability of the completion tokens, while the prompt tokens are masked out of the loss.

In `velotune` the SFT trainer is the base that every other algorithm reuses: the cross-entropy loss, gradient checkpointing, KV-cache handling, the QAT hooks and the chunked long-context forward pass all live in `sft_trainer.py`. The other algorithms change only the loss, and sometimes the dataset format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Show the model the right answer to a question and make it more confident in that answer.
• Masking the prompt means that only the *generated* answer is scored; the model is never trained to predict the question.
• Iterations are stochastic gradient steps on mini-batches; the validation slice is never trained on.
• Everything else builds on SFT, so its trainer is where `grad_checkpoint`, `efficient_long_context`, `seq_step_size` and `qat_*` live.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A per-example next-token cross-entropy, masked to the completion. It is implemented in `sft_trainer.default_loss`, which shifts the input by one token to form `(inputs, targets)`, can restrict the loss to a `[length_start, length_end]` range through the cache offset (for `efficient_long_context`), and averages over the number of masked-in tokens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{sft}(θ) = − ∑_t log *p*_θ(*y*_t | prompt, *y*_{&lt;t})          for *t* ∈ completion tokens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column-name overrides of the prompt/completion schema; empty uses the trainer&apos;s defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overrides of the chat `messages` schema, for multi-turn datasets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override of the raw `text` schema.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three shapes are accepted, in this order of priority:

1. **chat messages**: a `messages` list of `{&quot;role&quot;, &quot;content&quot;}` entries with an optional `system` field, formatted with the tokenizer&apos;s chat template;
2. **prompt / completion**: explicit strings, the prompt masked when `mask_prompt = true`;
3. **text**: one `text` string per row, for pretraining-style training.

The default dataset, `mlx-community/ORVELLE-v2-Instruct-5K`, is a 5K-row instruction set in the messages format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Almost always first.** SFT sets the model&apos;s behaviour (tone, format, refusals, domain knowledge), and every other algorithm assumes that it starts from an SFT checkpoint already close to the task.

Good starting values: `lr=1e-5`, `batch_size=1`, `grad_accum=8`, `iters=1000`, `rank=8`, `scale=20.0`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run the default dataset for a short while first: `loss` should fall within 100 steps. If it does not, suspect the column names (the trainer&apos;s `Unsupported data format` error).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When memory runs out, enable `grad_checkpoint` first, then lower `max_seq_length`, then try `efficient_long_context` with a `seq_step_size` of 256.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QAT pays off when you mean to ship a 4-bit or 8-bit adapter for LM Studio. It costs time on every step, so leave it off while developing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`mask_prompt=true` is already what SFT does by default; the flag serves datasets that mix masked and unmasked rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Direct Preference Optimisation (DPO)**, introduced by the DPO paper (2023), trains directly on preference pairs `(chosen, rejected)` for one prompt, with no reward model and no sampling. A closed-form loss raises the log-probability of the chosen completion and lowers that of the rejected one, regularised by a **frozen reference model**.

The reference is normally the base model you start from. Another one, such as an SFT checkpoint, shifts the baseline of the implicit reward and so steers the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• DPO follows from the closed-form solution of KL-constrained RL: it is equivalent to RLHF with a learned reward model, without ever training that model.
• The implicit reward is β · log(π_θ(chosen) ⁄ π_{ref}(chosen)) − β · log(π_θ(rejected) ⁄ π_{ref}(rejected)); a larger β makes the update more aggressive.
• Loss types: `loss_type = &quot;sigmoid&quot;` is the classic loss, `hinge` a margin loss, `ipo` regularises toward a constant target and is robust to noisy labels, and `dpop` adds a penalty for drifting from the reference, scaled by `delta`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One preference pair (*y*_c, *y*_r) with prompt *x*. β is the temperature; `delta` matters only for `dpop`, where it weights the drift penalty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logits = ( log π_θ(*y*_c|*x*) − log π_θ(*y*_r|*x*) ) − ( log π_{ref}(*y*_c|*x*) − log π_{ref}(*y*_r|*x*) )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{DPO} = − log σ( β · logits )                  (sigmoid)
            = max( 0, 1 − β · logits )                (hinge)
            = ( logits − 1 ⁄ (2β) )²                     (ipo)
            = − log σ( β · logits ) + δ · max( 0, log π_{ref}(*y*_c|*x*) − log π_θ(*y*_c|*x*) )     (dpop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature of the sigmoid: lower is softer, higher more aggressive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of four variants: `sigmoid`, `hinge`, `ipo` (regularised around 1 ⁄ (2β)) and `dpop`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight of the `dpop` penalty; the other loss types ignore it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frozen reference model. When empty, the trainer loads a second copy of the base model, which doubles GPU memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column-name overrides of the preference schema.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One row per preference, with at least `chosen` and `rejected`. A `prompt` column is optional but recommended; it is prepended to both completions.

The default dataset, `mlx-community/Human-Like-DPO`, has the columns `prompt`, `chosen` and `rejected`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After SFT, when you have a static preference dataset (UltraFeedback, HelpSteer, Anthropic HH). It is the cheapest preference algorithm: one forward pass per completion on the policy and one on the reference.

Use `loss_type=ipo` for noisy or contradictory labels, and `loss_type=dpop` when the policy drifts away from the reference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the SFT checkpoint, not the raw base model, as `reference_model_path`: the implicit reward then measures change against the SFT model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch `accuracies` and `margins`: above 0.7 and above 0 respectively mean the loss is working. When `margins` stalls, raise `beta` a little.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NaNs usually come from `dpop` with a `delta` too large for the learning rate; lower `delta` to 10 first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`efficient_long_context` helps with preference data that has long answers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Contrastive Preference Optimisation (CPO)** is DPO without the reference term. It compares the gap between chosen and rejected with an absolute target, so the policy may move further from the base model and no reference forward pass is needed. It is faster and leaner than DPO, but more sensitive to `beta` and `delta`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Without a reference the policy has no anchor, so it can drift.
• `loss_type = &quot;dpop&quot;` adds a hinge penalty max(0, ref − π), with the policy&apos;s own log-probability in place of the reference, which bounds the drift by `delta`.
• CPO converges faster than DPO, but needs more careful choices of `beta` and `delta`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shape of DPO without the reference term. The `dpop` variant uses the policy&apos;s log-probability where DPO uses the reference, since the reference is not part of the forward pass.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logits = log π_θ(*y*_c|*x*) − log π_θ(*y*_r|*x*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{CPO} = − log σ( β · logits )                  (sigmoid)
            = max( 0, 1 − β · logits )                (hinge)
            = ( logits − 1 ⁄ (2β) )²                     (ipo)
            = − log σ( β · logits ) + δ · max( 0, log π_θ(*y*_r|*x*) − log π_θ(*y*_c|*x*) )     (dpop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature of the CPO sigmoid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same four variants as DPO; here `dpop` is the policy-side penalty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight of the drift penalty, used only with `dpop`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column-name overrides; no separate `prompt` column is needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same as DPO: one row per preference, with `chosen` and `rejected`. The `prompt` column is not used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DPO use case when a second reference model does not fit on the GPU, or when you want a more aggressive update. Pair it with a somewhat smaller `beta` than you would use for DPO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start `beta` lower than for DPO (0.05): without an anchor the gradient overshoots when `beta` is large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPO is the only preference algorithm without a second copy of the base model, which makes it the choice for integrated GPUs that share their memory with the processor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the validation reward stalls early, switch to `dpop` with a `delta` to bound the drift.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ORPO**, from the ORPO paper (2024), puts the SFT cross-entropy and an odds-ratio preference term into one loss, with no reference model and no SFT warm-up: the same gradient that improves next-token likelihood pushes the chosen response up and the rejected one down. In `velotune` an optional per-example `preference_score` lets graded preferences (such as scores from 0 to 10) act as a soft target.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The key term is the log-odds log σ( log π(chosen) − log π(rejected) ), which the same gradient that lowers the chosen completion&apos;s NLL also widens.
• `preference_score` (default 1.0) scales the chosen log-probability per example, so a soft preference of 0.3 pushes less than one of 1.0.
• `reward_scaling` is accepted but not used by the package&apos;s loss; it is reserved for future variants.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The loss lowers the chosen completion&apos;s NLL, because the chosen log-probability enters both halves of the gradient. `preference_score` rescales the chosen log-probability before the subtraction, so a row with `preference_score = 0.3` contributes about a third of the gradient of a row with 1.0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log‑odds = log π_θ(*y*_c|*x*) − log π_θ(*y*_r|*x*)        (mean over tokens)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{ORPO} = − β · log σ( log‑odds )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplier of the log-odds term.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved; the current loss does not use it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column-name overrides; the trainer expects `chosen`, `rejected` and, optionally, `preference_score`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`chosen` and `rejected`, and **no** `prompt` column: the strings are used as they are, and the model learns the split between prompt and completion by itself. An optional float column `preference_score` scales each example&apos;s gradient.

The default dataset, `mlx-community/Orvellified-Qwen3-dpo-v1-flat`, is a flattened DPO dataset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A single-stage alternative to SFT followed by DPO. It suits small chat models, and datasets that carry a per-example preference score (UltraFeedback-style `score_chosen - score_rejected`).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure the dataset has no `prompt` column: ORPO would silently concatenate it into both completions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalise `preference_score` to about 0..1; large scores saturate `log_sigmoid`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORPO needs no separate SFT warm-up, so a planned SFT-then-DPO pipeline can drop a stage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These online loops need only a `prompt` field at training time: the completions are sampled from the policy, and the preference pair or the scalar reward comes from the judge, not from the dataset.

The default dataset, `mlx-community/Human-Like-DPO`, was chosen for its small size and its standard `prompt` column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight of the `dpop` penalty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**GRPO** (Group Relative Policy Optimisation, from DeepSeekMath, 2024) is an RL loop without a learned reward model. For each prompt it samples `group_size` completions from the current policy, scores them with one or more **reward functions** that you supply (format, accuracy, integer-format checks and the like), computes the group-relative advantage *A*_i = (*r*_i − mean(*r*)) ⁄ (std(*r*) + ε) and applies a PPO-style clipped objective per token.

The KL term against the reference model is optional, but advisable when the policy drifts in ways the rewards do not punish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The reward is whatever functions you supply (string accuracy, integer and format checks, counting XML tags); by default the `r1_*` family of DeepSeek-R1-style rewards.
• Advantages are normalised within each prompt&apos;s group, so only the *relative* order of the rewards counts; this makes GRPO insensitive to the scale of the rewards.
• Importance sampling takes the ratio per token (the default, `token`) or per sequence (`sequence`, more stable according to the GSPO paper).
• `beta = 0.0` switches KL off; an unbiased estimate of it is still computed, for logging only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One prompt with *G* sampled completions, and reward functions {*r*_k} weighted {*w*_k}. ε_{low} and ε_{high} (`epsilon`, `epsilon_high`) are the asymmetric clip bounds of DAPO; `importance_sampling_level` makes `ratio` per token or per sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*R*_i = ∑_k *w*_k · *r*_k(prompt, *y*_i)            (total reward)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*A*_i = ( *R*_i − mean_j *R*_j ) ⁄ ( std_j *R*_j + 1×10⁻⁴ )            (group-normalised advantage)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ratio_{i,t} = π_θ(*y*_{i,t}) ⁄ π_{ref}(*y*_{i,t})            (importance ratio)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{clip} = − min( ratio · *A*, clip( ratio, 1−ε_{low}, 1+ε_{high} ) · *A* )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{KL} = β · ( ratio · (π_{ref} ⁄ π_θ) − log(π_{ref} ⁄ π_θ) − 1 )            (unbiased KL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{GRPO} = ( **ℒ**_{clip} + **ℒ**_{KL} )            averaged over valid tokens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completions sampled per prompt. More lowers the variance of the advantages and costs compute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight of the KL penalty against the reference; 0 disables KL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The asymmetric clip range. With `epsilon_high` empty, both bounds are `epsilon`, as in classic PPO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tokens sampled per completion; this sets the time per step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The in-loop sampler. `temperature=0` is invalid; higher gives variety, lower near-deterministic output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma-separated reward function names. Empty loads the DeepSeek-R1 family: `r1_accuracy`, `r1_int`, `r1_strict_format`, `r1_soft_format`, `r1_count_xml`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Python file that defines a `REWARD_FUNCTIONS` list, loaded by `load_reward_functions_from_file`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma-separated weights matching the functions; empty means all 1.0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`token` (default), `sequence` or empty. `sequence` averages the log-ratio per sequence, which the GSPO paper advises for stability.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`grpo` (mean over all tokens), `bnpo` (normalised by the real token count) or `dr_grpo` (divided by `batch_size · max_tokens`).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reference model, used for the KL term and for the importance ratio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least a `prompt` field and, for the default `r1_*` rewards, an `answer` field. Each row becomes `(prompt_tokens, answer_tokens, prompt_text, answer_text)`, with an optional fifth element `type` that selects reward functions by category.

The default dataset, `mlx-community/Dolci-Think-RL-7B-2k`, is a reasoning dataset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you have a *verifiable* reward (mathematical correctness, code execution, format compliance) rather than a labelled preference set. GRPO is the workhorse behind recent reasoning models (DeepSeek-R1, the reasoning mode of Qwen3-Instruct). Expect completions to differ strongly from SFT output: that is the aim.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the DeepSeek-R1 reward family, which expects `&lt;reasoning&gt;...&lt;/reasoning&gt;&lt;answer&gt;...&lt;/answer&gt;` completions; write a custom reward for other structures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The usual failure is `hit_max_tokens_ratio = 1.0`: completions run to the limit without reaching the answer tag. Lower `max_completion_length` or strengthen the format reward.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep `clip_ratio_total` between 0.05 and 0.2. Below that the signal is weak; above it the policy moves too fast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`importance_sampling_level = sequence` adds stability for long reasoning completions at no cost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GRPO is the slowest loop, because every step generates: expect about 4–8 times the time of an SFT step at the same `batch_size`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Online DPO** is DPO whose `chosen` and `rejected` completions are sampled during training. For each prompt two completions are drawn, a **judge** (an LLM or a human) picks the better one, and the DPO loss runs on that pair.

The judge is either `human` (interactive labelling) or a Hugging Face model id or local path, which the runner loads and prompts with a pairwise system prompt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Each step: prompt, two completions, the judge&apos;s verdict, DPO loss.
• The completions come from the *current* policy, so the data follows training, and the stale off-policy data of plain DPO is avoided.
• The judge&apos;s system prompt is the rubric and decides the quality of the labels: a vague question gives noisy labels, a concrete rubric (be concise, be accurate, refuse unsafe content) gives sharp ones.
• `loss_type` and `delta` act as in DPO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For each prompt *x*, two completions (*y*_1, *y*_2) are sampled, and the judge&apos;s winner is *w* ∈ {0, 1}. The sampling temperature and the judge prompt decide how informative the labels are; `beta` and `loss_type` are those of DPO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*y*_{chosen} = *y*_w</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*y*_{rejected} = *y*_{1−w}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ** = DPO loss on ( *y*_{chosen}, *y*_{rejected} )            — see DPO math</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DPO temperature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The four DPO variants: `sigmoid`, `hinge`, `ipo`, `dpop`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id or path of the judge model, or `human`, in which case the runner pauses for you to label each pair.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The judge&apos;s system prompt: the rubric. Best kept short and concrete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tokens sampled per completion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The policy&apos;s sampling temperature. Lower makes the two completions more alike and the comparisons harder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frozen reference model; empty loads a second copy of the base model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you have a strong LLM judge or a human in the loop, and a distribution of prompts to keep sampling from. It avoids the off-policy gap of static DPO and suits the iterative refinement of one model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The judge&apos;s system prompt is the most influential string of the whole configuration: make it a concrete, bulleted rubric.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use about `temperature ≈ 0.8` and `top_p=0.95`: too low gives identical completions, too high random verdicts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With `judge=&quot;human&quot;` the runner pauses for every pair, so plan the time, or use a `batch_size` of 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**XPO** (Exploratory Preference Optimisation) is online DPO plus an **exploration bonus** proportional to the KL divergence between policy and reference. A positive `alpha` rewards completions unlike the reference&apos;s, which counters online DPO&apos;s tendency to settle on the reference completion. `alpha` is either one number or a per-epoch list that decays the bonus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The bonus α · (KL(policy ‖ ref) on chosen + KL on rejected) rewards distance from the reference: the opposite sign of a KL penalty.
• The model is pushed to *try new things* early on, and settles as the bonus decays.
• One `alpha` gives constant exploration; a list gives a per-epoch decay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The loss is DPO minus a bonus proportional to the KL, so a positive `alpha` rewards *being different from the reference*. For a list, `get_current_alpha(step, total, schedule)` picks the element for the current step, one element per epoch, and holds the last one to the end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bonus = α · ( KL(π_θ ∥ π_{ref}) on chosen + KL(π_θ ∥ π_{ref}) on rejected )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{XPO} = **ℒ**_{DPO} − bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bonus weight. One number is constant; a list such as `[1e-4, 1e-5, 1e-6]` decays per epoch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The base DPO variant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pairwise judge: a model, or `human`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The judge&apos;s rubric prompt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longest sampled completion, in tokens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The policy&apos;s sampling temperature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frozen reference model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When online DPO collapses onto the reference completion and you want a measured amount of exploration. Try `alpha=1e-4` first, then hold it constant or decay it over the epochs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default `alpha = 1e-5` is very small. Raise it to `1e-4` when the completions look like the reference&apos;s, and watch `exploration_bonus` in the live metrics.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For three epochs, `alpha = [1e-4, 1e-5, 1e-6]` explores strongly at first and then fades out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**RLHF-REINFORCE** is the classic policy-gradient RLHF loop: completions are sampled, scored with a scalar reward (normally an LLM judge, set through `judge` and `judge_system`) and trained with a per-token REINFORCE objective, regularised by an optional KL penalty against a reference model.

It is the simplest online algorithm (no clipping, no value head) and the one with the highest variance, so it wants smaller learning rates and a longer KL warm-up than DPO or PPO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The gradient is −(reward − β · KL) · log π(action), summed over the trajectory, with neither clipping nor a value head: hence the variance.
• In `velotune` the reward is a scalar from the LLM judge; there is no value model.
• KL is taken per token against the reference, with `beta` weighting it inside the advantage reward − β · KL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a prompt *x*, a sampled completion *y* and the judge&apos;s reward *R*. There is no clipping and no value head; β weights the KL inside the advantage, not as a separate regulariser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*A*_t = *R* − β · KL_t            (per-token advantage)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{REINFORCE} = − ∑_t *A*_t · log π_θ(*y*_t | *x*, *y*_{&lt;t})</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight of KL in the advantage *A* = *R* − β · KL; 0 disables it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LLM that gives the scalar reward, loaded once and called once per prompt and completion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tokens per completion; short completions keep the variance down.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frozen reference of the per-token KL; empty loads a second copy of the base model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For teaching, or for a minimal RLHF. With a modern LLM judge it rivals PPO on short completions and is far easier to debug, but it is the most sensitive to the quality of the judge and to the learning rate: start at `lr=5e-6` with `beta=0.05`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep `max_completion_length` small (128): the variance grows with the length of the trajectory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefer `lr=5e-6` over `1e-5`: nothing clips an oversized step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always log `rewards` and `kl_penalty`. A rising `kl_penalty` with flat `rewards` means drift that the judge does not see.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**PPO**, from the PPO paper (2017), &quot;as applied to LMs&quot;: the textbook clipped policy optimisation. For each prompt two completions are sampled, the judge orders them as `(chosen, rejected)`, log-ratios against the reference are computed, and the clipped surrogate is minimised on both sequences, plus a KL penalty.

It is the strongest loop and the most delicate one: the `epsilon` clip range, the `beta` KL weight and the quality of the judge all weigh heavily.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The objective is the PPO surrogate −min(ρ · *A*, clip(ρ, 1−ε, 1+ε) · *A*), with ρ = π ⁄ π_{ref} and *A* from the gap between chosen and rejected.
• `epsilon = 0.2` is the classic clip range; 0.1 is more conservative, and 0.3 lets the policy move further per step.
• KL is added to the surrogate as a regulariser, not inside the advantage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a prompt, two completions and a winner *w*. The advantage is *not* the output of a reward model: it is the gap in log-probability between chosen and rejected, once the judge has ordered them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*A* = log π_θ(*y*_c) − log π_θ(*y*_r)            (per-sequence advantage)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*A*_{norm} = ( *A* − mean ) ⁄ ( std + 1×10⁻⁸ )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ_c = exp( log π_θ(*y*_c) − log π_{ref}(*y*_c) )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ_r = exp( log π_θ(*y*_r) − log π_{ref}(*y*_r) )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{surr} = − min( ρ_c · *A*_{norm}, clip( ρ_c, 1−ε, 1+ε ) · *A*_{norm} )
            = − min( ρ_r · (−*A*_{norm}), clip( ρ_r, 1−ε, 1+ε ) · (−*A*_{norm}) )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**ℒ**_{PPO} = **ℒ**_{surr} + β · ( mean( log π_θ − log π_{ref} ) )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The KL weight added to the surrogate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip range of the importance ratio; lower is more conservative.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed through by the runner; the chosen/rejected split stays the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling temperature of the policy&apos;s completions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frozen reference of the importance ratio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The classic loop, the most expressive and the most delicate: use it when the other loops fall short on a metric that the judge captures well, and there is time to tune `epsilon` and `beta` together. Always log `clip_fraction`: 0% means no movement, &gt;30% too much movement per step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log `clip_fraction`; when it stays above 0.3, lower `lr` or tighten `epsilon` to 0.1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`epsilon = 0.2` is the classic PPO value; do not lower it before the policy has trained for a full pass.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too small a `beta` lets the policy drift and too large a one stifles it: start at 0.1 and adjust by the `kl_penalty` log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The judge matters more than the algorithm: PPO amplifies whatever it rewards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hugging Face id or local path of the base model. It is loaded with the chosen quantisation, then wrapped with LoRA, DoRA or full fine-tuning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset id, local folder or JSONL file. The trainer&apos;s `create_dataset` picks the column names from `train_mode`, automatically for the built-in default datasets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`lora` trains small low-rank adapters on a frozen base model, `dora` adds a learnable magnitude to each adapted weight, `full` trains every weight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner rank of the adapters: more rank, more capacity and more parameters. 4–16 is typical on a laptop; 32 and above needs memory planning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scaling factor α. The effective update is (α ⁄ *r*) · *B* · *A*, so the ratio of scale to rank is what matters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropout inside the adapter branch. Worth raising only for tiny datasets or when overfitting shows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many transformer layers, counted from the top, get adapters. All layers for small models, the last N for large ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per-device minibatch. The effective batch is `batch_size · gradient_accumulation_steps`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Micro-batches accumulated per optimiser step, to simulate a larger batch when memory is tight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A fixed number of iterations, or full passes over the data: `epochs &gt; 0` switches to epoch-counted training.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak learning rate: 1e-5 to 5e-5 for adapters, 1e-6 to 5e-6 for full fine-tuning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often the loss or reward line is printed; those lines also drive the live metrics.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often validation runs; -1 disables it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validation minibatches per pass; -1 uses the whole validation set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often adapter checkpoints are written, as `&lt;adapter_path&gt;/&lt;iter&gt;_adapters.safetensors`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard cap on tokens per example; longer examples are truncated. It drives the KV-cache memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recomputes each layer&apos;s forward pass through `mx.checkpoint`: about half the activation memory, for one extra recompute per layer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splits long sequences into `seq_step_size` chunks that share the KV-cache. For a large `max_seq_length` when memory runs out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chunk size of `efficient_long_context`; 256–1024 is reasonable. Smaller saves memory and costs recompute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss over the completion only. SFT and DPO enforce this internally; the flag serves custom datasets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After training, merges the adapter into the base model and saves a standalone checkpoint. Off keeps the adapter files separate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When set, the merged model is also written into the LM Studio models folder under this name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A saved `adapters.safetensors` to warm-start from, for continuing a run or for SFT-then-DPO pipelines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seed of `numpy` and `mlx.core`, for reproducible runs. GPU kernels are not bit-exact across driver versions, so expect small differences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The quantisation used when loading the base model. 4-bit and MXFP4 are the most aggressive; 8-bit is the safe choice for preference training.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installs a symmetric fake-quantise hook on every `nn.Linear` after the first optimiser step; gradients pass through by the straight-through estimator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit width, group size (0 means per-tensor), first step and re-projection interval of the QAT hook, matching MLX&apos;s affine quantiser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With `test` true, the runner evaluates a held-out test split after training and records the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The `velotune` package ships three optimizers: **Adam**, **AdamW** and **Muon**. The first two are the workhorses, while Muon is a relatively recent addition (from the Muon paper, 2024) that has been shown to converge faster on the hidden weights of transformers. The choice is exposed through `config.optimizer`, and the trainer picks the matching class in `mlx.optimizers` when it is constructed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let *g*_t = ∇**ℒ**(θ_{t−1}) be the gradient at step *t* and *lr* the learning rate. Each optimizer keeps its state in `optimizer.state`, which the trainer seeds from `mx.random.state` for determinism.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Adam** (A Method for Stochastic Optimization, 2014)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    *m*_t = β_1 · *m*_{t−1} + (1 − β_1) · *g*_t            (first moment)
    *v*_t = β_2 · *v*_{t−1} + (1 − β_2) · *g*_t²           (second moment)
    *m̂*_t = *m*_t ⁄ (1 − β_1^t)                                   (bias correction)
    *v̂*_t = *v*_t ⁄ (1 − β_2^t)                                    (bias correction)
    θ_t = θ_{t−1} − *lr* · *m̂*_t ⁄ (√*v̂*_t + ε)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults in `mlx.optimizers`: β_1 = 0.9, β_2 = 0.999, ε = 1×10⁻⁸. Adam applies *no* L2 regularisation; for weight decay, choose AdamW.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**AdamW** (Decoupled Weight Decay Regularization, 2019)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    (*m*_t, *v*_t, *m̂*_t, *v̂*_t) ← Adam update as above
    θ_t = θ_{t−1} − *lr* · (*m̂*_t ⁄ (√*v̂*_t + ε) + λ · θ_{t−1})</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The *λ · θ* term is the decoupled weight decay (default `weight_decay = 0.01`): it sets how strongly the weights, and with them the LoRA / DoRA adapters, are pulled toward zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Muon** (Momentum Orthogonalized by Newton–Schulz, 2024)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    *m*_t = μ · *m*_{t−1} + *g*_t                         (momentum buffer, μ ≈ 0.95)
    **O**_t = NewtonSchulz5(*m*_t)                        (≈ orthogonalise the momentum)
    scale = √(out · in)                             (spectral-norm-preserving scale)
    θ_t = θ_{t−1} − *lr* · scale · **O**_t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Newton–Schulz iteration is a short fixed-point loop (5 steps in the paper) that maps a matrix to its nearest semi-orthogonal matrix. The update costs one matrix multiplication per parameter, so the time per step stays close to AdamW&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The choices are `adam`, `adamw` and `muon`. The class comes from `mlx.optimizers` and is made with `learning_rate=lr` and the matching `optimizer_config` dictionary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The peak learning rate: 1e-5 to 5e-5 for LoRA/DoRA with AdamW; 5e-4 to 5e-3 with Muon, which is scaled differently and wants a much larger rate; 1e-6 to 5e-6 for full fine-tuning with AdamW.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An optional schedule built by `mlx_lm.tuner.utils.build_schedule`. When set, the runner wraps `learning_rate` in it; otherwise the rate is constant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra arguments passed to `optim.Adam(...)`, with the keys `betas` and `eps`; otherwise the class&apos;s defaults apply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra arguments passed to `optim.AdamW(...)`, with the keys `betas`, `eps` and `weight_decay`. The default is `weight_decay=0.01`; raise it to 0.05 when the adapter magnitudes creep up during training.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra arguments passed to `optim.Muon(...)`, with the keys `momentum`, `nesterov` and `weight_decay`; otherwise Muon&apos;s defaults apply (momentum=0.95, nesterov=True).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• **AdamW**: the safe default for everything in this application; pick it unless you have a strong reason for something else.
• **Adam** (without weight decay): a reasonable choice when you explicitly want regularisation off, for example when the base model is already regularised and the LoRA adapters should not be penalised.
• **Muon**: a free lunch on the LoRA/DoRA hidden weights of any model of 1B parameters or more; it reaches the same loss in roughly half the iterations. Pair it with a higher learning rate (5e-3 to 1e-2) and keep `weight_decay=0.0` unless you mean to regularise the LoRA magnitudes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When switching from AdamW to Muon, raise the learning rate by about 100 times: Muon&apos;s update is scaled differently, and AdamW&apos;s 1e-5 under-trains.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch the live loss curve for the first 50 steps after switching optimizers. A sudden divergence nearly always means a wrong learning rate, not a wrong optimizer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With AdamW&apos;s `weight_decay` on a `full` fine-tuning run, a small rise of the loss in the first 100 steps is normal and usually recovers within an epoch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`lr_schedule` takes the small schedule language of the MLX examples, for instance `cosine:&lt;iters&gt;:&lt;min_lr&gt;` for a cosine decay, or `warmup_cosine:&lt;warmup&gt;:&lt;iters&gt;:&lt;min_lr&gt;` for a warm-up followed by decay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The `velotune` package supports **two distinct kinds of quantisation** that are easy to confuse.

1. **Load-time quantisation** — when the base model is read from disk, `mlx.nn.quantize` replaces each `nn.Linear` with a `QuantizedLinear` that stores the weights as N-bit signed integers with a per-group scale. The base model stays in memory in that form for the rest of the run, and the LoRA/DoRA adapters stay in full precision on top of it.
2. **Quantization-Aware Training (QAT)** — a small hook installed on every `nn.Linear` after the first optimiser step. It fake-quantises the weight on the way *into* the forward pass (straight-through estimator), so the model trains as if it would be quantised at inference time; the optimiser still sees and updates the full-precision weights, so the gradient is unaffected.

The two are exposed through the `quantization` setting and the `qat_*` settings respectively. They compose: a typical &quot;QLoRA + QAT&quot; run loads the base model in 4-bit and trains with the QAT hook enabled, so that the LoRA updates are robust to that 4-bit precision.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• **Load-time quantisation**: the technique of every &quot;QLoRA&quot; pipeline. The matrix *W* ∈ ℝ^{out×in} is split along its last axis into groups of `group_size` consecutive columns; each group is divided by a scale *s*_g = max(|*W*_g|) ⁄ *q*_{max}, and the values are rounded to signed N-bit integers. The quantised weight is *Q*_g = round(*W*_g ⁄ *s*_g), and the dequantised weight *Q*_g · *s*_g ≈ *W*_g.
• **QAT**: the difference between a model that *was* trained in fp16 and *deployed* in 4-bit (which loses accuracy on outlier channels) and one trained *as if* it would be deployed in 4-bit (which learns to keep its outliers tame). The hook is installed by patching the `__call__` of every `nn.Linear` subclass, and the weights are restored to full precision after each forward, so that the optimiser still has a clean signal.
• The straight-through estimator is the only &quot;trick&quot; of QAT: the forward pass uses the quantised weight and the backward pass is the identity, so gradients flow through unchanged. This is why QAT works at all: without the estimator the quantise-then-round step would have zero gradient almost everywhere, and the gradients would vanish.
• In the package the QAT hook is enabled after the first optimiser step (`qat_start_step`) and re-applied every `qat_interval` steps. The deferred start matters: the very first optimiser step on a freshly initialised LoRA would quantise noise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Affine quantisation** (load-time, all four modes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    # Per group of `group_size` consecutive columns of *W*:
    *s*_g = max(|*W*_g|) ⁄ *q*_{max}                                  (positive scale)
    *Q*_g = clip(round(*W*_g ⁄ *s*_g), *q*_{min}, *q*_{max})          (N-bit signed int)
    *Ŵ*_g = *Q*_g · *s*_g                                               (dequantised)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*q*_{max} = 2^{N−1} − 1 and *q*_{min} = −*q*_{max} − 1; for N = 4 that gives *q*_{max} = 7 and *q*_{min} = −8. MXFP4 has the same format, but its group size is fixed at 32 and its scale is stored as an 8-bit E8M0 value, a *microscaling* format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>**Symmetric fake quantise** (QAT, applied inside the forward)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    # Same arithmetic, but the quantise+dequantise pair happens
    # at runtime on the current weight tensor:
    *Ŵ* = *s* · clip(round(*W* ⁄ *s*), *q*_{min}, *q*_{max})

    # The forward uses *Ŵ*; the backward uses an STE:
    ∂**ℒ** ⁄ ∂*W* = ∂**ℒ** ⁄ ∂*Ŵ*                        (identity — gradient flows through)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hook is implemented as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    self.weight = *w* + stop\_gradient(quantize(*w*) − *w*)          # forward sees *Ŵ*
    out               = original\_forward(self, *x*)
    self.weight = *w*                                                             # restore for optimiser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The `stop_gradient` around ( quantize(*w*) − *w* ) is the straight-through estimator: the + *w* outside it makes the forward value exactly *Ŵ* and the backward value 1, so the optimiser only ever changes the full-precision *w*.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4-bit quantisation on load, group size 128. The most aggressive, and natural with LoRA/DoRA: on a 16 GB machine it leaves room for twice the rank of 8-bit at the same memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6-bit, group size 128. Seldom the best: 4-bit (smallest) or 8-bit (best quality) usually wins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8-bit, group size 128. The safe choice for preference training, and for long contexts that need precise numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MXFP4 (microscaling 4-bit), group size 32, as used by recent NVIDIA and other microscaling hardware. Elsewhere it behaves close to 4-bit, with smaller groups and an 8-bit E8M0 scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installs the straight-through fake-quantise hook on every `nn.Linear` after the first optimiser step. Only the SFT, DPO and ORPO trainers use it; the others never call `_install_qat_hooks`.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hook&apos;s bit width. Match the deployment precision: `qat_bits=4` for a 4-bit deployment, `qat_bits=8` for 8-bit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hook&apos;s group size; 0 or negative means per-tensor. Match the deployment group size; 64 and 128 are usual.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first optimiser step with the hook. Start later when the first steps give NaN gradients: the hook copes badly with weights near their initialisation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-applies the projection every N steps. The default `1` projects at every step; a larger value such as `4` saves time when the projection shows in profiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• **Default (no quantisation, no QAT)**: best for small models (1B or less) on machines with 32 GB or more of memory; the easiest to debug.
• **4-bit load + LoRA + QAT (8-bit)**: the &quot;QLoRA&quot; recipe. The smallest memory footprint, suitable for 7B–13B models on a 16 GB laptop; the QAT hook at 8 bits makes the adapter robust to being merged back into a 4-bit base.
• **8-bit load + LoRA + QAT (8-bit)**: slightly more memory than the 4-bit recipe, but a gentler inference quantisation and a more stable loss curve.
• **MXFP4**: only when the deployment target uses MXFP4, or when you specifically want microscaling-style 4-bit during training; on hardware without native MXFP4 support the throughput difference from regular 4-bit is small.
• **No load quantisation + QAT (4-bit)**: when the *base* model should stay in fp16 but the *adapter* must be deployable at 4 bits. QAT is the only way to get a 4-bit adapter that does not lose accuracy on outlier channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QAT does not improve the *base* model, only the way the LoRA/DoRA adapters are trained; with `train_type=full` it has no effect on the merged output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A loss that starts to oscillate or turn NaN after a few hundred steps usually means a `qat_bits` too aggressive for the learning rate: go back to 8 bits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group size 32 (MXFP4&apos;s) is the most sensitive to outliers and 128 the most forgiving: raise the group size before lowering the bit width.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load-time quantisation cannot be undone on a loaded model. Changing the base precision means reloading, so restart the runner after changing the `load_in_*` flags.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• **Adam**: keeps per-parameter exponential moving averages of the gradient&apos;s first moment *m* and second moment *v*, and applies a bias-corrected update. The default `betas = (0.9, 0.999)` works across a wide range of learning rates.
• **AdamW**: Adam with **decoupled weight decay**. The regularisation λ · *W* is added directly to the update instead of appearing inside the gradient; this is the correct way to do L2 regularisation with adaptive optimizers, and the standard choice for fine-tuning transformers.
• **Muon**: &quot;Adam with the second moment replaced by a Newton–Schulz orthogonalisation of the momentum&quot;. Concretely, the update of each tensor is projected to an approximately orthogonal matrix before it is scaled. Empirically this converges faster on hidden 2D weights (the QKV and MLP projections inside the transformer blocks) and much worse on 1D weights (biases, norms), which is why Muon implementations usually pair it with AdamW for the non-hidden parameters.
• In the package all three are created with one call signature, `opt = OptClass(learning_rate=lr, **optimizer_config[opt_name])`, so any per-optimizer hyperparameters (for example `betas`, `eps`, `weight_decay`, `momentum`) are forwarded verbatim from the `optimizer_config` dictionary of the run&apos;s `run_spec.json`.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HFAssetPickerState</name>
    <message>
        <source>Add Hugging Face model</source>
        <translation>添加 Hugging Face 模型</translation>
    </message>
    <message>
        <source>Add local model path</source>
        <translation>添加本地模型路径</translation>
    </message>
    <message>
        <source>Type a path to a directory that contains `config.json`, or use the button to pick one in the file manager.</source>
        <translation>输入包含 `config.json` 的目录路径，或用按钮在文件管理器中选择。</translation>
    </message>
    <message>
        <source>Pick a local model folder (the directory that contains config.json).</source>
        <translation>选择本地模型文件夹（包含 config.json 的目录）。</translation>
    </message>
    <message>
        <source>Add Hugging Face dataset</source>
        <translation>添加 Hugging Face 数据集</translation>
    </message>
    <message>
        <source>Add local dataset path</source>
        <translation>添加本地数据集路径</translation>
    </message>
    <message>
        <source>Type a path to a dataset folder or file, or use the button to pick one in the file manager.</source>
        <translation>输入数据集文件夹或文件的路径，或用按钮在文件管理器中选择。</translation>
    </message>
    <message>
        <source>Pick a local dataset folder or file.</source>
        <translation>选择本地数据集文件夹或文件。</translation>
    </message>
    <message>
        <source>Paste a repository id as it appears on huggingface.co, the part of the page address after the host. Both `owner/name` and `owner--name` are accepted.</source>
        <translation>粘贴 huggingface.co 上显示的仓库 ID，即页面地址中主机名之后的部分。`owner/name` 和 `owner--name` 两种写法均可。</translation>
    </message>
    <message>
        <source>In local HF cache (%1)</source>
        <translation>本地 HF 缓存中（%1）</translation>
    </message>
    <message>
        <source>My custom paths (%1)</source>
        <translation>我的自定义路径（%1）</translation>
    </message>
    <message>
        <source>There is no folder at this path. Check it, or use Browse… to pick the model&apos;s folder.</source>
        <translation>此路径下没有文件夹。请检查路径，或用“浏览…”选择模型文件夹。</translation>
    </message>
    <message>
        <source>This is a file. Choose the model&apos;s folder, the one that holds config.json.</source>
        <translation>这是一个文件。请选择模型文件夹，即包含 config.json 的那个。</translation>
    </message>
    <message>
        <source>This folder holds no config.json, so it is not a model. Choose the folder that holds the model&apos;s config.json.</source>
        <translation>此文件夹中没有 config.json，因此不是模型。请选择包含模型 config.json 的文件夹。</translation>
    </message>
    <message>
        <source>HF key set</source>
        <translation>已设置 HF 密钥</translation>
    </message>
    <message>
        <source>A Hugging Face token is stored in the keyring. Gated and private repos will authenticate automatically.</source>
        <translation>密钥环中已保存 Hugging Face 令牌。受限和私有仓库将自动认证。</translation>
    </message>
    <message>
        <source>No HF key</source>
        <translation>无 HF 密钥</translation>
    </message>
    <message>
        <source>Add a token in Settings → Hugging Face to load gated or private repos.</source>
        <translation>在“设置 → Hugging Face”中添加令牌，以加载受限或私有仓库。</translation>
    </message>
</context>
<context>
    <name>HFModelUploadKind</name>
    <message>
        <source>Adapters Only</source>
        <translation>仅适配器</translation>
    </message>
    <message>
        <source>Merged Weights</source>
        <translation>合并权重</translation>
    </message>
</context>
<context>
    <name>HFUploadTarget</name>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Synthetic Dataset</source>
        <translation>合成数据集</translation>
    </message>
    <message>
        <source>Model + Dataset</source>
        <translation>模型 + 数据集</translation>
    </message>
</context>
<context>
    <name>HostMemory</name>
    <message>
        <source>Unknown processor</source>
        <translation>未知处理器</translation>
    </message>
</context>
<context>
    <name>InterfaceLanguage</name>
    <message>
        <source>English</source>
        <comment>a language</comment>
        <translation>英语</translation>
    </message>
    <message>
        <source>German</source>
        <comment>a language</comment>
        <translation>德语</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <comment>a language</comment>
        <translation>简体中文</translation>
    </message>
</context>
<context>
    <name>JobControls</name>
    <message>
        <source>Starting Job…</source>
        <translation>正在启动任务…</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>正在启动…</translation>
    </message>
    <message>
        <source>Start Job</source>
        <translation>启动任务</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Resume Job</source>
        <translation>继续任务</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Pause Job</source>
        <translation>暂停任务</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
</context>
<context>
    <name>JobFootprint</name>
    <message>
        <source>%1 (%2)</source>
        <comment>why, then the file&apos;s path</comment>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>A folder of that name is in its place</source>
        <translation>该位置上有一个同名文件夹</translation>
    </message>
    <message>
        <source>A file too large to be a settings file is in its place</source>
        <translation>该位置上有一个过大、不可能是设置文件的文件</translation>
    </message>
    <message>
        <source>%1 is in its place</source>
        <comment>%1 is what is there, such as a named pipe</comment>
        <translation>该位置上是%1</translation>
    </message>
</context>
<context>
    <name>JobHandle</name>
    <message>
        <source>This job cannot be followed again.</source>
        <translation>无法重新跟踪此任务。</translation>
    </message>
</context>
<context>
    <name>JobLaunch</name>
    <message>
        <source>Job</source>
        <translation>任务</translation>
    </message>
    <message>
        <source>Synthetic generation</source>
        <translation>合成数据生成</translation>
    </message>
    <message>
        <source>Run folder: %1</source>
        <translation>运行文件夹：%1</translation>
    </message>
    <message>
        <source>Custom %1 pipeline</source>
        <translation>自定义 %1 流水线</translation>
    </message>
    <message>
        <source>Training</source>
        <comment>a job&apos;s progress</comment>
        <translation>训练</translation>
    </message>
    <message>
        <source>Upload %1 to Hugging Face</source>
        <translation>将 %1 上传到 Hugging Face</translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>a job&apos;s progress</comment>
        <translation>上传</translation>
    </message>
    <message>
        <source>Upload spec: %1</source>
        <translation>上传配置：%1</translation>
    </message>
    <message numerus="yes">
        <source>Continuing synthetic progress from %n existing record(s).</source>
        <translation>
            <numerusform>从已有的 %n 条记录继续合成。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <comment>a job&apos;s command, then its machine</comment>
        <translation>%1（在 %2 上）</translation>
    </message>
    <message>
        <source>Run folder on %1: %2</source>
        <comment>%1 is a machine</comment>
        <translation>%1 上的运行文件夹：%2</translation>
    </message>
    <message>
        <source>Its files here: %1</source>
        <translation>它在本机的文件：%1</translation>
    </message>
    <message>
        <source>Upload %1 to Hugging Face on %2</source>
        <comment>%1 is what is uploaded, %2 a machine</comment>
        <translation>在 %2 上将%1上传到 Hugging Face</translation>
    </message>
    <message>
        <source>The folder %1 is not on %2 any more.</source>
        <comment>%2 is a machine</comment>
        <translation>文件夹 %1 已不在 %2 上。</translation>
    </message>
    <message>
        <source>Upload on %1, from the run&apos;s folder there: %2</source>
        <comment>%1 is a machine</comment>
        <translation>在 %1 上上传，来源是该运行在那里的文件夹：%2</translation>
    </message>
    <message>
        <source>Package update</source>
        <comment>the subject of: %1 finished.</comment>
        <translation>软件包更新</translation>
    </message>
</context>
<context>
    <name>JobProcess</name>
    <message>
        <source>The process is not running.</source>
        <translation>进程未在运行。</translation>
    </message>
    <message>
        <source>The process has already ended.</source>
        <translation>进程已经结束。</translation>
    </message>
</context>
<context>
    <name>JobsShutdown</name>
    <message>
        <source>Keep It Running on %1</source>
        <translation>在 %1 上继续运行</translation>
    </message>
    <message>
        <source>The training job runs on %1. Stop it and quit, or keep it running there? Tessarine follows a job kept running again when it starts next.</source>
        <translation>训练任务正在 %1 上运行。停止并退出，还是让它在那里继续运行？Tessarine 下次启动时会重新跟踪继续运行的任务。</translation>
    </message>
    <message>
        <source>A job is running. Stop it and quit?</source>
        <translation>有任务正在运行。停止并退出？</translation>
    </message>
    <message>
        <source>Stop It and Quit</source>
        <translation>停止并退出</translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation>停止并退出</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>No job is running now. Quit Tessarine?</source>
        <translation>当前没有任务在运行。退出 Tessarine？</translation>
    </message>
    <message>
        <source>Every sample is written now. Quit Tessarine?</source>
        <translation>所有样本均已写入。退出 Tessarine？</translation>
    </message>
    <message>
        <source>Quit and Lose Them</source>
        <translation>退出并丢弃</translation>
    </message>
    <message>
        <source>the synthetic data job</source>
        <translation>合成数据任务</translation>
    </message>
    <message>
        <source>the Hub upload</source>
        <translation>Hub 上传</translation>
    </message>
    <message>
        <source>the training job</source>
        <translation>训练任务</translation>
    </message>
    <message>
        <source>%1 runs on %2. Stop it and quit, or keep it running there? Tessarine follows a job kept running again when it starts next.</source>
        <translation>%1正在 %2 上运行。停止并退出，还是让它在那里继续运行？Tessarine 下次启动时会重新跟踪继续运行的任务。</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <comment>a job on a machine</comment>
        <translation>%2 上的%1</translation>
    </message>
    <message>
        <source>Keep Them Running There</source>
        <translation>让它们在那里继续运行</translation>
    </message>
    <message>
        <source>Stop Them and Quit</source>
        <translation>全部停止并退出</translation>
    </message>
    <message>
        <source>Jobs run on other machines: %1. Stop them and quit, or keep them running there? Tessarine follows the jobs kept running again when it starts next.</source>
        <translation>其他机器上有任务在运行：%1。全部停止并退出，还是让它们在那里继续运行？Tessarine 下次启动时会重新跟踪继续运行的任务。</translation>
    </message>
    <message>
        <source>The jobs of this computer stop either way.</source>
        <translation>本机上的任务无论如何都会停止。</translation>
    </message>
    <message>
        <source>Quitting tries once more to write them, and asks again before they are lost.</source>
        <translation>退出时会再尝试写入一次，并在丢失之前再次询问。</translation>
    </message>
    <message>
        <source>If Tessarine quits now, they are lost. To keep them, free space on that disk, or allow writing there, and keep Tessarine open: it goes on trying to write them.</source>
        <translation>如果现在退出 Tessarine，它们将会丢失。要保留它们，请释放该磁盘的空间或允许在那里写入，并保持 Tessarine 打开：它会继续尝试写入。</translation>
    </message>
</context>
<context>
    <name>JudgeKind</name>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
</context>
<context>
    <name>LearningRateScheduleKind</name>
    <message>
        <source>Constant</source>
        <translation>恒定</translation>
    </message>
    <message>
        <source>Cosine Decay</source>
        <translation>余弦衰减</translation>
    </message>
</context>
<context>
    <name>LiveMemoryCard</name>
    <message>
        <source>Click to collapse</source>
        <translation>点击收起</translation>
    </message>
    <message>
        <source>Click for live memory details</source>
        <translation>点击查看实时内存详情</translation>
    </message>
    <message>
        <source>%1 used of %2</source>
        <comment>memory: 5.2 GB used of 16.0 GB</comment>
        <translation>已用 %1 / 共 %2</translation>
    </message>
    <message>
        <source>%1 estimated peak</source>
        <comment>memory: 9.1 GB estimated peak</comment>
        <translation>预计峰值 %1</translation>
    </message>
    <message>
        <source>%1 (reading its memory…)</source>
        <comment>%1 is a machine</comment>
        <translation>%1（正在读取其内存…）</translation>
    </message>
    <message>
        <source>Close other programs on %1</source>
        <comment>%1 is a machine</comment>
        <translation>关闭 %1 上的其他程序</translation>
    </message>
    <message>
        <source>Check %1 in Settings, Machines</source>
        <comment>%1 is a machine</comment>
        <translation>在“设置 &gt; 机器”中检查 %1</translation>
    </message>
    <message>
        <source>Checking %1 for its memory…</source>
        <comment>%1 is a machine</comment>
        <translation>正在检查 %1 的内存…</translation>
    </message>
    <message>
        <source>The memory of %1 is not known: %2</source>
        <comment>%1 is a machine, %2 why</comment>
        <translation>%1 的内存未知：%2</translation>
    </message>
    <message>
        <source>The memory of %1 is not known yet: press Check for it in Settings, Machines.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 的内存尚未知：请在“设置 &gt; 机器”中点击“检查”。</translation>
    </message>
</context>
<context>
    <name>MachineCheck</name>
    <message>
        <source>No Python was found on %1: install Python 3 there, or type the path of its interpreter.</source>
        <translation>在 %1 上未找到 Python：请在那里安装 Python 3，或输入其解释器路径。</translation>
    </message>
    <message>
        <source>The interpreter %1 is not on %2 or does not run: choose one of those found there.</source>
        <translation>解释器 %1 不在 %2 上或无法运行：请从那里找到的解释器中选择一个。</translation>
    </message>
    <message>
        <source>The output folder %1 on %2 cannot be written: choose a folder of your own there.</source>
        <translation>无法写入 %2 上的输出文件夹 %1：请在那里选择你自己的文件夹。</translation>
    </message>
    <message>
        <source>The disk of the output folder %1 on %2 is full: free some space there, or choose another folder.</source>
        <translation>%2 上输出文件夹 %1 所在磁盘已满：请在那里释放空间，或选择其他文件夹。</translation>
    </message>
    <message>
        <source>Little space is left for the output folder %1 on %2: free some there, or choose another folder.</source>
        <translation>%2 上输出文件夹 %1 的剩余空间不多：请在那里释放空间，或选择其他文件夹。</translation>
    </message>
</context>
<context>
    <name>MachineRunSheet</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>On %1: %2</source>
        <translation>在 %1 上：%2</translation>
    </message>
    <message>
        <source>Copying the adapters from %1: %2</source>
        <translation>正在从 %1 复制适配器：%2</translation>
    </message>
    <message>
        <source>Listing the adapters on %1…</source>
        <translation>正在列出 %1 上的适配器…</translation>
    </message>
    <message>
        <source>The adapters are copied here: %1</source>
        <translation>适配器已复制到此处：%1</translation>
    </message>
    <message>
        <source>A copy of the adapters stopped part-way: copying goes on from where it stopped.</source>
        <translation>适配器复制中途停止：将从停止处继续复制。</translation>
    </message>
    <message>
        <source>Go On Copying</source>
        <translation>继续复制</translation>
    </message>
    <message>
        <source>Copy Again</source>
        <translation>重新复制</translation>
    </message>
    <message>
        <source>Copy Adapters Here</source>
        <translation>将适配器复制到此处</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to copy from it</source>
        <translation>%1 已不在设置的机器列表中：请重新添加后再从中复制</translation>
    </message>
    <message>
        <source>The run is still going on: copy its adapters once it has ended</source>
        <translation>运行仍在进行：请在其结束后复制适配器</translation>
    </message>
    <message>
        <source>Go on copying the adapters from %1, from where the copy stopped</source>
        <translation>从停止处继续从 %1 复制适配器</translation>
    </message>
    <message>
        <source>Copy the adapters from %1 anew, in place of the copy here</source>
        <translation>从 %1 重新复制适配器，替换此处的副本</translation>
    </message>
    <message>
        <source>Copy the adapters folder of this run from %1 into its folder here</source>
        <translation>将此运行的适配器文件夹从 %1 复制到此处的运行文件夹</translation>
    </message>
    <message>
        <source>This run&apos;s settings could not be read, so it cannot be resumed</source>
        <translation>无法读取此运行的设置，因此无法继续</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to resume this run there</source>
        <translation>%1 已不在设置的机器列表中：请重新添加后再在那里继续此运行</translation>
    </message>
    <message>
        <source>Training is running: resume this run once it has ended</source>
        <translation>训练正在运行：请在其结束后继续此运行</translation>
    </message>
    <message>
        <source>Resume on %1 from the latest checkpoint in its run folder there</source>
        <translation>在 %1 上从其运行文件夹中的最新检查点继续</translation>
    </message>
    <message>
        <source>Delete It on %1 Too?</source>
        <translation>也在 %1 上删除？</translation>
    </message>
    <message>
        <source>The run&apos;s folder here is deleted. Its folder on %1 is still there:
%2

Delete it there too, with everything inside it? Tessarine deletes it only where it lies inside the output folder of %1.</source>
        <translation>此处的运行文件夹已删除。其在 %1 上的文件夹仍在：
%2

是否也删除那里的文件夹及其全部内容？仅当它位于 %1 的输出文件夹内时，Tessarine 才会删除。</translation>
    </message>
    <message>
        <source>The run&apos;s folder here was deleted. %1</source>
        <translation>此处的运行文件夹已删除。%1</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to upload this run from it</source>
        <translation>%1 已不在设置的机器列表中：请重新添加，以便从那里上传此运行</translation>
    </message>
    <message>
        <source>The run is still going on: upload it once it has ended</source>
        <translation>运行仍在进行：请在它结束后再上传</translation>
    </message>
    <message>
        <source>An upload is running: upload this run once it has ended</source>
        <translation>有上传正在进行：请在它结束后再上传此运行</translation>
    </message>
    <message>
        <source>Choose this run on the Upload screen, to upload its adapters from %1 once you name the model repository there</source>
        <translation>在上传页面选择此运行，在那里填写模型仓库后即可从 %1 上传其适配器</translation>
    </message>
    <message>
        <source>Choose this run on the Upload screen, to upload its generated data from %1 once you name the dataset repository there</source>
        <translation>在上传页面选择此运行，在那里填写数据集仓库后即可从 %1 上传其生成的数据</translation>
    </message>
    <message>
        <source>Upload this run&apos;s adapters from %1 to %2 on the Hub, with the Upload screen&apos;s settings</source>
        <translation>使用上传页面的设置，将此运行的适配器从 %1 上传到 Hub 上的 %2</translation>
    </message>
    <message>
        <source>Upload this run&apos;s generated data from %1 to %2 on the Hub, with the Upload screen&apos;s settings</source>
        <translation>使用上传页面的设置，将此运行生成的数据从 %1 上传到 Hub 上的 %2</translation>
    </message>
</context>
<context>
    <name>MachineUpload</name>
    <message>
        <source>The model and the dataset are on two machines, %1 and %2: upload them one at a time.</source>
        <translation>模型和数据集位于两台机器上（%1 和 %2）：请分别上传。</translation>
    </message>
    <message>
        <source>One folder is on %1 and the other on this computer: upload them one at a time.</source>
        <comment>%1 is a machine</comment>
        <translation>一个文件夹在 %1 上，另一个在本机：请分别上传。</translation>
    </message>
</context>
<context>
    <name>MachinesSectionState</name>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for the one your ssh config names.</source>
        <translation>端口必须是 1 到 65535 之间的数字，留空则使用 ssh 配置中的端口。</translation>
    </message>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 已在列表中。</translation>
    </message>
    <message>
        <source>The output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>The interpreter</source>
        <translation>解释器</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>正在连接 %1…</translation>
    </message>
    <message>
        <source>ssh asks a question about %1: answer it in the window that shows it.</source>
        <translation>ssh 对 %1 有一个问题：请在显示它的窗口中回答。</translation>
    </message>
    <message>
        <source>Reading what %1 has…</source>
        <translation>正在读取 %1 的信息…</translation>
    </message>
    <message>
        <source>Not checked since it was added or changed: Check shows what it has.</source>
        <translation>添加或更改后尚未检查：点击“检查”查看其信息。</translation>
    </message>
    <message>
        <source>Reached, and ready for jobs.</source>
        <translation>已连接，可运行任务。</translation>
    </message>
    <message>
        <source>Reached, but not ready for jobs yet: see what to do below.</source>
        <translation>已连接，但尚不能运行任务：请查看下方的处理方法。</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>%1 (Python %2)</source>
        <translation>%1（Python %2）</translation>
    </message>
    <message>
        <source>%1 does not answer</source>
        <translation>%1 无响应</translation>
    </message>
    <message>
        <source>None found</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>%1 found, none chosen yet</source>
        <translation>找到 %1 个，尚未选择</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>内存</translation>
    </message>
    <message>
        <source>%1, %2 available</source>
        <translation>%1，可用 %2</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>%1: %2, %3 in use</source>
        <translation>%1：%2，已用 %3</translation>
    </message>
    <message>
        <source>None that nvidia-smi reports</source>
        <translation>nvidia-smi 未报告任何 GPU</translation>
    </message>
    <message>
        <source>nvidia-smi did not answer: %1</source>
        <translation>nvidia-smi 无响应：%1</translation>
    </message>
    <message>
        <source>%1: %2 free</source>
        <translation>%1：可用 %2</translation>
    </message>
    <message>
        <source>%1: free space not known</source>
        <translation>%1：可用空间未知</translation>
    </message>
    <message>
        <source> (made with the first run)</source>
        <translation>（首次运行时创建）</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Choose the interpreter jobs run with on %1, from those found there or by typing its path.</source>
        <translation>选择在 %1 上运行任务的解释器：从找到的解释器中选择，或输入其路径。</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>正在检查…</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>The path typed below</source>
        <translation>下方输入的路径</translation>
    </message>
    <message>
        <source>Check lists those installed there</source>
        <translation>“检查”会列出那里安装的解释器</translation>
    </message>
    <message>
        <source>Choose one found there</source>
        <translation>选择在那里找到的一个</translation>
    </message>
    <message>
        <source>Remove Machine?</source>
        <translation>移除机器？</translation>
    </message>
    <message>
        <source>Remove %1 from Tessarine? Its shared connection ends. Nothing on the machine is deleted: run folders and the Python side stay there.</source>
        <translation>从 Tessarine 中移除 %1？其共享连接将结束。机器上的内容不会被删除：运行文件夹和 Python 端都保留在那里。</translation>
    </message>
</context>
<context>
    <name>MemoryEstimator</name>
    <message>
        <source>Full FT</source>
        <comment>full fine-tuning, in a short summary</comment>
        <translation>全量微调</translation>
    </message>
    <message>
        <source>params?</source>
        <comment>the model&apos;s parameters, not known</comment>
        <translation>参数?</translation>
    </message>
    <message>
        <source>%1M params</source>
        <comment>millions of parameters</comment>
        <translation>%1M 参数</translation>
    </message>
    <message>
        <source>%1B params</source>
        <comment>billions of parameters</comment>
        <translation>%1B 参数</translation>
    </message>
    <message>
        <source>batch %1</source>
        <comment>the batch size, in a short summary</comment>
        <translation>批量 %1</translation>
    </message>
    <message>
        <source>seq %1</source>
        <comment>the sequence length, in a short summary</comment>
        <translation>序列 %1</translation>
    </message>
    <message>
        <source>%1L × %2h</source>
        <comment>layers times hidden size, in a short summary</comment>
        <translation>%1 层 × %2h</translation>
    </message>
    <message>
        <source>Try 4-bit quantization</source>
        <translation>尝试 4 位量化</translation>
    </message>
    <message>
        <source>Lower batch size</source>
        <translation>减小批量大小</translation>
    </message>
    <message>
        <source>Reduce max sequence length</source>
        <translation>缩短最大序列长度</translation>
    </message>
    <message>
        <source>Enable grad checkpointing</source>
        <translation>启用梯度检查点</translation>
    </message>
    <message>
        <source>Switch to LoRA</source>
        <translation>改用 LoRA</translation>
    </message>
    <message>
        <source>Use a smaller reference model</source>
        <translation>使用更小的参考模型</translation>
    </message>
    <message>
        <source>Close other apps to free RAM</source>
        <translation>关闭其他应用以释放内存</translation>
    </message>
</context>
<context>
    <name>MetricCardGroup</name>
    <message>
        <source>Preference Rewards</source>
        <translation>偏好奖励</translation>
    </message>
    <message>
        <source>Chosen vs rejected reward on training (solid) and validation (dashed) batches.</source>
        <translation>训练批次（实线）与验证批次（虚线）上被选与被拒回答的奖励。</translation>
    </message>
    <message>
        <source>Chosen (train)</source>
        <translation>被选（训练）</translation>
    </message>
    <message>
        <source>Rejected (train)</source>
        <translation>被拒（训练）</translation>
    </message>
    <message>
        <source>Chosen (val)</source>
        <translation>被选（验证）</translation>
    </message>
    <message>
        <source>Rejected (val)</source>
        <translation>被拒（验证）</translation>
    </message>
    <message>
        <source>RLHF</source>
        <translation>RLHF</translation>
    </message>
    <message>
        <source>Per-step rewards, KL penalty, and advantages from the policy-gradient loop.</source>
        <translation>策略梯度循环中每步的奖励、KL 惩罚与优势。</translation>
    </message>
    <message>
        <source>Rewards</source>
        <translation>奖励</translation>
    </message>
    <message>
        <source>KL Penalty</source>
        <translation>KL 惩罚</translation>
    </message>
    <message>
        <source>Advantages</source>
        <translation>优势</translation>
    </message>
    <message>
        <source>Reward Distribution</source>
        <translation>奖励分布</translation>
    </message>
    <message>
        <source>Total and per-group reward mean and std from the GRPO rollout.</source>
        <translation>GRPO 采样中总体与分组奖励的均值和标准差。</translation>
    </message>
    <message>
        <source>Total μ</source>
        <translation>总体 μ</translation>
    </message>
    <message>
        <source>Total σ</source>
        <translation>总体 σ</translation>
    </message>
    <message>
        <source>Group μ</source>
        <translation>分组 μ</translation>
    </message>
    <message>
        <source>Group σ</source>
        <translation>分组 σ</translation>
    </message>
    <message>
        <source>KL Divergence</source>
        <translation>KL 散度</translation>
    </message>
    <message>
        <source>Per-step KL between the current and reference policy.</source>
        <translation>当前策略与参考策略之间每步的 KL。</translation>
    </message>
    <message>
        <source>KL</source>
        <translation>KL</translation>
    </message>
    <message>
        <source>PPO Clipping</source>
        <translation>PPO 裁剪</translation>
    </message>
    <message>
        <source>Fraction of tokens clipped at the low / high / total ratio.</source>
        <translation>在下限 / 上限 / 总比率处被裁剪的 token 比例。</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>High</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总计</translation>
    </message>
    <message>
        <source>Generation</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Token counts per rollout and the share that hit the max-length cap.</source>
        <translation>每次采样的 token 数，以及达到最大长度上限的比例。</translation>
    </message>
    <message>
        <source>Avg tokens</source>
        <translation>平均 token</translation>
    </message>
    <message>
        <source>Min tokens</source>
        <translation>最少 token</translation>
    </message>
    <message>
        <source>Max tokens</source>
        <translation>最多 token</translation>
    </message>
    <message>
        <source>Hit limit</source>
        <translation>达到上限</translation>
    </message>
    <message>
        <source>Throughput</source>
        <translation>吞吐量</translation>
    </message>
    <message>
        <source>Iterations and tokens per second as reported by the trainer.</source>
        <translation>训练器报告的每秒迭代数与 token 数。</translation>
    </message>
    <message>
        <source>Reward · %1</source>
        <translation>奖励 · %1</translation>
    </message>
    <message>
        <source>Per-reward mean, std, and coverage across the rollout.</source>
        <translation>每个奖励在采样中的均值、标准差与覆盖率。</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>覆盖率</translation>
    </message>
</context>
<context>
    <name>MetricTableModel</name>
    <message>
        <source>Key</source>
        <translation>键</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>最新</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>ModelFamily</name>
    <message>
        <source>Text LLM</source>
        <translation>文本 LLM</translation>
    </message>
    <message>
        <source>Vision-Language</source>
        <translation>视觉-语言</translation>
    </message>
</context>
<context>
    <name>OnboardingTour</name>
    <message>
        <source>Choose a workspace</source>
        <translation>选择工作区</translation>
    </message>
    <message>
        <source>The sidebar is your map: train adapters, watch metrics, generate datasets, upload to Hugging Face, read the guide, and revisit saved runs.</source>
        <translation>侧边栏就是你的地图：训练适配器、查看指标、生成数据集、上传到 Hugging Face、阅读指南，以及回顾已保存的运行。</translation>
    </message>
    <message>
        <source>Configure training</source>
        <translation>配置训练</translation>
    </message>
    <message>
        <source>Start on Train to pick a model, dataset, LoRA settings, and algorithm. The run button in the toolbar launches the selected job.</source>
        <translation>从“训练”开始，选择模型、数据集、LoRA 设置和算法。工具栏中的运行按钮会启动所选任务。</translation>
    </message>
    <message>
        <source>Watch runs live</source>
        <translation>实时查看运行</translation>
    </message>
    <message>
        <source>Live Metrics turns training logs into loss, reward, KL, and learning-rate charts while a job is running.</source>
        <translation>任务运行时，“实时指标”会把训练日志绘制成损失、奖励、KL 和学习率图表。</translation>
    </message>
    <message>
        <source>Create data when you need it</source>
        <translation>按需生成数据</translation>
    </message>
    <message>
        <source>Synthetic Data helps generate SFT or preference examples, then Runs keeps local outputs organized so you can inspect or resume later.</source>
        <translation>“合成数据”帮助生成 SFT 或偏好示例，“运行”则整理本地输出，方便之后查看或继续。</translation>
    </message>
    <message>
        <source>Fine-tune your setup</source>
        <translation>调整你的设置</translation>
    </message>
    <message>
        <source>Open Settings for Python environments, output folders, Hugging Face tokens, backend package updates, and the background animation toggle.</source>
        <translation>打开“设置”可管理 Python 环境、输出文件夹、Hugging Face 令牌、后端包更新以及背景动画开关。</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
</context>
<context>
    <name>PackageUpdateScript</name>
    <message>
        <source>Reinstall mlx, mlx-lm, matplotlib, and velotune</source>
        <translation>重新安装 mlx、mlx-lm、matplotlib 和 velotune</translation>
    </message>
    <message>
        <source>Update mlx, mlx-lm, matplotlib, and velotune</source>
        <translation>更新 mlx、mlx-lm、matplotlib 和 velotune</translation>
    </message>
    <message>
        <source>Package reinstall</source>
        <translation>软件包重新安装</translation>
    </message>
    <message>
        <source>Package update</source>
        <translation>软件包更新</translation>
    </message>
</context>
<context>
    <name>PlatformStart</name>
    <message>
        <source>Tessarine cannot open its window.</source>
        <translation>Tessarine 无法打开窗口。</translation>
    </message>
    <message>
        <source>Qt&apos;s Wayland support (the platform plugin %1) is not installed. Install the package qt6-wayland (sudo apt install qt6-wayland), or start Tessarine through XWayland: QT_QPA_PLATFORM=xcb tessarine</source>
        <translation>未安装 Qt 的 Wayland 支持（平台插件 %1）。请安装 qt6-wayland 软件包（sudo apt install qt6-wayland），或通过 XWayland 启动 Tessarine：QT_QPA_PLATFORM=xcb tessarine</translation>
    </message>
    <message>
        <source>Qt&apos;s X11 support (the platform plugin &quot;xcb&quot;) is not installed: install the package libqt6gui6 again.</source>
        <translation>未安装 Qt 的 X11 支持（平台插件 &quot;xcb&quot;）：请重新安装 libqt6gui6 软件包。</translation>
    </message>
    <message>
        <source>There is no Qt platform plugin %1 (named by QT_QPA_PLATFORM or -platform).</source>
        <translation>不存在 Qt 平台插件 %1（由 QT_QPA_PLATFORM 或 -platform 指定）。</translation>
    </message>
    <message>
        <source>Name one of: %1.</source>
        <translation>请指定以下之一：%1。</translation>
    </message>
    <message>
        <source>No X display to show it on: DISPLAY is not set.</source>
        <translation>没有可显示的 X 显示器：未设置 DISPLAY。</translation>
    </message>
    <message>
        <source>The X display %1 (DISPLAY) did not answer.</source>
        <translation>X 显示器 %1（DISPLAY）无响应。</translation>
    </message>
    <message>
        <source>No Wayland compositor answered (WAYLAND_DISPLAY is not set).</source>
        <translation>没有 Wayland 合成器响应（未设置 WAYLAND_DISPLAY）。</translation>
    </message>
    <message>
        <source>The Wayland compositor %1 (WAYLAND_DISPLAY) did not answer.</source>
        <translation>Wayland 合成器 %1（WAYLAND_DISPLAY）无响应。</translation>
    </message>
    <message>
        <source>The Qt platform plugin %1 is installed but could not start.</source>
        <translation>Qt 平台插件 %1 已安装，但无法启动。</translation>
    </message>
    <message>
        <source>Start Tessarine from a desktop session (Wayland or X11).</source>
        <translation>请在桌面会话（Wayland 或 X11）中启动 Tessarine。</translation>
    </message>
</context>
<context>
    <name>ProcessOutcome</name>
    <message>
        <source>%1 was killed (signal 9): by the system when the computer ran out of memory, or by another program. If memory ran out, close other programs or choose smaller settings, then try again.</source>
        <translation>%1 被终止（信号 9）：可能是内存耗尽时被系统终止，或被其他程序终止。若内存耗尽，请关闭其他程序或选择较小的设置，然后重试。</translation>
    </message>
    <message>
        <source>%1 crashed (signal %2).</source>
        <translation>%1 崩溃（信号 %2）。</translation>
    </message>
    <message>
        <source>%1 was ended by signal %2 from outside Tessarine.</source>
        <translation>%1 被 Tessarine 之外的信号 %2 终止。</translation>
    </message>
    <message>
        <source>%1 ended: stopped by the user.</source>
        <translation>%1 已结束：由用户停止。</translation>
    </message>
    <message>
        <source>%1 finished.</source>
        <translation>%1 已完成。</translation>
    </message>
    <message>
        <source>%1 exited with status %2.</source>
        <translation>%1 退出，状态为 %2。</translation>
    </message>
    <message>
        <source>Crashed (signal %1)</source>
        <comment>a job&apos;s status</comment>
        <translation>崩溃（信号 %1）</translation>
    </message>
    <message>
        <source>Failed (exit %1)</source>
        <comment>a job&apos;s status</comment>
        <translation>失败（退出码 %1）</translation>
    </message>
    <message>
        <source>Failed (signal %1)</source>
        <comment>a job&apos;s status</comment>
        <translation>失败（信号 %1）</translation>
    </message>
    <message>
        <source>Running</source>
        <comment>a job&apos;s status</comment>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>a job&apos;s status</comment>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Stopped</source>
        <comment>a job&apos;s status</comment>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Finished</source>
        <comment>a job&apos;s status</comment>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Killed</source>
        <comment>a job&apos;s status</comment>
        <translation>已终止</translation>
    </message>
    <message>
        <source>Failed (not started)</source>
        <comment>a job&apos;s status</comment>
        <translation>失败（未启动）</translation>
    </message>
    <message>
        <source>Failed (timed out)</source>
        <comment>a job&apos;s status</comment>
        <translation>失败（超时）</translation>
    </message>
    <message>
        <source>Running on %1</source>
        <comment>a job&apos;s status; %1 is a machine</comment>
        <translation>在 %1 上运行</translation>
    </message>
</context>
<context>
    <name>ProviderModelCatalog</name>
    <message>
        <source>Could not reach the provider: %1</source>
        <translation>无法连接提供方：%1</translation>
    </message>
    <message>
        <source>Provider returned HTTP %1. It said: %2</source>
        <translation>提供方返回 HTTP %1。它说：%2</translation>
    </message>
    <message>
        <source>Provider returned HTTP %1. It answered with a web page. Check that the URL is the address of its API, which usually ends in /v1.</source>
        <translation>提供方返回 HTTP %1，回应的是一个网页。请检查该 URL 是否为其 API 地址，通常以 /v1 结尾。</translation>
    </message>
    <message>
        <source>Provider returned HTTP %1.</source>
        <translation>提供方返回 HTTP %1。</translation>
    </message>
    <message>
        <source>Provider URL is empty or not a valid http(s) URL.</source>
        <translation>提供方 URL 为空或不是有效的 http(s) URL。</translation>
    </message>
    <message>
        <source>The provider did not list its models. It said: %1</source>
        <translation>提供方没有列出其模型。它说：%1</translation>
    </message>
    <message>
        <source>The provider answered with a web page, not a list of models. Check that the URL is the address of its API, which usually ends in /v1.</source>
        <translation>提供方回应的是网页，而不是模型列表。请检查该 URL 是否为其 API 地址，通常以 /v1 结尾。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read as a list of models.</source>
        <translation>无法将提供方的回应读取为模型列表。</translation>
    </message>
    <message>
        <source>The provider redirected to %1, where the API key is not sent.</source>
        <translation>提供方重定向到了 %1，API 密钥不会发送到那里。</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>请求超时。</translation>
    </message>
</context>
<context>
    <name>PythonEnvironment</name>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>PythonEnvironmentProvisioner</name>
    <message>
        <source>Command failed with exit %1.</source>
        <translation>命令失败，退出状态 %1。</translation>
    </message>
    <message>
        <source>An environment already exists at %1.</source>
        <translation>%1 处已存在一个环境。</translation>
    </message>
    <message>
        <source>Creating venv at %1 using %2…</source>
        <comment>%2 is an interpreter</comment>
        <translation>正在使用 %2 在 %1 创建 venv…</translation>
    </message>
    <message>
        <source>Venv was created but no executable was found at %1.</source>
        <translation>venv 已创建，但在 %1 未找到可执行文件。</translation>
    </message>
    <message>
        <source>Venv ready: %1</source>
        <translation>venv 已就绪：%1</translation>
    </message>
    <message>
        <source>Creating conda env %1 (python=%2) using %3…</source>
        <comment>%2 is a Python version, %3 the conda program</comment>
        <translation>正在使用 %3 创建 conda 环境 %1（python=%2）…</translation>
    </message>
    <message>
        <source>Conda env was created but no executable was found at %1.</source>
        <translation>conda 环境已创建，但在 %1 未找到可执行文件。</translation>
    </message>
    <message>
        <source>Conda env ready: %1</source>
        <translation>conda 环境已就绪：%1</translation>
    </message>
</context>
<context>
    <name>PythonPickerState</name>
    <message>
        <source>%1 — Python %2</source>
        <translation>%1 — Python %2</translation>
    </message>
    <message>
        <source>No interpreters found</source>
        <translation>未找到解释器</translation>
    </message>
    <message>
        <source>Select interpreter</source>
        <translation>选择解释器</translation>
    </message>
    <message>
        <source>Custom path…</source>
        <translation>自定义路径…</translation>
    </message>
    <message>
        <source>v%1 · Custom path</source>
        <translation>v%1 · 自定义路径</translation>
    </message>
    <message>
        <source>Custom path</source>
        <translation>自定义路径</translation>
    </message>
    <message>
        <source>No interpreter selected</source>
        <translation>未选择解释器</translation>
    </message>
    <message>
        <source>Creating environment…</source>
        <translation>正在创建环境…</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>空格</translation>
    </message>
    <message>
        <source>the character U+%1</source>
        <translation>字符 U+%1</translation>
    </message>
    <message>
        <source>Type a name for the environment.</source>
        <translation>请输入环境名称。</translation>
    </message>
    <message>
        <source>The name cannot begin with &quot;.&quot;: the folder would be hidden.</source>
        <translation>名称不能以“.”开头：该文件夹会被隐藏。</translation>
    </message>
    <message>
        <source>The name cannot begin with &quot;-&quot;: commands would read it as an option.</source>
        <translation>名称不能以“-”开头：命令会将其当作选项。</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>a list</comment>
        <translation>%1和%2</translation>
    </message>
    <message numerus="yes">
        <source>Use only the letters A to Z, digits, &quot;.&quot;, &quot;_&quot; and &quot;-&quot; in the name: %1 is none of them.</source>
        <translation>
            <numerusform>名称中只能使用字母 A 到 Z、数字、“.”、“_”和“-”：%1 不在其中。</numerusform>
        </translation>
    </message>
    <message>
        <source>The name is too long for a folder: use at most %1 characters.</source>
        <translation>名称作为文件夹名过长：最多使用 %1 个字符。</translation>
    </message>
</context>
<context>
    <name>PythonProvisionerError</name>
    <message>
        <source>Provisioning failed (exit %1).
%2</source>
        <comment>%2 is what the command wrote</comment>
        <translation>创建失败（退出状态 %1）。
%2</translation>
    </message>
    <message>
        <source>Could not find a `conda` binary on PATH or in common install locations.</source>
        <translation>在 PATH 和常见安装位置中都找不到 `conda` 程序。</translation>
    </message>
    <message>
        <source>Could not determine the base Python version to seed the new env with.</source>
        <translation>无法确定用于创建新环境的基础 Python 版本。</translation>
    </message>
    <message>
        <source>The environment name must be a plain folder name: not empty, not &quot;.&quot;, &quot;..&quot; or &quot;~&quot;, without &quot;/&quot;, control characters such as tabs and line breaks, or bidirectional text controls, not beginning with &quot;-&quot;, and at most %1 bytes long.</source>
        <translation>环境名称必须是普通的文件夹名：不能为空，不能是“.”、“..”或“~”，不能包含“/”、制表符和换行等控制字符或双向文本控制字符，不能以“-”开头，且最长 %1 字节。</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2.</source>
        <comment>%2 is what the file system said</comment>
        <translation>无法创建文件夹 %1：%2。</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Could Not Save</source>
        <translation>无法保存</translation>
    </message>
    <message>
        <source>%1 could not be written: %2. Choose another folder, or free some space, and save again.</source>
        <translation>无法写入 %1：%2。请选择其他文件夹或释放一些空间，然后重新保存。</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>SVG 图像 (*.svg)</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>CSV 表格 (*.csv)</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>保存图像</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>复制图像</translation>
    </message>
    <message>
        <source>Save Image as PNG…</source>
        <translation>将图像另存为 PNG…</translation>
    </message>
    <message>
        <source>Save Image as SVG…</source>
        <translation>将图像另存为 SVG…</translation>
    </message>
    <message>
        <source>Save Data as CSV…</source>
        <translation>将数据另存为 CSV…</translation>
    </message>
    <message>
        <source>Could Not Open the Folder</source>
        <translation>无法打开文件夹</translation>
    </message>
    <message>
        <source>No file manager could be started to show this folder:

%1

Copy its path to open it yourself, or install a file manager that xdg-open can start.</source>
        <translation>无法启动文件管理器来显示此文件夹：

%1

请复制路径自行打开，或安装一个 xdg-open 可以启动的文件管理器。</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>复制路径</translation>
    </message>
    <message>
        <source>Comparison of %1 runs</source>
        <translation>%1 次运行的比较</translation>
    </message>
    <message>
        <source>Run settings</source>
        <translation>运行设置</translation>
    </message>
</context>
<context>
    <name>Quantization</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>4-bit</source>
        <translation>4 位</translation>
    </message>
    <message>
        <source>6-bit</source>
        <translation>6 位</translation>
    </message>
    <message>
        <source>8-bit</source>
        <translation>8 位</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a named pipe</source>
        <comment>what is where a file should be</comment>
        <translation>命名管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <comment>what is where a file should be</comment>
        <translation>套接字</translation>
    </message>
    <message>
        <source>a device</source>
        <comment>what is where a file should be</comment>
        <translation>设备</translation>
    </message>
    <message>
        <source>a folder</source>
        <comment>what is where a file should be</comment>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a special file</source>
        <comment>what is where a file should be</comment>
        <translation>特殊文件</translation>
    </message>
    <message>
        <source>%1 is not there</source>
        <comment>%1 names a file</comment>
        <translation>%1 不存在</translation>
    </message>
    <message>
        <source>the permissions of %1 do not let you read it</source>
        <comment>%1 names a file</comment>
        <translation>%1 的权限不允许您读取</translation>
    </message>
    <message>
        <source>%1 is %2, not a regular file</source>
        <comment>%1 names a file, %2 is what is there, such as a named pipe</comment>
        <translation>%1 是%2，而不是普通文件</translation>
    </message>
    <message>
        <source>%1 is far too large for what it should hold</source>
        <comment>%1 names a file</comment>
        <translation>%1 远大于其应有的大小</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <comment>%1 names a file, %2 why</comment>
        <translation>无法读取 %1：%2</translation>
    </message>
</context>
<context>
    <name>RemoteFolderCopy</name>
    <message>
        <source>The machine is gone.</source>
        <translation>该机器已不存在。</translation>
    </message>
    <message>
        <source>The folder %1 is not on %2.</source>
        <translation>文件夹 %1 不在 %2 上。</translation>
    </message>
    <message>
        <source>The files of %1 on %2 could not be listed: %3</source>
        <translation>无法列出 %2 上 %1 的文件：%3</translation>
    </message>
    <message>
        <source>%1 listed a name that is not a file inside %2: nothing was copied.</source>
        <translation>%1 列出的名称不是 %2 中的文件：未复制任何内容。</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made here.</source>
        <translation>无法在此处创建文件夹 %1。</translation>
    </message>
    <message>
        <source>%1 cannot be written here: %2</source>
        <translation>无法在此处写入 %1：%2</translation>
    </message>
    <message>
        <source>Copy again to go on from where it stopped.</source>
        <translation>再次复制可从中断处继续。</translation>
    </message>
    <message>
        <source>%1 on %2 could not be read: %3</source>
        <translation>无法读取 %2 上的 %1：%3</translation>
    </message>
    <message>
        <source>%1 changed on %2 while it was copied: copy again once the run there has ended.</source>
        <translation>%1 在复制期间于 %2 上发生了变化：请在那里的运行结束后再次复制。</translation>
    </message>
    <message>
        <source>The earlier copy %1 cannot be replaced.</source>
        <translation>无法替换之前的副本 %1。</translation>
    </message>
    <message>
        <source>%1 cannot be renamed to %2.</source>
        <translation>无法将 %1 重命名为 %2。</translation>
    </message>
    <message>
        <source>the ssh client was ended</source>
        <comment>why the connection was lost</comment>
        <translation>ssh 客户端已被结束</translation>
    </message>
</context>
<context>
    <name>RemoteJobScripts</name>
    <message>
        <source>No interpreter is chosen for the machine.</source>
        <translation>尚未为该机器选择解释器。</translation>
    </message>
    <message>
        <source>The interpreter</source>
        <translation>解释器</translation>
    </message>
    <message>
        <source>The run folder</source>
        <translation>运行文件夹</translation>
    </message>
    <message>
        <source>The working folder</source>
        <translation>工作文件夹</translation>
    </message>
    <message>
        <source>A folder of the run</source>
        <translation>该运行的一个文件夹</translation>
    </message>
    <message>
        <source>An argument of the job holds a NUL character.</source>
        <translation>任务的一个参数包含 NUL 字符。</translation>
    </message>
    <message>
        <source>The job&apos;s environment variable &quot;%1&quot; cannot be passed to a shell.</source>
        <translation>任务的环境变量“%1”无法传给 shell。</translation>
    </message>
    <message>
        <source>The job&apos;s secret holds a line break or a NUL character.</source>
        <translation>任务的密钥包含换行符或 NUL 字符。</translation>
    </message>
    <message>
        <source>The machine&apos;s disk is full where the run goes (%1): free some space there, or choose another output folder for the machine.</source>
        <translation>机器上存放运行的磁盘已满（%1）：请在那里释放空间，或为该机器选择其他输出文件夹。</translation>
    </message>
    <message>
        <source>The interpreter %1 is not on the machine or cannot be run: check the machine and choose its interpreter again.</source>
        <translation>解释器 %1 不在该机器上或无法运行：请检查该机器并重新选择其解释器。</translation>
    </message>
    <message>
        <source>Cannot make the output folder %1 on the machine.</source>
        <translation>无法在该机器上创建输出文件夹 %1。</translation>
    </message>
    <message>
        <source>Cannot make the output folder %1 on the machine (%2).</source>
        <comment>%2 is what the machine said</comment>
        <translation>无法在该机器上创建输出文件夹 %1（%2）。</translation>
    </message>
    <message>
        <source>Cannot make the run folder %1 on the machine.</source>
        <translation>无法在该机器上创建运行文件夹 %1。</translation>
    </message>
    <message>
        <source>Cannot make the run folder %1 on the machine (%2).</source>
        <comment>%2 is what the machine said</comment>
        <translation>无法在该机器上创建运行文件夹 %1（%2）。</translation>
    </message>
    <message>
        <source>Cannot write the run&apos;s settings on the machine.</source>
        <translation>无法在该机器上写入运行的设置。</translation>
    </message>
    <message>
        <source>Cannot write the run&apos;s settings on the machine (%1).</source>
        <comment>%1 is what the machine said</comment>
        <translation>无法在该机器上写入运行的设置（%1）。</translation>
    </message>
    <message>
        <source>The job did not start on the machine within 30 seconds.</source>
        <translation>任务未在 30 秒内于该机器上启动。</translation>
    </message>
    <message>
        <source>The job could not be started on the machine.</source>
        <translation>无法在该机器上启动任务。</translation>
    </message>
    <message>
        <source>The job could not be started on the machine (%1).</source>
        <comment>%1 is what the machine said</comment>
        <translation>无法在该机器上启动任务（%1）。</translation>
    </message>
</context>
<context>
    <name>RemoteMachineRules</name>
    <message>
        <source>Enter the machine as ssh reaches it: a name from your ssh config, a host, or user@host.</source>
        <translation>请按 ssh 连接它的方式输入机器：ssh 配置中的名称、主机或 user@host。</translation>
    </message>
    <message>
        <source>A machine&apos;s name cannot begin with &quot;-&quot;: ssh would read it as an option.</source>
        <translation>机器名称不能以 &quot;-&quot; 开头：ssh 会将其视为选项。</translation>
    </message>
    <message>
        <source>A machine&apos;s name cannot hold spaces or control characters.</source>
        <translation>机器名称不能包含空格或控制字符。</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for ssh&apos;s own.</source>
        <translation>端口必须是 1 到 65535 之间的数字，留空则使用 ssh 自己的端口。</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 为空。</translation>
    </message>
    <message>
        <source>%1 holds a NUL character, which no path can.</source>
        <translation>%1 包含 NUL 字符，路径中不能有该字符。</translation>
    </message>
    <message>
        <source>%1 names another user&apos;s home folder: write it as ~/… or as a full path.</source>
        <translation>%1 指向其他用户的主文件夹：请写成 ~/… 或完整路径。</translation>
    </message>
    <message>
        <source>The output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>The interpreter</source>
        <translation>解释器</translation>
    </message>
</context>
<context>
    <name>RemoteRunFolder</name>
    <message>
        <source>%1 was deleted on %2.</source>
        <translation>已在 %2 上删除 %1。</translation>
    </message>
    <message>
        <source>%1 is no longer on %2: nothing was deleted there.</source>
        <translation>%1 已不在 %2 上：那里没有删除任何内容。</translation>
    </message>
    <message>
        <source>%1 is not inside the output folder of %2, so Tessarine did not delete it: delete it yourself if it is no longer needed.</source>
        <translation>%1 不在 %2 的输出文件夹内，因此 Tessarine 未删除它：如不再需要，请自行删除。</translation>
    </message>
    <message>
        <source>The output folder of %1 is not there, so nothing was deleted.</source>
        <translation>%1 的输出文件夹不存在，因此未删除任何内容。</translation>
    </message>
    <message>
        <source>%1 could not be deleted on %2 (a file of another user, or a read-only disk): delete it there yourself.</source>
        <translation>无法在 %2 上删除 %1（属于其他用户的文件，或只读磁盘）：请自行在那里删除。</translation>
    </message>
</context>
<context>
    <name>RemoteScript</name>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>该机器已不再设置。</translation>
    </message>
</context>
<context>
    <name>RemoteShell</name>
    <message>
        <source>the machine&apos;s shell ended with status %1</source>
        <comment>why the connection was lost</comment>
        <translation>机器的 shell 以状态 %1 结束</translation>
    </message>
</context>
<context>
    <name>RunArchive</name>
    <message>
        <source>That run folder is outside the configured output folder, so it was not deleted.</source>
        <translation>该运行文件夹不在所配置的输出文件夹内，因此未被删除。</translation>
    </message>
    <message>
        <source>That run folder is a symbolic link, so it was not deleted.</source>
        <translation>该运行文件夹是符号链接，因此未被删除。</translation>
    </message>
    <message>
        <source>That run folder is in use by a running job, so it was not deleted.</source>
        <translation>该运行文件夹正被运行中的任务使用，因此未被删除。</translation>
    </message>
    <message>
        <source>Could not delete %1: %2</source>
        <comment>%1 is a folder, %2 why</comment>
        <translation>无法删除 %1：%2</translation>
    </message>
</context>
<context>
    <name>RunCard</name>
    <message>
        <source>Leave out of the comparison</source>
        <translation>移出比较</translation>
    </message>
    <message>
        <source>Choose for a comparison</source>
        <translation>选入比较</translation>
    </message>
    <message>
        <source>Open run details</source>
        <translation>打开运行详情</translation>
    </message>
    <message>
        <source>Final loss</source>
        <translation>最终损失</translation>
    </message>
    <message>
        <source>Val</source>
        <comment>the validation loss, short</comment>
        <translation>验证</translation>
    </message>
</context>
<context>
    <name>RunConsole</name>
    <message>
        <source>Pause</source>
        <comment>a paused job, on the folded console</comment>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Run</source>
        <comment>a running job, on the folded console</comment>
        <translation>运行</translation>
    </message>
    <message>
        <source>Live Run</source>
        <translation>实时运行</translation>
    </message>
    <message>
        <source>Starting</source>
        <comment>a job on its way, on the folded console</comment>
        <translation>启动中</translation>
    </message>
    <message>
        <source>Run Console</source>
        <translation>运行控制台</translation>
    </message>
    <message>
        <source>Idle</source>
        <comment>no job, on the folded console</comment>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>正在启动…</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
</context>
<context>
    <name>RunContent</name>
    <message>
        <source>A job is active</source>
        <translation>有任务正在运行</translation>
    </message>
    <message>
        <source>History is read from %1</source>
        <translation>历史记录读取自 %1</translation>
    </message>
    <message>
        <source>%1 on disk</source>
        <comment>runs counted</comment>
        <translation>磁盘上 %1 个</translation>
    </message>
    <message>
        <source>Training Runs</source>
        <translation>训练运行</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation>合成数据</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>All Runs</source>
        <translation>全部运行</translation>
    </message>
    <message>
        <source>No Runs on Disk Yet</source>
        <translation>磁盘上暂无运行</translation>
    </message>
    <message>
        <source>Start a training job — its run folder will appear here after the first report lands.</source>
        <translation>启动一个训练任务——收到第一份报告后，它的运行文件夹会出现在这里。</translation>
    </message>
    <message>
        <source>No Training Runs on Disk</source>
        <translation>磁盘上没有训练运行</translation>
    </message>
    <message>
        <source>No Synthetic Data on Disk</source>
        <translation>磁盘上没有合成数据</translation>
    </message>
    <message>
        <source>No Uploads on Disk</source>
        <translation>磁盘上没有上传记录</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <comment>steps done of total</comment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 / %2 条记录</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>第 %1 步</translation>
    </message>
    <message>
        <source>step %1 of %2</source>
        <translation>第 %1 / %2 步</translation>
    </message>
    <message>
        <source>The trainer</source>
        <translation>训练器</translation>
    </message>
    <message>
        <source>The generator</source>
        <translation>生成器</translation>
    </message>
    <message>
        <source>The upload</source>
        <translation>上传任务</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <comment>an end at a count: Stopped at 29 / 70</comment>
        <translation>%1于 %2</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Finished at %1.</source>
        <translation>完成于%1。</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>已完成。</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Stopped by you at %1.</source>
        <translation>您在%1时停止了它。</translation>
    </message>
    <message>
        <source>Stopped by you.</source>
        <translation>已被您停止。</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Killed</source>
        <translation>被终止</translation>
    </message>
    <message>
        <source>Crashed</source>
        <translation>崩溃</translation>
    </message>
    <message>
        <source>%1 exited with status %2.</source>
        <translation>%1 以状态 %2 退出。</translation>
    </message>
    <message>
        <source>%1 at %2.</source>
        <comment>an end at a count: Failed at step 3.</comment>
        <translation>%1于%2。</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>an end: Failed.</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>训练</translation>
    </message>
    <message>
        <source>Synthetic</source>
        <translation>合成</translation>
    </message>
    <message>
        <source>HF Upload</source>
        <translation>HF 上传</translation>
    </message>
    <message>
        <source>Resume training from saved adapter weights</source>
        <translation>从已保存的适配器权重继续训练</translation>
    </message>
    <message>
        <source>Resume training from checkpoint step %1</source>
        <translation>从第 %1 步检查点继续训练</translation>
    </message>
    <message>
        <source>Training is running: resume this run once it has ended</source>
        <translation>训练正在进行：请在其结束后再继续此运行</translation>
    </message>
    <message>
        <source>Cannot delete a run that a running job reads from</source>
        <translation>无法删除正在被运行中任务读取的运行</translation>
    </message>
    <message>
        <source>Cannot delete the active run</source>
        <translation>无法删除当前运行</translation>
    </message>
    <message>
        <source>Delete run folder</source>
        <translation>删除运行文件夹</translation>
    </message>
    <message>
        <source>No adapter checkpoint was found for this run</source>
        <translation>未找到此运行的适配器检查点</translation>
    </message>
    <message>
        <source>Resume from saved adapter weights</source>
        <translation>从已保存的适配器权重继续</translation>
    </message>
    <message>
        <source>Resume from checkpoint step %1</source>
        <translation>从第 %1 步检查点继续</translation>
    </message>
    <message>
        <source>Delete this run folder</source>
        <translation>删除此运行文件夹</translation>
    </message>
    <message>
        <source>This permanently deletes the run folder “%1” and everything inside it.</source>
        <translation>这将永久删除运行文件夹“%1”及其中的全部内容。</translation>
    </message>
    <message>
        <source>Train</source>
        <comment>the training loss line</comment>
        <translation>训练</translation>
    </message>
    <message>
        <source>Validation</source>
        <comment>the validation loss line</comment>
        <translation>验证</translation>
    </message>
    <message>
        <source>Training (solid) and validation (dashed) loss across iterations.</source>
        <translation>各次迭代的训练损失（实线）与验证损失（虚线）。</translation>
    </message>
    <message>
        <source>Training loss across iterations.</source>
        <translation>各次迭代的训练损失。</translation>
    </message>
    <message>
        <source>Iter %1</source>
        <translation>迭代 %1</translation>
    </message>
    <message>
        <source>loss %1</source>
        <translation>损失 %1</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message numerus="yes">
        <source>Choose “All Runs” above to see the other %n run(s).</source>
        <translation>
            <numerusform>在上方选择“全部运行”即可查看其他 %n 个运行。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n 步</numerusform>
        </translation>
    </message>
    <message>
        <source>its %1</source>
        <comment>a run&apos;s file, in: its %1 is not there</comment>
        <translation>它的 %1</translation>
    </message>
    <message>
        <source>Record unreadable</source>
        <translation>记录无法读取</translation>
    </message>
    <message>
        <source>How this run went cannot be shown: the permissions of its %1 do not let you read it; it may belong to another user. Give yourself read access (for example with “sudo chmod a+r %1” in this folder), then refresh the runs.</source>
        <comment>%1 is a file</comment>
        <translation>无法显示此运行的结果：其 %1 的权限不允许您读取；它可能属于其他用户。请给自己读取权限（例如在此文件夹中运行“sudo chmod a+r %1”），然后刷新运行列表。</translation>
    </message>
    <message>
        <source>Record damaged</source>
        <translation>记录已损坏</translation>
    </message>
    <message>
        <source>How this run went cannot be shown: %1, so it is not read. Move it out of the run folder, then refresh the runs.</source>
        <comment>%1 says what is wrong with the file</comment>
        <translation>无法显示此运行的结果：%1，因此不会读取它。请把它移出运行文件夹，然后刷新运行列表。</translation>
    </message>
    <message>
        <source>How this run went cannot be shown: %1.</source>
        <comment>%1 says what is wrong with the file</comment>
        <translation>无法显示此运行的结果：%1。</translation>
    </message>
    <message>
        <source>Running on %1</source>
        <comment>a run&apos;s state; %1 is a machine</comment>
        <translation>在 %1 上运行</translation>
    </message>
    <message>
        <source>It was left running on %1 when Tessarine quit; Tessarine follows it again when it starts next.</source>
        <translation>Tessarine 退出时它仍在 %1 上运行；Tessarine 下次启动时会重新跟踪它。</translation>
    </message>
    <message>
        <source>End unknown</source>
        <translation>结束状态未知</translation>
    </message>
    <message>
        <source>How this run ended was not recorded: Tessarine or the computer stopped while it ran. What it wrote before that is kept.</source>
        <translation>未记录此运行如何结束：运行期间 Tessarine 或计算机停止了。它在此之前写入的内容都已保留。</translation>
    </message>
    <message>
        <source>No metrics captured</source>
        <translation>未记录指标</translation>
    </message>
    <message>
        <source>No permission to read %1</source>
        <comment>%1 is a file</comment>
        <translation>无权读取 %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <comment>%1 is a file</comment>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1 exists but could not be read</source>
        <comment>%1 is a file</comment>
        <translation>%1 存在但无法读取</translation>
    </message>
    <message>
        <source>The %1 in this folder exists, but its permissions do not let you read it: it may belong to another user. Give yourself read access (for example with “sudo chmod a+r %1” in this folder), then open the run again.</source>
        <comment>%1 is a file</comment>
        <translation>此文件夹中的 %1 存在，但其权限不允许您读取：它可能属于其他用户。请给自己读取权限（例如在此文件夹中运行“sudo chmod a+r %1”），然后重新打开该运行。</translation>
    </message>
    <message>
        <source>The %1 in this folder is not a regular file (a named pipe, a socket, a device or a folder has its name), so it is not read. Move it out of the folder, then open the run again.</source>
        <comment>%1 is a file</comment>
        <translation>此文件夹中的 %1 不是普通文件（它的名字被命名管道、套接字、设备或文件夹占用），因此不会读取它。请把它移出该文件夹，然后重新打开该运行。</translation>
    </message>
    <message>
        <source>The %1 in this folder exists but could not be read; it may be damaged. The raw file is still on disk if you want to inspect it.</source>
        <comment>%1 is a file</comment>
        <translation>此文件夹中的 %1 存在但无法读取；它可能已损坏。如需检查，原始文件仍在磁盘上。</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be read: its permissions do not let you read it. Give yourself read access (for example with “sudo chmod a+r %1” in this folder), then open the run again.</source>
        <comment>%1 is a file</comment>
        <translation>无法读取此文件夹的 %1：其权限不允许您读取。请给自己读取权限（例如在此文件夹中运行“sudo chmod a+r %1”），然后重新打开该运行。</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be read: %2, so it is not read. Move it out of the folder to see the run&apos;s other files.</source>
        <comment>%1 is a file, %2 what is wrong with it</comment>
        <translation>无法读取此文件夹的 %1：%2，因此不会读取它。请把它移出该文件夹，以查看该运行的其他文件。</translation>
    </message>
    <message>
        <source>it</source>
        <comment>the file, in: it is ...</comment>
        <translation>它</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be read: %2.</source>
        <comment>%1 is a file, %2 why</comment>
        <translation>无法读取此文件夹的 %1：%2。</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be decoded. The raw file is still on disk if you want to inspect it.</source>
        <comment>%1 is a file</comment>
        <translation>无法解析此文件夹的 %1。如需检查，原始文件仍在磁盘上。</translation>
    </message>
</context>
<context>
    <name>RunOnChoice</name>
    <message>
        <source>This computer</source>
        <translation>本机</translation>
    </message>
    <message>
        <source>Run on</source>
        <translation>运行于</translation>
    </message>
    <message>
        <source>Runs train on this computer. Add a machine in Settings, Machines, to train on it over SSH.</source>
        <translation>运行在本机上训练。在“设置 &gt; 机器”中添加机器，即可通过 SSH 在其上训练。</translation>
    </message>
    <message>
        <source>Where the next run goes can change once this one has ended.</source>
        <translation>本次运行结束后，才能更改下次运行的位置。</translation>
    </message>
    <message>
        <source>The next run trains on this computer.</source>
        <translation>下次运行将在本机上训练。</translation>
    </message>
    <message>
        <source>The next run trains on %1 over SSH; its files are mirrored in this computer&apos;s output folder.</source>
        <translation>下次运行将通过 SSH 在 %1 上训练；其文件会镜像到本机的输出文件夹。</translation>
    </message>
    <message>
        <source>Generations run on this computer. Add a machine in Settings, Machines, to generate on it over SSH.</source>
        <translation>生成在本机上运行。在“设置 &gt; 机器”中添加机器，即可通过 SSH 在其上生成。</translation>
    </message>
    <message>
        <source>Where the next generation goes can change once this one has ended.</source>
        <translation>本次生成结束后，才能更改下次生成的位置。</translation>
    </message>
    <message>
        <source>The next generation runs on this computer.</source>
        <translation>下次生成将在本机上运行。</translation>
    </message>
    <message>
        <source>The next generation runs on %1 over SSH with its local model; its data is copied into this computer&apos;s output folder when it ends.</source>
        <translation>下次生成将通过 SSH 在 %1 上使用其本地模型运行；结束后数据会复制到本机的输出文件夹。</translation>
    </message>
</context>
<context>
    <name>RunProgressBar</name>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>ETA estimating</source>
        <translation>正在估算剩余时间</translation>
    </message>
    <message>
        <source>ETA —</source>
        <translation>剩余 —</translation>
    </message>
    <message>
        <source>ETA %1</source>
        <translation>剩余 %1</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>%1% reached</source>
        <translation>已达 %1%</translation>
    </message>
    <message>
        <source>%1% complete</source>
        <translation>已完成 %1%</translation>
    </message>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n 步</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunSelection</name>
    <message numerus="yes">
        <source>%n run(s) selected</source>
        <translation>
            <numerusform>已选择 %n 个运行</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunText</name>
    <message>
        <source>MMM d</source>
        <comment>the date on a run card</comment>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a run card&apos;s date and time</comment>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s)</source>
        <translation>
            <numerusform>%Ln 条记录</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunnerError</name>
    <message>
        <source>A job is already running.</source>
        <translation>已有任务在运行。</translation>
    </message>
    <message>
        <source>The working directory does not exist.</source>
        <translation>工作目录不存在。</translation>
    </message>
    <message>
        <source>The output folder could not be created.</source>
        <translation>无法创建输出文件夹。</translation>
    </message>
    <message>
        <source>The velotune package path does not exist.</source>
        <translation>velotune 软件包路径不存在。</translation>
    </message>
    <message>
        <source>The synthetic resume folder does not exist.</source>
        <translation>用于继续合成的文件夹不存在。</translation>
    </message>
    <message>
        <source>The training config could not be written.</source>
        <translation>无法写入训练配置。</translation>
    </message>
    <message>
        <source>The synthetic data config could not be written to %1.</source>
        <translation>无法将合成数据配置写入 %1。</translation>
    </message>
    <message>
        <source>The upload config could not be written to %1.</source>
        <translation>无法将上传配置写入 %1。</translation>
    </message>
    <message>
        <source>The job config could not be written to %1.</source>
        <translation>无法将任务配置写入 %1。</translation>
    </message>
    <message>
        <source>The working directory %1 does not exist.</source>
        <translation>工作目录 %1 不存在。</translation>
    </message>
    <message>
        <source>No working directory is set.</source>
        <translation>未设置工作目录。</translation>
    </message>
    <message>
        <source>In Settings, under Python, set &quot;Working directory&quot; to the folder that holds vendor/velotune.</source>
        <translation>请在“设置”的 Python 部分，将“工作目录”设为包含 vendor/velotune 的文件夹。</translation>
    </message>
    <message>
        <source>The velotune package path %1 does not exist.</source>
        <translation>velotune 软件包路径 %1 不存在。</translation>
    </message>
    <message>
        <source>No velotune package path is set.</source>
        <translation>未设置 velotune 软件包路径。</translation>
    </message>
    <message>
        <source>In Settings, under Python, set &quot;velotune package path&quot; to the folder of the velotune package.</source>
        <translation>请在“设置”的 Python 部分，将“velotune 软件包路径”设为 velotune 软件包所在的文件夹。</translation>
    </message>
    <message>
        <source>The velotune package path %1 is read-only for you or a system folder (such as the copy installed with Tessarine), and the update writes there, so nothing was changed. Copy the velotune folder to a folder of your own, then in Settings, under Python, set &quot;velotune package path&quot; to the copy and run the update again.</source>
        <translation>velotune 软件包路径 %1 对您是只读的，或是系统文件夹（例如随 Tessarine 安装的副本），而更新需要在那里写入，因此没有做任何更改。请将 velotune 文件夹复制到您自己的文件夹中，然后在“设置”的 Python 下将“velotune package path”设为该副本，再重新运行更新。</translation>
    </message>
</context>
<context>
    <name>RunsView</name>
    <message>
        <source>No Runs on Disk Yet</source>
        <translation>磁盘上暂无运行</translation>
    </message>
    <message>
        <source>Start a training job — its run folder will appear here after the first report lands.</source>
        <translation>启动一个训练任务——收到第一份报告后，它的运行文件夹会出现在这里。</translation>
    </message>
</context>
<context>
    <name>SampleFigures</name>
    <message>
        <source>Step</source>
        <translation>步数</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>损失</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Tokens/s</source>
        <translation>Token/秒</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>内存</translation>
    </message>
    <message>
        <source>LR</source>
        <translation>学习率</translation>
    </message>
    <message>
        <source>Iter %1</source>
        <translation>迭代 %1</translation>
    </message>
    <message>
        <source>%1 it/s</source>
        <translation>%1 it/s</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>No keyring is running, and secrets are never stored anywhere else. Install or start a Secret Service such as GNOME Keyring or KWallet, then try again.</source>
        <translation>没有正在运行的密钥环，而密钥从不存放在其他地方。请安装或启动 GNOME Keyring 或 KWallet 等 Secret Service，然后重试。</translation>
    </message>
    <message>
        <source>The keyring is locked or refused access. Unlock it in the desktop&apos;s passwords app (Passwords and Keys on GNOME, KWallet on KDE), then try again.</source>
        <translation>密钥环已锁定或拒绝访问。请在桌面的密码应用（GNOME 上的“密码和密钥”，KDE 上的 KWallet）中解锁，然后重试。</translation>
    </message>
    <message>
        <source>The keyring has no default collection to keep secrets in, and secrets are never stored anywhere else. Create a default keyring in the desktop&apos;s passwords app (Passwords and Keys on GNOME, KWallet on KDE), then try again.</source>
        <translation>密钥环没有用于保存密钥的默认集合，而密钥从不存放在其他地方。请在桌面的密码应用（GNOME 上的“密码和密钥”，KDE 上的 KWallet）中创建默认密钥环，然后重试。</translation>
    </message>
    <message>
        <source>The secret service failed.</source>
        <translation>Secret Service 出错。</translation>
    </message>
</context>
<context>
    <name>SecretWait</name>
    <message>
        <source>the API key and the Hugging Face token</source>
        <translation>API 密钥和 Hugging Face 令牌</translation>
    </message>
    <message>
        <source>the Hugging Face token</source>
        <translation>Hugging Face 令牌</translation>
    </message>
    <message>
        <source>Reading the API key and the Hugging Face token from the keyring…</source>
        <translation>正在从密钥环读取 API 密钥和 Hugging Face 令牌…</translation>
    </message>
    <message>
        <source>Reading the Hugging Face token from the keyring…</source>
        <translation>正在从密钥环读取 Hugging Face 令牌…</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>The keyring has not given the API key and the Hugging Face token in %1. Unlock the keyring and start again, or start without them.</source>
        <translation>密钥环在 %1 内未提供 API 密钥和 Hugging Face 令牌。请解锁密钥环后重新启动，或不使用它们启动。</translation>
    </message>
    <message>
        <source>The keyring has not given the Hugging Face token in %1. Unlock the keyring and start again, or start without the token.</source>
        <translation>密钥环在 %1 内未提供 Hugging Face 令牌。请解锁密钥环后重新启动，或不使用令牌启动。</translation>
    </message>
    <message>
        <source>Started without the API key and the Hugging Face token, as the keyring did not answer.</source>
        <translation>由于密钥环无响应，已在没有 API 密钥和 Hugging Face 令牌的情况下启动。</translation>
    </message>
    <message>
        <source>Started without the Hugging Face token, as the keyring did not answer.</source>
        <translation>由于密钥环无响应，已在没有 Hugging Face 令牌的情况下启动。</translation>
    </message>
    <message>
        <source>Start cancelled while it waited for the keyring.</source>
        <translation>等待密钥环时启动已取消。</translation>
    </message>
</context>
<context>
    <name>SettingsGridContent</name>
    <message>
        <source>on</source>
        <comment>a switch</comment>
        <translation>开</translation>
    </message>
    <message>
        <source>off</source>
        <comment>a switch</comment>
        <translation>关</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>系列</translation>
    </message>
    <message>
        <source>Train type</source>
        <translation>训练类型</translation>
    </message>
    <message>
        <source>Optimizer</source>
        <translation>优化器</translation>
    </message>
    <message>
        <source>Quantization</source>
        <translation>量化</translation>
    </message>
    <message>
        <source>Reference model</source>
        <translation>参考模型</translation>
    </message>
    <message>
        <source>Judge</source>
        <translation>评审模型</translation>
    </message>
    <message>
        <source>Group size</source>
        <translation>组大小</translation>
    </message>
    <message>
        <source>ε (epsilon)</source>
        <translation>ε（epsilon）</translation>
    </message>
    <message>
        <source>ε high</source>
        <translation>ε 上限</translation>
    </message>
    <message>
        <source>Loss type</source>
        <translation>损失类型</translation>
    </message>
    <message>
        <source>Max completion length</source>
        <translation>最大补全长度</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Top-p</source>
        <translation>Top-p</translation>
    </message>
    <message>
        <source>Top-k</source>
        <translation>Top-k</translation>
    </message>
    <message>
        <source>Min-p</source>
        <translation>Min-p</translation>
    </message>
    <message>
        <source>Preference / RL</source>
        <translation>偏好 / 强化学习</translation>
    </message>
    <message>
        <source>β (beta)</source>
        <translation>β（beta）</translation>
    </message>
    <message>
        <source>δ (delta)</source>
        <translation>δ（delta）</translation>
    </message>
    <message>
        <source>α (alpha)</source>
        <translation>α（alpha）</translation>
    </message>
    <message>
        <source>Reward scaling</source>
        <translation>奖励缩放</translation>
    </message>
    <message>
        <source>constant</source>
        <comment>a learning-rate schedule</comment>
        <translation>恒定</translation>
    </message>
    <message>
        <source>cosine decay (warmup %1, init %2, final %3)</source>
        <translation>余弦衰减（预热 %1，初始 %2，最终 %3）</translation>
    </message>
    <message>
        <source>Model &amp; Data</source>
        <translation>模型与数据</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>数据集</translation>
    </message>
    <message>
        <source>Adapter path</source>
        <translation>适配器路径</translation>
    </message>
    <message>
        <source>Optimisation</source>
        <translation>优化</translation>
    </message>
    <message>
        <source>Learning rate</source>
        <translation>学习率</translation>
    </message>
    <message>
        <source>LR schedule</source>
        <translation>学习率调度</translation>
    </message>
    <message>
        <source>Batch size</source>
        <translation>批大小</translation>
    </message>
    <message>
        <source>Grad accumulation</source>
        <translation>梯度累积</translation>
    </message>
    <message>
        <source>Epochs</source>
        <translation>轮数</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>迭代次数</translation>
    </message>
    <message>
        <source>Val batches</source>
        <translation>验证批次</translation>
    </message>
    <message>
        <source>Max seq length</source>
        <translation>最大序列长度</translation>
    </message>
    <message>
        <source>LoRA Parameters</source>
        <translation>LoRA 参数</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>秩</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Dropout</source>
        <translation>Dropout</translation>
    </message>
    <message>
        <source>Reporting &amp; Saving</source>
        <translation>报告与保存</translation>
    </message>
    <message>
        <source>Steps per report</source>
        <translation>每次报告步数</translation>
    </message>
    <message>
        <source>Steps per eval</source>
        <translation>每次评估步数</translation>
    </message>
    <message>
        <source>Save every</source>
        <translation>保存间隔</translation>
    </message>
    <message>
        <source>Toggles</source>
        <translation>开关</translation>
    </message>
    <message>
        <source>Grad checkpoint</source>
        <translation>梯度检查点</translation>
    </message>
    <message>
        <source>Efficient long context</source>
        <translation>高效长上下文</translation>
    </message>
    <message>
        <source>Mask prompt</source>
        <translation>屏蔽提示词</translation>
    </message>
    <message>
        <source>Fuse</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Quantization-Aware Training</source>
        <translation>量化感知训练</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>位数</translation>
    </message>
    <message>
        <source>Start step</source>
        <translation>起始步</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
</context>
<context>
    <name>SettingsScreenState</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Training runs stop before peak memory reaches this share of system RAM. Lower it for more headroom; the default is %1%.</source>
        <translation>训练运行会在峰值内存达到系统内存的此比例之前停止。调低它可留出更多余量；默认值为 %1%。</translation>
    </message>
    <message>
        <source>This system has no GPU wired-memory limit to set (%1 is absent), so there is nothing to apply; the value is kept for systems that have one.</source>
        <translation>此系统没有可设置的 GPU 固定内存上限（缺少 %1），因此无需应用；该值会为具备此上限的系统保留。</translation>
    </message>
    <message>
        <source>Applies `%1` using the administrator prompt. The default here is %2 MB.</source>
        <translation>通过管理员授权提示执行 `%1`。此处默认值为 %2 MB。</translation>
    </message>
    <message>
        <source>Applying</source>
        <translation>正在应用</translation>
    </message>
    <message>
        <source>Apply Limit</source>
        <translation>应用上限</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>重新安装</translation>
    </message>
    <message>
        <source>No package command launched yet.</source>
        <translation>尚未启动任何包命令。</translation>
    </message>
    <message>
        <source>This folder does not exist. Set it to the velotune package folder, vendor/velotune in the project folder.</source>
        <translation>此文件夹不存在。请设为 velotune 包文件夹，即项目文件夹中的 vendor/velotune。</translation>
    </message>
    <message>
        <source>This folder does not exist. Jobs run in it: set it to the project folder, the one that holds vendor/velotune.</source>
        <translation>此文件夹不存在。任务在其中运行：请设为包含 vendor/velotune 的项目文件夹。</translation>
    </message>
    <message>
        <source>Saving to the keyring… if it asks to unlock or to create a keyring, answer it there</source>
        <translation>正在保存到密钥环…如果它要求解锁或创建密钥环，请在那里回应</translation>
    </message>
    <message>
        <source>••• token stored in keyring</source>
        <translation>••• 令牌已存入密钥环</translation>
    </message>
    <message>
        <source>No token set — gated / private HF assets will fail to load</source>
        <translation>未设置令牌 — 受限/私有的 HF 资源将无法加载</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>替换…</translation>
    </message>
    <message>
        <source>Set…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>hf_…</source>
        <translation>hf_…</translation>
    </message>
    <message>
        <source>Tessarine shows %1 when it next starts.</source>
        <comment>%1 is a language</comment>
        <translation>Tessarine 下次启动时将使用%1。</translation>
    </message>
    <message>
        <source>A token shorter than 8 characters is not hidden: should a job&apos;s output repeat it, it shows in the console and in the run&apos;s reports.</source>
        <translation>短于 8 个字符的令牌不会被隐藏：如果任务的输出中重复了它，它会显示在控制台和运行报告中。</translation>
    </message>
</context>
<context>
    <name>SidebarSection</name>
    <message>
        <source>Train</source>
        <translation>训练</translation>
    </message>
    <message>
        <source>Live Metrics</source>
        <translation>实时指标</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation>合成数据</translation>
    </message>
    <message>
        <source>Upload to HF</source>
        <translation>上传到 HF</translation>
    </message>
    <message>
        <source>Algorithm Guide</source>
        <translation>算法指南</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>SidebarState</name>
    <message>
        <source>Made by %1</source>
        <translation>由 %1 制作</translation>
    </message>
</context>
<context>
    <name>SpecFields</name>
    <message>
        <source>a text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true 或 false</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>%1 之一</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>a list of three values</source>
        <translation>包含三个值的列表</translation>
    </message>
    <message>
        <source>the number %1</source>
        <translation>数字 %1</translation>
    </message>
    <message>
        <source>the text &quot;%1&quot;</source>
        <translation>文本“%1”</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>空值</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; is missing, where %2 is expected.</source>
        <translation>缺少字段“%1”，此处应为%2。</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds %2, where %3 is expected.</source>
        <translation>字段“%1”的值为%2，此处应为%3。</translation>
    </message>
    <message>
        <source>The file is too large for a spec file.</source>
        <translation>该文件太大，不是有效的设置文件。</translation>
    </message>
    <message>
        <source>text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>the file</source>
        <comment>in: the file is ...</comment>
        <translation>该文件</translation>
    </message>
</context>
<context>
    <name>SpecJson</name>
    <message>
        <source>%1 at offset %2</source>
        <translation>%1，位于偏移 %2</translation>
    </message>
    <message>
        <source>no JSON object or array</source>
        <translation>不是 JSON 对象或数组</translation>
    </message>
</context>
<context>
    <name>SshControlFolder</name>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <comment>%2 is what the system said</comment>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>Cannot read the folder %1: %2</source>
        <comment>%2 is what the system said</comment>
        <translation>无法读取文件夹 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s: remove it, then try again.</source>
        <translation>%1 不是当前用户的文件夹：请删除它，然后重试。</translation>
    </message>
    <message>
        <source>Cannot close the folder %1 to others: %2</source>
        <comment>%2 is what the system said</comment>
        <translation>无法对其他用户关闭文件夹 %1：%2</translation>
    </message>
</context>
<context>
    <name>SshFailure</name>
    <message>
        <source>(ssh: %1)</source>
        <translation>（ssh：%1）</translation>
    </message>
    <message>
        <source>The ssh client is not installed on this computer: install openssh-client.</source>
        <translation>本机未安装 ssh 客户端：请安装 openssh-client。</translation>
    </message>
    <message>
        <source>ssh does not know the machine &quot;%1&quot;: check its name, or add it to your ssh config.</source>
        <translation>ssh 不认识机器“%1”：请检查名称，或将其添加到 ssh 配置中。</translation>
    </message>
    <message>
        <source>Cannot reach %1: check that it is on and on the network, and that its name and port are right.</source>
        <translation>无法连接 %1：请检查它是否开机并已联网，以及名称和端口是否正确。</translation>
    </message>
    <message>
        <source>%1 refused the login: check the user name, and that your key is in the machine&apos;s authorized_keys or loaded in your ssh agent.</source>
        <translation>%1 拒绝登录：请检查用户名，以及你的密钥是否在该机器的 authorized_keys 中或已加载到 ssh 代理。</translation>
    </message>
    <message>
        <source>The question for the passphrase or password was cancelled, so %1 was not connected.</source>
        <translation>密码短语或密码的询问已取消，因此未连接 %1。</translation>
    </message>
    <message>
        <source>The host key of %1 is not known and your ssh settings do not let ssh ask: connect to it once with ssh in a terminal to accept its key, then check it again.</source>
        <translation>%1 的主机密钥未知，且你的 ssh 设置不允许 ssh 询问：请先在终端中用 ssh 连接一次以接受其密钥，然后再次检查。</translation>
    </message>
    <message>
        <source>The host key of %1 was not accepted, so nothing was sent to it.</source>
        <translation>未接受 %1 的主机密钥，因此未向其发送任何内容。</translation>
    </message>
    <message>
        <source>The host key of %1 has changed since you last connected: someone may be intercepting the connection, so Tessarine will not connect. If the machine was reinstalled, remove its old key from known_hosts (ssh-keygen -R with its host name) and check it again.</source>
        <translation>%1 的主机密钥自上次连接后已更改：可能有人在拦截连接，因此 Tessarine 不会连接。如果该机器已重装，请从 known_hosts 中删除其旧密钥（使用 ssh-keygen -R 加主机名），然后再次检查。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost.</source>
        <translation>与 %1 的连接已断开。</translation>
    </message>
    <message>
        <source>ssh could not connect to %1.</source>
        <translation>ssh 无法连接到 %1。</translation>
    </message>
</context>
<context>
    <name>SshQuestion</name>
    <message>
        <source>Unknown Host Key</source>
        <translation>未知主机密钥</translation>
    </message>
    <message>
        <source>%1 key</source>
        <comment>a host key&apos;s type</comment>
        <translation>%1 密钥</translation>
    </message>
    <message>
        <source>This computer has not connected to %1 before. Its host key is:

%2

Connect only if this is the machine&apos;s key (its administrator, or &quot;ssh-keygen -lf&quot; on its host key, can tell you). Once trusted, the key is added to your known_hosts, and a machine that later shows another key is refused.</source>
        <translation>本机此前从未连接过 %1。其主机密钥为：

%2

仅当这确实是该机器的密钥时才连接（可询问其管理员，或在其主机密钥上运行 &quot;ssh-keygen -lf&quot; 核对）。信任后，该密钥会加入你的 known_hosts，之后显示其他密钥的机器将被拒绝。</translation>
    </message>
    <message>
        <source>Trust and Connect</source>
        <translation>信任并连接</translation>
    </message>
    <message>
        <source>Key Passphrase</source>
        <translation>密钥密码短语</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>密码短语</translation>
    </message>
    <message>
        <source>Password for %1</source>
        <translation>%1 的密码</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>ssh asks, to connect to %1:

%2

The answer goes to ssh alone and is not kept.</source>
        <translation>为连接 %1，ssh 询问：

%2

答案仅发送给 ssh，不会保存。</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
</context>
<context>
    <name>SyntheticBackend</name>
    <message>
        <source>MLX local</source>
        <translation>MLX 本地</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>SyntheticDPOGenerationTarget</name>
    <message>
        <source>Chosen + rejected</source>
        <translation>选中 + 拒绝</translation>
    </message>
    <message>
        <source>Chosen only</source>
        <translation>仅选中</translation>
    </message>
    <message>
        <source>Rejected only</source>
        <translation>仅拒绝</translation>
    </message>
</context>
<context>
    <name>SyntheticForm</name>
    <message>
        <source>A continued run keeps the dataset type and backend it was made with. Choose &quot;Start fresh&quot; under &quot;Continue run&quot; to change them.</source>
        <translation>继续的运行会保留创建时的数据集类型和后端。若要更改，请在“继续运行”中选择“重新开始”。</translation>
    </message>
    <message>
        <source>Generate Synthetic Dataset</source>
        <translation>生成合成数据集</translation>
    </message>
    <message>
        <source>Continue Synthetic Dataset</source>
        <translation>继续生成合成数据集</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>正在启动…</translation>
    </message>
    <message>
        <source>Cancel Generation</source>
        <translation>取消生成</translation>
    </message>
    <message>
        <source>%1 generator</source>
        <extracomment>&quot;%1&quot; is the dataset type: SFT, DPO, GRPO...</extracomment>
        <translation>%1 生成器</translation>
    </message>
    <message>
        <source>In-flight API requests for %1. This is the parallelism knob for every non-MLX backend (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Custom) — Batch below is ignored for all of them and only affects the local MLX backend.</source>
        <translation>发往 %1 的并发 API 请求数。这是所有非 MLX 后端（OpenAI / OpenRouter / Ollama / LM Studio / oMLX / 自定义）的并行度设置——下方的“批大小”对它们都无效，只影响本地 MLX 后端。</translation>
    </message>
    <message>
        <source>Batch is the parallelism knob for the local MLX generator. The Concurrent field in Source is hidden for MLX and only appears for the non-MLX backends below.</source>
        <translation>“批大小”是本地 MLX 生成器的并行度设置。“来源”中的“并发”字段在 MLX 下隐藏，只对非 MLX 后端显示。</translation>
    </message>
    <message>
        <source>Batch is ignored for %1 — and for every other non-MLX backend too (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Custom all use the same OpenAI-compatible path). Batch only affects the local MLX backend. Use the Concurrent field in Source above to control parallelism for this provider.</source>
        <translation>%1 会忽略“批大小”——其他所有非 MLX 后端也一样（OpenAI / OpenRouter / Ollama / LM Studio / oMLX / 自定义都走同一条 OpenAI 兼容路径）。“批大小”只影响本地 MLX 后端。请用上方“来源”中的“并发”字段控制此提供方的并行度。</translation>
    </message>
    <message>
        <source>&lt;start time&gt;</source>
        <translation>&lt;开始时间&gt;</translation>
    </message>
    <message>
        <source>%1 — empty, no records</source>
        <translation>%1 — 空，无记录</translation>
    </message>
    <message>
        <source>Start fresh</source>
        <translation>重新开始</translation>
    </message>
    <message>
        <source>Custom: %1</source>
        <translation>自定义：%1</translation>
    </message>
    <message>
        <source>Reading the %1 key from the keyring…</source>
        <translation>正在从密钥环读取 %1 密钥…</translation>
    </message>
    <message>
        <source>••• %1 key stored in keyring</source>
        <translation>••• %1 密钥已保存在密钥环中</translation>
    </message>
    <message>
        <source>No key set — optional for %1</source>
        <translation>未设置密钥——%1 可不设置</translation>
    </message>
    <message>
        <source>Fetching %1 models…</source>
        <translation>正在获取 %1 模型…</translation>
    </message>
    <message>
        <source>No models scraped yet — click the refresh button</source>
        <translation>尚未获取模型——请点击刷新按钮</translation>
    </message>
    <message>
        <source>%1 models (%2)</source>
        <extracomment>A menu heading: &quot;%1&quot; is the provider, &quot;%2&quot; how many models it lists.</extracomment>
        <translation>%1 模型（%2）</translation>
    </message>
    <message>
        <source>Fetching live model list from %1…</source>
        <translation>正在从 %1 获取实时模型列表…</translation>
    </message>
    <message>
        <source>Click the refresh button to fetch models from %1</source>
        <translation>点击刷新按钮以从 %1 获取模型</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is not among the %n model(s) of %2: pick one from the list, or check the id.</source>
        <translation>
            <numerusform>“%1”不在 %2 的 %n 个模型中：请从列表中选择，或检查 ID。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n model(s) scraped from %1</source>
        <translation>
            <numerusform>已从 %1 获取 %n 个模型</numerusform>
        </translation>
    </message>
    <message>
        <source>Re-scrape %1 for the latest model list</source>
        <translation>重新从 %1 获取最新模型列表</translation>
    </message>
</context>
<context>
    <name>SyntheticJob</name>
    <message>
        <source>The run folder %1 holds %2 data made with the %3 backend, so it cannot be continued as %4 data with the %5 backend. Continue it as %2 with %3, or choose &quot;Start fresh&quot; under &quot;Continue run&quot;.</source>
        <translation>运行文件夹 %1 中是用 %3 后端生成的 %2 数据，因此不能以 %5 后端的 %4 数据继续。请以 %3 的 %2 继续，或在“继续运行”下选择“重新开始”。</translation>
    </message>
</context>
<context>
    <name>SyntheticProblems</name>
    <message>
        <source>choose a Hugging Face model id or a model folder on this computer.</source>
        <translation>请选择 Hugging Face 模型 ID 或本机上的模型文件夹。</translation>
    </message>
    <message>
        <source>type the id of a model that %1 serves, or pick one from its list.</source>
        <translation>请输入 %1 提供的模型 ID，或从其列表中选择。</translation>
    </message>
    <message>
        <source>%1 is empty: %2</source>
        <translation>%1 为空：%2</translation>
    </message>
    <message>
        <source>Prompt dataset</source>
        <translation>提示数据集</translation>
    </message>
    <message>
        <source>choose a Hugging Face dataset id or a file or folder of prompts on this computer.</source>
        <translation>请选择 Hugging Face 数据集 ID，或本机上的提示文件或文件夹。</translation>
    </message>
    <message>
        <source>Generator model</source>
        <translation>生成模型</translation>
    </message>
    <message>
        <source>Base model</source>
        <translation>基础模型</translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation>教师模型</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>基础 URL</translation>
    </message>
    <message>
        <source>type the address of the server&apos;s OpenAI-compatible interface, such as http://localhost:8000/v1.</source>
        <translation>请输入服务器 OpenAI 兼容接口的地址，例如 http://localhost:8000/v1。</translation>
    </message>
    <message>
        <source>Concurrent</source>
        <translation>并发</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>样本数</translation>
    </message>
    <message>
        <source>Samples must be at most %1; it is %2.</source>
        <translation>样本数最多为 %1；当前为 %2。</translation>
    </message>
    <message>
        <source>The run being continued already holds %1 and Samples is the total to reach: set Samples above %2 to add any; it is %3.</source>
        <translation>继续的运行已包含 %1，而样本数是要达到的总数：要添加样本，请将样本数设为大于 %2；当前为 %3。</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>批大小</translation>
    </message>
</context>
<context>
    <name>SystemPromptPickerState</name>
    <message>
        <source>Write a system prompt here, or load one from the dropdown.</source>
        <translation>在此编写系统提示词，或从下拉菜单中加载。</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) · Save or load reusable prompts from the dropdown.</source>
        <translation>
            <numerusform>%n 个字符 · 可从下拉菜单保存或加载可复用的提示词。</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved prompts (%1)</source>
        <translation>已保存的提示词（%1）</translation>
    </message>
</context>
<context>
    <name>TrainMode</name>
    <message>
        <source>Supervised</source>
        <translation>监督</translation>
    </message>
    <message>
        <source>Learns from prompt/completion or chat examples. Best first step for style, domain, and instruction following.</source>
        <translation>从提示/补全或对话示例中学习。适合作为风格、领域和指令遵循训练的第一步。</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好</translation>
    </message>
    <message>
        <source>Optimizes chosen responses over rejected responses using a frozen reference model.</source>
        <translation>借助冻结的参考模型，优化选中回答相对于被拒回答的偏好。</translation>
    </message>
    <message>
        <source>Preference optimization without a separate reference model path in the main loop.</source>
        <translation>主循环中无需单独参考模型的偏好优化。</translation>
    </message>
    <message>
        <source>Combines supervised learning and preference odds into one efficient preference objective.</source>
        <translation>将监督学习与偏好几率结合为一个高效的偏好目标。</translation>
    </message>
    <message>
        <source>RL / Online</source>
        <translation>强化 / 在线</translation>
    </message>
    <message>
        <source>Generates groups of completions and improves behavior with reward functions.</source>
        <translation>生成多组补全，并通过奖励函数改进行为。</translation>
    </message>
    <message>
        <source>Samples completions during training and uses a judge to create online preferences.</source>
        <translation>训练中采样补全，并由评判者生成在线偏好。</translation>
    </message>
    <message>
        <source>Online preference optimization variant with an alpha control for update strength.</source>
        <translation>在线偏好优化的变体，用 alpha 控制更新强度。</translation>
    </message>
    <message>
        <source>Policy-gradient style RLHF loop using judge rewards.</source>
        <translation>使用评判者奖励的策略梯度式 RLHF 循环。</translation>
    </message>
    <message>
        <source>Classic clipped policy optimization with reference and judge feedback.</source>
        <translation>结合参考模型与评判者反馈的经典裁剪策略优化。</translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation>默认：%1</translation>
    </message>
    <message>
        <source>Online DPO</source>
        <translation>Online DPO</translation>
    </message>
    <message>
        <source>RLHF Reinforce</source>
        <translation>RLHF Reinforce</translation>
    </message>
</context>
<context>
    <name>TrainType</name>
    <message>
        <source>FULL</source>
        <translation>全量</translation>
    </message>
</context>
<context>
    <name>TrainingForm</name>
    <message>
        <source>%1 using %2</source>
        <extracomment>The training header&apos;s subtitle: &quot;%1&quot; is the mode (SFT, DPO...), &quot;%2&quot; the fine-tune type.</extracomment>
        <translation>%1，使用 %2</translation>
    </message>
    <message>
        <source>Trainable text model or HF repo</source>
        <translation>可训练的文本模型或 HF 仓库</translation>
    </message>
    <message>
        <source>Model or Hugging Face repo</source>
        <translation>模型或 Hugging Face 仓库</translation>
    </message>
    <message>
        <source>Export full VLM after training</source>
        <translation>训练后导出完整 VLM</translation>
    </message>
    <message>
        <source>Fuse merged model after training</source>
        <translation>训练后融合为合并模型</translation>
    </message>
    <message>
        <source>Scanning local HF cache…</source>
        <translation>正在扫描本地 HF 缓存…</translation>
    </message>
    <message>
        <source>Local HF cache: %1 · %2</source>
        <extracomment>&quot;%1&quot; is a count of models, &quot;%2&quot; a count of datasets, both already written out.</extracomment>
        <translation>本地 HF 缓存：%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%n model(s)</source>
        <translation>
            <numerusform>%n 个模型</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n dataset(s)</source>
        <translation>
            <numerusform>%n 个数据集</numerusform>
        </translation>
    </message>
    <message>
        <source>Resuming from the checkpoint %1</source>
        <translation>从检查点 %1 继续</translation>
    </message>
    <message>
        <source>Undo Reset</source>
        <translation>撤销重置</translation>
    </message>
    <message>
        <source>Bring back the settings the form had before the reset</source>
        <translation>恢复重置前表单中的设置</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>Put every training setting back to its default</source>
        <translation>将所有训练设置恢复为默认值</translation>
    </message>
    <message>
        <source>User / human</source>
        <translation>用户 / 人工</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>judge</comment>
        <translation>默认</translation>
    </message>
    <message>
        <source>Sigmoid</source>
        <comment>loss</comment>
        <translation>Sigmoid</translation>
    </message>
    <message>
        <source>Hinge</source>
        <comment>loss</comment>
        <translation>Hinge</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>importance sampling level</comment>
        <translation>默认</translation>
    </message>
    <message>
        <source>Token</source>
        <comment>importance sampling level</comment>
        <translation>词元</translation>
    </message>
    <message>
        <source>Sequence</source>
        <comment>importance sampling level</comment>
        <translation>序列</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>Model family</source>
        <translation>模型系列</translation>
    </message>
    <message>
        <source>Fine-tune</source>
        <translation>微调</translation>
    </message>
    <message>
        <source>Quantization</source>
        <translation>量化</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>层数</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>秩</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Dropout</source>
        <translation>Dropout</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>数据集</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>迭代次数</translation>
    </message>
    <message>
        <source>Epochs</source>
        <translation>轮数</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>批大小</translation>
    </message>
    <message>
        <source>Max Seq</source>
        <translation>最大序列</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>随机种子</translation>
    </message>
    <message>
        <source>Learning Rate</source>
        <translation>学习率</translation>
    </message>
    <message>
        <source>Optimizer</source>
        <translation>优化器</translation>
    </message>
    <message>
        <source>LR Schedule</source>
        <translation>学习率调度</translation>
    </message>
    <message>
        <source>Warmup</source>
        <translation>预热</translation>
    </message>
    <message>
        <source>Warmup Init</source>
        <translation>预热初值</translation>
    </message>
    <message>
        <source>Decay Fraction</source>
        <translation>衰减比例</translation>
    </message>
    <message>
        <source>Final LR</source>
        <translation>最终学习率</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>Eval</source>
        <translation>评估</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Val Batches</source>
        <translation>验证批次</translation>
    </message>
    <message>
        <source>Gradient checkpointing</source>
        <translation>梯度检查点</translation>
    </message>
    <message>
        <source>Gradient accumulation steps</source>
        <translation>梯度累积步数</translation>
    </message>
    <message>
        <source>Efficient long context</source>
        <translation>高效长上下文</translation>
    </message>
    <message>
        <source>Sequence step size</source>
        <translation>序列步长</translation>
    </message>
    <message>
        <source>Mask prompt loss</source>
        <translation>屏蔽提示词损失</translation>
    </message>
    <message>
        <source>Evaluate test split</source>
        <translation>评估测试集</translation>
    </message>
    <message>
        <source>Test Batches</source>
        <translation>测试批次</translation>
    </message>
    <message>
        <source>Beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Reward Scale</source>
        <translation>奖励缩放</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>损失</translation>
    </message>
    <message>
        <source>Reference model path</source>
        <translation>参考模型路径</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组大小</translation>
    </message>
    <message>
        <source>Completion</source>
        <translation>补全长度</translation>
    </message>
    <message>
        <source>Temp</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Epsilon</source>
        <translation>Epsilon</translation>
    </message>
    <message>
        <source>Top P</source>
        <translation>Top P</translation>
    </message>
    <message>
        <source>Top K</source>
        <translation>Top K</translation>
    </message>
    <message>
        <source>Min P</source>
        <translation>Min P</translation>
    </message>
    <message>
        <source>Epsilon high</source>
        <translation>Epsilon 上限</translation>
    </message>
    <message>
        <source>Custom reward function names</source>
        <translation>自定义奖励函数名</translation>
    </message>
    <message>
        <source>Reward weights</source>
        <translation>奖励权重</translation>
    </message>
    <message>
        <source>Judge model</source>
        <translation>评判模型</translation>
    </message>
    <message>
        <source>Alpha schedule</source>
        <translation>Alpha 调度</translation>
    </message>
    <message>
        <source>Enable QAT projection</source>
        <translation>启用 QAT 投影</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>位数</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起始</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>LoRA Settings</source>
        <translation>LoRA 设置</translation>
    </message>
    <message>
        <source>Model And Data</source>
        <translation>模型与数据</translation>
    </message>
    <message>
        <source>Training Settings</source>
        <translation>训练设置</translation>
    </message>
    <message>
        <source>Preference And Judge</source>
        <translation>偏好与评判</translation>
    </message>
    <message>
        <source>GRPO Generation And Rewards</source>
        <translation>GRPO 生成与奖励</translation>
    </message>
    <message>
        <source>Online Preference</source>
        <translation>在线偏好</translation>
    </message>
    <message>
        <source>QAT</source>
        <translation>QAT</translation>
    </message>
</context>
<context>
    <name>TrainingProblems</name>
    <message>
        <source>%1 must be greater than 0; it is %2.</source>
        <translation>%1 必须大于 0；当前为 %2。</translation>
    </message>
    <message>
        <source>Epochs must be 0 (train by iterations) or more; it is %1.</source>
        <translation>轮数必须为 0（按迭代训练）或以上；当前为 %1。</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>迭代次数</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>批大小</translation>
    </message>
    <message>
        <source>Max Seq</source>
        <translation>最大序列</translation>
    </message>
    <message>
        <source>Learning Rate</source>
        <translation>学习率</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Gradient accumulation steps</source>
        <translation>梯度累积步数</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>秩</translation>
    </message>
    <message>
        <source>%1 must be a Hugging Face id or a file or folder on this computer; %2 does not exist.</source>
        <translation>%1 必须是 Hugging Face ID 或本机上的文件或文件夹；%2 不存在。</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Original VLM</source>
        <translation>原始 VLM</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>数据集</translation>
    </message>
</context>
<context>
    <name>UnansweredStart</name>
    <message>
        <source>Training</source>
        <comment>at the start of a sentence</comment>
        <translation>训练</translation>
    </message>
    <message>
        <source>The synthetic data job</source>
        <translation>合成数据任务</translation>
    </message>
    <message>
        <source>The upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>The package job</source>
        <translation>软件包任务</translation>
    </message>
    <message>
        <source>Without the token, the upload uses the Hugging Face login of this computer, if there is one.</source>
        <translation>没有令牌时，上传将使用本机的 Hugging Face 登录（如有）。</translation>
    </message>
    <message>
        <source>Without them, a provider that needs a key refuses the requests, and gated and private Hugging Face models and datasets will not load.</source>
        <translation>没有它们，需要密钥的提供方会拒绝请求，受限和私有的 Hugging Face 模型与数据集也无法加载。</translation>
    </message>
    <message>
        <source>Without the token, gated and private Hugging Face models and datasets will not load.</source>
        <translation>没有令牌，受限和私有的 Hugging Face 模型与数据集将无法加载。</translation>
    </message>
    <message>
        <source>The Keyring Does Not Answer</source>
        <translation>密钥环无响应</translation>
    </message>
    <message>
        <source>%1 waits for the API key and the Hugging Face token, and the keyring has not answered in %2. It may be locked or busy: unlock it and try again, or start now without them.</source>
        <translation>%1正在等待 API 密钥和 Hugging Face 令牌，而密钥环在 %2 内没有响应。它可能已锁定或繁忙：请解锁后重试，或现在不使用它们启动。</translation>
    </message>
    <message>
        <source>%1 waits for the Hugging Face token, and the keyring has not answered in %2. It may be locked or busy: unlock it and try again, or start now without the token.</source>
        <translation>%1正在等待 Hugging Face 令牌，而密钥环在 %2 内没有响应。它可能已锁定或繁忙：请解锁后重试，或现在不使用令牌启动。</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Start Without Key and Token</source>
        <translation>不使用密钥和令牌启动</translation>
    </message>
    <message>
        <source>Start Without Token</source>
        <translation>不使用令牌启动</translation>
    </message>
</context>
<context>
    <name>UploadFolder</name>
    <message>
        <source>model weights (.safetensors or .bin files)</source>
        <translation>模型权重（.safetensors 或 .bin 文件）</translation>
    </message>
    <message>
        <source>config.json and %1 are missing</source>
        <translation>缺少 config.json 和 %1</translation>
    </message>
    <message>
        <source>config.json is missing</source>
        <translation>缺少 config.json</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>No merged model in this folder: %1; it holds adapter files only. Choose the run&apos;s fused model folder, or upload Adapters Only.</source>
        <translation>此文件夹中没有合并模型：%1；其中仅有适配器文件。请选择该运行的融合模型文件夹，或上传“仅适配器”。</translation>
    </message>
    <message>
        <source>No merged model in this folder: %1. Choose the run&apos;s fused model folder, or upload Adapters Only.</source>
        <translation>此文件夹中没有合并模型：%1。请选择该运行的融合模型文件夹，或上传“仅适配器”。</translation>
    </message>
    <message>
        <source>No adapters in this folder: adapters.safetensors is missing, here and in its &quot;adapters&quot; folder; it holds a merged model. Choose a training run&apos;s folder or its adapters folder, or upload Merged Weights.</source>
        <translation>此文件夹中没有适配器：此处及其“adapters”文件夹中均缺少 adapters.safetensors；其中是合并模型。请选择训练运行的文件夹或其适配器文件夹，或上传“合并权重”。</translation>
    </message>
    <message>
        <source>No adapters in this folder: adapters.safetensors is missing, here and in its &quot;adapters&quot; folder. Choose a training run&apos;s folder or its adapters folder, or upload Merged Weights.</source>
        <translation>此文件夹中没有适配器：此处及其“adapters”文件夹中均缺少 adapters.safetensors。请选择训练运行的文件夹或其适配器文件夹，或上传“合并权重”。</translation>
    </message>
    <message>
        <source>No records to upload: %1 holds none, so the dataset would be empty. Choose a run with records, or generate data into this one first.</source>
        <translation>没有可上传的记录：%1 中没有记录，数据集将为空。请选择有记录的运行，或先在此运行中生成数据。</translation>
    </message>
    <message>
        <source>The folder to upload does not exist: %1</source>
        <translation>要上传的文件夹不存在：%1</translation>
    </message>
    <message>
        <source>The path to upload is not a folder: %1</source>
        <translation>要上传的路径不是文件夹：%1</translation>
    </message>
    <message>
        <source>Refusing to upload the whole file system root. Choose the run&apos;s folder, or the model or dataset folder, inside it.</source>
        <translation>拒绝上传整个文件系统根目录。请选择其中该运行的文件夹，或模型或数据集文件夹。</translation>
    </message>
    <message>
        <source>Refusing to upload the whole home folder: %1. Choose the run&apos;s folder, or the model or dataset folder, inside it.</source>
        <translation>拒绝上传整个主文件夹：%1。请选择其中该运行的文件夹，或模型或数据集文件夹。</translation>
    </message>
</context>
<context>
    <name>UploadScreenState</name>
    <message>
        <source>HF token ready</source>
        <translation>HF 令牌已就绪</translation>
    </message>
    <message>
        <source>Add an HF token in Settings first</source>
        <translation>请先在设置中添加 HF 令牌</translation>
    </message>
    <message>
        <source>Uploads the full selected model folder, including merged model weights, tokenizer/config files, and README.md.</source>
        <translation>上传所选的整个模型文件夹，包括合并后的模型权重、分词器/配置文件和 README.md。</translation>
    </message>
    <message>
        <source>Uploads adapter files, adapter config, tokenizer/config metadata when present, and a generated README.md.</source>
        <translation>上传适配器文件、适配器配置、已有的分词器/配置元数据，以及生成的 README.md。</translation>
    </message>
    <message>
        <source>Models and datasets upload separately</source>
        <translation>模型和数据集分开上传</translation>
    </message>
    <message>
        <source>Last upload: %1</source>
        <translation>上次上传：%1</translation>
    </message>
    <message>
        <source>Custom: %1</source>
        <translation>自定义：%1</translation>
    </message>
    <message>
        <source>%1 — empty, no records</source>
        <translation>%1 — 空，无记录</translation>
    </message>
    <message>
        <source>This run is on %1: the upload runs there, from the run&apos;s folder, with nothing copied here first.</source>
        <translation>此运行位于 %1：上传将在那里从运行文件夹进行，不会先复制到此处。</translation>
    </message>
</context>
<context>
    <name>tessarine::AboutView</name>
    <message>
        <source>Licenses</source>
        <translation>许可证</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Credits, citations, and the reason this app exists.</source>
        <translation>致谢、引用，以及这个应用存在的理由。</translation>
    </message>
    <message>
        <source>Citations</source>
        <translation>引用</translation>
    </message>
    <message>
        <source>How To Cite This Work</source>
        <translation>如何引用本作品</translation>
    </message>
</context>
<context>
    <name>tessarine::AddLocalPathSheet</name>
    <message>
        <source>Browse…</source>
        <translation>浏览…</translation>
    </message>
</context>
<context>
    <name>tessarine::AddMachineSheet</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add Machine</source>
        <translation>添加机器</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>机器</translation>
    </message>
    <message>
        <source>gpu-box, or user@host</source>
        <translation>gpu-box 或 user@host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>From your ssh config, else 22</source>
        <translation>取自 ssh 配置，否则为 22</translation>
    </message>
    <message>
        <source>Output folder there</source>
        <translation>那里的输出文件夹</translation>
    </message>
    <message>
        <source>Python there</source>
        <translation>那里的 Python</translation>
    </message>
    <message>
        <source>Chosen after the check, or a path</source>
        <translation>检查后选择，或输入路径</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>As you reach it with `ssh`: a name from your ssh config, a host, or user@host. Your own ssh config, keys, agent and known_hosts apply; an unknown host key or a passphrase is asked in a window of Tessarine&apos;s, and nothing typed there is kept. Paths are the machine&apos;s: ~/ is your home folder there.</source>
        <translation>按你用 `ssh` 连接它的方式填写：ssh 配置中的名称、主机或 user@host。将使用你自己的 ssh 配置、密钥、代理和 known_hosts；未知主机密钥或密码短语会在 Tessarine 的窗口中询问，输入的内容不会保存。路径为该机器上的路径：~/ 即你在那里的主文件夹。</translation>
    </message>
</context>
<context>
    <name>tessarine::AddSystemPromptSheet</name>
    <message>
        <source>You are a helpful assistant...</source>
        <translation>你是一个乐于助人的助手……</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add system prompt</source>
        <translation>添加系统提示词</translation>
    </message>
    <message>
        <source>Paste a reusable system prompt. It will be saved locally and loaded into the system prompt field when selected.</source>
        <translation>粘贴一个可复用的系统提示词。它会保存在本地，选择时载入系统提示词字段。</translation>
    </message>
</context>
<context>
    <name>tessarine::AssetSheet</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>tessarine::ComparisonChart</name>
    <message>
        <source>No shown run has samples of this metric.</source>
        <translation>显示的运行中没有此指标的数据。</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>另有 %1 个</translation>
    </message>
</context>
<context>
    <name>tessarine::CoreTrainingSection</name>
    <message>
        <source>Cosine decay uses the learning rate above as the peak, then decays for the selected fraction of total iterations.</source>
        <translation>余弦衰减以上方的学习率为峰值，然后在总迭代次数的所选比例内衰减。</translation>
    </message>
    <message>
        <source>Dequantize merged model</source>
        <translation>反量化合并模型</translation>
    </message>
    <message>
        <source>Remove adapters after fuse</source>
        <translation>融合后删除适配器</translation>
    </message>
</context>
<context>
    <name>tessarine::CreatePythonEnvSheet</name>
    <message>
        <source>Venv</source>
        <translation>Venv</translation>
    </message>
    <message>
        <source>Conda</source>
        <translation>Conda</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Create Python Environment</source>
        <translation>创建 Python 环境</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Base interpreter</source>
        <translation>基础解释器</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select base interpreter</source>
        <translation>选择基础解释器</translation>
    </message>
</context>
<context>
    <name>tessarine::Credentials</name>
    <message>
        <source>Could not remove the API key: %1</source>
        <translation>无法移除 API 密钥：%1</translation>
    </message>
    <message>
        <source>Could not save the API key: %1</source>
        <translation>无法保存 API 密钥：%1</translation>
    </message>
    <message>
        <source>Could not remove the token: %1</source>
        <translation>无法移除令牌：%1</translation>
    </message>
    <message>
        <source>Could not save the token: %1</source>
        <translation>无法保存令牌：%1</translation>
    </message>
</context>
<context>
    <name>tessarine::CustomFolderField</name>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Browse for %1</source>
        <translation>浏览 %1</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>tessarine::DatasetMappingSection</name>
    <message>
        <source>Dataset Columns</source>
        <translation>数据集列</translation>
    </message>
    <message>
        <source>Prompt</source>
        <comment>dataset column</comment>
        <translation>提示</translation>
    </message>
    <message>
        <source>Completion</source>
        <comment>dataset column</comment>
        <translation>补全</translation>
    </message>
    <message>
        <source>Chosen</source>
        <comment>dataset column</comment>
        <translation>选中</translation>
    </message>
    <message>
        <source>Rejected</source>
        <comment>dataset column</comment>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Chat</source>
        <comment>dataset column</comment>
        <translation>对话</translation>
    </message>
    <message>
        <source>Text</source>
        <comment>dataset column</comment>
        <translation>文本</translation>
    </message>
    <message>
        <source>System</source>
        <comment>dataset column</comment>
        <translation>系统</translation>
    </message>
    <message>
        <source>Answer</source>
        <comment>dataset column</comment>
        <translation>答案</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>dataset column</comment>
        <translation>类型</translation>
    </message>
    <message>
        <source>Preference score</source>
        <translation>偏好分数</translation>
    </message>
</context>
<context>
    <name>tessarine::ElidedLabel</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>tessarine::GRPOSection</name>
    <message>
        <source>Reward functions Python file</source>
        <translation>奖励函数 Python 文件</translation>
    </message>
    <message>
        <source>Python scripts (*.py);;Plain text (*.txt)</source>
        <translation>Python 脚本 (*.py);;纯文本 (*.txt)</translation>
    </message>
    <message>
        <source>GRPO Loss</source>
        <translation>GRPO 损失</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>重要性</translation>
    </message>
    <message>
        <source>Use All Defaults</source>
        <translation>全部使用默认</translation>
    </message>
    <message>
        <source>Clear custom selection so GRPO uses the backend default reward set.</source>
        <translation>清除自定义选择，使 GRPO 使用后端的默认奖励集。</translation>
    </message>
    <message>
        <source>Default Reward Functions</source>
        <translation>默认奖励函数</translation>
    </message>
    <message>
        <source>Leave the custom list empty to use all defaults. Selecting rows writes the function names that will be passed to the trainer.</source>
        <translation>自定义列表留空即使用全部默认值。选中行会写入将传给训练器的函数名。</translation>
    </message>
    <message>
        <source>Custom reward function names, comma-separated</source>
        <translation>自定义奖励函数名，以逗号分隔</translation>
    </message>
    <message>
        <source>Reward weights, e.g. [2.0, 0.5, 0.5, 0.5, 0.5]</source>
        <translation>奖励权重，例如 [2.0, 0.5, 0.5, 0.5, 0.5]</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Custom Python files should register functions with @register_reward_function(), then list their names above.</source>
        <translation>自定义 Python 文件应使用 @register_reward_function() 注册函数，然后在上方列出函数名。</translation>
    </message>
</context>
<context>
    <name>tessarine::HFAssetPicker</name>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>数据集</translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation>选择%1</translation>
    </message>
    <message>
        <source>Re-scan cache for %1</source>
        <translation>重新扫描缓存中的%1</translation>
    </message>
    <message>
        <source>Nothing downloaded yet</source>
        <translation>尚未下载任何内容</translation>
    </message>
    <message>
        <source>Add HF repo…</source>
        <translation>添加 HF 仓库…</translation>
    </message>
    <message>
        <source>Add local path…</source>
        <translation>添加本地路径…</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>从此列表中移除</translation>
    </message>
    <message>
        <source>Use Path</source>
        <translation>使用此路径</translation>
    </message>
    <message>
        <source>Re-scan the local Hugging Face cache</source>
        <translation>重新扫描本地 Hugging Face 缓存</translation>
    </message>
    <message>
        <source>Re-scan cache</source>
        <translation>重新扫描缓存</translation>
    </message>
</context>
<context>
    <name>tessarine::HFUploadView</name>
    <message>
        <source>Upload to HF</source>
        <translation>上传到 HF</translation>
    </message>
    <message>
        <source>Upload settings</source>
        <translation>上传设置</translation>
    </message>
</context>
<context>
    <name>tessarine::HubSettingsSection</name>
    <message>
        <source>Create repos as private</source>
        <translation>创建私有仓库</translation>
    </message>
    <message>
        <source>Commit message</source>
        <translation>提交说明</translation>
    </message>
    <message>
        <source>Hub Settings</source>
        <translation>Hub 设置</translation>
    </message>
</context>
<context>
    <name>tessarine::HuggingFaceTokenField</name>
    <message>
        <source>Replace Hugging Face token…</source>
        <translation>替换 Hugging Face 令牌…</translation>
    </message>
    <message>
        <source>Set Hugging Face token…</source>
        <translation>设置 Hugging Face 令牌…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Hugging Face token</source>
        <translation>Hugging Face 令牌</translation>
    </message>
    <message>
        <source>Remove the stored token</source>
        <translation>移除已保存的令牌</translation>
    </message>
    <message>
        <source>Remove token</source>
        <translation>移除令牌</translation>
    </message>
</context>
<context>
    <name>tessarine::InfoPill</name>
    <message>
        <source>Open in File Manager</source>
        <translation>在文件管理器中打开</translation>
    </message>
</context>
<context>
    <name>tessarine::Jobs</name>
    <message>
        <source>Name the model repository, then press Upload Model: %1 is uploaded from %2, from its folder there.</source>
        <translation>请填写模型仓库，然后点击“上传模型”：%1 将从 %2 上它的文件夹上传。</translation>
    </message>
    <message>
        <source>Name the dataset repository, then press Upload Dataset: %1 is uploaded from %2, from its folder there.</source>
        <translation>请填写数据集仓库，然后点击“上传数据集”：%1 将从 %2 上它的文件夹上传。</translation>
    </message>
    <message>
        <source>No start waits for an answer.</source>
        <translation>没有等待回应的启动。</translation>
    </message>
    <message>
        <source>The start was cancelled.</source>
        <translation>启动已取消。</translation>
    </message>
    <message>
        <source>The resume was cancelled.</source>
        <translation>继续运行已取消。</translation>
    </message>
    <message>
        <source>%1 Training</source>
        <comment>a job in the job list; %1 is its mode, such as SFT</comment>
        <translation>%1 训练</translation>
    </message>
    <message>
        <source>Could not start training: %1</source>
        <comment>%1 is why</comment>
        <translation>无法开始训练：%1</translation>
    </message>
    <message>
        <source>%1 Synthetic Data</source>
        <comment>a job in the job list; %1 is its kind, such as DPO</comment>
        <translation>%1 合成数据</translation>
    </message>
    <message>
        <source>Could not start synthetic job: %1</source>
        <comment>%1 is why</comment>
        <translation>无法启动合成数据任务：%1</translation>
    </message>
    <message>
        <source>Could not start HF upload: %1</source>
        <comment>%1 is why</comment>
        <translation>无法启动 HF 上传：%1</translation>
    </message>
    <message>
        <source>The machine %1 that holds the run is no longer set up: add it again in Settings.</source>
        <translation>存放该运行的机器 %1 已不再设置：请在“设置”中重新添加。</translation>
    </message>
    <message>
        <source>%1 HF Upload</source>
        <comment>a job in the job list; %1 is what it uploads, such as Model</comment>
        <translation>%1 HF 上传</translation>
    </message>
    <message>
        <source>Package Reinstall</source>
        <comment>a job in the job list</comment>
        <translation>重新安装软件包</translation>
    </message>
    <message>
        <source>Package Update</source>
        <comment>a job in the job list</comment>
        <translation>更新软件包</translation>
    </message>
    <message>
        <source>Could not start package reinstall: %1</source>
        <comment>%1 is why</comment>
        <translation>无法开始重新安装软件包：%1</translation>
    </message>
    <message>
        <source>Could not start package update: %1</source>
        <comment>%1 is why</comment>
        <translation>无法开始更新软件包：%1</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <comment>%1 is a file, %2 why</comment>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 cannot be used as it stands. %2 Correct the file, or resume another run.</source>
        <comment>%1 is a file, %2 why</comment>
        <translation>%1 目前无法使用。%2 请修正该文件，或继续另一个运行。</translation>
    </message>
    <message>
        <source>Could not resume run: %1</source>
        <comment>%1 is why</comment>
        <translation>无法继续运行：%1</translation>
    </message>
    <message>
        <source>no saved adapter checkpoint was found.</source>
        <comment>the end of: Could not resume run: ...</comment>
        <translation>未找到已保存的适配器检查点。</translation>
    </message>
    <message>
        <source>Preparing resume from %1</source>
        <comment>%1 is a checkpoint file</comment>
        <translation>正在准备从 %1 继续</translation>
    </message>
    <message>
        <source>Getting %1 ready for the job: what it has, and this version of the Python side there…</source>
        <comment>%1 is a machine</comment>
        <translation>正在为任务准备 %1：检查它的环境，并在那里部署此版本的 Python 端…</translation>
    </message>
    <message>
        <source>%1 is no longer set up.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 已不再设置。</translation>
    </message>
    <message>
        <source>the run&apos;s adapters folder %1 is not on %2.</source>
        <comment>the end of: Could not resume run: ...; %2 is a machine</comment>
        <translation>该运行的适配器文件夹 %1 不在 %2 上。</translation>
    </message>
    <message>
        <source>no saved adapter checkpoint was found in %1 on %2.</source>
        <comment>the end of: Could not resume run: ...; %2 is a machine</comment>
        <translation>在 %2 上的 %1 中未找到已保存的适配器检查点。</translation>
    </message>
    <message>
        <source>Preparing resume on %1 from %2</source>
        <comment>%1 is a machine, %2 a checkpoint file</comment>
        <translation>正在准备在 %1 上从 %2 继续</translation>
    </message>
    <message>
        <source>its run_spec.json could not be read.</source>
        <comment>the end of: Could not resume run: ...</comment>
        <translation>无法读取其 run_spec.json。</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to resume this run there.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 已不在设置的机器列表中：请重新添加后再在那里继续此运行。</translation>
    </message>
    <message>
        <source>the record of this run does not say where its folder on %1 is.</source>
        <comment>the end of: Could not resume run: ...; %1 is a machine</comment>
        <translation>此运行的记录没有说明它在 %1 上的文件夹位置。</translation>
    </message>
    <message>
        <source>Resuming %1 on %2, from the latest checkpoint in %3</source>
        <comment>%1 is a run, %2 a machine, %3 a folder there</comment>
        <translation>正在 %2 上继续 %1，从 %3 中最新的检查点开始</translation>
    </message>
    <message>
        <source>%1 Training on %2</source>
        <comment>a job in the job list; %1 is its mode, %2 a machine</comment>
        <translation>%2 上的 %1 训练</translation>
    </message>
    <message>
        <source>%1 Synthetic Data on %2</source>
        <comment>a job in the job list; %1 is its kind, such as DPO, %2 a machine</comment>
        <translation>%2 上的 %1 合成数据</translation>
    </message>
    <message>
        <source>The generated data stays on %1, in %2: the machine is no longer set up here.</source>
        <comment>%1 is a machine, %2 a folder there</comment>
        <translation>生成的数据留在 %1 上的 %2 中：这里已不再设置该机器。</translation>
    </message>
    <message>
        <source>Copying the generated data here from %1…</source>
        <comment>%1 is a machine</comment>
        <translation>正在从 %1 把生成的数据复制到本机…</translation>
    </message>
    <message>
        <source>The generated data could not be copied here (%1); it is on %2, in %3</source>
        <comment>%1 is why, %2 a machine, %3 a folder there</comment>
        <translation>无法把生成的数据复制到本机（%1）；它位于 %2 上的 %3 中</translation>
    </message>
    <message>
        <source>The generated data is here: %1</source>
        <comment>%1 is a folder</comment>
        <translation>生成的数据在此：%1</translation>
    </message>
    <message>
        <source>%1 HF Upload on %2</source>
        <comment>a job in the job list; %1 is what it uploads, such as Model, %2 a machine</comment>
        <translation>%2 上的 %1 HF 上传</translation>
    </message>
    <message>
        <source>Only a training run or a generation of another machine is uploaded there.</source>
        <translation>只有其他机器上的训练运行或生成才会在那里上传。</translation>
    </message>
    <message>
        <source>No repository is named.</source>
        <translation>未指定仓库。</translation>
    </message>
    <message>
        <source>Could not follow the job on %1 again: %2</source>
        <comment>%1 is a machine, %2 why</comment>
        <translation>无法重新跟踪 %1 上的任务：%2</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveMemoryCard</name>
    <message>
        <source>Live memory</source>
        <translation>实时内存</translation>
    </message>
    <message>
        <source>Training estimate</source>
        <translation>训练估算</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveMetricsView</name>
    <message>
        <source>Live Metrics</source>
        <translation>实时指标</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>损失</translation>
    </message>
    <message>
        <source>All Metrics</source>
        <translation>全部指标</translation>
    </message>
    <message>
        <source>Every key the trainer has reported. Validation keys are prefixed with `val_`.</source>
        <translation>训练器报告过的所有键。验证键以 `val_` 开头。</translation>
    </message>
    <message>
        <source>No metrics yet.</source>
        <translation>暂无指标。</translation>
    </message>
    <message>
        <source>Recent Reports</source>
        <translation>最近的报告</translation>
    </message>
    <message>
        <source>Last few trainer reports verbatim. Useful when a chart spike needs context.</source>
        <translation>训练器最近几条原始报告。图表出现尖峰时可用于查看上下文。</translation>
    </message>
    <message>
        <source>No reports yet.</source>
        <translation>暂无报告。</translation>
    </message>
    <message>
        <source>Waiting for trainer output…</source>
        <translation>正在等待训练器输出…</translation>
    </message>
    <message>
        <source>Auto-discovered from the active trainer</source>
        <translation>从当前训练器自动发现</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>训练</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>Training (solid) and validation (dashed) loss across iterations.</source>
        <translation>各次迭代的训练损失（实线）与验证损失（虚线）。</translation>
    </message>
    <message>
        <source>Training loss across iterations. The single most-read signal.</source>
        <translation>各次迭代的训练损失。最常查看的信号。</translation>
    </message>
    <message>
        <source>Live metrics</source>
        <translation>实时指标</translation>
    </message>
    <message>
        <source>loss %1</source>
        <translation>损失 %1</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Iter %1</source>
        <translation>迭代 %1</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveRunPanel</name>
    <message>
        <source>Show Run Console</source>
        <translation>显示运行控制台</translation>
    </message>
    <message>
        <source>Make the window wider or hide the sidebar to show the Run Console</source>
        <translation>加宽窗口或隐藏侧边栏以显示运行控制台</translation>
    </message>
    <message>
        <source>Hide Run Console</source>
        <translation>隐藏运行控制台</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
</context>
<context>
    <name>tessarine::MachinePreparation</name>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>该机器已不再设置。</translation>
    </message>
    <message>
        <source>No interpreter is chosen for %1: choose one in Settings, Machines, after a check of the machine.</source>
        <comment>%1 is a machine</comment>
        <translation>尚未为 %1 选择解释器：请在检查该机器后，于“设置 &gt; 机器”中选择一个。</translation>
    </message>
    <message>
        <source>%1 cannot be reached.</source>
        <comment>%1 is a machine</comment>
        <translation>无法连接 %1。</translation>
    </message>
    <message>
        <source>%1 did not say where its home and output folders are.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 没有告知其主文件夹和输出文件夹的位置。</translation>
    </message>
    <message>
        <source>The interpreter %1 on %2 does not answer. Check the machine in Settings, Machines, and choose one that it has.</source>
        <comment>%2 is a machine</comment>
        <translation>%2 上的解释器 %1 没有响应。请在“设置 &gt; 机器”中检查该机器，并选择它拥有的解释器。</translation>
    </message>
    <message>
        <source>The output folder %1 on %2 cannot be written. Choose another in Settings, Machines.</source>
        <comment>%2 is a machine</comment>
        <translation>无法写入 %2 上的输出文件夹 %1。请在“设置 &gt; 机器”中另选一个。</translation>
    </message>
</context>
<context>
    <name>tessarine::MachineRow</name>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Path of the interpreter there</source>
        <translation>那里的解释器路径</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Check %1</source>
        <translation>检查 %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
    <message>
        <source>Python on %1</source>
        <translation>%1 上的 Python</translation>
    </message>
    <message>
        <source>Path of the interpreter on %1</source>
        <translation>%1 上的解释器路径</translation>
    </message>
    <message>
        <source>Output folder on %1</source>
        <translation>%1 上的输出文件夹</translation>
    </message>
</context>
<context>
    <name>tessarine::MachineRuns</name>
    <message>
        <source>This run did not run on another machine.</source>
        <translation>此运行并未在其他机器上运行。</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to copy its adapters.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 已不在设置的机器列表中：请重新添加后再复制其适配器。</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to delete its folder there.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 已不在设置的机器列表中：请重新添加后再删除其在那里的文件夹。</translation>
    </message>
    <message>
        <source>The record of this run does not say where its folder on %1 is, so Tessarine cannot copy its adapters.</source>
        <comment>%1 is a machine</comment>
        <translation>此运行的记录没有说明它在 %1 上的文件夹位置，因此 Tessarine 无法复制其适配器。</translation>
    </message>
    <message>
        <source>The record of this run does not say where its folder on %1 is, so Tessarine cannot delete its folder there.</source>
        <comment>%1 is a machine</comment>
        <translation>此运行的记录没有说明它在 %1 上的文件夹位置，因此 Tessarine 无法删除其在那里的文件夹。</translation>
    </message>
    <message>
        <source>Its folder there</source>
        <translation>它在那里的文件夹</translation>
    </message>
</context>
<context>
    <name>tessarine::Machines</name>
    <message>
        <source>No private folder for ssh&apos;s connections could be made.</source>
        <translation>无法为 ssh 的连接创建私有文件夹。</translation>
    </message>
    <message>
        <source>tessarine-askpass is not installed beside the application: ssh cannot ask for a passphrase or a host key here.</source>
        <translation>tessarine-askpass 未与应用程序一同安装：ssh 无法在此询问密码短语或主机密钥。</translation>
    </message>
    <message>
        <source>This machine is already in the list.</source>
        <translation>该机器已在列表中。</translation>
    </message>
    <message>
        <source>The machine is no longer in the list.</source>
        <translation>该机器已不在列表中。</translation>
    </message>
</context>
<context>
    <name>tessarine::MachinesSection</name>
    <message>
        <source>Add Machine…</source>
        <translation>添加机器…</translation>
    </message>
    <message>
        <source>No machines yet: jobs run on this computer.</source>
        <translation>尚无机器：任务在本机上运行。</translation>
    </message>
    <message>
        <source>Train on a computer you reach with `ssh`: a server, a rented GPU box. Tessarine uses your own ssh config, keys and known_hosts, and never keeps a password.</source>
        <translation>在可通过 `ssh` 连接的计算机上训练：服务器或租用的 GPU 主机。Tessarine 使用你自己的 ssh 配置、密钥和 known_hosts，从不保存密码。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>tessarine::MenuCommands</name>
    <message>
        <source>Stop Job</source>
        <translation>停止任务</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
</context>
<context>
    <name>tessarine::MetricChartGrid</name>
    <message>
        <source>Charts</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Collecting samples…</source>
        <translation>正在收集数据…</translation>
    </message>
</context>
<context>
    <name>tessarine::MetricTableView</name>
    <message>
        <source>Metrics</source>
        <translation>指标</translation>
    </message>
</context>
<context>
    <name>tessarine::ModeStrip</name>
    <message>
        <source>VLM mode fine-tunes the language model only, then exports a complete vision-language model by merging the trained text weights back into the original VLM.</source>
        <translation>VLM 模式只微调语言模型，然后将训练好的文本权重合并回原始 VLM，导出完整的视觉语言模型。</translation>
    </message>
</context>
<context>
    <name>tessarine::ModelDataSection</name>
    <message>
        <source>Original VLM</source>
        <translation>原始 VLM</translation>
    </message>
    <message>
        <source>Original VLM repo or local folder</source>
        <translation>原始 VLM 仓库或本地文件夹</translation>
    </message>
    <message>
        <source>The vision tower, processor, and VLM config are preserved from this model.</source>
        <translation>视觉塔、处理器和 VLM 配置将沿用此模型。</translation>
    </message>
    <message>
        <source>Use a text model that matches the VLM&apos;s language model. After training, Tessarine writes a full MLX-VLM export.</source>
        <translation>请使用与 VLM 语言模型匹配的文本模型。训练后，Tessarine 会写出完整的 MLX-VLM 导出。</translation>
    </message>
    <message>
        <source>Dataset path or local data folder</source>
        <translation>数据集路径或本地数据文件夹</translation>
    </message>
    <message>
        <source>LM Studio export name</source>
        <translation>LM Studio 导出名称</translation>
    </message>
</context>
<context>
    <name>tessarine::ModelUploadSection</name>
    <message>
        <source>Upload</source>
        <comment>what kind of model to upload</comment>
        <translation>上传</translation>
    </message>
    <message>
        <source>Training run</source>
        <translation>训练运行</translation>
    </message>
    <message>
        <source>Choose a training run</source>
        <translation>选择训练运行</translation>
    </message>
    <message>
        <source>Custom model folder</source>
        <translation>自定义模型文件夹</translation>
    </message>
    <message>
        <source>Target model repo</source>
        <translation>目标模型仓库</translation>
    </message>
    <message>
        <source>Target model repo, e.g. username/model-name</source>
        <translation>目标模型仓库，例如 username/model-name</translation>
    </message>
    <message>
        <source>Model Weights</source>
        <translation>模型权重</translation>
    </message>
</context>
<context>
    <name>tessarine::MultiLineChart</name>
    <message>
        <source>Awaiting data.</source>
        <translation>等待数据。</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
</context>
<context>
    <name>tessarine::OnboardingTourView</name>
    <message>
        <source>Skip tour</source>
        <translation>跳过导览</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Close tour</source>
        <translation>关闭导览</translation>
    </message>
</context>
<context>
    <name>tessarine::OnlinePreferenceSection</name>
    <message>
        <source>Judge</source>
        <translation>评判</translation>
    </message>
    <message>
        <source>Judge: %1</source>
        <translation>评判：%1</translation>
    </message>
    <message>
        <source>Judge system prompt</source>
        <translation>评判系统提示词</translation>
    </message>
</context>
<context>
    <name>tessarine::OutputSection</name>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Run folder name</source>
        <translation>运行文件夹名称</translation>
    </message>
    <message>
        <source>Cancel Resume</source>
        <translation>取消继续</translation>
    </message>
    <message>
        <source>Don&apos;t resume: the form goes back to your own settings</source>
        <translation>不继续：表单恢复为你自己的设置</translation>
    </message>
    <message>
        <source>Weights are saved to the run folder&apos;s adapters directory. Set the parent output folder in Settings.</source>
        <translation>权重保存在运行文件夹的 adapters 目录中。上级输出文件夹可在设置中指定。</translation>
    </message>
    <message>
        <source>Full VLM export folder (optional)</source>
        <translation>完整 VLM 导出文件夹（可选）</translation>
    </message>
    <message>
        <source>Dequantize text weights for VLM export</source>
        <translation>为 VLM 导出反量化文本权重</translation>
    </message>
    <message>
        <source>Leave the export folder empty to save the merged VLM inside the run folder as full-vlm.</source>
        <translation>导出文件夹留空时，合并后的 VLM 会以 full-vlm 保存在运行文件夹内。</translation>
    </message>
    <message>
        <source>Root: %1</source>
        <translation>根目录：%1</translation>
    </message>
</context>
<context>
    <name>tessarine::PickMenuButton</name>
    <message>
        <source>Pick</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>tessarine::Preferences</name>
    <message>
        <source>Job completion notifications are off.</source>
        <translation>任务完成通知已关闭。</translation>
    </message>
    <message>
        <source>Notifications are only available when a desktop notification service is running.</source>
        <translation>仅当桌面通知服务运行时才能使用通知。</translation>
    </message>
    <message>
        <source>Requesting notification permission...</source>
        <translation>正在请求通知权限...</translation>
    </message>
    <message>
        <source>Job completion notifications are on.</source>
        <translation>任务完成通知已开启。</translation>
    </message>
    <message>
        <source>The desktop did not grant notification permission. Enable notifications for Tessarine in the desktop&apos;s notification settings, then try again.</source>
        <translation>桌面未授予通知权限。请在桌面的通知设置中为 Tessarine 启用通知，然后重试。</translation>
    </message>
    <message>
        <source>Waiting for administrator approval...</source>
        <translation>正在等待管理员批准...</translation>
    </message>
    <message>
        <source>Could not apply iogpu.wired_limit_mb: %1</source>
        <translation>无法应用 iogpu.wired_limit_mb：%1</translation>
    </message>
    <message>
        <source>Applied iogpu.wired_limit_mb=%1.</source>
        <translation>已应用 iogpu.wired_limit_mb=%1。</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonJobRunner</name>
    <message>
        <source>Could not pause the job: %1</source>
        <translation>无法暂停任务：%1</translation>
    </message>
    <message>
        <source>Job paused.</source>
        <translation>任务已暂停。</translation>
    </message>
    <message>
        <source>Could not resume the job: %1</source>
        <translation>无法继续任务：%1</translation>
    </message>
    <message>
        <source>Job resumed.</source>
        <translation>任务已继续。</translation>
    </message>
    <message>
        <source>Terminal cleared.</source>
        <translation>终端已清空。</translation>
    </message>
    <message numerus="yes">
        <source>(%1 more character(s) not shown)</source>
        <translation>
            <numerusform>（另有 %1 个字符未显示）</numerusform>
        </translation>
    </message>
    <message>
        <source>No record was written, so the run folder was removed: %1</source>
        <translation>未写入任何记录，因此已删除运行文件夹：%1</translation>
    </message>
    <message>
        <source>Tessarine on the computer %1 (process %2) follows the job on %3 already: it is not followed here as well, so that no sample is counted twice. If it no longer runs there, remove %4 and open Tessarine again.</source>
        <translation>计算机 %1 上的 Tessarine（进程 %2）已在跟踪 %3 上的任务：此处不再同时跟踪，以免样本被重复计数。如果它已不在那里运行，请删除 %4 并重新打开 Tessarine。</translation>
    </message>
    <message>
        <source>Another Tessarine (process %1) follows the job on %2 already: it is not followed here as well, so that no sample is counted twice.</source>
        <translation>另一个 Tessarine（进程 %1）已在跟踪 %2 上的任务：此处不再同时跟踪，以免样本被重复计数。</translation>
    </message>
    <message>
        <source>The folder here of the job on %1 cannot be marked as followed: check that it can be written.</source>
        <translation>无法将 %1 上任务在本机的文件夹标记为正在跟踪：请检查它是否可写。</translation>
    </message>
    <message>
        <source>Following the job on %1 again.</source>
        <comment>%1 is a machine</comment>
        <translation>重新跟踪 %1 上的任务。</translation>
    </message>
    <message>
        <source>Job stopped.</source>
        <translation>任务已停止。</translation>
    </message>
    <message>
        <source>No job of this runner runs on another machine.</source>
        <translation>此类任务没有在其他机器上运行。</translation>
    </message>
    <message>
        <source>The job goes on running on %1; Tessarine follows it again at its next launch.</source>
        <comment>%1 is a machine</comment>
        <translation>任务继续在 %1 上运行；Tessarine 下次启动时会重新跟踪它。</translation>
    </message>
    <message>
        <source>%1 holds no record of a run on another machine.</source>
        <comment>%1 is a folder</comment>
        <translation>%1 中没有在其他机器上运行的记录。</translation>
    </message>
    <message>
        <source>Synthetic data on %1</source>
        <comment>%1 is a machine</comment>
        <translation>%1 上的合成数据</translation>
    </message>
    <message>
        <source>HF upload on %1</source>
        <comment>%1 is a machine</comment>
        <translation>%1 上的 HF 上传</translation>
    </message>
    <message>
        <source>Training on %1</source>
        <comment>%1 is a machine</comment>
        <translation>%1 上的训练</translation>
    </message>
    <message>
        <source>Following the job on %1 again from byte %2 of its log: %3</source>
        <comment>%1 is a machine, %3 a folder there</comment>
        <translation>从日志第 %2 字节起重新跟踪 %1 上的任务：%3</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <comment>%1 is a command</comment>
        <translation>正在启动 %1</translation>
    </message>
    <message>
        <source>The machine %1 is no longer set up.</source>
        <translation>机器 %1 已不再设置。</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonPickerSection</name>
    <message>
        <source>Create new environment…</source>
        <translation>新建环境…</translation>
    </message>
    <message>
        <source>Interpreter path</source>
        <translation>解释器路径</translation>
    </message>
    <message>
        <source>No executable file at this path; the interpreter in use is unchanged.</source>
        <translation>此路径下没有可执行文件；当前使用的解释器保持不变。</translation>
    </message>
    <message>
        <source>Interpreter</source>
        <translation>解释器</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>正在扫描…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>正在检查…</translation>
    </message>
    <message>
        <source>⚠ velotune not installed</source>
        <translation>⚠ 未安装 velotune</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonSetup</name>
    <message>
        <source>Could not create environment: %1</source>
        <translation>无法创建环境：%1</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonSideDeploy</name>
    <message>
        <source>The Python side (Backend and vendor/velotune) cannot be read in %1.</source>
        <translation>无法读取 %1 中的 Python 端（Backend 和 vendor/velotune）。</translation>
    </message>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>该机器已不再设置。</translation>
    </message>
    <message>
        <source>The machine cannot be reached.</source>
        <translation>无法连接该机器。</translation>
    </message>
    <message>
        <source>The machine&apos;s shell gave an answer that does not read: %1</source>
        <translation>机器的 shell 返回了无法解读的回答：%1</translation>
    </message>
    <message>
        <source>The machine&apos;s disk is full where the Python side goes (%1): free some space there.</source>
        <translation>机器上存放 Python 端的磁盘已满（%1）：请在那里释放一些空间。</translation>
    </message>
    <message>
        <source>The machine has no tar: install it there.</source>
        <translation>该机器没有 tar：请在那里安装。</translation>
    </message>
    <message>
        <source>The Python side could not be packed here: %1</source>
        <translation>无法在本机打包 Python 端：%1</translation>
    </message>
    <message>
        <source>The Python side could not be copied to the machine: %1</source>
        <translation>无法把 Python 端复制到该机器：%1</translation>
    </message>
</context>
<context>
    <name>tessarine::RemoteJob</name>
    <message>
        <source>The job has already been started.</source>
        <translation>任务已经启动。</translation>
    </message>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>该机器已不再设置。</translation>
    </message>
    <message>
        <source>The job is followed already.</source>
        <translation>已在跟踪该任务。</translation>
    </message>
    <message>
        <source>The run folder</source>
        <translation>运行文件夹</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <comment>%1 is a machine</comment>
        <translation>正在连接 %1…</translation>
    </message>
    <message>
        <source>The connection to %1 is lost; connecting again… The job goes on there.</source>
        <comment>%1 is a machine</comment>
        <translation>与 %1 的连接已断开；正在重新连接…任务在那里继续运行。</translation>
    </message>
    <message>
        <source>%1 The job goes on there; connect again once that is mended.</source>
        <comment>%1 is why the connection failed</comment>
        <translation>%1 任务在那里继续运行；问题解决后请重新连接。</translation>
    </message>
    <message>
        <source>The job goes on there; connect again once that is mended.</source>
        <translation>任务在那里继续运行；问题解决后请重新连接。</translation>
    </message>
    <message>
        <source>%1 was restarted while the job ran: the job ended with it, and how it ended was not recorded.</source>
        <comment>%1 is a machine</comment>
        <translation>任务运行期间 %1 重新启动：任务随之结束，且未记录其结束方式。</translation>
    </message>
    <message>
        <source>The job is gone from %1 without a record of its end: it may have been killed there, or its disk may be full.</source>
        <comment>%1 is a machine</comment>
        <translation>任务已从 %1 上消失，且没有结束记录：它可能在那里被终止，或者磁盘已满。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost while the job was starting, and it did not start.</source>
        <comment>%1 is a machine</comment>
        <translation>任务启动期间与 %1 的连接断开，任务未能启动。</translation>
    </message>
    <message>
        <source>The run folder %1 on %2 holds no job.</source>
        <comment>%2 is a machine</comment>
        <translation>%2 上的运行文件夹 %1 中没有任务。</translation>
    </message>
    <message>
        <source>The run folder %1 is no longer on %2.</source>
        <comment>%2 is a machine</comment>
        <translation>运行文件夹 %1 已不在 %2 上。</translation>
    </message>
    <message>
        <source>The job has already ended.</source>
        <translation>任务已经结束。</translation>
    </message>
    <message>
        <source>The job has not started on the machine yet.</source>
        <translation>任务尚未在该机器上启动。</translation>
    </message>
    <message>
        <source>The connection to the machine is lost: the job cannot be paused until it is back.</source>
        <translation>与机器的连接已断开：连接恢复之前无法暂停任务。</translation>
    </message>
    <message>
        <source>The connection to the machine is lost: the job cannot be resumed until it is back.</source>
        <translation>与机器的连接已断开：连接恢复之前无法继续任务。</translation>
    </message>
    <message>
        <source>The machine did not deliver SIG%1 to the job: %2</source>
        <comment>%1 is a signal&apos;s name, such as STOP; %2 what it said</comment>
        <translation>机器未能将 SIG%1 发送给任务：%2</translation>
    </message>
</context>
<context>
    <name>tessarine::RunCardView</name>
    <message>
        <source>Runs</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Choose for Comparison</source>
        <translation>选入比较</translation>
    </message>
    <message>
        <source>Open Details</source>
        <translation>打开详情</translation>
    </message>
    <message>
        <source>Resume Training</source>
        <translation>继续训练</translation>
    </message>
    <message>
        <source>Delete Run</source>
        <translation>删除运行</translation>
    </message>
</context>
<context>
    <name>tessarine::RunComparison</name>
    <message>
        <source>it has no metrics.json</source>
        <translation>它没有 metrics.json</translation>
    </message>
    <message>
        <source>its metrics.json may not be read: check its permissions</source>
        <translation>无权读取其 metrics.json：请检查权限</translation>
    </message>
    <message>
        <source>the read was stopped</source>
        <translation>读取已中止</translation>
    </message>
    <message>
        <source>its metrics.json is damaged</source>
        <translation>其 metrics.json 已损坏</translation>
    </message>
    <message>
        <source>Could not read the samples of %1 (%2); the other runs are compared.</source>
        <translation>无法读取 %1 的数据（%2）；将比较其他运行。</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>损失</translation>
    </message>
    <message>
        <source>Train loss</source>
        <translation>训练损失</translation>
    </message>
    <message>
        <source>Validation loss</source>
        <translation>验证损失</translation>
    </message>
    <message>
        <source>Other Metrics</source>
        <translation>其他指标</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>第 %1 步</translation>
    </message>
    <message>
        <source>at step %1</source>
        <translation>于第 %1 步</translation>
    </message>
    <message>
        <source>last %1</source>
        <translation>最新 %1</translation>
    </message>
    <message>
        <source>best %1</source>
        <translation>最佳 %1</translation>
    </message>
    <message>
        <source>lowest %1, highest %2</source>
        <translation>最低 %1，最高 %2</translation>
    </message>
    <message>
        <source>%1: no shown run has samples of it.</source>
        <translation>%1：显示的运行中没有它的数据。</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n run(s).</source>
        <translation>
            <numerusform>%n 个运行的 %1。</numerusform>
        </translation>
    </message>
    <message>
        <source>its metrics.json is not a regular file, so it is not read</source>
        <translation>其 metrics.json 不是普通文件，因此不会读取</translation>
    </message>
</context>
<context>
    <name>tessarine::RunComparisonSheet</name>
    <message>
        <source>Compare Runs</source>
        <translation>比较运行</translation>
    </message>
    <message>
        <source>Save Image…</source>
        <translation>保存图片…</translation>
    </message>
    <message>
        <source>As PNG…</source>
        <translation>保存为 PNG…</translation>
    </message>
    <message>
        <source>As SVG…</source>
        <translation>保存为 SVG…</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>复制图片</translation>
    </message>
    <message>
        <source>Save Data as CSV…</source>
        <translation>将数据保存为 CSV…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X 轴</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>步数</translation>
    </message>
    <message>
        <source>Time since start</source>
        <translation>自开始以来的时间</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>平滑</translation>
    </message>
    <message>
        <source>Show All Steps</source>
        <translation>显示全部步数</translation>
    </message>
    <message>
        <source>Ctrl and the wheel, or + and -, zoom every chart; a drag or the arrow keys move them; a double click shows everything.</source>
        <translation>Ctrl 加滚轮或 + 和 - 可缩放所有图表；拖动或方向键可移动图表；双击显示全部。</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>全部显示</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>全部隐藏</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>What Differs</source>
        <translation>差异</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>指标</translation>
    </message>
    <message>
        <source>Save Table as CSV…</source>
        <translation>将表格保存为 CSV…</translation>
    </message>
    <message>
        <source>What differs between the runs</source>
        <translation>各运行之间的差异</translation>
    </message>
    <message>
        <source>Time since each run&apos;s start, from the iterations per second its trainer reported.</source>
        <translation>各运行自开始以来的时间，根据其训练器报告的每秒迭代数计算。</translation>
    </message>
    <message>
        <source>Show identical settings (%1)</source>
        <translation>显示相同的设置（%1）</translation>
    </message>
    <message>
        <source>The settings that are the same in every run, folded away</source>
        <translation>所有运行中都相同的设置，已折叠</translation>
    </message>
    <message numerus="yes">
        <source>Compare %n Run(s)</source>
        <translation>
            <numerusform>比较 %n 个运行</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reading the samples of %1 of %n run(s)…</source>
        <translation>
            <numerusform>正在读取 %n 个运行中 %1 个的数据…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n run(s), </source>
        <translation>
            <numerusform>%n 个运行，</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n metric(s).</source>
        <translation>
            <numerusform>%n 个指标。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarine::RunConsole</name>
    <message>
        <source>Run console output</source>
        <translation>运行控制台输出</translation>
    </message>
</context>
<context>
    <name>tessarine::RunDetailSheet</name>
    <message>
        <source>Compare With…</source>
        <translation>与…比较</translation>
    </message>
    <message>
        <source>Choose the runs to compare this one with</source>
        <translation>选择要与此运行比较的运行</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>在文件管理器中打开</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Run details</source>
        <translation>运行详情</translation>
    </message>
    <message>
        <source>Reading the run&apos;s samples…</source>
        <translation>正在读取运行数据…</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>损失</translation>
    </message>
    <message>
        <source>Auto-Discovered Metrics</source>
        <translation>自动发现的指标</translation>
    </message>
    <message>
        <source>All Metrics</source>
        <translation>全部指标</translation>
    </message>
    <message>
        <source>Training Settings</source>
        <translation>训练设置</translation>
    </message>
    <message>
        <source>Recent Reports</source>
        <translation>最近的报告</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>指标</translation>
    </message>
    <message>
        <source>Copy of the adapters</source>
        <translation>适配器副本</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Stop the copy: what has arrived stays, and the next copy goes on from there</source>
        <translation>停止复制：已复制的内容保留，下次复制将从那里继续</translation>
    </message>
    <message>
        <source>Upload to Hub</source>
        <translation>上传到 Hub</translation>
    </message>
</context>
<context>
    <name>tessarine::RunFilesKeeper</name>
    <message numerus="yes">
        <source>The latest values of the %1 sample(s) of the run in %2 are not in its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>
            <numerusform>%2 中运行的 %1 个样本的最新值不在其 %3 中（%4）。</numerusform>
        </translation>
    </message>
    <message>
        <source>The one sample of the run in %1 is not in its %2 (%3).</source>
        <comment>%2 is a file, %3 what the file system said</comment>
        <translation>%1 中运行的唯一样本不在其 %2 中（%3）。</translation>
    </message>
    <message>
        <source>The %1 samples of the run in %2 are not in its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>%2 中运行的 %1 个样本不在其 %3 中（%4）。</translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %2 samples of the run in %3 are not in its %4 (%5).</source>
        <comment>%1 counts the samples missing; %4 is a file, %5 what the file system said</comment>
        <translation>
            <numerusform>%3 中运行的 %2 个样本中有 %1 个不在其 %4 中（%5）。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The latest values of the %1 sample(s) of the run in %2 could still not be written to its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>
            <numerusform>%2 中运行的 %1 个样本的最新值仍无法写入其 %3（%4）。</numerusform>
        </translation>
    </message>
    <message>
        <source>The one sample of the run in %1 could still not be written to its %2 (%3).</source>
        <comment>%2 is a file, %3 what the file system said</comment>
        <translation>%1 中运行的唯一样本仍无法写入其 %2（%3）。</translation>
    </message>
    <message>
        <source>The %1 samples of the run in %2 could still not be written to its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>%2 中运行的 %1 个样本仍无法写入其 %3（%4）。</translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %2 samples of the run in %3 could still not be written to its %4 (%5).</source>
        <comment>%1 counts the samples missing; %4 is a file, %5 what the file system said</comment>
        <translation>
            <numerusform>%3 中运行的 %2 个样本中有 %1 个仍无法写入其 %4（%5）。</numerusform>
        </translation>
    </message>
    <message>
        <source>The samples of the earlier run in %1 that were not written are given up: a new job writes its %2 there now.</source>
        <comment>%2 is a file</comment>
        <translation>%1 中先前运行未写入的样本已放弃：新任务现在在那里写入它的 %2。</translation>
    </message>
    <message numerus="yes">
        <source>%1 is incomplete: it holds none of the run&apos;s %2 sample(s) (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>
            <numerusform>%1 不完整：它不包含该运行 %2 个样本中的任何一个（位于 %3）。Tessarine 会保留这些样本，并在打开期间重试：请释放该磁盘的空间或允许在那里写入，并保持 Tessarine 打开，直到此控制台显示 %1 已重新写入。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is incomplete: it lacks the latest values of the run&apos;s %2 sample(s) (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>
            <numerusform>%1 不完整：它缺少该运行 %2 个样本的最新值（位于 %3）。Tessarine 会保留这些样本，并在打开期间重试：请释放该磁盘的空间或允许在那里写入，并保持 Tessarine 打开，直到此控制台显示 %1 已重新写入。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is incomplete: it holds %2 of the run&apos;s %3 samples (in %4). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %4 a folder</comment>
        <translation>%1 不完整：它只包含该运行 %3 个样本中的 %2 个（位于 %4）。Tessarine 会保留这些样本，并在打开期间重试：请释放该磁盘的空间或允许在那里写入，并保持 Tessarine 打开，直到此控制台显示 %1 已重新写入。</translation>
    </message>
    <message>
        <source>The samples are kept and written once that is mended.</source>
        <translation>样本会被保留，问题解决后即写入。</translation>
    </message>
    <message>
        <source>%1 is written again.</source>
        <comment>%1 is a file</comment>
        <translation>%1 已重新写入。</translation>
    </message>
    <message>
        <source>%1 is written again: the one sample of the run in %2 is on the disk now.</source>
        <comment>%1 is a file, %2 a folder</comment>
        <translation>%1 已重新写入：%2 中运行的唯一样本现已写入磁盘。</translation>
    </message>
    <message>
        <source>%1 is written again: all %2 samples of the run in %3 are on the disk now.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>%1 已重新写入：%3 中运行的全部 %2 个样本现已写入磁盘。</translation>
    </message>
    <message>
        <source>The run history cannot tell how this run went.</source>
        <translation>运行历史无法显示此运行的结果。</translation>
    </message>
    <message>
        <source>Could not write %1: %2 (in %3). %4</source>
        <comment>%1 is a file, %2 what the file system said, %3 a folder, %4 what follows</comment>
        <translation>无法写入 %1：%2（位于 %3）。%4</translation>
    </message>
</context>
<context>
    <name>tessarine::RunHistory</name>
    <message>
        <source>Could not load previous synthetic settings: %1</source>
        <comment>%1 is a file</comment>
        <translation>无法加载之前的合成数据设置：%1</translation>
    </message>
    <message>
        <source>Loaded synthetic settings from %1 — backend: %2, fallback model: %3</source>
        <comment>%1 is a file</comment>
        <translation>已从 %1 加载合成数据设置——后端：%2，备用模型：%3</translation>
    </message>
    <message>
        <source>Loaded synthetic settings from %1 — backend: %2, model: %3</source>
        <comment>%1 is a file</comment>
        <translation>已从 %1 加载合成数据设置——后端：%2，模型：%3</translation>
    </message>
</context>
<context>
    <name>tessarine::RunOnPicker</name>
    <message>
        <source>Run on:</source>
        <translation>运行于：</translation>
    </message>
</context>
<context>
    <name>tessarine::RunProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
</context>
<context>
    <name>tessarine::RunsView</name>
    <message>
        <source>Select All Shown</source>
        <translation>全选所显示的</translation>
    </message>
    <message>
        <source>Choose every run shown, to compare them</source>
        <translation>选择所有显示的运行以进行比较</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>清除选择</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比较</translation>
    </message>
    <message>
        <source>1 run selected. Choose the runs to compare it with: the check on a card, Ctrl-click or Shift-click.</source>
        <translation>已选择 1 个运行。请选择要与之比较的运行：勾选卡片，或按住 Ctrl / Shift 点击。</translation>
    </message>
    <message>
        <source>Compare the chosen runs</source>
        <translation>比较所选运行</translation>
    </message>
    <message>
        <source>Choose two runs or more to compare</source>
        <translation>请选择两个或更多运行进行比较</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Active / Recent Jobs</source>
        <translation>当前 / 最近的任务</translation>
    </message>
    <message>
        <source>In-memory jobs launched this session.</source>
        <translation>本次会话中启动的任务。</translation>
    </message>
    <message>
        <source>Previous Runs</source>
        <translation>以往的运行</translation>
    </message>
    <message>
        <source>Discovered from the output folder. Click a card to inspect its metrics and settings.</source>
        <translation>从输出文件夹中发现。点击卡片可查看其指标与设置。</translation>
    </message>
    <message>
        <source>Delete Run?</source>
        <translation>删除运行？</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Could Not Delete Run</source>
        <translation>无法删除运行</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Delete There Too</source>
        <translation>也在那里删除</translation>
    </message>
    <message>
        <source>Keep It There</source>
        <translation>在那里保留</translation>
    </message>
    <message>
        <source>Deleted on the Machine</source>
        <translation>已在机器上删除</translation>
    </message>
    <message>
        <source>Not Deleted on the Machine</source>
        <translation>未在机器上删除</translation>
    </message>
</context>
<context>
    <name>tessarine::SettingsView</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>velotune package path</source>
        <translation>velotune 包路径</translation>
    </message>
    <message>
        <source>Working directory</source>
        <translation>工作目录</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Run output folder</source>
        <translation>运行输出文件夹</translation>
    </message>
    <message>
        <source>Each job creates its own folder here. The default is ~/.tessarine/runs, and you can enter any custom folder. Leave the per-run folder name blank in Train or Synthetic Data to generate one automatically.</source>
        <translation>每个任务都会在此创建自己的文件夹。默认位置为 ~/.tessarine/runs，也可以填写任意自定义文件夹。在“训练”或“合成数据”中将每次运行的文件夹名留空，即可自动生成。</translation>
    </message>
    <message>
        <source>Hugging Face</source>
        <translation>Hugging Face</translation>
    </message>
    <message>
        <source>Saved to the keyring. The token is injected as `HF_TOKEN` and `HUGGING_FACE_HUB_TOKEN` into every Python job the runner launches, so gated or private repos load the same way they would from a `huggingface-cli login` session.</source>
        <translation>保存在密钥环中。该令牌会以 `HF_TOKEN` 和 `HUGGING_FACE_HUB_TOKEN` 注入到每个 Python 任务中，因此受限或私有仓库的加载方式与 `huggingface-cli login` 会话相同。</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Background animations</source>
        <translation>背景动画</translation>
    </message>
    <message>
        <source>Turn this off during heavy training runs to stop the decorative canvas animation and leave more GPU headroom for MLX.</source>
        <translation>在繁重的训练运行期间关闭此项，可停止装饰性动画，为 MLX 留出更多 GPU 余量。</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Notify when jobs finish</source>
        <translation>任务完成时通知</translation>
    </message>
    <message>
        <source>Shows a desktop notification when training, synthetic data generation, or Hugging Face upload finishes. The desktop may ask for notification permission the first time you turn this on.</source>
        <translation>在训练、合成数据生成或 Hugging Face 上传完成时显示桌面通知。首次开启时，桌面可能会请求通知权限。</translation>
    </message>
    <message>
        <source>Resource Guard</source>
        <translation>资源保护</translation>
    </message>
    <message>
        <source>Memory limit</source>
        <translation>内存上限</translation>
    </message>
    <message>
        <source>iGPU wired limit</source>
        <translation>iGPU 固定内存上限</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Onboarding</source>
        <translation>入门</translation>
    </message>
    <message>
        <source>Product tour</source>
        <translation>产品导览</translation>
    </message>
    <message>
        <source>Show the first-run UI tour again.</source>
        <translation>再次显示首次运行时的界面导览。</translation>
    </message>
    <message>
        <source>Replay Tour</source>
        <translation>重播导览</translation>
    </message>
    <message>
        <source>Package Updates</source>
        <translation>包更新</translation>
    </message>
    <message>
        <source>Python backends</source>
        <translation>Python 后端</translation>
    </message>
    <message>
        <source>Updates or reinstalls MLX runtime packages, then pulls and installs the local velotune checkout with its requirements, including OpenAI-compatible API support.</source>
        <translation>更新或重新安装 MLX 运行时包，然后拉取并安装本地 velotune 检出及其依赖，包括对 OpenAI 兼容 API 的支持。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Force-reinstall MLX runtime packages and the local velotune package requirements in the selected Python environment.</source>
        <translation>在所选 Python 环境中强制重新安装 MLX 运行时包和本地 velotune 包的依赖。</translation>
    </message>
    <message>
        <source>Package update log</source>
        <translation>包更新日志</translation>
    </message>
    <message>
        <source>Current Command</source>
        <translation>当前命令</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>增大%1</translation>
    </message>
    <message>
        <source>Decrease %1</source>
        <translation>减小%1</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>机器</translation>
    </message>
</context>
<context>
    <name>tessarine::SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>tessarine::SidebarView</name>
    <message>
        <source>Sections</source>
        <translation>栏目</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticDataView</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>samples/s</source>
        <translation>样本/秒</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation>合成数据</translation>
    </message>
    <message>
        <source>Synthetic data settings</source>
        <translation>合成数据设置</translation>
    </message>
    <message>
        <source>Dataset Type</source>
        <translation>数据集类型</translation>
    </message>
    <message>
        <source>Dataset type</source>
        <translation>数据集类型</translation>
    </message>
    <message>
        <source>Waiting for the keyring: press to call the start off</source>
        <translation>正在等待密钥环：按下可取消启动</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticDatasetUploadSection</name>
    <message>
        <source>Synthetic run</source>
        <translation>合成数据运行</translation>
    </message>
    <message>
        <source>Choose a synthetic data run</source>
        <translation>选择合成数据运行</translation>
    </message>
    <message>
        <source>Custom dataset folder</source>
        <translation>自定义数据集文件夹</translation>
    </message>
    <message>
        <source>Target dataset repo</source>
        <translation>目标数据集仓库</translation>
    </message>
    <message>
        <source>Target dataset repo, e.g. username/dataset-name</source>
        <translation>目标数据集仓库，例如 username/dataset-name</translation>
    </message>
    <message>
        <source>Synthetic Dataset</source>
        <translation>合成数据集</translation>
    </message>
    <message>
        <source>Creates or updates a Hugging Face dataset repo and writes a dataset README.md.</source>
        <translation>创建或更新 Hugging Face 数据集仓库，并写入数据集 README.md。</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticOutputSection</name>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Run folder name</source>
        <translation>运行文件夹名称</translation>
    </message>
    <message>
        <source>Continue run</source>
        <translation>继续运行</translation>
    </message>
    <message>
        <source>Refresh runs</source>
        <translation>刷新运行</translation>
    </message>
    <message>
        <source>Refresh synthetic runs</source>
        <translation>刷新合成数据运行</translation>
    </message>
    <message>
        <source>No generated-data folders found under the output root yet.</source>
        <translation>输出根目录下尚无生成数据文件夹。</translation>
    </message>
    <message>
        <source>Generated datasets are saved under the run folder&apos;s generated-data directory. To continue a partial run, select the existing run here and keep Samples set to the desired final total.</source>
        <translation>生成的数据集保存在运行文件夹的 generated-data 目录中。要继续未完成的运行，请在此选择该运行，并将“样本数”保持为期望的最终总数。</translation>
    </message>
    <message>
        <source>Last run:</source>
        <translation>上次运行：</translation>
    </message>
    <message>
        <source>Root: %1</source>
        <translation>根目录：%1</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticProviderKeyField</name>
    <message>
        <source>API key</source>
        <translation>API 密钥</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Remove API key</source>
        <translation>删除 API 密钥</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>替换…</translation>
    </message>
    <message>
        <source>Set…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Replace API key…</source>
        <translation>替换 API 密钥…</translation>
    </message>
    <message>
        <source>Set API key…</source>
        <translation>设置 API 密钥…</translation>
    </message>
    <message>
        <source>Remove the stored key for %1</source>
        <translation>删除已保存的 %1 密钥</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticProviderModelPicker</name>
    <message>
        <source>Generator model</source>
        <translation>生成模型</translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation>教师模型</translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation>选择%1</translation>
    </message>
    <message>
        <source>Refresh models for %1</source>
        <translation>刷新 %1 的模型</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSamplingSection</name>
    <message>
        <source>Sampling</source>
        <translation>采样</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>样本数</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>批大小</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>随机种子</translation>
    </message>
    <message>
        <source>Use custom generation settings</source>
        <translation>使用自定义生成设置</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>词元数</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>sampling temperature</comment>
        <translation>温度</translation>
    </message>
    <message>
        <source>Top P</source>
        <translation>Top P</translation>
    </message>
    <message>
        <source>Min P</source>
        <translation>Min P</translation>
    </message>
    <message>
        <source>Top K</source>
        <translation>Top K</translation>
    </message>
    <message>
        <source>Min Keep</source>
        <translation>最少保留</translation>
    </message>
    <message>
        <source>XTC Prob</source>
        <translation>XTC 概率</translation>
    </message>
    <message>
        <source>XTC Threshold</source>
        <translation>XTC 阈值</translation>
    </message>
    <message>
        <source>API requests will omit generation settings and let the provider or local server choose its defaults.</source>
        <translation>API 请求将省略生成设置，由提供方或本地服务器使用其默认值。</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSourceSection</name>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Prompt dataset</source>
        <translation>提示数据集</translation>
    </message>
    <message>
        <source>Backend</source>
        <translation>后端</translation>
    </message>
    <message>
        <source>Generator model</source>
        <translation>生成模型</translation>
    </message>
    <message>
        <source>Include system prompt in final records</source>
        <translation>在最终记录中包含系统提示词</translation>
    </message>
    <message>
        <source>Use ground-truth section as generation context</source>
        <translation>使用标准答案部分作为生成上下文</translation>
    </message>
    <message>
        <source>Generate</source>
        <comment>which answers to generate</comment>
        <translation>生成</translation>
    </message>
    <message>
        <source>Base model — writes the rejected answers</source>
        <translation>基础模型——生成被拒绝的回答</translation>
    </message>
    <message>
        <source>Base model</source>
        <translation>基础模型</translation>
    </message>
    <message>
        <source>Teacher model — writes the chosen answers</source>
        <translation>教师模型——生成被选中的回答</translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation>教师模型</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>基础 URL</translation>
    </message>
    <message>
        <source>Generate multi-turn conversations</source>
        <translation>生成多轮对话</translation>
    </message>
    <message>
        <source>Turns</source>
        <translation>轮数</translation>
    </message>
    <message>
        <source>Concurrent</source>
        <translation>并发</translation>
    </message>
    <message>
        <source>Multi-turn %</source>
        <translation>多轮 %</translation>
    </message>
    <message>
        <source>Human-role model (optional)</source>
        <translation>人类角色模型（可选）</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSplitSection</name>
    <message>
        <source>Splits</source>
        <translation>数据划分</translation>
    </message>
    <message>
        <source>Validation split</source>
        <translation>验证集划分</translation>
    </message>
    <message>
        <source>Test split</source>
        <translation>测试集划分</translation>
    </message>
    <message>
        <source>Leave split fields empty to write all generated examples to the train parquet.</source>
        <translation>划分字段留空时，所有生成的样本都写入训练 parquet。</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSystemPromptSection</name>
    <message>
        <source>System prompt text or file</source>
        <translation>系统提示词文本或文件</translation>
    </message>
    <message>
        <source>System Prompt</source>
        <translation>系统提示词</translation>
    </message>
</context>
<context>
    <name>tessarine::SystemPromptPicker</name>
    <message>
        <source>System prompt</source>
        <translation>系统提示词</translation>
    </message>
    <message>
        <source>Pick system prompt</source>
        <translation>选择系统提示词</translation>
    </message>
    <message>
        <source>No saved prompts yet</source>
        <translation>尚无已保存的提示词</translation>
    </message>
    <message>
        <source>Save current prompt</source>
        <translation>保存当前提示词</translation>
    </message>
    <message>
        <source>Add custom prompt...</source>
        <translation>添加自定义提示词...</translation>
    </message>
    <message>
        <source>Remove saved prompt</source>
        <translation>删除已保存的提示词</translation>
    </message>
</context>
<context>
    <name>tessarine::TessarineApp</name>
    <message>
        <source>Quit Tessarine?</source>
        <translation>退出 Tessarine？</translation>
    </message>
    <message>
        <source>Samples Not Written</source>
        <translation>样本未写入</translation>
    </message>
    <message>
        <source>Keep Open</source>
        <translation>保持打开</translation>
    </message>
</context>
<context>
    <name>tessarine::TrainingView</name>
    <message>
        <source>Train</source>
        <translation>训练</translation>
    </message>
    <message>
        <source>Training settings</source>
        <translation>训练设置</translation>
    </message>
</context>
<context>
    <name>tessarine::UploadActionStrip</name>
    <message>
        <source>Upload Model</source>
        <translation>上传模型</translation>
    </message>
    <message>
        <source>Upload Dataset</source>
        <translation>上传数据集</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>取消上传</translation>
    </message>
</context>
<context>
    <name>tessarine::WindowToolbar</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation>隐藏侧边栏</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>显示侧边栏</translation>
    </message>
</context>
</TS>
