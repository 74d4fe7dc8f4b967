<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message>
        <source>Crashed (signal %1)</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed (exit %1)</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed (signal %1)</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished">运行中</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished">已暂停</translation>
    </message>
    <message>
        <source>Stopped</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished">已停止</translation>
    </message>
    <message>
        <source>Finished</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished">已完成</translation>
    </message>
    <message>
        <source>Killed</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished">被终止</translation>
    </message>
    <message>
        <source>Failed (not started)</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed (timed out)</source>
        <comment>a job&apos;s status</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AboutScreenState</name>
    <message>
        <source>Tessarine is free software, licensed under the Apache License 2.0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apache License 2.0: this application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNU Lesser General Public License 3.0: the interface toolkit, linked as shared libraries that can be replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BSD 2-Clause License: keeps secrets in the desktop&apos;s keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apache License 2.0: reads metrics files and trainer reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIT-style license: finds the fonts the window uses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIT License, copyright 2019-2021 The Bootstrap Authors: the symbols, compiled into the application.</source>
        <translation type="unfinished"></translation>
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
    <name>ByteCountFormatter</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
        <source>Layers</source>
        <translation>层数</translation>
    </message>
    <message>
        <source>LoRA Settings</source>
        <translation>LoRA 设置</translation>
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
        <source>Quantization</source>
        <translation>量化</translation>
    </message>
    <message>
        <source>Model And Data</source>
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
        <source>Training Settings</source>
        <translation>训练设置</translation>
    </message>
    <message>
        <source>Optimizer</source>
        <translation>优化器</translation>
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
        <source>LR Schedule</source>
        <translation>学习率调度</translation>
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
        <source>Warmup</source>
        <translation>预热</translation>
    </message>
    <message>
        <source>Warmup Init</source>
        <translation>预热初始值</translation>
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
        <source>Preference And Judge</source>
        <translation>偏好与评审</translation>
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
        <source>GRPO Generation And Rewards</source>
        <translation>GRPO 生成与奖励</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Completion</source>
        <translation>补全</translation>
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
        <source>Custom reward function names, comma-separated</source>
        <translation>自定义奖励函数名，以逗号分隔</translation>
    </message>
    <message>
        <source>Reward weights, e.g. [2.0, 0.5, 0.5, 0.5, 0.5]</source>
        <translation>奖励权重，例如 [2.0, 0.5, 0.5, 0.5, 0.5]</translation>
    </message>
    <message>
        <source>Online Preference</source>
        <translation>在线偏好</translation>
    </message>
    <message>
        <source>Judge model</source>
        <translation>评审模型</translation>
    </message>
    <message>
        <source>Alpha schedule</source>
        <translation>Alpha 调度</translation>
    </message>
    <message>
        <source>QAT</source>
        <translation>QAT</translation>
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
    <name>DataError</name>
    <message>
        <source>The data is not valid JSON (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value of %1 is not a finite number and cannot be written as JSON.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldProblems</name>
    <message>
        <source>%1 must be 1 or more; it is %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GRPORewardFunction</name>
    <message>
        <source>Accuracy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.0 when the extracted &lt;answer&gt; exactly matches the dataset answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5 when the extracted &lt;answer&gt; is a digit-only integer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strict Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5 for strict &lt;think&gt; ... &lt;/think&gt; &lt;answer&gt; ... &lt;/answer&gt; output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soft Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5 when think and answer XML tags appear in the right order with content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small score for exactly one set of think/answer tags, with trailing text penalty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideArticle</name>
    <message>
        <source>The `velotune` package offers nine training algorithms in three families: **supervised** (SFT), **preference** (DPO, CPO, ORPO) and **reinforcement / online** (GRPO, Online DPO, XPO, RLHF-REINFORCE, PPO). Click a card under **Training loops** below to open its full article; the click also makes it the algorithm of the Train screen, whose dataset follows to that algorithm&apos;s default when it is one of the built-in ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under **Foundations** you find the pieces that do not depend on the choice of loss: the **adaptation method**, which decides which tensors are trainable (LoRA, DoRA or full); the **optimizer**, which turns gradients into updates (Adam, AdamW, Muon); the **load-time quantisation** of the base model (4, 6 or 8 bit, or MXFP4); and **quantization-aware training**, which simulates a quantised forward pass so that the trained adapter survives quantisation at deployment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HFModelUploadKind</name>
    <message>
        <source>Adapters Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merged Weights</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HFUploadTarget</name>
    <message>
        <source>Model</source>
        <translation type="unfinished">模型</translation>
    </message>
    <message>
        <source>Synthetic Dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model + Dataset</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Package update</source>
        <translation>软件包更新</translation>
    </message>
    <message numerus="yes">
        <source>Continuing synthetic progress from %n existing record(s).</source>
        <translation>
            <numerusform>从已有的 %n 条记录继续合成。</numerusform>
        </translation>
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
    <name>JudgeKind</name>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LearningRateScheduleKind</name>
    <message>
        <source>Constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cosine Decay</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vision-Language</source>
        <translation type="unfinished"></translation>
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
    <name>ProcessOutcome</name>
    <message>
        <source>%1 was killed (signal 9): by the system when the computer ran out of memory, or by another program. If memory ran out, close other programs or choose smaller settings, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 crashed (signal %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was ended by signal %2 from outside Tessarine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ended: stopped by the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exited with status %2.</source>
        <translation type="unfinished">%1 以状态 %2 退出。</translation>
    </message>
</context>
<context>
    <name>PythonEnvironment</name>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PythonJobRunner</name>
    <message>
        <source>A folder of that name is in its place</source>
        <translation>该位置已有同名文件夹</translation>
    </message>
    <message>
        <source>A file too large to be a settings file is in its place</source>
        <translation>该位置有一个过大的文件，不可能是设置文件</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Could Not Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be written: %2. Choose another folder, or free some space, and save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation type="unfinished">复制图片</translation>
    </message>
    <message>
        <source>Save Image as PNG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image as SVG…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Data as CSV…</source>
        <translation type="unfinished">将数据保存为 CSV…</translation>
    </message>
    <message>
        <source>Could Not Open the Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file manager could be started to show this folder:

%1

Copy its path to open it yourself, or install a file manager that xdg-open can start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quantization</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8-bit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunCard</name>
    <message>
        <source>Open run details</source>
        <translation>打开运行详情</translation>
    </message>
    <message>
        <source>Leave out of the comparison</source>
        <translation>移出比较</translation>
    </message>
    <message>
        <source>Choose for a comparison</source>
        <translation>选入比较</translation>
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
        <source>Running</source>
        <translation>运行中</translation>
    </message>
    <message>
        <source>Running.</source>
        <translation>运行中。</translation>
    </message>
    <message>
        <source>End unknown</source>
        <translation>结束状态未知</translation>
    </message>
    <message>
        <source>How this run ended was not recorded: Tessarine or the computer stopped while it ran. What it wrote before that is kept.</source>
        <translation>未记录此运行如何结束：运行期间 Tessarine 或计算机停止了。此前写入的内容已保留。</translation>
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
        <source>No metrics captured</source>
        <translation>未记录指标</translation>
    </message>
    <message>
        <source>No permission to read metrics.json</source>
        <translation>没有读取 metrics.json 的权限</translation>
    </message>
    <message>
        <source>metrics.json exists but could not be read</source>
        <translation>metrics.json 存在但无法读取</translation>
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
    <message>
        <source>The metrics.json in this folder exists, but its permissions do not let you read it: it may belong to another user. Give yourself read access (for example with “sudo chmod a+r metrics.json” in this folder), then open the run again.</source>
        <translation>此文件夹中的 metrics.json 存在，但其权限不允许您读取：它可能属于其他用户。请为自己添加读取权限（例如在此文件夹中运行“sudo chmod a+r metrics.json”），然后重新打开该运行。</translation>
    </message>
    <message>
        <source>The metrics.json in this folder exists but could not be read; it may be damaged. The raw file is still on disk if you want to inspect it.</source>
        <translation>此文件夹中的 metrics.json 存在但无法读取，可能已损坏。原始文件仍在磁盘上，可供查看。</translation>
    </message>
    <message>
        <source>The run_spec.json for this folder could not be decoded. The raw file is still on disk if you want to inspect it.</source>
        <translation>无法解析此文件夹的 run_spec.json。原始文件仍在磁盘上，可供查看。</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a run card&apos;s date and time</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessarine shows %1 when it next starts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SidebarSection</name>
    <message>
        <source>Train</source>
        <translation type="unfinished">训练</translation>
    </message>
    <message>
        <source>Live Metrics</source>
        <translation type="unfinished">实时指标</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation type="unfinished">合成数据</translation>
    </message>
    <message>
        <source>Upload to HF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm Guide</source>
        <translation type="unfinished">算法指南</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation type="unfinished">运行</translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecFields</name>
    <message>
        <source>a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list of three values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; is missing, where %2 is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds %2, where %3 is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large for a spec file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecJson</name>
    <message>
        <source>%1 at offset %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no JSON object or array</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyntheticBackend</name>
    <message>
        <source>MLX local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyntheticDPOGenerationTarget</name>
    <message>
        <source>Chosen + rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chosen only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rejected only</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type the id of a model that %1 serves, or pick one from its list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is empty: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>choose a Hugging Face dataset id or a file or folder of prompts on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generator model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type the address of the server&apos;s OpenAI-compatible interface, such as http://localhost:8000/v1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concurrent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples must be at most %1; it is %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run being continued already holds %1 and Samples is the total to reach: set Samples above %2 to add any; it is %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch</source>
        <translation type="unfinished">批大小</translation>
    </message>
</context>
<context>
    <name>TrainMode</name>
    <message>
        <source>Supervised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learns from prompt/completion or chat examples. Best first step for style, domain, and instruction following.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimizes chosen responses over rejected responses using a frozen reference model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preference optimization without a separate reference model path in the main loop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combines supervised learning and preference odds into one efficient preference objective.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL / Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generates groups of completions and improves behavior with reward functions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples completions during training and uses a judge to create online preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online preference optimization variant with an alpha control for update strength.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Policy-gradient style RLHF loop using judge rewards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic clipped policy optimization with reference and judge feedback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online DPO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RLHF Reinforce</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrainType</name>
    <message>
        <source>FULL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrainingProblems</name>
    <message>
        <source>%1 must be greater than 0; it is %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epochs must be 0 (train by iterations) or more; it is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation type="unfinished">迭代次数</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation type="unfinished">批大小</translation>
    </message>
    <message>
        <source>Max Seq</source>
        <translation type="unfinished">最大序列</translation>
    </message>
    <message>
        <source>Learning Rate</source>
        <translation type="unfinished">学习率</translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished">报告</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished">保存</translation>
    </message>
    <message>
        <source>Gradient accumulation steps</source>
        <translation type="unfinished">梯度累积步数</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation type="unfinished">秩</translation>
    </message>
    <message>
        <source>%1 must be a Hugging Face id or a file or folder on this computer; %2 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished">模型</translation>
    </message>
    <message>
        <source>Original VLM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation type="unfinished">数据集</translation>
    </message>
</context>
<context>
    <name>UploadFolder</name>
    <message>
        <source>model weights (.safetensors or .bin files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>config.json and %1 are missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>config.json is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No merged model in this folder: %1; it holds adapter files only. Choose the run&apos;s fused model folder, or upload Adapters Only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No merged model in this folder: %1. Choose the run&apos;s fused model folder, or upload Adapters Only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No adapters in this folder: adapters.safetensors is missing, here and in its &quot;adapters&quot; folder; it holds a merged model. Choose a training run&apos;s folder or its adapters folder, or upload Merged Weights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No adapters in this folder: adapters.safetensors is missing, here and in its &quot;adapters&quot; folder. Choose a training run&apos;s folder or its adapters folder, or upload Merged Weights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No records to upload: %1 holds none, so the dataset would be empty. Choose a run with records, or generate data into this one first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder to upload does not exist: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path to upload is not a folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to upload the whole file system root. Choose the run&apos;s folder, or the model or dataset folder, inside it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to upload the whole home folder: %1. Choose the run&apos;s folder, or the model or dataset folder, inside it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::AboutView</name>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::AddLocalPathSheet</name>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::AddSystemPromptSheet</name>
    <message>
        <source>You are a helpful assistant...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add system prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste a reusable system prompt. It will be saved locally and loaded into the system prompt field when selected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::AssetSheet</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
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
        <source>Training Settings</source>
        <translation type="unfinished">训练设置</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation type="unfinished">迭代次数</translation>
    </message>
    <message>
        <source>Epochs</source>
        <translation type="unfinished">轮数</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation type="unfinished">批大小</translation>
    </message>
    <message>
        <source>Max Seq</source>
        <translation type="unfinished">最大序列</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation type="unfinished">随机种子</translation>
    </message>
    <message>
        <source>Learning Rate</source>
        <translation type="unfinished">学习率</translation>
    </message>
    <message>
        <source>Optimizer</source>
        <translation type="unfinished">优化器</translation>
    </message>
    <message>
        <source>LR Schedule</source>
        <translation type="unfinished">学习率调度</translation>
    </message>
    <message>
        <source>Warmup</source>
        <translation type="unfinished">预热</translation>
    </message>
    <message>
        <source>Warmup Init</source>
        <translation type="unfinished">预热初始值</translation>
    </message>
    <message>
        <source>Decay Fraction</source>
        <translation type="unfinished">衰减比例</translation>
    </message>
    <message>
        <source>Final LR</source>
        <translation type="unfinished">最终学习率</translation>
    </message>
    <message>
        <source>Cosine decay uses the learning rate above as the peak, then decays for the selected fraction of total iterations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished">报告</translation>
    </message>
    <message>
        <source>Eval</source>
        <translation type="unfinished">评估</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished">保存</translation>
    </message>
    <message>
        <source>Val Batches</source>
        <translation type="unfinished">验证批次</translation>
    </message>
    <message>
        <source>Gradient checkpointing</source>
        <translation type="unfinished">梯度检查点</translation>
    </message>
    <message>
        <source>Gradient accumulation steps</source>
        <translation type="unfinished">梯度累积步数</translation>
    </message>
    <message>
        <source>Efficient long context</source>
        <translation type="unfinished">高效长上下文</translation>
    </message>
    <message>
        <source>Sequence step size</source>
        <translation type="unfinished">序列步长</translation>
    </message>
    <message>
        <source>Mask prompt loss</source>
        <translation type="unfinished">屏蔽提示词损失</translation>
    </message>
    <message>
        <source>Dequantize merged model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove adapters after fuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Evaluate test split</source>
        <translation type="unfinished">评估测试集</translation>
    </message>
    <message>
        <source>Test Batches</source>
        <translation type="unfinished">测试批次</translation>
    </message>
</context>
<context>
    <name>tessarine::CustomEntryRow</name>
    <message>
        <source>Remove from this list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::CustomFolderField</name>
    <message>
        <source>Browse for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::ElidedLabel</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::HFAssetPicker</name>
    <message>
        <source>Model</source>
        <translation type="unfinished">模型</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation type="unfinished">数据集</translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-scan cache for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing downloaded yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add HF repo…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add local path…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::HuggingFaceTokenField</name>
    <message>
        <source>Replace Hugging Face token…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Hugging Face token…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::InfoPill</name>
    <message>
        <source>Open in File Manager</source>
        <translation type="unfinished">在文件管理器中打开</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveMemoryCard</name>
    <message>
        <source>Live memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Training estimate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::LiveMetricsView</name>
    <message>
        <source>Live metrics</source>
        <translation>实时指标</translation>
    </message>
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
        <source>Algorithm</source>
        <translation type="unfinished">算法</translation>
    </message>
    <message>
        <source>Model family</source>
        <translation type="unfinished">模型系列</translation>
    </message>
    <message>
        <source>VLM mode fine-tunes the language model only, then exports a complete vision-language model by merging the trained text weights back into the original VLM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fine-tune</source>
        <translation type="unfinished">微调</translation>
    </message>
    <message>
        <source>LoRA Settings</source>
        <translation type="unfinished">LoRA 设置</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished">层数</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation type="unfinished">秩</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished">缩放</translation>
    </message>
    <message>
        <source>Dropout</source>
        <translation type="unfinished">Dropout</translation>
    </message>
    <message>
        <source>Quantization</source>
        <translation type="unfinished">量化</translation>
    </message>
</context>
<context>
    <name>tessarine::ModelDataSection</name>
    <message>
        <source>Model And Data</source>
        <translation type="unfinished">模型与数据</translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished">模型</translation>
    </message>
    <message>
        <source>Original VLM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original VLM repo or local folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vision tower, processor, and VLM config are preserved from this model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a text model that matches the VLM&apos;s language model. After training, Tessarine writes a full MLX-VLM export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation type="unfinished">数据集</translation>
    </message>
    <message>
        <source>Dataset path or local data folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LM Studio export name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::MultiLineChart</name>
    <message>
        <source>Awaiting data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::OutputSection</name>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t resume: the form goes back to your own settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weights are saved to the run folder&apos;s adapters directory. Set the parent output folder in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full VLM export folder (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dequantize text weights for VLM export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the export folder empty to save the merged VLM inside the run folder as full-vlm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::PathPanel</name>
    <message>
        <source>Use Path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::PickMenuButton</name>
    <message>
        <source>Pick</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::PythonJobRunner</name>
    <message>
        <source>Job stopped.</source>
        <translation>任务已停止。</translation>
    </message>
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
        <source>metrics.json is written again.</source>
        <translation>metrics.json 已恢复写入。</translation>
    </message>
    <message>
        <source>The run history cannot tell how this run went.</source>
        <translation>运行历史将无法显示此运行的结果。</translation>
    </message>
    <message>
        <source>The samples are kept and written once that is mended.</source>
        <translation>数据会保留，并在问题解决后写入。</translation>
    </message>
    <message>
        <source>Could not write %1: %2 (in %3). %4</source>
        <translation>无法写入 %1：%2（位于 %3）。%4</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>正在启动 %1</translation>
    </message>
    <message>
        <source>No record was written, so the run folder was removed: %1</source>
        <translation>未写入任何记录，因此已删除运行文件夹：%1</translation>
    </message>
</context>
<context>
    <name>tessarine::RescanButton</name>
    <message>
        <source>Re-scan the local Hugging Face cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-scan cache</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::RunCardView</name>
    <message>
        <source>Runs</source>
        <translation>运行</translation>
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
    <message>
        <source>Choose for Comparison</source>
        <translation>选入比较</translation>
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
        <source>Comparison of %n run(s)</source>
        <translation>
            <numerusform>%n 个运行的比较</numerusform>
        </translation>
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
        <source>Compare With…</source>
        <translation>与…比较</translation>
    </message>
    <message>
        <source>Choose the runs to compare this one with</source>
        <translation>选择要与此运行比较的运行</translation>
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
        <source>Metrics</source>
        <translation>指标</translation>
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
        <source>Select All Shown</source>
        <translation>全选所显示的</translation>
    </message>
    <message>
        <source>Choose every run shown, to compare them</source>
        <translation>选择所有显示的运行以进行比较</translation>
    </message>
    <message>
        <source>Discovered from the output folder. Click a card to inspect its metrics and settings.</source>
        <translation>从输出文件夹中发现。点击卡片可查看其指标与设置。</translation>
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
</context>
<context>
    <name>tessarine::SettingsView</name>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticProviderKeyField</name>
    <message>
        <source>Replace API key…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set API key…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticProviderModelPicker</name>
    <message>
        <source>Teacher model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generator model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh models for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tessarine::SystemPromptPicker</name>
    <message>
        <source>System prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick system prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved prompts yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add custom prompt...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove saved prompt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
