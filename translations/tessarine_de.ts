<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutScreenState</name>
    <message>
        <source>Tessarine is free software, licensed under the Apache License 2.0.</source>
        <translation>Tessarine ist freie Software unter der Apache License 2.0.</translation>
    </message>
    <message>
        <source>Apache License 2.0: this application.</source>
        <translation>Apache License 2.0: diese Anwendung.</translation>
    </message>
    <message>
        <source>GNU Lesser General Public License 3.0: the interface toolkit, linked as shared libraries that can be replaced.</source>
        <translation>GNU Lesser General Public License 3.0: das Oberflächen-Toolkit, als austauschbare gemeinsame Bibliotheken gelinkt.</translation>
    </message>
    <message>
        <source>BSD 2-Clause License: keeps secrets in the desktop&apos;s keyring.</source>
        <translation>BSD 2-Clause License: bewahrt Geheimnisse im Schlüsselbund des Desktops auf.</translation>
    </message>
    <message>
        <source>Apache License 2.0: reads metrics files and trainer reports.</source>
        <translation>Apache License 2.0: liest Metrikdateien und Berichte des Trainers.</translation>
    </message>
    <message>
        <source>MIT-style license: finds the fonts the window uses.</source>
        <translation>MIT-artige Lizenz: findet die Schriften, die das Fenster verwendet.</translation>
    </message>
    <message>
        <source>MIT License, copyright 2019-2021 The Bootstrap Authors: the symbols, compiled into the application.</source>
        <translation>MIT License, Copyright 2019-2021 The Bootstrap Authors: die Symbole, in die Anwendung einkompiliert.</translation>
    </message>
    <message>
        <source>Apple MLX</source>
        <translation>Apple MLX</translation>
    </message>
    <message>
        <source>Array framework for machine learning research on Apple silicon.</source>
        <translation>Array-Framework für die Forschung zum maschinellen Lernen auf Apple Silicon.</translation>
    </message>
    <message>
        <source>MLX LM</source>
        <translation>MLX LM</translation>
    </message>
    <message>
        <source>Apple MLX examples and tooling for large language model inference and fine-tuning.</source>
        <translation>Beispiele und Werkzeuge von Apple MLX für Inferenz und Feinabstimmung großer Sprachmodelle.</translation>
    </message>
    <message>
        <source>Velotune</source>
        <translation>Velotune</translation>
    </message>
    <message>
        <source>Training package powering this app&apos;s LoRA, preference, online, and synthetic-data workflows.</source>
        <translation>Das Trainingspaket hinter den LoRA-, Präferenz-, Online- und Synthetikdaten-Abläufen dieser App.</translation>
    </message>
    <message>
        <source>App design, desktop workflow, orchestration, and integration work.</source>
        <translation>App-Gestaltung, Desktop-Abläufe, Orchestrierung und Integration.</translation>
    </message>
    <message>
        <source>Tessarine is a desktop workspace for fine-tuning language models on your own machine. It covers LoRA, DoRA, supervised fine-tuning, preference optimization, reinforcement-style training loops, synthetic data generation and live run monitoring.</source>
        <translation>Tessarine ist ein Arbeitsplatz für den Desktop, um Sprachmodelle auf dem eigenen Rechner feinabzustimmen. Er umfasst LoRA, DoRA, überwachte Feinabstimmung, Präferenzoptimierung, Trainingsschleifen nach Art des bestärkenden Lernens, die Erzeugung synthetischer Daten und die Überwachung laufender Läufe.</translation>
    </message>
    <message>
        <source>We built it to make the MLX fine-tuning workflow feel less like a pile of scripts and more like one focused workspace: choose a model, pick data, tune the settings that matter, launch training and watch the run, without losing the transparency of the command line underneath.</source>
        <translation>Wir haben ihn gebaut, damit sich die Feinabstimmung mit MLX weniger wie ein Stapel Skripte und mehr wie ein konzentrierter Arbeitsplatz anfühlt: Modell wählen, Daten aussuchen, die wichtigen Einstellungen anpassen, das Training starten und den Lauf verfolgen, ohne die Transparenz der Befehlszeile darunter zu verlieren.</translation>
    </message>
    <message>
        <source>If you use Tessarine or its training workflow in a project, please cite Apple MLX, MLX LM and Velotune, and name %1 as the authors of Tessarine.</source>
        <translation>Wenn Sie Tessarine oder seinen Trainingsablauf in einem Projekt verwenden, zitieren Sie bitte Apple MLX, MLX LM und Velotune und nennen Sie %1 als Autoren von Tessarine.</translation>
    </message>
</context>
<context>
    <name>AlgorithmGuideView</name>
    <message>
        <source>Reference</source>
        <comment>a model the algorithm needs</comment>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Judge</source>
        <comment>a model the algorithm needs</comment>
        <translation>Bewerter</translation>
    </message>
    <message>
        <source>QAT</source>
        <translation>QAT</translation>
    </message>
    <message>
        <source>Adaptation methods</source>
        <translation>Anpassungsmethoden</translation>
    </message>
    <message>
        <source>LoRA · DoRA · Full</source>
        <translation>LoRA · DoRA · Voll</translation>
    </message>
    <message>
        <source>Optimizers</source>
        <translation>Optimierer</translation>
    </message>
    <message>
        <source>Quantization &amp; QAT</source>
        <translation>Quantisierung &amp; QAT</translation>
    </message>
    <message>
        <source>4 / 6 / 8 / MXFP4 + QAT hook</source>
        <translation>4 / 6 / 8 / MXFP4 + QAT-Einstieg</translation>
    </message>
    <message>
        <source>Opens the %1 article and makes %1 the algorithm of the Train screen</source>
        <translation>Öffnet den Artikel zu %1 und macht %1 zum Algorithmus der Trainingsseite</translation>
    </message>
    <message>
        <source>Algorithm Guide</source>
        <translation>Algorithmen-Leitfaden</translation>
    </message>
    <message>
        <source>A long-form reference for every training loop in velotune</source>
        <translation>Ein ausführliches Nachschlagewerk zu jeder Trainingsschleife in velotune</translation>
    </message>
    <message>
        <source>How to read this page</source>
        <translation>So lesen Sie diese Seite</translation>
    </message>
    <message>
        <source>Training loops</source>
        <translation>Trainingsschleifen</translation>
    </message>
    <message>
        <source>Foundations</source>
        <translation>Grundlagen</translation>
    </message>
</context>
<context>
    <name>AppIdentity</name>
    <message>
        <source>the Tessarine contributors</source>
        <translation>den Tessarine-Mitwirkenden</translation>
    </message>
</context>
<context>
    <name>AskpassServer</name>
    <message>
        <source>Cannot listen for ssh&apos;s questions at %1: %2</source>
        <comment>%1 is a socket&apos;s path, %2 what the system said</comment>
        <translation>An %1 kann nicht auf die Fragen von ssh gewartet werden: %2</translation>
    </message>
</context>
<context>
    <name>ByteCountFormatter</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComparisonTable</name>
    <message>
        <source>on</source>
        <comment>a switch</comment>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <comment>a switch</comment>
        <translation>aus</translation>
    </message>
    <message>
        <source>cosine decay</source>
        <translation>Kosinus-Abfall</translation>
    </message>
    <message>
        <source>constant</source>
        <translation>konstant</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>Final %1</source>
        <translation>%1 zuletzt</translation>
    </message>
    <message>
        <source>Best %1</source>
        <translation>%1 am besten</translation>
    </message>
</context>
<context>
    <name>CompletionNotice</name>
    <message>
        <source>%1 training</source>
        <comment>a job; %1 is its mode, such as SFT</comment>
        <translation>%1-Training</translation>
    </message>
    <message>
        <source>The training run</source>
        <translation>Der Trainingslauf</translation>
    </message>
    <message>
        <source>You stopped the training run.</source>
        <translation>Sie haben den Trainingslauf gestoppt.</translation>
    </message>
    <message>
        <source>%1 training on %2</source>
        <comment>a job; %1 is its mode, such as SFT, %2 a machine</comment>
        <translation>%1-Training auf %2</translation>
    </message>
    <message>
        <source>The training run on %1</source>
        <translation>Der Trainingslauf auf %1</translation>
    </message>
    <message>
        <source>You stopped the training run on %1.</source>
        <translation>Sie haben den Trainingslauf auf %1 gestoppt.</translation>
    </message>
    <message>
        <source>%1 data generation</source>
        <comment>a job; %1 is its kind, such as DPO</comment>
        <translation>%1-Datenerzeugung</translation>
    </message>
    <message>
        <source>The synthetic data job</source>
        <translation>Der Job für synthetische Daten</translation>
    </message>
    <message>
        <source>You stopped the synthetic data job.</source>
        <translation>Sie haben den Job für synthetische Daten gestoppt.</translation>
    </message>
    <message>
        <source>%1 data generation on %2</source>
        <comment>a job; %1 is its kind, such as DPO, %2 a machine</comment>
        <translation>%1-Datenerzeugung auf %2</translation>
    </message>
    <message>
        <source>The synthetic data job on %1</source>
        <translation>Der Job für synthetische Daten auf %1</translation>
    </message>
    <message>
        <source>You stopped the synthetic data job on %1.</source>
        <translation>Sie haben den Job für synthetische Daten auf %1 gestoppt.</translation>
    </message>
    <message>
        <source>Hugging Face upload</source>
        <translation>Hugging-Face-Upload</translation>
    </message>
    <message>
        <source>The upload job</source>
        <translation>Der Upload-Job</translation>
    </message>
    <message>
        <source>You stopped the upload job.</source>
        <translation>Sie haben den Upload-Job gestoppt.</translation>
    </message>
    <message>
        <source>Hugging Face upload on %1</source>
        <translation>Hugging-Face-Upload auf %1</translation>
    </message>
    <message>
        <source>The upload job on %1</source>
        <translation>Der Upload-Job auf %1</translation>
    </message>
    <message>
        <source>You stopped the upload job on %1.</source>
        <translation>Sie haben den Upload-Job auf %1 gestoppt.</translation>
    </message>
    <message>
        <source>Training on %1</source>
        <comment>a job; %1 is a machine</comment>
        <translation>Training auf %1</translation>
    </message>
    <message>
        <source>Synthetic data on %1</source>
        <comment>a job; %1 is a machine</comment>
        <translation>Synthetische Daten auf %1</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1 gestoppt</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 finished</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1 abgeschlossen</translation>
    </message>
    <message>
        <source>%1 has completed.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1 ist abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 exited before completing successfully. Exit status: %2.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1 wurde vor dem erfolgreichen Abschluss beendet. Exit-Status: %2.</translation>
    </message>
    <message>
        <source>%1 killed</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1 abgebrochen</translation>
    </message>
    <message>
        <source>%1 crashed</source>
        <comment>a notification&apos;s title; %1 is a job</comment>
        <translation>%1 abgestürzt</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>%1 ran past its time limit and was ended.</source>
        <comment>%1 is a job, such as The training run</comment>
        <translation>%1 hat sein Zeitlimit überschritten und wurde beendet.</translation>
    </message>
</context>
<context>
    <name>DataError</name>
    <message>
        <source>The data is not valid JSON (%1).</source>
        <translation>Die Daten sind kein gültiges JSON (%1).</translation>
    </message>
    <message>
        <source>%1 is not a JSON object</source>
        <translation>%1 ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>The value of %1 is not a finite number and cannot be written as JSON.</source>
        <translation>Der Wert von %1 ist keine endliche Zahl und kann nicht als JSON geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>FieldProblems</name>
    <message>
        <source>%1 must be 1 or more; it is %2.</source>
        <translation>%1 muss 1 oder mehr sein; es ist %2.</translation>
    </message>
</context>
<context>
    <name>GRPORewardFunction</name>
    <message>
        <source>Accuracy</source>
        <translation>Genauigkeit</translation>
    </message>
    <message>
        <source>2.0 when the extracted &lt;answer&gt; exactly matches the dataset answer.</source>
        <translation>2.0, wenn die extrahierte &lt;answer&gt; genau der Antwort im Datensatz entspricht.</translation>
    </message>
    <message>
        <source>Integer Answer</source>
        <translation>Ganzzahlige Antwort</translation>
    </message>
    <message>
        <source>0.5 when the extracted &lt;answer&gt; is a digit-only integer.</source>
        <translation>0.5, wenn die extrahierte &lt;answer&gt; eine Ganzzahl nur aus Ziffern ist.</translation>
    </message>
    <message>
        <source>Strict Format</source>
        <translation>Strenges Format</translation>
    </message>
    <message>
        <source>0.5 for strict &lt;think&gt; ... &lt;/think&gt; &lt;answer&gt; ... &lt;/answer&gt; output.</source>
        <translation>0.5 für eine Ausgabe streng als &lt;think&gt; ... &lt;/think&gt; &lt;answer&gt; ... &lt;/answer&gt;.</translation>
    </message>
    <message>
        <source>Soft Format</source>
        <translation>Loses Format</translation>
    </message>
    <message>
        <source>0.5 when think and answer XML tags appear in the right order with content.</source>
        <translation>0.5, wenn die XML-Tags think und answer in der richtigen Reihenfolge mit Inhalt vorkommen.</translation>
    </message>
    <message>
        <source>XML Count</source>
        <translation>XML-Zählung</translation>
    </message>
    <message>
        <source>Small score for exactly one set of think/answer tags, with trailing text penalty.</source>
        <translation>Kleine Punktzahl für genau ein Paar think/answer-Tags, mit Abzug für nachfolgenden Text.</translation>
    </message>
</context>
<context>
    <name>GuideArticle</name>
    <message>
        <source>The `velotune` package offers nine training algorithms in three families: **supervised** (SFT), **preference** (DPO, CPO, ORPO) and **reinforcement / online** (GRPO, Online DPO, XPO, RLHF-REINFORCE, PPO). Click a card under **Training loops** below to open its full article; the click also makes it the algorithm of the Train screen, whose dataset follows to that algorithm&apos;s default when it is one of the built-in ones.</source>
        <translation>Das Paket `velotune` bietet neun Trainingsalgorithmen in drei Familien: **überwacht** (SFT), **Präferenz** (DPO, CPO, ORPO) und **bestärkend / online** (GRPO, Online DPO, XPO, RLHF-REINFORCE, PPO). Klicken Sie unten unter **Trainingsschleifen** auf eine Karte, um ihren ganzen Artikel zu öffnen; der Klick macht ihn auch zum Algorithmus der Trainingsansicht, deren Datensatz dann dem Standard dieses Algorithmus folgt, wenn er einer der eingebauten ist.</translation>
    </message>
    <message>
        <source>Under **Foundations** you find the pieces that do not depend on the choice of loss: the **adaptation method**, which decides which tensors are trainable (LoRA, DoRA or full); the **optimizer**, which turns gradients into updates (Adam, AdamW, Muon); the **load-time quantisation** of the base model (4, 6 or 8 bit, or MXFP4); and **quantization-aware training**, which simulates a quantised forward pass so that the trained adapter survives quantisation at deployment.</source>
        <translation>Unter **Grundlagen** finden Sie die Teile, die nicht von der Wahl des Verlusts abhängen: die **Anpassungsmethode**, die festlegt, welche Tensoren trainierbar sind (LoRA, DoRA oder vollständig); den **Optimierer**, der Gradienten in Aktualisierungen umsetzt (Adam, AdamW, Muon); die **Quantisierung beim Laden** des Basismodells (4, 6 oder 8 Bit oder MXFP4); und das **quantisierungsbewusste Training**, das einen quantisierten Vorwärtsdurchlauf simuliert, damit der trainierte Adapter die Quantisierung beim Einsatz übersteht.</translation>
    </message>
    <message>
        <source>Adaptation methods</source>
        <translation>Anpassungsmethoden</translation>
    </message>
    <message>
        <source>Which tensors receive gradients</source>
        <translation>Welche Tensoren Gradienten erhalten</translation>
    </message>
    <message>
        <source>When to use which</source>
        <translation>Wann was passt</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Überblick</translation>
    </message>
    <message>
        <source>Intuition</source>
        <translation>Intuition</translation>
    </message>
    <message>
        <source>Objective (math)</source>
        <translation>Zielfunktion (Mathematik)</translation>
    </message>
    <message>
        <source>What the settings change</source>
        <translation>Was die Einstellungen ändern</translation>
    </message>
    <message>
        <source>Dataset format</source>
        <translation>Datensatzformat</translation>
    </message>
    <message>
        <source>When to use it</source>
        <translation>Wann es passt</translation>
    </message>
    <message>
        <source>Tips &amp; gotchas</source>
        <translation>Tipps &amp; Fallstricke</translation>
    </message>
    <message>
        <source>Setting</source>
        <comment>a column of a table</comment>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>a column of a table</comment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>What it actually changes</source>
        <comment>a column of a table</comment>
        <translation>Was sie tatsächlich ändert</translation>
    </message>
    <message>
        <source>Optimizers</source>
        <translation>Optimierer</translation>
    </message>
    <message>
        <source>How gradients become weight updates</source>
        <translation>Wie Gradienten zu Gewichtsänderungen werden</translation>
    </message>
    <message>
        <source>Quantization &amp; QAT</source>
        <translation>Quantisierung &amp; QAT</translation>
    </message>
    <message>
        <source>Loading the base model in low precision, and training against quantised weights</source>
        <translation>Das Basismodell in niedriger Genauigkeit laden und gegen quantisierte Gewichte trainieren</translation>
    </message>
    <message>
        <source>Which to pick</source>
        <translation>Was man wählt</translation>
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
        <translation>Hugging-Face-Modell hinzufügen</translation>
    </message>
    <message>
        <source>Add local model path</source>
        <translation>Lokalen Modellpfad hinzufügen</translation>
    </message>
    <message>
        <source>Type a path to a directory that contains `config.json`, or use the button to pick one in the file manager.</source>
        <translation>Geben Sie den Pfad eines Ordners mit `config.json` ein oder wählen Sie ihn über die Schaltfläche im Dateimanager aus.</translation>
    </message>
    <message>
        <source>Pick a local model folder (the directory that contains config.json).</source>
        <translation>Lokalen Modellordner wählen (den Ordner mit config.json).</translation>
    </message>
    <message>
        <source>Add Hugging Face dataset</source>
        <translation>Hugging-Face-Datensatz hinzufügen</translation>
    </message>
    <message>
        <source>Add local dataset path</source>
        <translation>Lokalen Datensatzpfad hinzufügen</translation>
    </message>
    <message>
        <source>Type a path to a dataset folder or file, or use the button to pick one in the file manager.</source>
        <translation>Geben Sie den Pfad eines Datensatzordners oder einer Datei ein oder wählen Sie ihn über die Schaltfläche im Dateimanager aus.</translation>
    </message>
    <message>
        <source>Pick a local dataset folder or file.</source>
        <translation>Lokalen Datensatzordner oder Datei wählen.</translation>
    </message>
    <message>
        <source>Paste a repository id as it appears on huggingface.co, the part of the page address after the host. Both `owner/name` and `owner--name` are accepted.</source>
        <translation>Fügen Sie die Repository-ID so ein, wie sie auf huggingface.co steht: den Teil der Seitenadresse nach dem Host. `owner/name` und `owner--name` werden beide akzeptiert.</translation>
    </message>
    <message>
        <source>In local HF cache (%1)</source>
        <translation>Im lokalen HF-Cache (%1)</translation>
    </message>
    <message>
        <source>My custom paths (%1)</source>
        <translation>Eigene Pfade (%1)</translation>
    </message>
    <message>
        <source>There is no folder at this path. Check it, or use Browse… to pick the model&apos;s folder.</source>
        <translation>Unter diesem Pfad gibt es keinen Ordner. Prüfen Sie ihn oder wählen Sie den Modellordner über „Durchsuchen…“.</translation>
    </message>
    <message>
        <source>This is a file. Choose the model&apos;s folder, the one that holds config.json.</source>
        <translation>Dies ist eine Datei. Wählen Sie den Modellordner, der config.json enthält.</translation>
    </message>
    <message>
        <source>This folder holds no config.json, so it is not a model. Choose the folder that holds the model&apos;s config.json.</source>
        <translation>Dieser Ordner enthält keine config.json und ist daher kein Modell. Wählen Sie den Ordner mit der config.json des Modells.</translation>
    </message>
    <message>
        <source>HF key set</source>
        <translation>HF-Schlüssel gesetzt</translation>
    </message>
    <message>
        <source>A Hugging Face token is stored in the keyring. Gated and private repos will authenticate automatically.</source>
        <translation>Ein Hugging-Face-Token ist im Schlüsselbund gespeichert. Geschützte und private Repos werden automatisch authentifiziert.</translation>
    </message>
    <message>
        <source>No HF key</source>
        <translation>Kein HF-Schlüssel</translation>
    </message>
    <message>
        <source>Add a token in Settings → Hugging Face to load gated or private repos.</source>
        <translation>Fügen Sie unter Einstellungen → Hugging Face ein Token hinzu, um geschützte oder private Repos zu laden.</translation>
    </message>
</context>
<context>
    <name>HFModelUploadKind</name>
    <message>
        <source>Adapters Only</source>
        <translation>Nur Adapter</translation>
    </message>
    <message>
        <source>Merged Weights</source>
        <translation>Zusammengeführte Gewichte</translation>
    </message>
</context>
<context>
    <name>HFUploadTarget</name>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Synthetic Dataset</source>
        <translation>Synthetischer Datensatz</translation>
    </message>
    <message>
        <source>Model + Dataset</source>
        <translation>Modell + Datensatz</translation>
    </message>
</context>
<context>
    <name>HostMemory</name>
    <message>
        <source>Unknown processor</source>
        <translation>Unbekannter Prozessor</translation>
    </message>
</context>
<context>
    <name>InterfaceLanguage</name>
    <message>
        <source>English</source>
        <comment>a language</comment>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <comment>a language</comment>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <comment>a language</comment>
        <translation>Vereinfachtes Chinesisch</translation>
    </message>
</context>
<context>
    <name>JobControls</name>
    <message>
        <source>Starting Job…</source>
        <translation>Auftrag startet…</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Startet…</translation>
    </message>
    <message>
        <source>Start Job</source>
        <translation>Auftrag starten</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Resume Job</source>
        <translation>Auftrag fortsetzen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause Job</source>
        <translation>Auftrag anhalten</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
</context>
<context>
    <name>JobFootprint</name>
    <message>
        <source>%1 (%2)</source>
        <comment>why, then the file&apos;s path</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>A folder of that name is in its place</source>
        <translation>An ihrer Stelle steht ein Ordner dieses Namens</translation>
    </message>
    <message>
        <source>A file too large to be a settings file is in its place</source>
        <translation>An ihrer Stelle steht eine Datei, die für eine Einstellungsdatei zu groß ist</translation>
    </message>
    <message>
        <source>%1 is in its place</source>
        <comment>%1 is what is there, such as a named pipe</comment>
        <translation>An ihrer Stelle steht %1</translation>
    </message>
</context>
<context>
    <name>JobHandle</name>
    <message>
        <source>This job cannot be followed again.</source>
        <translation>Dieser Job kann nicht erneut verfolgt werden.</translation>
    </message>
</context>
<context>
    <name>JobLaunch</name>
    <message>
        <source>Job</source>
        <translation>Job</translation>
    </message>
    <message>
        <source>Synthetic generation</source>
        <translation>Synthetische Generierung</translation>
    </message>
    <message>
        <source>Run folder: %1</source>
        <translation>Laufordner: %1</translation>
    </message>
    <message>
        <source>Custom %1 pipeline</source>
        <translation>Eigene %1-Pipeline</translation>
    </message>
    <message>
        <source>Training</source>
        <comment>a job&apos;s progress</comment>
        <translation>Training</translation>
    </message>
    <message>
        <source>Upload %1 to Hugging Face</source>
        <translation>%1 zu Hugging Face hochladen</translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>a job&apos;s progress</comment>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Upload spec: %1</source>
        <translation>Upload-Spezifikation: %1</translation>
    </message>
    <message numerus="yes">
        <source>Continuing synthetic progress from %n existing record(s).</source>
        <translation>
            <numerusform>Synthetische Generierung wird ab %n vorhandenem Datensatz fortgesetzt.</numerusform>
            <numerusform>Synthetische Generierung wird ab %n vorhandenen Datensätzen fortgesetzt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <comment>a job&apos;s command, then its machine</comment>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Run folder on %1: %2</source>
        <comment>%1 is a machine</comment>
        <translation>Laufordner auf %1: %2</translation>
    </message>
    <message>
        <source>Its files here: %1</source>
        <translation>Seine Dateien hier: %1</translation>
    </message>
    <message>
        <source>Upload %1 to Hugging Face on %2</source>
        <comment>%1 is what is uploaded, %2 a machine</comment>
        <translation>%1 auf %2 zu Hugging Face hochladen</translation>
    </message>
    <message>
        <source>The folder %1 is not on %2 any more.</source>
        <comment>%2 is a machine</comment>
        <translation>Der Ordner %1 ist nicht mehr auf %2.</translation>
    </message>
    <message>
        <source>Upload on %1, from the run&apos;s folder there: %2</source>
        <comment>%1 is a machine</comment>
        <translation>Upload auf %1, aus dem Ordner des Laufs dort: %2</translation>
    </message>
    <message>
        <source>Package update</source>
        <comment>the subject of: %1 finished.</comment>
        <translation>Paketaktualisierung</translation>
    </message>
</context>
<context>
    <name>JobProcess</name>
    <message>
        <source>The process is not running.</source>
        <translation>Der Prozess läuft nicht.</translation>
    </message>
    <message>
        <source>The process has already ended.</source>
        <translation>Der Prozess ist bereits beendet.</translation>
    </message>
</context>
<context>
    <name>JobsShutdown</name>
    <message>
        <source>Keep It Running on %1</source>
        <translation>Auf %1 weiterlaufen lassen</translation>
    </message>
    <message>
        <source>The training job runs on %1. Stop it and quit, or keep it running there? Tessarine follows a job kept running again when it starts next.</source>
        <translation>Der Trainingsjob läuft auf %1. Stoppen und beenden, oder dort weiterlaufen lassen? Tessarine verfolgt einen weiterlaufenden Job beim nächsten Start wieder.</translation>
    </message>
    <message>
        <source>A job is running. Stop it and quit?</source>
        <translation>Ein Job läuft. Stoppen und beenden?</translation>
    </message>
    <message>
        <source>Stop It and Quit</source>
        <translation>Stoppen und beenden</translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation>Stoppen und beenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>No job is running now. Quit Tessarine?</source>
        <translation>Jetzt läuft kein Job. Tessarine beenden?</translation>
    </message>
    <message>
        <source>Every sample is written now. Quit Tessarine?</source>
        <translation>Alle Messwerte sind jetzt geschrieben. Tessarine beenden?</translation>
    </message>
    <message>
        <source>Quit and Lose Them</source>
        <translation>Beenden und verwerfen</translation>
    </message>
    <message>
        <source>the synthetic data job</source>
        <translation>der Job für synthetische Daten</translation>
    </message>
    <message>
        <source>the Hub upload</source>
        <translation>der Hub-Upload</translation>
    </message>
    <message>
        <source>the training job</source>
        <translation>der Trainingsjob</translation>
    </message>
    <message>
        <source>%1 runs on %2. Stop it and quit, or keep it running there? Tessarine follows a job kept running again when it starts next.</source>
        <translation>%1 läuft auf %2. Beenden und schließen, oder dort weiterlaufen lassen? Tessarine verfolgt einen weiterlaufenden Job beim nächsten Start wieder.</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <comment>a job on a machine</comment>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Keep Them Running There</source>
        <translation>Alle dort weiterlaufen lassen</translation>
    </message>
    <message>
        <source>Stop Them and Quit</source>
        <translation>Alle beenden und schließen</translation>
    </message>
    <message>
        <source>Jobs run on other machines: %1. Stop them and quit, or keep them running there? Tessarine follows the jobs kept running again when it starts next.</source>
        <translation>Auf anderen Maschinen laufen Jobs: %1. Beenden und schließen, oder dort weiterlaufen lassen? Tessarine verfolgt die weiterlaufenden Jobs beim nächsten Start wieder.</translation>
    </message>
    <message>
        <source>The jobs of this computer stop either way.</source>
        <translation>Die Jobs dieses Computers werden in jedem Fall beendet.</translation>
    </message>
    <message>
        <source>Quitting tries once more to write them, and asks again before they are lost.</source>
        <translation>Beim Beenden wird noch einmal versucht, sie zu schreiben, und vor ihrem Verlust erneut gefragt.</translation>
    </message>
    <message>
        <source>If Tessarine quits now, they are lost. To keep them, free space on that disk, or allow writing there, and keep Tessarine open: it goes on trying to write them.</source>
        <translation>Wenn Tessarine jetzt beendet wird, gehen sie verloren. Um sie zu behalten, schaffen Sie Platz auf diesem Datenträger oder erlauben Sie dort das Schreiben, und lassen Sie Tessarine geöffnet: Es versucht weiter, sie zu schreiben.</translation>
    </message>
</context>
<context>
    <name>JudgeKind</name>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
</context>
<context>
    <name>LearningRateScheduleKind</name>
    <message>
        <source>Constant</source>
        <translation>Konstant</translation>
    </message>
    <message>
        <source>Cosine Decay</source>
        <translation>Kosinus-Abfall</translation>
    </message>
</context>
<context>
    <name>LiveMemoryCard</name>
    <message>
        <source>Click to collapse</source>
        <translation>Klicken zum Einklappen</translation>
    </message>
    <message>
        <source>Click for live memory details</source>
        <translation>Klicken für Details zum Speicher</translation>
    </message>
    <message>
        <source>%1 used of %2</source>
        <comment>memory: 5.2 GB used of 16.0 GB</comment>
        <translation>%1 von %2 belegt</translation>
    </message>
    <message>
        <source>%1 estimated peak</source>
        <comment>memory: 9.1 GB estimated peak</comment>
        <translation>%1 geschätzte Spitze</translation>
    </message>
    <message>
        <source>%1 (reading its memory…)</source>
        <comment>%1 is a machine</comment>
        <translation>%1 (Speicher wird gelesen…)</translation>
    </message>
    <message>
        <source>Close other programs on %1</source>
        <comment>%1 is a machine</comment>
        <translation>Andere Programme auf %1 schließen</translation>
    </message>
    <message>
        <source>Check %1 in Settings, Machines</source>
        <comment>%1 is a machine</comment>
        <translation>%1 unter Einstellungen, Rechner, prüfen</translation>
    </message>
    <message>
        <source>Checking %1 for its memory…</source>
        <comment>%1 is a machine</comment>
        <translation>Speicher von %1 wird geprüft…</translation>
    </message>
    <message>
        <source>The memory of %1 is not known: %2</source>
        <comment>%1 is a machine, %2 why</comment>
        <translation>Der Speicher von %1 ist nicht bekannt: %2</translation>
    </message>
    <message>
        <source>The memory of %1 is not known yet: press Check for it in Settings, Machines.</source>
        <comment>%1 is a machine</comment>
        <translation>Der Speicher von %1 ist noch nicht bekannt: Drücken Sie dafür unter Einstellungen, Rechner, auf Prüfen.</translation>
    </message>
</context>
<context>
    <name>MachineCheck</name>
    <message>
        <source>No Python was found on %1: install Python 3 there, or type the path of its interpreter.</source>
        <translation>Auf %1 wurde kein Python gefunden: Installieren Sie dort Python 3 oder geben Sie den Pfad seines Interpreters ein.</translation>
    </message>
    <message>
        <source>The interpreter %1 is not on %2 or does not run: choose one of those found there.</source>
        <translation>Der Interpreter %1 ist nicht auf %2 oder läuft nicht: Wählen Sie einen der dort gefundenen.</translation>
    </message>
    <message>
        <source>The output folder %1 on %2 cannot be written: choose a folder of your own there.</source>
        <translation>In den Ausgabeordner %1 auf %2 kann nicht geschrieben werden: Wählen Sie dort einen eigenen Ordner.</translation>
    </message>
    <message>
        <source>The disk of the output folder %1 on %2 is full: free some space there, or choose another folder.</source>
        <translation>Der Datenträger des Ausgabeordners %1 auf %2 ist voll: Schaffen Sie dort Platz oder wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Little space is left for the output folder %1 on %2: free some there, or choose another folder.</source>
        <translation>Für den Ausgabeordner %1 auf %2 ist wenig Platz übrig: Schaffen Sie dort Platz oder wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
<context>
    <name>MachineRunSheet</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>On %1: %2</source>
        <translation>Auf %1: %2</translation>
    </message>
    <message>
        <source>Copying the adapters from %1: %2</source>
        <translation>Kopiere die Adapter von %1: %2</translation>
    </message>
    <message>
        <source>Listing the adapters on %1…</source>
        <translation>Liste die Adapter auf %1 auf…</translation>
    </message>
    <message>
        <source>The adapters are copied here: %1</source>
        <translation>Die Adapter sind hierher kopiert: %1</translation>
    </message>
    <message>
        <source>A copy of the adapters stopped part-way: copying goes on from where it stopped.</source>
        <translation>Eine Kopie der Adapter brach mittendrin ab: Das Kopieren geht dort weiter, wo es aufhörte.</translation>
    </message>
    <message>
        <source>Go On Copying</source>
        <translation>Weiter kopieren</translation>
    </message>
    <message>
        <source>Copy Again</source>
        <translation>Erneut kopieren</translation>
    </message>
    <message>
        <source>Copy Adapters Here</source>
        <translation>Adapter hierher kopieren</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to copy from it</source>
        <translation>%1 ist nicht mehr unter den Rechnern in den Einstellungen: Fügen Sie ihn erneut hinzu, um davon zu kopieren</translation>
    </message>
    <message>
        <source>The run is still going on: copy its adapters once it has ended</source>
        <translation>Der Lauf ist noch im Gange: Kopieren Sie seine Adapter, wenn er beendet ist</translation>
    </message>
    <message>
        <source>Go on copying the adapters from %1, from where the copy stopped</source>
        <translation>Das Kopieren der Adapter von %1 dort fortsetzen, wo es aufhörte</translation>
    </message>
    <message>
        <source>Copy the adapters from %1 anew, in place of the copy here</source>
        <translation>Die Adapter von %1 neu kopieren, anstelle der Kopie hier</translation>
    </message>
    <message>
        <source>Copy the adapters folder of this run from %1 into its folder here</source>
        <translation>Den Adapterordner dieses Laufs von %1 in seinen Ordner hier kopieren</translation>
    </message>
    <message>
        <source>This run&apos;s settings could not be read, so it cannot be resumed</source>
        <translation>Die Einstellungen dieses Laufs konnten nicht gelesen werden, daher kann er nicht fortgesetzt werden</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to resume this run there</source>
        <translation>%1 ist nicht mehr unter den Rechnern in den Einstellungen: Fügen Sie ihn erneut hinzu, um diesen Lauf dort fortzusetzen</translation>
    </message>
    <message>
        <source>Training is running: resume this run once it has ended</source>
        <translation>Ein Training läuft: Setzen Sie diesen Lauf fort, wenn es beendet ist</translation>
    </message>
    <message>
        <source>Resume on %1 from the latest checkpoint in its run folder there</source>
        <translation>Auf %1 vom letzten Checkpoint im dortigen Laufordner fortsetzen</translation>
    </message>
    <message>
        <source>Delete It on %1 Too?</source>
        <translation>Auch auf %1 löschen?</translation>
    </message>
    <message>
        <source>The run&apos;s folder here is deleted. Its folder on %1 is still there:
%2

Delete it there too, with everything inside it? Tessarine deletes it only where it lies inside the output folder of %1.</source>
        <translation>Der Ordner des Laufs hier ist gelöscht. Sein Ordner auf %1 ist noch da:
%2

Auch dort mit allem Inhalt löschen? Tessarine löscht ihn nur, wenn er im Ausgabeordner von %1 liegt.</translation>
    </message>
    <message>
        <source>The run&apos;s folder here was deleted. %1</source>
        <translation>Der Ordner des Laufs hier wurde gelöscht. %1</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to upload this run from it</source>
        <translation>%1 ist nicht mehr unter den Maschinen in den Einstellungen: Fügen Sie sie erneut hinzu, um diesen Lauf von dort hochzuladen</translation>
    </message>
    <message>
        <source>The run is still going on: upload it once it has ended</source>
        <translation>Der Lauf geht noch weiter: Laden Sie ihn hoch, sobald er beendet ist</translation>
    </message>
    <message>
        <source>An upload is running: upload this run once it has ended</source>
        <translation>Ein Upload läuft: Laden Sie diesen Lauf hoch, sobald er beendet ist</translation>
    </message>
    <message>
        <source>Choose this run on the Upload screen, to upload its adapters from %1 once you name the model repository there</source>
        <translation>Diesen Lauf in der Upload-Ansicht wählen, um seine Adapter von %1 hochzuladen, sobald Sie dort das Modell-Repository angeben</translation>
    </message>
    <message>
        <source>Choose this run on the Upload screen, to upload its generated data from %1 once you name the dataset repository there</source>
        <translation>Diesen Lauf in der Upload-Ansicht wählen, um seine erzeugten Daten von %1 hochzuladen, sobald Sie dort das Datensatz-Repository angeben</translation>
    </message>
    <message>
        <source>Upload this run&apos;s adapters from %1 to %2 on the Hub, with the Upload screen&apos;s settings</source>
        <translation>Die Adapter dieses Laufs von %1 nach %2 auf dem Hub hochladen, mit den Einstellungen der Upload-Ansicht</translation>
    </message>
    <message>
        <source>Upload this run&apos;s generated data from %1 to %2 on the Hub, with the Upload screen&apos;s settings</source>
        <translation>Die erzeugten Daten dieses Laufs von %1 nach %2 auf dem Hub hochladen, mit den Einstellungen der Upload-Ansicht</translation>
    </message>
</context>
<context>
    <name>MachineUpload</name>
    <message>
        <source>The model and the dataset are on two machines, %1 and %2: upload them one at a time.</source>
        <translation>Das Modell und der Datensatz liegen auf zwei Rechnern, %1 und %2: Laden Sie sie einzeln hoch.</translation>
    </message>
    <message>
        <source>One folder is on %1 and the other on this computer: upload them one at a time.</source>
        <comment>%1 is a machine</comment>
        <translation>Ein Ordner liegt auf %1 und der andere auf diesem Computer: Laden Sie sie einzeln hoch.</translation>
    </message>
</context>
<context>
    <name>MachinesSectionState</name>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for the one your ssh config names.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein, oder leer für den Ihrer ssh-Konfiguration.</translation>
    </message>
    <message>
        <source>%1 is already in the list.</source>
        <translation>%1 ist bereits in der Liste.</translation>
    </message>
    <message>
        <source>The output folder</source>
        <translation>Der Ausgabeordner</translation>
    </message>
    <message>
        <source>The interpreter</source>
        <translation>Der Interpreter</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Verbinde mit %1…</translation>
    </message>
    <message>
        <source>ssh asks a question about %1: answer it in the window that shows it.</source>
        <translation>ssh stellt eine Frage zu %1: Beantworten Sie sie im Fenster, das sie zeigt.</translation>
    </message>
    <message>
        <source>Reading what %1 has…</source>
        <translation>Lese, was %1 hat…</translation>
    </message>
    <message>
        <source>Not checked since it was added or changed: Check shows what it has.</source>
        <translation>Seit dem Hinzufügen oder Ändern nicht geprüft: „Prüfen“ zeigt, was er hat.</translation>
    </message>
    <message>
        <source>Reached, and ready for jobs.</source>
        <translation>Erreicht und bereit für Jobs.</translation>
    </message>
    <message>
        <source>Reached, but not ready for jobs yet: see what to do below.</source>
        <translation>Erreicht, aber noch nicht bereit für Jobs: siehe unten, was zu tun ist.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>%1 (Python %2)</source>
        <translation>%1 (Python %2)</translation>
    </message>
    <message>
        <source>%1 does not answer</source>
        <translation>%1 antwortet nicht</translation>
    </message>
    <message>
        <source>None found</source>
        <translation>Keiner gefunden</translation>
    </message>
    <message>
        <source>%1 found, none chosen yet</source>
        <translation>%1 gefunden, noch keiner gewählt</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>%1, %2 available</source>
        <translation>%1, %2 verfügbar</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>%1: %2, %3 in use</source>
        <translation>%1: %2, %3 belegt</translation>
    </message>
    <message>
        <source>None that nvidia-smi reports</source>
        <translation>Keine, die nvidia-smi meldet</translation>
    </message>
    <message>
        <source>nvidia-smi did not answer: %1</source>
        <translation>nvidia-smi antwortete nicht: %1</translation>
    </message>
    <message>
        <source>%1: %2 free</source>
        <translation>%1: %2 frei</translation>
    </message>
    <message>
        <source>%1: free space not known</source>
        <translation>%1: freier Platz unbekannt</translation>
    </message>
    <message>
        <source> (made with the first run)</source>
        <translation> (wird beim ersten Lauf angelegt)</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Choose the interpreter jobs run with on %1, from those found there or by typing its path.</source>
        <translation>Wählen Sie den Interpreter für Jobs auf %1: einen dort gefundenen oder per Pfad.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Prüfe…</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>The path typed below</source>
        <translation>Der unten eingegebene Pfad</translation>
    </message>
    <message>
        <source>Check lists those installed there</source>
        <translation>„Prüfen“ listet die dort installierten auf</translation>
    </message>
    <message>
        <source>Choose one found there</source>
        <translation>Einen dort gefundenen wählen</translation>
    </message>
    <message>
        <source>Remove Machine?</source>
        <translation>Rechner entfernen?</translation>
    </message>
    <message>
        <source>Remove %1 from Tessarine? Its shared connection ends. Nothing on the machine is deleted: run folders and the Python side stay there.</source>
        <translation>%1 aus Tessarine entfernen? Die geteilte Verbindung endet. Auf dem Rechner wird nichts gelöscht: Laufordner und die Python-Seite bleiben dort.</translation>
    </message>
</context>
<context>
    <name>MemoryEstimator</name>
    <message>
        <source>Full FT</source>
        <comment>full fine-tuning, in a short summary</comment>
        <translation>Voll-FT</translation>
    </message>
    <message>
        <source>params?</source>
        <comment>the model&apos;s parameters, not known</comment>
        <translation>Parameter?</translation>
    </message>
    <message>
        <source>%1M params</source>
        <comment>millions of parameters</comment>
        <translation>%1 Mio. Parameter</translation>
    </message>
    <message>
        <source>%1B params</source>
        <comment>billions of parameters</comment>
        <translation>%1 Mrd. Parameter</translation>
    </message>
    <message>
        <source>batch %1</source>
        <comment>the batch size, in a short summary</comment>
        <translation>Batch %1</translation>
    </message>
    <message>
        <source>seq %1</source>
        <comment>the sequence length, in a short summary</comment>
        <translation>Seq. %1</translation>
    </message>
    <message>
        <source>%1L × %2h</source>
        <comment>layers times hidden size, in a short summary</comment>
        <translation>%1 Schichten × %2h</translation>
    </message>
    <message>
        <source>Try 4-bit quantization</source>
        <translation>4-Bit-Quantisierung versuchen</translation>
    </message>
    <message>
        <source>Lower batch size</source>
        <translation>Batchgröße senken</translation>
    </message>
    <message>
        <source>Reduce max sequence length</source>
        <translation>Maximale Sequenzlänge verringern</translation>
    </message>
    <message>
        <source>Enable grad checkpointing</source>
        <translation>Gradient-Checkpointing einschalten</translation>
    </message>
    <message>
        <source>Switch to LoRA</source>
        <translation>Zu LoRA wechseln</translation>
    </message>
    <message>
        <source>Use a smaller reference model</source>
        <translation>Kleineres Referenzmodell verwenden</translation>
    </message>
    <message>
        <source>Close other apps to free RAM</source>
        <translation>Andere Apps schließen, um RAM freizugeben</translation>
    </message>
</context>
<context>
    <name>MetricCardGroup</name>
    <message>
        <source>Preference Rewards</source>
        <translation>Präferenz-Belohnungen</translation>
    </message>
    <message>
        <source>Chosen vs rejected reward on training (solid) and validation (dashed) batches.</source>
        <translation>Belohnung für bevorzugte und abgelehnte Antworten auf Trainings- (durchgezogen) und Validierungs-Batches (gestrichelt).</translation>
    </message>
    <message>
        <source>Chosen (train)</source>
        <translation>Bevorzugt (Training)</translation>
    </message>
    <message>
        <source>Rejected (train)</source>
        <translation>Abgelehnt (Training)</translation>
    </message>
    <message>
        <source>Chosen (val)</source>
        <translation>Bevorzugt (Val.)</translation>
    </message>
    <message>
        <source>Rejected (val)</source>
        <translation>Abgelehnt (Val.)</translation>
    </message>
    <message>
        <source>RLHF</source>
        <translation>RLHF</translation>
    </message>
    <message>
        <source>Per-step rewards, KL penalty, and advantages from the policy-gradient loop.</source>
        <translation>Belohnungen, KL-Strafe und Vorteile je Schritt aus der Policy-Gradient-Schleife.</translation>
    </message>
    <message>
        <source>Rewards</source>
        <translation>Belohnungen</translation>
    </message>
    <message>
        <source>KL Penalty</source>
        <translation>KL-Strafe</translation>
    </message>
    <message>
        <source>Advantages</source>
        <translation>Vorteile</translation>
    </message>
    <message>
        <source>Reward Distribution</source>
        <translation>Belohnungsverteilung</translation>
    </message>
    <message>
        <source>Total and per-group reward mean and std from the GRPO rollout.</source>
        <translation>Mittelwert und Standardabweichung der Belohnung, gesamt und je Gruppe, aus dem GRPO-Rollout.</translation>
    </message>
    <message>
        <source>Total μ</source>
        <translation>Gesamt μ</translation>
    </message>
    <message>
        <source>Total σ</source>
        <translation>Gesamt σ</translation>
    </message>
    <message>
        <source>Group μ</source>
        <translation>Gruppe μ</translation>
    </message>
    <message>
        <source>Group σ</source>
        <translation>Gruppe σ</translation>
    </message>
    <message>
        <source>KL Divergence</source>
        <translation>KL-Divergenz</translation>
    </message>
    <message>
        <source>Per-step KL between the current and reference policy.</source>
        <translation>KL je Schritt zwischen aktueller und Referenz-Policy.</translation>
    </message>
    <message>
        <source>KL</source>
        <translation>KL</translation>
    </message>
    <message>
        <source>PPO Clipping</source>
        <translation>PPO-Clipping</translation>
    </message>
    <message>
        <source>Fraction of tokens clipped at the low / high / total ratio.</source>
        <translation>Anteil der Tokens, die an der unteren / oberen / gesamten Grenze beschnitten wurden.</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Generation</source>
        <translation>Generierung</translation>
    </message>
    <message>
        <source>Token counts per rollout and the share that hit the max-length cap.</source>
        <translation>Token-Anzahl je Rollout und der Anteil, der die Höchstlänge erreichte.</translation>
    </message>
    <message>
        <source>Avg tokens</source>
        <translation>Ø Tokens</translation>
    </message>
    <message>
        <source>Min tokens</source>
        <translation>Min. Tokens</translation>
    </message>
    <message>
        <source>Max tokens</source>
        <translation>Max. Tokens</translation>
    </message>
    <message>
        <source>Hit limit</source>
        <translation>Am Limit</translation>
    </message>
    <message>
        <source>Throughput</source>
        <translation>Durchsatz</translation>
    </message>
    <message>
        <source>Iterations and tokens per second as reported by the trainer.</source>
        <translation>Iterationen und Tokens pro Sekunde, wie vom Trainer gemeldet.</translation>
    </message>
    <message>
        <source>Reward · %1</source>
        <translation>Belohnung · %1</translation>
    </message>
    <message>
        <source>Per-reward mean, std, and coverage across the rollout.</source>
        <translation>Mittelwert, Standardabweichung und Abdeckung je Belohnung über das Rollout.</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Abdeckung</translation>
    </message>
</context>
<context>
    <name>MetricTableModel</name>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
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
        <translation>Text-LLM</translation>
    </message>
    <message>
        <source>Vision-Language</source>
        <translation>Bild-Sprache</translation>
    </message>
</context>
<context>
    <name>OnboardingTour</name>
    <message>
        <source>Choose a workspace</source>
        <translation>Arbeitsbereich wählen</translation>
    </message>
    <message>
        <source>The sidebar is your map: train adapters, watch metrics, generate datasets, upload to Hugging Face, read the guide, and revisit saved runs.</source>
        <translation>Die Seitenleiste ist Ihre Karte: Adapter trainieren, Metriken verfolgen, Datensätze erzeugen, zu Hugging Face hochladen, den Leitfaden lesen und gespeicherte Läufe wieder aufrufen.</translation>
    </message>
    <message>
        <source>Configure training</source>
        <translation>Training einrichten</translation>
    </message>
    <message>
        <source>Start on Train to pick a model, dataset, LoRA settings, and algorithm. The run button in the toolbar launches the selected job.</source>
        <translation>Beginnen Sie unter Training: Modell, Datensatz, LoRA-Einstellungen und Algorithmus wählen. Die Start-Schaltfläche in der Werkzeugleiste startet den gewählten Auftrag.</translation>
    </message>
    <message>
        <source>Watch runs live</source>
        <translation>Läufe live verfolgen</translation>
    </message>
    <message>
        <source>Live Metrics turns training logs into loss, reward, KL, and learning-rate charts while a job is running.</source>
        <translation>Live-Metriken macht aus den Trainingsprotokollen Diagramme für Loss, Reward, KL und Lernrate, während ein Auftrag läuft.</translation>
    </message>
    <message>
        <source>Create data when you need it</source>
        <translation>Daten erzeugen, wenn Sie sie brauchen</translation>
    </message>
    <message>
        <source>Synthetic Data helps generate SFT or preference examples, then Runs keeps local outputs organized so you can inspect or resume later.</source>
        <translation>Synthetische Daten hilft, SFT- oder Präferenzbeispiele zu erzeugen; Läufe hält die lokalen Ausgaben geordnet, damit Sie sie später prüfen oder fortsetzen können.</translation>
    </message>
    <message>
        <source>Fine-tune your setup</source>
        <translation>Einrichtung anpassen</translation>
    </message>
    <message>
        <source>Open Settings for Python environments, output folders, Hugging Face tokens, backend package updates, and the background animation toggle.</source>
        <translation>Öffnen Sie die Einstellungen für Python-Umgebungen, Ausgabeordner, Hugging-Face-Token, Paketaktualisierungen der Backends und die Hintergrundanimation.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
</context>
<context>
    <name>PackageUpdateScript</name>
    <message>
        <source>Reinstall mlx, mlx-lm, matplotlib, and velotune</source>
        <translation>mlx, mlx-lm, matplotlib und velotune neu installieren</translation>
    </message>
    <message>
        <source>Update mlx, mlx-lm, matplotlib, and velotune</source>
        <translation>mlx, mlx-lm, matplotlib und velotune aktualisieren</translation>
    </message>
    <message>
        <source>Package reinstall</source>
        <translation>Paket-Neuinstallation</translation>
    </message>
    <message>
        <source>Package update</source>
        <translation>Paketaktualisierung</translation>
    </message>
</context>
<context>
    <name>PlatformStart</name>
    <message>
        <source>Tessarine cannot open its window.</source>
        <translation>Tessarine kann sein Fenster nicht öffnen.</translation>
    </message>
    <message>
        <source>Qt&apos;s Wayland support (the platform plugin %1) is not installed. Install the package qt6-wayland (sudo apt install qt6-wayland), or start Tessarine through XWayland: QT_QPA_PLATFORM=xcb tessarine</source>
        <translation>Die Wayland-Unterstützung von Qt (das Plattform-Plugin %1) ist nicht installiert. Installieren Sie das Paket qt6-wayland (sudo apt install qt6-wayland) oder starten Sie Tessarine über XWayland: QT_QPA_PLATFORM=xcb tessarine</translation>
    </message>
    <message>
        <source>Qt&apos;s X11 support (the platform plugin &quot;xcb&quot;) is not installed: install the package libqt6gui6 again.</source>
        <translation>Die X11-Unterstützung von Qt (das Plattform-Plugin &quot;xcb&quot;) ist nicht installiert: Installieren Sie das Paket libqt6gui6 erneut.</translation>
    </message>
    <message>
        <source>There is no Qt platform plugin %1 (named by QT_QPA_PLATFORM or -platform).</source>
        <translation>Es gibt kein Qt-Plattform-Plugin %1 (genannt von QT_QPA_PLATFORM oder -platform).</translation>
    </message>
    <message>
        <source>Name one of: %1.</source>
        <translation>Nennen Sie eines von: %1.</translation>
    </message>
    <message>
        <source>No X display to show it on: DISPLAY is not set.</source>
        <translation>Kein X-Display zur Anzeige: DISPLAY ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>The X display %1 (DISPLAY) did not answer.</source>
        <translation>Das X-Display %1 (DISPLAY) antwortete nicht.</translation>
    </message>
    <message>
        <source>No Wayland compositor answered (WAYLAND_DISPLAY is not set).</source>
        <translation>Kein Wayland-Compositor antwortete (WAYLAND_DISPLAY ist nicht gesetzt).</translation>
    </message>
    <message>
        <source>The Wayland compositor %1 (WAYLAND_DISPLAY) did not answer.</source>
        <translation>Der Wayland-Compositor %1 (WAYLAND_DISPLAY) antwortete nicht.</translation>
    </message>
    <message>
        <source>The Qt platform plugin %1 is installed but could not start.</source>
        <translation>Das Qt-Plattform-Plugin %1 ist installiert, konnte aber nicht starten.</translation>
    </message>
    <message>
        <source>Start Tessarine from a desktop session (Wayland or X11).</source>
        <translation>Starten Sie Tessarine aus einer Desktop-Sitzung (Wayland oder X11).</translation>
    </message>
</context>
<context>
    <name>ProcessOutcome</name>
    <message>
        <source>%1 was killed (signal 9): by the system when the computer ran out of memory, or by another program. If memory ran out, close other programs or choose smaller settings, then try again.</source>
        <translation>%1 wurde beendet (Signal 9): vom System, weil der Speicher ausging, oder von einem anderen Programm. Falls der Speicher ausging, schließen Sie andere Programme oder wählen Sie kleinere Einstellungen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 crashed (signal %2).</source>
        <translation>%1 ist abgestürzt (Signal %2).</translation>
    </message>
    <message>
        <source>%1 was ended by signal %2 from outside Tessarine.</source>
        <translation>%1 wurde von außerhalb von Tessarine durch Signal %2 beendet.</translation>
    </message>
    <message>
        <source>%1 ended: stopped by the user.</source>
        <translation>%1 beendet: vom Benutzer gestoppt.</translation>
    </message>
    <message>
        <source>%1 finished.</source>
        <translation>%1 abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 exited with status %2.</source>
        <translation>%1 endete mit Status %2.</translation>
    </message>
    <message>
        <source>Crashed (signal %1)</source>
        <comment>a job&apos;s status</comment>
        <translation>Abgestürzt (Signal %1)</translation>
    </message>
    <message>
        <source>Failed (exit %1)</source>
        <comment>a job&apos;s status</comment>
        <translation>Fehlgeschlagen (Exit %1)</translation>
    </message>
    <message>
        <source>Failed (signal %1)</source>
        <comment>a job&apos;s status</comment>
        <translation>Fehlgeschlagen (Signal %1)</translation>
    </message>
    <message>
        <source>Running</source>
        <comment>a job&apos;s status</comment>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>a job&apos;s status</comment>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Stopped</source>
        <comment>a job&apos;s status</comment>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Finished</source>
        <comment>a job&apos;s status</comment>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Killed</source>
        <comment>a job&apos;s status</comment>
        <translation>Zwangsbeendet</translation>
    </message>
    <message>
        <source>Failed (not started)</source>
        <comment>a job&apos;s status</comment>
        <translation>Fehlgeschlagen (nicht gestartet)</translation>
    </message>
    <message>
        <source>Failed (timed out)</source>
        <comment>a job&apos;s status</comment>
        <translation>Fehlgeschlagen (Zeitüberschreitung)</translation>
    </message>
    <message>
        <source>Running on %1</source>
        <comment>a job&apos;s status; %1 is a machine</comment>
        <translation>Läuft auf %1</translation>
    </message>
</context>
<context>
    <name>ProviderModelCatalog</name>
    <message>
        <source>Could not reach the provider: %1</source>
        <translation>Der Anbieter ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Provider returned HTTP %1. It said: %2</source>
        <translation>Der Anbieter antwortete mit HTTP %1. Er sagte: %2</translation>
    </message>
    <message>
        <source>Provider returned HTTP %1. It answered with a web page. Check that the URL is the address of its API, which usually ends in /v1.</source>
        <translation>Der Anbieter antwortete mit HTTP %1, und zwar mit einer Webseite. Prüfen Sie, ob die URL die Adresse seiner API ist; sie endet meist auf /v1.</translation>
    </message>
    <message>
        <source>Provider returned HTTP %1.</source>
        <translation>Der Anbieter antwortete mit HTTP %1.</translation>
    </message>
    <message>
        <source>Provider URL is empty or not a valid http(s) URL.</source>
        <translation>Die URL des Anbieters ist leer oder keine gültige http(s)-URL.</translation>
    </message>
    <message>
        <source>The provider did not list its models. It said: %1</source>
        <translation>Der Anbieter hat seine Modelle nicht aufgelistet. Er sagte: %1</translation>
    </message>
    <message>
        <source>The provider answered with a web page, not a list of models. Check that the URL is the address of its API, which usually ends in /v1.</source>
        <translation>Der Anbieter antwortete mit einer Webseite statt einer Modellliste. Prüfen Sie, ob die URL die Adresse seiner API ist; sie endet meist auf /v1.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read as a list of models.</source>
        <translation>Die Antwort des Anbieters ließ sich nicht als Modellliste lesen.</translation>
    </message>
    <message>
        <source>The provider redirected to %1, where the API key is not sent.</source>
        <translation>Der Anbieter leitete auf %1 um, wohin der API-Schlüssel nicht gesendet wird.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Die Anfrage hat zu lange gedauert.</translation>
    </message>
</context>
<context>
    <name>PythonEnvironment</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>PythonEnvironmentProvisioner</name>
    <message>
        <source>Command failed with exit %1.</source>
        <translation>Befehl fehlgeschlagen mit Exit-Status %1.</translation>
    </message>
    <message>
        <source>An environment already exists at %1.</source>
        <translation>Unter %1 gibt es bereits eine Umgebung.</translation>
    </message>
    <message>
        <source>Creating venv at %1 using %2…</source>
        <comment>%2 is an interpreter</comment>
        <translation>venv wird unter %1 mit %2 erstellt…</translation>
    </message>
    <message>
        <source>Venv was created but no executable was found at %1.</source>
        <translation>Die venv wurde erstellt, aber unter %1 wurde keine ausführbare Datei gefunden.</translation>
    </message>
    <message>
        <source>Venv ready: %1</source>
        <translation>venv bereit: %1</translation>
    </message>
    <message>
        <source>Creating conda env %1 (python=%2) using %3…</source>
        <comment>%2 is a Python version, %3 the conda program</comment>
        <translation>conda-Umgebung %1 (python=%2) wird mit %3 erstellt…</translation>
    </message>
    <message>
        <source>Conda env was created but no executable was found at %1.</source>
        <translation>Die conda-Umgebung wurde erstellt, aber unter %1 wurde keine ausführbare Datei gefunden.</translation>
    </message>
    <message>
        <source>Conda env ready: %1</source>
        <translation>conda-Umgebung bereit: %1</translation>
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
        <translation>Keine Interpreter gefunden</translation>
    </message>
    <message>
        <source>Select interpreter</source>
        <translation>Interpreter wählen</translation>
    </message>
    <message>
        <source>Custom path…</source>
        <translation>Eigener Pfad…</translation>
    </message>
    <message>
        <source>v%1 · Custom path</source>
        <translation>v%1 · Eigener Pfad</translation>
    </message>
    <message>
        <source>Custom path</source>
        <translation>Eigener Pfad</translation>
    </message>
    <message>
        <source>No interpreter selected</source>
        <translation>Kein Interpreter gewählt</translation>
    </message>
    <message>
        <source>Creating environment…</source>
        <translation>Umgebung wird erstellt…</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>ein Leerzeichen</translation>
    </message>
    <message>
        <source>the character U+%1</source>
        <translation>das Zeichen U+%1</translation>
    </message>
    <message>
        <source>Type a name for the environment.</source>
        <translation>Geben Sie einen Namen für die Umgebung ein.</translation>
    </message>
    <message>
        <source>The name cannot begin with &quot;.&quot;: the folder would be hidden.</source>
        <translation>Der Name darf nicht mit „.“ beginnen: Der Ordner wäre versteckt.</translation>
    </message>
    <message>
        <source>The name cannot begin with &quot;-&quot;: commands would read it as an option.</source>
        <translation>Der Name darf nicht mit „-“ beginnen: Befehle würden ihn als Option lesen.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>a list</comment>
        <translation>%1 und %2</translation>
    </message>
    <message numerus="yes">
        <source>Use only the letters A to Z, digits, &quot;.&quot;, &quot;_&quot; and &quot;-&quot; in the name: %1 is none of them.</source>
        <translation>
            <numerusform>Verwenden Sie im Namen nur die Buchstaben A bis Z, Ziffern, „.“, „_“ und „-“: %1 gehört nicht dazu.</numerusform>
            <numerusform>Verwenden Sie im Namen nur die Buchstaben A bis Z, Ziffern, „.“, „_“ und „-“: %1 gehören nicht dazu.</numerusform>
        </translation>
    </message>
    <message>
        <source>The name is too long for a folder: use at most %1 characters.</source>
        <translation>Der Name ist für einen Ordner zu lang: Verwenden Sie höchstens %1 Zeichen.</translation>
    </message>
</context>
<context>
    <name>PythonProvisionerError</name>
    <message>
        <source>Provisioning failed (exit %1).
%2</source>
        <comment>%2 is what the command wrote</comment>
        <translation>Einrichtung fehlgeschlagen (Exit-Status %1).
%2</translation>
    </message>
    <message>
        <source>Could not find a `conda` binary on PATH or in common install locations.</source>
        <translation>Weder im PATH noch an üblichen Installationsorten wurde ein `conda`-Programm gefunden.</translation>
    </message>
    <message>
        <source>Could not determine the base Python version to seed the new env with.</source>
        <translation>Die Python-Version der Basis für die neue Umgebung konnte nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>The environment name must be a plain folder name: not empty, not &quot;.&quot;, &quot;..&quot; or &quot;~&quot;, without &quot;/&quot;, control characters such as tabs and line breaks, or bidirectional text controls, not beginning with &quot;-&quot;, and at most %1 bytes long.</source>
        <translation>Der Name der Umgebung muss ein einfacher Ordnername sein: nicht leer, nicht „.“, „..“ oder „~“, ohne „/“, ohne Steuerzeichen wie Tabulatoren und Zeilenumbrüche und ohne Steuerzeichen für bidirektionalen Text, nicht mit „-“ beginnend und höchstens %1 Byte lang.</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2.</source>
        <comment>%2 is what the file system said</comment>
        <translation>Der Ordner %1 konnte nicht erstellt werden: %2.</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Could Not Save</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 could not be written: %2. Choose another folder, or free some space, and save again.</source>
        <translation>%1 konnte nicht geschrieben werden: %2. Wählen Sie einen anderen Ordner oder schaffen Sie Platz und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>CSV-Tabelle (*.csv)</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Daten speichern</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Save Image as PNG…</source>
        <translation>Bild als PNG speichern…</translation>
    </message>
    <message>
        <source>Save Image as SVG…</source>
        <translation>Bild als SVG speichern…</translation>
    </message>
    <message>
        <source>Save Data as CSV…</source>
        <translation>Daten als CSV speichern…</translation>
    </message>
    <message>
        <source>Could Not Open the Folder</source>
        <translation>Ordner konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No file manager could be started to show this folder:

%1

Copy its path to open it yourself, or install a file manager that xdg-open can start.</source>
        <translation>Kein Dateimanager konnte gestartet werden, um diesen Ordner zu zeigen:

%1

Kopieren Sie den Pfad, um ihn selbst zu öffnen, oder installieren Sie einen Dateimanager, den xdg-open starten kann.</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>Pfad kopieren</translation>
    </message>
    <message>
        <source>Comparison of %1 runs</source>
        <translation>Vergleich von %1 Läufen</translation>
    </message>
    <message>
        <source>Run settings</source>
        <translation>Laufeinstellungen</translation>
    </message>
</context>
<context>
    <name>Quantization</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>4-bit</source>
        <translation>4 Bit</translation>
    </message>
    <message>
        <source>6-bit</source>
        <translation>6 Bit</translation>
    </message>
    <message>
        <source>8-bit</source>
        <translation>8 Bit</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>a named pipe</source>
        <comment>what is where a file should be</comment>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <comment>what is where a file should be</comment>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <comment>what is where a file should be</comment>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a folder</source>
        <comment>what is where a file should be</comment>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a special file</source>
        <comment>what is where a file should be</comment>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>%1 is not there</source>
        <comment>%1 names a file</comment>
        <translation>%1 ist nicht vorhanden</translation>
    </message>
    <message>
        <source>the permissions of %1 do not let you read it</source>
        <comment>%1 names a file</comment>
        <translation>die Berechtigungen von %1 erlauben Ihnen nicht, sie zu lesen</translation>
    </message>
    <message>
        <source>%1 is %2, not a regular file</source>
        <comment>%1 names a file, %2 is what is there, such as a named pipe</comment>
        <translation>%1 ist %2, keine normale Datei</translation>
    </message>
    <message>
        <source>%1 is far too large for what it should hold</source>
        <comment>%1 names a file</comment>
        <translation>%1 ist viel zu groß für das, was sie enthalten soll</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <comment>%1 names a file, %2 why</comment>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>RemoteFolderCopy</name>
    <message>
        <source>The machine is gone.</source>
        <translation>Der Rechner ist nicht mehr da.</translation>
    </message>
    <message>
        <source>The folder %1 is not on %2.</source>
        <translation>Der Ordner %1 ist nicht auf %2.</translation>
    </message>
    <message>
        <source>The files of %1 on %2 could not be listed: %3</source>
        <translation>Die Dateien von %1 auf %2 konnten nicht aufgelistet werden: %3</translation>
    </message>
    <message>
        <source>%1 listed a name that is not a file inside %2: nothing was copied.</source>
        <translation>%1 nannte einen Namen, der keine Datei in %2 ist: nichts wurde kopiert.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made here.</source>
        <translation>Der Ordner %1 kann hier nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be written here: %2</source>
        <translation>%1 kann hier nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Copy again to go on from where it stopped.</source>
        <translation>Erneut kopieren, um dort fortzufahren, wo es aufhörte.</translation>
    </message>
    <message>
        <source>%1 on %2 could not be read: %3</source>
        <translation>%1 auf %2 konnte nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>%1 changed on %2 while it was copied: copy again once the run there has ended.</source>
        <translation>%1 hat sich auf %2 beim Kopieren geändert: Kopieren Sie erneut, wenn der Lauf dort beendet ist.</translation>
    </message>
    <message>
        <source>The earlier copy %1 cannot be replaced.</source>
        <translation>Die frühere Kopie %1 kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be renamed to %2.</source>
        <translation>%1 kann nicht in %2 umbenannt werden.</translation>
    </message>
    <message>
        <source>the ssh client was ended</source>
        <comment>why the connection was lost</comment>
        <translation>der ssh-Client wurde beendet</translation>
    </message>
</context>
<context>
    <name>RemoteJobScripts</name>
    <message>
        <source>No interpreter is chosen for the machine.</source>
        <translation>Für den Rechner ist kein Interpreter gewählt.</translation>
    </message>
    <message>
        <source>The interpreter</source>
        <translation>Der Interpreter</translation>
    </message>
    <message>
        <source>The run folder</source>
        <translation>Der Laufordner</translation>
    </message>
    <message>
        <source>The working folder</source>
        <translation>Der Arbeitsordner</translation>
    </message>
    <message>
        <source>A folder of the run</source>
        <translation>Ein Ordner des Laufs</translation>
    </message>
    <message>
        <source>An argument of the job holds a NUL character.</source>
        <translation>Ein Argument des Jobs enthält ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The job&apos;s environment variable &quot;%1&quot; cannot be passed to a shell.</source>
        <translation>Die Umgebungsvariable „%1“ des Jobs kann nicht an eine Shell übergeben werden.</translation>
    </message>
    <message>
        <source>The job&apos;s secret holds a line break or a NUL character.</source>
        <translation>Das Geheimnis des Jobs enthält einen Zeilenumbruch oder ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The machine&apos;s disk is full where the run goes (%1): free some space there, or choose another output folder for the machine.</source>
        <translation>Der Datenträger des Rechners ist dort voll, wo der Lauf hingehört (%1): Schaffen Sie dort Platz oder wählen Sie einen anderen Ausgabeordner für den Rechner.</translation>
    </message>
    <message>
        <source>The interpreter %1 is not on the machine or cannot be run: check the machine and choose its interpreter again.</source>
        <translation>Der Interpreter %1 ist nicht auf dem Rechner oder kann nicht ausgeführt werden: Prüfen Sie den Rechner und wählen Sie seinen Interpreter erneut.</translation>
    </message>
    <message>
        <source>Cannot make the output folder %1 on the machine.</source>
        <translation>Der Ausgabeordner %1 kann auf dem Rechner nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot make the output folder %1 on the machine (%2).</source>
        <comment>%2 is what the machine said</comment>
        <translation>Der Ausgabeordner %1 kann auf dem Rechner nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>Cannot make the run folder %1 on the machine.</source>
        <translation>Der Laufordner %1 kann auf dem Rechner nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot make the run folder %1 on the machine (%2).</source>
        <comment>%2 is what the machine said</comment>
        <translation>Der Laufordner %1 kann auf dem Rechner nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>Cannot write the run&apos;s settings on the machine.</source>
        <translation>Die Einstellungen des Laufs können auf dem Rechner nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write the run&apos;s settings on the machine (%1).</source>
        <comment>%1 is what the machine said</comment>
        <translation>Die Einstellungen des Laufs können auf dem Rechner nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The job did not start on the machine within 30 seconds.</source>
        <translation>Der Job ist auf dem Rechner nicht innerhalb von 30 Sekunden gestartet.</translation>
    </message>
    <message>
        <source>The job could not be started on the machine.</source>
        <translation>Der Job konnte auf dem Rechner nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The job could not be started on the machine (%1).</source>
        <comment>%1 is what the machine said</comment>
        <translation>Der Job konnte auf dem Rechner nicht gestartet werden (%1).</translation>
    </message>
</context>
<context>
    <name>RemoteMachineRules</name>
    <message>
        <source>Enter the machine as ssh reaches it: a name from your ssh config, a host, or user@host.</source>
        <translation>Geben Sie den Rechner so ein, wie ssh ihn erreicht: ein Name aus Ihrer ssh-Konfiguration, ein Host oder user@host.</translation>
    </message>
    <message>
        <source>A machine&apos;s name cannot begin with &quot;-&quot;: ssh would read it as an option.</source>
        <translation>Der Name eines Rechners darf nicht mit &quot;-&quot; beginnen: ssh würde ihn als Option lesen.</translation>
    </message>
    <message>
        <source>A machine&apos;s name cannot hold spaces or control characters.</source>
        <translation>Der Name eines Rechners darf keine Leer- oder Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535, or empty for ssh&apos;s own.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein, oder leer für den von ssh.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>%1 holds a NUL character, which no path can.</source>
        <translation>%1 enthält ein NUL-Zeichen, das kein Pfad enthalten kann.</translation>
    </message>
    <message>
        <source>%1 names another user&apos;s home folder: write it as ~/… or as a full path.</source>
        <translation>%1 nennt den Home-Ordner eines anderen Benutzers: Schreiben Sie ihn als ~/… oder als vollständigen Pfad.</translation>
    </message>
    <message>
        <source>The output folder</source>
        <translation>Der Ausgabeordner</translation>
    </message>
    <message>
        <source>The interpreter</source>
        <translation>Der Interpreter</translation>
    </message>
</context>
<context>
    <name>RemoteRunFolder</name>
    <message>
        <source>%1 was deleted on %2.</source>
        <translation>%1 wurde auf %2 gelöscht.</translation>
    </message>
    <message>
        <source>%1 is no longer on %2: nothing was deleted there.</source>
        <translation>%1 ist nicht mehr auf %2: dort wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>%1 is not inside the output folder of %2, so Tessarine did not delete it: delete it yourself if it is no longer needed.</source>
        <translation>%1 liegt nicht im Ausgabeordner von %2, daher hat Tessarine es nicht gelöscht: Löschen Sie es selbst, wenn es nicht mehr gebraucht wird.</translation>
    </message>
    <message>
        <source>The output folder of %1 is not there, so nothing was deleted.</source>
        <translation>Der Ausgabeordner von %1 ist nicht da, daher wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>%1 could not be deleted on %2 (a file of another user, or a read-only disk): delete it there yourself.</source>
        <translation>%1 konnte auf %2 nicht gelöscht werden (Datei eines anderen Benutzers oder schreibgeschützter Datenträger): Löschen Sie es dort selbst.</translation>
    </message>
</context>
<context>
    <name>RemoteScript</name>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>Der Rechner ist nicht mehr eingerichtet.</translation>
    </message>
</context>
<context>
    <name>RemoteShell</name>
    <message>
        <source>the machine&apos;s shell ended with status %1</source>
        <comment>why the connection was lost</comment>
        <translation>die Shell des Rechners endete mit Status %1</translation>
    </message>
</context>
<context>
    <name>RunArchive</name>
    <message>
        <source>That run folder is outside the configured output folder, so it was not deleted.</source>
        <translation>Dieser Laufordner liegt außerhalb des eingestellten Ausgabeordners und wurde daher nicht gelöscht.</translation>
    </message>
    <message>
        <source>That run folder is a symbolic link, so it was not deleted.</source>
        <translation>Dieser Laufordner ist ein symbolischer Link und wurde daher nicht gelöscht.</translation>
    </message>
    <message>
        <source>That run folder is in use by a running job, so it was not deleted.</source>
        <translation>Dieser Laufordner wird von einem laufenden Job verwendet und wurde daher nicht gelöscht.</translation>
    </message>
    <message>
        <source>Could not delete %1: %2</source>
        <comment>%1 is a folder, %2 why</comment>
        <translation>%1 konnte nicht gelöscht werden: %2</translation>
    </message>
</context>
<context>
    <name>RunCard</name>
    <message>
        <source>Leave out of the comparison</source>
        <translation>Aus dem Vergleich nehmen</translation>
    </message>
    <message>
        <source>Choose for a comparison</source>
        <translation>Für einen Vergleich wählen</translation>
    </message>
    <message>
        <source>Open run details</source>
        <translation>Laufdetails öffnen</translation>
    </message>
    <message>
        <source>Final loss</source>
        <translation>Endverlust</translation>
    </message>
    <message>
        <source>Val</source>
        <comment>the validation loss, short</comment>
        <translation>Val.</translation>
    </message>
</context>
<context>
    <name>RunConsole</name>
    <message>
        <source>Pause</source>
        <comment>a paused job, on the folded console</comment>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Run</source>
        <comment>a running job, on the folded console</comment>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Live Run</source>
        <translation>Laufender Job</translation>
    </message>
    <message>
        <source>Starting</source>
        <comment>a job on its way, on the folded console</comment>
        <translation>Startet</translation>
    </message>
    <message>
        <source>Run Console</source>
        <translation>Laufkonsole</translation>
    </message>
    <message>
        <source>Idle</source>
        <comment>no job, on the folded console</comment>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Startet…</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>RunContent</name>
    <message>
        <source>A job is active</source>
        <translation>Ein Job läuft</translation>
    </message>
    <message>
        <source>History is read from %1</source>
        <translation>Verlauf wird aus %1 gelesen</translation>
    </message>
    <message>
        <source>%1 on disk</source>
        <comment>runs counted</comment>
        <translation>%1 auf der Festplatte</translation>
    </message>
    <message>
        <source>Training Runs</source>
        <translation>Trainingsläufe</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation>Synthetische Daten</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>All Runs</source>
        <translation>Alle Läufe</translation>
    </message>
    <message>
        <source>No Runs on Disk Yet</source>
        <translation>Noch keine Läufe auf der Festplatte</translation>
    </message>
    <message>
        <source>Start a training job — its run folder will appear here after the first report lands.</source>
        <translation>Starten Sie einen Trainingsjob – sein Laufordner erscheint hier nach dem ersten Bericht.</translation>
    </message>
    <message>
        <source>No Training Runs on Disk</source>
        <translation>Keine Trainingsläufe auf der Festplatte</translation>
    </message>
    <message>
        <source>No Synthetic Data on Disk</source>
        <translation>Keine synthetischen Daten auf der Festplatte</translation>
    </message>
    <message>
        <source>No Uploads on Disk</source>
        <translation>Keine Uploads auf der Festplatte</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <comment>steps done of total</comment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 von %2 Datensätzen</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>The trainer</source>
        <translation>Der Trainer</translation>
    </message>
    <message>
        <source>The generator</source>
        <translation>Der Generator</translation>
    </message>
    <message>
        <source>The upload</source>
        <translation>Der Upload</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <comment>an end at a count: Stopped at 29 / 70</comment>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Finished at %1.</source>
        <translation>Fertig bei %1.</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Stopped by you at %1.</source>
        <translation>Von Ihnen bei %1 gestoppt.</translation>
    </message>
    <message>
        <source>Stopped by you.</source>
        <translation>Von Ihnen gestoppt.</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Killed</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Crashed</source>
        <translation>Abgestürzt</translation>
    </message>
    <message>
        <source>%1 exited with status %2.</source>
        <translation>%1 wurde mit Status %2 beendet.</translation>
    </message>
    <message>
        <source>%1 at %2.</source>
        <comment>an end at a count: Failed at step 3.</comment>
        <translation>%1 bei %2.</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>an end: Failed.</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Synthetic</source>
        <translation>Synthetisch</translation>
    </message>
    <message>
        <source>HF Upload</source>
        <translation>HF-Upload</translation>
    </message>
    <message>
        <source>Resume training from saved adapter weights</source>
        <translation>Training mit den gespeicherten Adaptergewichten fortsetzen</translation>
    </message>
    <message>
        <source>Resume training from checkpoint step %1</source>
        <translation>Training ab Checkpoint-Schritt %1 fortsetzen</translation>
    </message>
    <message>
        <source>Training is running: resume this run once it has ended</source>
        <translation>Ein Training läuft: Setzen Sie diesen Lauf fort, sobald es beendet ist</translation>
    </message>
    <message>
        <source>Cannot delete a run that a running job reads from</source>
        <translation>Ein Lauf, aus dem ein laufender Job liest, kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Cannot delete the active run</source>
        <translation>Der aktive Lauf kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Delete run folder</source>
        <translation>Laufordner löschen</translation>
    </message>
    <message>
        <source>No adapter checkpoint was found for this run</source>
        <translation>Für diesen Lauf wurde kein Adapter-Checkpoint gefunden</translation>
    </message>
    <message>
        <source>Resume from saved adapter weights</source>
        <translation>Mit gespeicherten Adaptergewichten fortsetzen</translation>
    </message>
    <message>
        <source>Resume from checkpoint step %1</source>
        <translation>Ab Checkpoint-Schritt %1 fortsetzen</translation>
    </message>
    <message>
        <source>Delete this run folder</source>
        <translation>Diesen Laufordner löschen</translation>
    </message>
    <message>
        <source>This permanently deletes the run folder “%1” and everything inside it.</source>
        <translation>Damit werden der Laufordner „%1“ und sein gesamter Inhalt endgültig gelöscht.</translation>
    </message>
    <message>
        <source>Train</source>
        <comment>the training loss line</comment>
        <translation>Training</translation>
    </message>
    <message>
        <source>Validation</source>
        <comment>the validation loss line</comment>
        <translation>Validierung</translation>
    </message>
    <message>
        <source>Training (solid) and validation (dashed) loss across iterations.</source>
        <translation>Trainings- (durchgezogen) und Validierungsverlust (gestrichelt) über die Iterationen.</translation>
    </message>
    <message>
        <source>Training loss across iterations.</source>
        <translation>Trainingsverlust über die Iterationen.</translation>
    </message>
    <message>
        <source>Iter %1</source>
        <translation>Iter. %1</translation>
    </message>
    <message>
        <source>loss %1</source>
        <translation>Verlust %1</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message numerus="yes">
        <source>Choose “All Runs” above to see the other %n run(s).</source>
        <translation>
            <numerusform>Wählen Sie oben „Alle Läufe“, um den anderen Lauf zu sehen.</numerusform>
            <numerusform>Wählen Sie oben „Alle Läufe“, um die anderen %n Läufe zu sehen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n Schritt</numerusform>
            <numerusform>%n Schritte</numerusform>
        </translation>
    </message>
    <message>
        <source>its %1</source>
        <comment>a run&apos;s file, in: its %1 is not there</comment>
        <translation>seine %1</translation>
    </message>
    <message>
        <source>Record unreadable</source>
        <translation>Eintrag unlesbar</translation>
    </message>
    <message>
        <source>How this run went cannot be shown: the permissions of its %1 do not let you read it; it may belong to another user. Give yourself read access (for example with “sudo chmod a+r %1” in this folder), then refresh the runs.</source>
        <comment>%1 is a file</comment>
        <translation>Wie dieser Lauf verlief, kann nicht angezeigt werden: Die Berechtigungen seiner %1 erlauben Ihnen nicht, sie zu lesen; sie gehört vielleicht einem anderen Benutzer. Geben Sie sich Leserechte (zum Beispiel mit „sudo chmod a+r %1“ in diesem Ordner) und aktualisieren Sie dann die Läufe.</translation>
    </message>
    <message>
        <source>Record damaged</source>
        <translation>Eintrag beschädigt</translation>
    </message>
    <message>
        <source>How this run went cannot be shown: %1, so it is not read. Move it out of the run folder, then refresh the runs.</source>
        <comment>%1 says what is wrong with the file</comment>
        <translation>Wie dieser Lauf verlief, kann nicht angezeigt werden: %1, daher wird sie nicht gelesen. Verschieben Sie sie aus dem Laufordner und aktualisieren Sie dann die Läufe.</translation>
    </message>
    <message>
        <source>How this run went cannot be shown: %1.</source>
        <comment>%1 says what is wrong with the file</comment>
        <translation>Wie dieser Lauf verlief, kann nicht angezeigt werden: %1.</translation>
    </message>
    <message>
        <source>Running on %1</source>
        <comment>a run&apos;s state; %1 is a machine</comment>
        <translation>Läuft auf %1</translation>
    </message>
    <message>
        <source>It was left running on %1 when Tessarine quit; Tessarine follows it again when it starts next.</source>
        <translation>Er lief beim Beenden von Tessarine auf %1 weiter; Tessarine verfolgt ihn beim nächsten Start wieder.</translation>
    </message>
    <message>
        <source>End unknown</source>
        <translation>Ende unbekannt</translation>
    </message>
    <message>
        <source>How this run ended was not recorded: Tessarine or the computer stopped while it ran. What it wrote before that is kept.</source>
        <translation>Wie dieser Lauf endete, wurde nicht festgehalten: Tessarine oder der Computer wurde während des Laufs beendet. Was er bis dahin geschrieben hat, bleibt erhalten.</translation>
    </message>
    <message>
        <source>No metrics captured</source>
        <translation>Keine Metriken erfasst</translation>
    </message>
    <message>
        <source>No permission to read %1</source>
        <comment>%1 is a file</comment>
        <translation>Keine Berechtigung, %1 zu lesen</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <comment>%1 is a file</comment>
        <translation>%1 ist keine normale Datei</translation>
    </message>
    <message>
        <source>%1 exists but could not be read</source>
        <comment>%1 is a file</comment>
        <translation>%1 ist vorhanden, konnte aber nicht gelesen werden</translation>
    </message>
    <message>
        <source>The %1 in this folder exists, but its permissions do not let you read it: it may belong to another user. Give yourself read access (for example with “sudo chmod a+r %1” in this folder), then open the run again.</source>
        <comment>%1 is a file</comment>
        <translation>Die %1 in diesem Ordner ist vorhanden, aber ihre Berechtigungen erlauben Ihnen nicht, sie zu lesen: Sie gehört vielleicht einem anderen Benutzer. Geben Sie sich Leserechte (zum Beispiel mit „sudo chmod a+r %1“ in diesem Ordner) und öffnen Sie den Lauf dann erneut.</translation>
    </message>
    <message>
        <source>The %1 in this folder is not a regular file (a named pipe, a socket, a device or a folder has its name), so it is not read. Move it out of the folder, then open the run again.</source>
        <comment>%1 is a file</comment>
        <translation>Die %1 in diesem Ordner ist keine normale Datei (eine benannte Pipe, ein Socket, ein Gerät oder ein Ordner trägt ihren Namen) und wird daher nicht gelesen. Verschieben Sie sie aus dem Ordner und öffnen Sie den Lauf dann erneut.</translation>
    </message>
    <message>
        <source>The %1 in this folder exists but could not be read; it may be damaged. The raw file is still on disk if you want to inspect it.</source>
        <comment>%1 is a file</comment>
        <translation>Die %1 in diesem Ordner ist vorhanden, konnte aber nicht gelesen werden; sie ist vielleicht beschädigt. Die Rohdatei liegt noch auf dem Datenträger, falls Sie sie ansehen möchten.</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be read: its permissions do not let you read it. Give yourself read access (for example with “sudo chmod a+r %1” in this folder), then open the run again.</source>
        <comment>%1 is a file</comment>
        <translation>Die %1 dieses Ordners konnte nicht gelesen werden: Ihre Berechtigungen erlauben Ihnen nicht, sie zu lesen. Geben Sie sich Leserechte (zum Beispiel mit „sudo chmod a+r %1“ in diesem Ordner) und öffnen Sie den Lauf dann erneut.</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be read: %2, so it is not read. Move it out of the folder to see the run&apos;s other files.</source>
        <comment>%1 is a file, %2 what is wrong with it</comment>
        <translation>Die %1 dieses Ordners konnte nicht gelesen werden: %2, daher wird sie nicht gelesen. Verschieben Sie sie aus dem Ordner, um die anderen Dateien des Laufs zu sehen.</translation>
    </message>
    <message>
        <source>it</source>
        <comment>the file, in: it is ...</comment>
        <translation>sie</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be read: %2.</source>
        <comment>%1 is a file, %2 why</comment>
        <translation>Die %1 dieses Ordners konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The %1 for this folder could not be decoded. The raw file is still on disk if you want to inspect it.</source>
        <comment>%1 is a file</comment>
        <translation>Die %1 dieses Ordners konnte nicht entschlüsselt werden. Die Rohdatei liegt noch auf dem Datenträger, falls Sie sie ansehen möchten.</translation>
    </message>
</context>
<context>
    <name>RunOnChoice</name>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Run on</source>
        <translation>Ausführen auf</translation>
    </message>
    <message>
        <source>Runs train on this computer. Add a machine in Settings, Machines, to train on it over SSH.</source>
        <translation>Läufe trainieren auf diesem Computer. Fügen Sie unter Einstellungen, Rechner, einen Rechner hinzu, um per SSH darauf zu trainieren.</translation>
    </message>
    <message>
        <source>Where the next run goes can change once this one has ended.</source>
        <translation>Wo der nächste Lauf stattfindet, lässt sich ändern, wenn dieser beendet ist.</translation>
    </message>
    <message>
        <source>The next run trains on this computer.</source>
        <translation>Der nächste Lauf trainiert auf diesem Computer.</translation>
    </message>
    <message>
        <source>The next run trains on %1 over SSH; its files are mirrored in this computer&apos;s output folder.</source>
        <translation>Der nächste Lauf trainiert per SSH auf %1; seine Dateien werden im Ausgabeordner dieses Computers gespiegelt.</translation>
    </message>
    <message>
        <source>Generations run on this computer. Add a machine in Settings, Machines, to generate on it over SSH.</source>
        <translation>Erzeugungen laufen auf diesem Computer. Fügen Sie unter Einstellungen, Rechner, einen Rechner hinzu, um per SSH darauf zu erzeugen.</translation>
    </message>
    <message>
        <source>Where the next generation goes can change once this one has ended.</source>
        <translation>Wo die nächste Erzeugung stattfindet, lässt sich ändern, wenn diese beendet ist.</translation>
    </message>
    <message>
        <source>The next generation runs on this computer.</source>
        <translation>Die nächste Erzeugung läuft auf diesem Computer.</translation>
    </message>
    <message>
        <source>The next generation runs on %1 over SSH with its local model; its data is copied into this computer&apos;s output folder when it ends.</source>
        <translation>Die nächste Erzeugung läuft per SSH auf %1 mit dessen lokalem Modell; ihre Daten werden am Ende in den Ausgabeordner dieses Computers kopiert.</translation>
    </message>
</context>
<context>
    <name>RunProgressBar</name>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>ETA estimating</source>
        <translation>Restzeit wird geschätzt</translation>
    </message>
    <message>
        <source>ETA —</source>
        <translation>Restzeit —</translation>
    </message>
    <message>
        <source>ETA %1</source>
        <translation>Restzeit %1</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>%1% reached</source>
        <translation>%1 % erreicht</translation>
    </message>
    <message>
        <source>%1% complete</source>
        <translation>%1 % abgeschlossen</translation>
    </message>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n Schritt</numerusform>
            <numerusform>%n Schritte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunSelection</name>
    <message numerus="yes">
        <source>%n run(s) selected</source>
        <translation>
            <numerusform>%n Lauf ausgewählt</numerusform>
            <numerusform>%n Läufe ausgewählt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunText</name>
    <message>
        <source>MMM d</source>
        <comment>the date on a run card</comment>
        <translation>d. MMM</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a run card&apos;s date and time</comment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s)</source>
        <translation>
            <numerusform>%Ln Datensatz</numerusform>
            <numerusform>%Ln Datensätze</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunnerError</name>
    <message>
        <source>A job is already running.</source>
        <translation>Es läuft bereits ein Job.</translation>
    </message>
    <message>
        <source>The working directory does not exist.</source>
        <translation>Das Arbeitsverzeichnis existiert nicht.</translation>
    </message>
    <message>
        <source>The output folder could not be created.</source>
        <translation>Der Ausgabeordner konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The velotune package path does not exist.</source>
        <translation>Der Pfad des velotune-Pakets existiert nicht.</translation>
    </message>
    <message>
        <source>The synthetic resume folder does not exist.</source>
        <translation>Der Ordner zum Fortsetzen der synthetischen Daten existiert nicht.</translation>
    </message>
    <message>
        <source>The training config could not be written.</source>
        <translation>Die Trainingskonfiguration konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The synthetic data config could not be written to %1.</source>
        <translation>Die Konfiguration der synthetischen Daten konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The upload config could not be written to %1.</source>
        <translation>Die Upload-Konfiguration konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The job config could not be written to %1.</source>
        <translation>Die Job-Konfiguration konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The working directory %1 does not exist.</source>
        <translation>Das Arbeitsverzeichnis %1 existiert nicht.</translation>
    </message>
    <message>
        <source>No working directory is set.</source>
        <translation>Es ist kein Arbeitsverzeichnis festgelegt.</translation>
    </message>
    <message>
        <source>In Settings, under Python, set &quot;Working directory&quot; to the folder that holds vendor/velotune.</source>
        <translation>Setzen Sie in den Einstellungen unter Python „Arbeitsverzeichnis“ auf den Ordner, der vendor/velotune enthält.</translation>
    </message>
    <message>
        <source>The velotune package path %1 does not exist.</source>
        <translation>Der Pfad des velotune-Pakets %1 existiert nicht.</translation>
    </message>
    <message>
        <source>No velotune package path is set.</source>
        <translation>Es ist kein Pfad zum velotune-Paket festgelegt.</translation>
    </message>
    <message>
        <source>In Settings, under Python, set &quot;velotune package path&quot; to the folder of the velotune package.</source>
        <translation>Setzen Sie in den Einstellungen unter Python „Pfad des velotune-Pakets“ auf den Ordner des velotune-Pakets.</translation>
    </message>
    <message>
        <source>The velotune package path %1 is read-only for you or a system folder (such as the copy installed with Tessarine), and the update writes there, so nothing was changed. Copy the velotune folder to a folder of your own, then in Settings, under Python, set &quot;velotune package path&quot; to the copy and run the update again.</source>
        <translation>Der velotune-Paketpfad %1 ist für Sie schreibgeschützt oder ein Systemordner (etwa die mit Tessarine installierte Kopie), und die Aktualisierung schreibt dorthin; daher wurde nichts geändert. Kopieren Sie den velotune-Ordner in einen eigenen Ordner, setzen Sie dann in den Einstellungen unter Python den „velotune package path“ auf die Kopie und starten Sie die Aktualisierung erneut.</translation>
    </message>
</context>
<context>
    <name>RunsView</name>
    <message>
        <source>No Runs on Disk Yet</source>
        <translation>Noch keine Läufe auf der Festplatte</translation>
    </message>
    <message>
        <source>Start a training job — its run folder will appear here after the first report lands.</source>
        <translation>Starten Sie einen Trainingsjob – sein Laufordner erscheint hier nach dem ersten Bericht.</translation>
    </message>
</context>
<context>
    <name>SampleFigures</name>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Verlust</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Tokens/s</source>
        <translation>Tokens/s</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>LR</source>
        <translation>LR</translation>
    </message>
    <message>
        <source>Iter %1</source>
        <translation>Iter. %1</translation>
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
        <translation>Es läuft kein Schlüsselbund, und Geheimnisse werden nirgends sonst gespeichert. Installieren oder starten Sie einen Secret Service wie GNOME Keyring oder KWallet und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The keyring is locked or refused access. Unlock it in the desktop&apos;s passwords app (Passwords and Keys on GNOME, KWallet on KDE), then try again.</source>
        <translation>Der Schlüsselbund ist gesperrt oder hat den Zugriff verweigert. Entsperren Sie ihn in der Passwort-App des Desktops (Passwörter und Schlüssel unter GNOME, KWallet unter KDE) und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The keyring has no default collection to keep secrets in, and secrets are never stored anywhere else. Create a default keyring in the desktop&apos;s passwords app (Passwords and Keys on GNOME, KWallet on KDE), then try again.</source>
        <translation>Der Schlüsselbund hat keine Standardsammlung für Geheimnisse, und Geheimnisse werden nirgends sonst gespeichert. Legen Sie in der Passwort-App des Desktops (Passwörter und Schlüssel unter GNOME, KWallet unter KDE) einen Standardschlüsselbund an und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The secret service failed.</source>
        <translation>Der Secret Service ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>SecretWait</name>
    <message>
        <source>the API key and the Hugging Face token</source>
        <translation>den API-Schlüssel und das Hugging-Face-Token</translation>
    </message>
    <message>
        <source>the Hugging Face token</source>
        <translation>das Hugging-Face-Token</translation>
    </message>
    <message>
        <source>Reading the API key and the Hugging Face token from the keyring…</source>
        <translation>Lese den API-Schlüssel und das Hugging-Face-Token aus dem Schlüsselbund…</translation>
    </message>
    <message>
        <source>Reading the Hugging Face token from the keyring…</source>
        <translation>Lese das Hugging-Face-Token aus dem Schlüsselbund…</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>The keyring has not given the API key and the Hugging Face token in %1. Unlock the keyring and start again, or start without them.</source>
        <translation>Der Schlüsselbund hat den API-Schlüssel und das Hugging-Face-Token in %1 nicht geliefert. Entsperren Sie ihn und starten Sie erneut, oder starten Sie ohne sie.</translation>
    </message>
    <message>
        <source>The keyring has not given the Hugging Face token in %1. Unlock the keyring and start again, or start without the token.</source>
        <translation>Der Schlüsselbund hat das Hugging-Face-Token in %1 nicht geliefert. Entsperren Sie ihn und starten Sie erneut, oder starten Sie ohne das Token.</translation>
    </message>
    <message>
        <source>Started without the API key and the Hugging Face token, as the keyring did not answer.</source>
        <translation>Ohne API-Schlüssel und Hugging-Face-Token gestartet, da der Schlüsselbund nicht antwortete.</translation>
    </message>
    <message>
        <source>Started without the Hugging Face token, as the keyring did not answer.</source>
        <translation>Ohne Hugging-Face-Token gestartet, da der Schlüsselbund nicht antwortete.</translation>
    </message>
    <message>
        <source>Start cancelled while it waited for the keyring.</source>
        <translation>Start abgebrochen, während er auf den Schlüsselbund wartete.</translation>
    </message>
</context>
<context>
    <name>SettingsGridContent</name>
    <message>
        <source>on</source>
        <comment>a switch</comment>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <comment>a switch</comment>
        <translation>aus</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>Algorithmus</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Train type</source>
        <translation>Trainingsart</translation>
    </message>
    <message>
        <source>Optimizer</source>
        <translation>Optimierer</translation>
    </message>
    <message>
        <source>Quantization</source>
        <translation>Quantisierung</translation>
    </message>
    <message>
        <source>Reference model</source>
        <translation>Referenzmodell</translation>
    </message>
    <message>
        <source>Judge</source>
        <translation>Bewerter</translation>
    </message>
    <message>
        <source>Group size</source>
        <translation>Gruppengröße</translation>
    </message>
    <message>
        <source>ε (epsilon)</source>
        <translation>ε (Epsilon)</translation>
    </message>
    <message>
        <source>ε high</source>
        <translation>ε hoch</translation>
    </message>
    <message>
        <source>Loss type</source>
        <translation>Verlustart</translation>
    </message>
    <message>
        <source>Max completion length</source>
        <translation>Max. Vervollständigungslänge</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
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
        <translation>Präferenz / RL</translation>
    </message>
    <message>
        <source>β (beta)</source>
        <translation>β (Beta)</translation>
    </message>
    <message>
        <source>δ (delta)</source>
        <translation>δ (Delta)</translation>
    </message>
    <message>
        <source>α (alpha)</source>
        <translation>α (Alpha)</translation>
    </message>
    <message>
        <source>Reward scaling</source>
        <translation>Belohnungsskalierung</translation>
    </message>
    <message>
        <source>constant</source>
        <comment>a learning-rate schedule</comment>
        <translation>konstant</translation>
    </message>
    <message>
        <source>cosine decay (warmup %1, init %2, final %3)</source>
        <translation>Kosinus-Abfall (Aufwärmen %1, Start %2, Ende %3)</translation>
    </message>
    <message>
        <source>Model &amp; Data</source>
        <translation>Modell &amp; Daten</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Adapter path</source>
        <translation>Adapterpfad</translation>
    </message>
    <message>
        <source>Optimisation</source>
        <translation>Optimierung</translation>
    </message>
    <message>
        <source>Learning rate</source>
        <translation>Lernrate</translation>
    </message>
    <message>
        <source>LR schedule</source>
        <translation>LR-Verlauf</translation>
    </message>
    <message>
        <source>Batch size</source>
        <translation>Batchgröße</translation>
    </message>
    <message>
        <source>Grad accumulation</source>
        <translation>Grad.-Akkumulation</translation>
    </message>
    <message>
        <source>Epochs</source>
        <translation>Epochen</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>Val batches</source>
        <translation>Val.-Batches</translation>
    </message>
    <message>
        <source>Max seq length</source>
        <translation>Max. Sequenzlänge</translation>
    </message>
    <message>
        <source>LoRA Parameters</source>
        <translation>LoRA-Parameter</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Dropout</source>
        <translation>Dropout</translation>
    </message>
    <message>
        <source>Reporting &amp; Saving</source>
        <translation>Berichte &amp; Speichern</translation>
    </message>
    <message>
        <source>Steps per report</source>
        <translation>Schritte je Bericht</translation>
    </message>
    <message>
        <source>Steps per eval</source>
        <translation>Schritte je Auswertung</translation>
    </message>
    <message>
        <source>Save every</source>
        <translation>Speichern alle</translation>
    </message>
    <message>
        <source>Toggles</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Grad checkpoint</source>
        <translation>Grad.-Checkpoint</translation>
    </message>
    <message>
        <source>Efficient long context</source>
        <translation>Effizienter langer Kontext</translation>
    </message>
    <message>
        <source>Mask prompt</source>
        <translation>Prompt maskieren</translation>
    </message>
    <message>
        <source>Fuse</source>
        <translation>Verschmelzen</translation>
    </message>
    <message>
        <source>Quantization-Aware Training</source>
        <translation>Quantisierungsbewusstes Training</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>Start step</source>
        <translation>Startschritt</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
</context>
<context>
    <name>SettingsScreenState</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>Training runs stop before peak memory reaches this share of system RAM. Lower it for more headroom; the default is %1%.</source>
        <translation>Trainingsläufe halten an, bevor der Spitzenspeicher diesen Anteil des Arbeitsspeichers erreicht. Senken Sie ihn für mehr Reserve; der Standard ist %1 %.</translation>
    </message>
    <message>
        <source>This system has no GPU wired-memory limit to set (%1 is absent), so there is nothing to apply; the value is kept for systems that have one.</source>
        <translation>Dieses System hat keine einstellbare GPU-Wired-Memory-Grenze (%1 fehlt), daher gibt es nichts anzuwenden; der Wert bleibt für Systeme erhalten, die eine haben.</translation>
    </message>
    <message>
        <source>Applies `%1` using the administrator prompt. The default here is %2 MB.</source>
        <translation>Wendet `%1` über die Administrator-Abfrage an. Der Standard ist hier %2 MB.</translation>
    </message>
    <message>
        <source>Applying</source>
        <translation>Wird angewendet</translation>
    </message>
    <message>
        <source>Apply Limit</source>
        <translation>Grenze anwenden</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Neu installieren</translation>
    </message>
    <message>
        <source>No package command launched yet.</source>
        <translation>Noch kein Paketbefehl gestartet.</translation>
    </message>
    <message>
        <source>This folder does not exist. Set it to the velotune package folder, vendor/velotune in the project folder.</source>
        <translation>Dieser Ordner existiert nicht. Wählen Sie den Paketordner von velotune, vendor/velotune im Projektordner.</translation>
    </message>
    <message>
        <source>This folder does not exist. Jobs run in it: set it to the project folder, the one that holds vendor/velotune.</source>
        <translation>Dieser Ordner existiert nicht. Aufträge laufen darin: Wählen Sie den Projektordner, der vendor/velotune enthält.</translation>
    </message>
    <message>
        <source>Saving to the keyring… if it asks to unlock or to create a keyring, answer it there</source>
        <translation>Wird im Schlüsselbund gespeichert… Wenn er zum Entsperren oder Anlegen eines Schlüsselbunds auffordert, antworten Sie dort</translation>
    </message>
    <message>
        <source>••• token stored in keyring</source>
        <translation>••• Token im Schlüsselbund gespeichert</translation>
    </message>
    <message>
        <source>No token set — gated / private HF assets will fail to load</source>
        <translation>Kein Token gesetzt — geschützte/private HF-Inhalte lassen sich nicht laden</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ersetzen…</translation>
    </message>
    <message>
        <source>Set…</source>
        <translation>Festlegen…</translation>
    </message>
    <message>
        <source>hf_…</source>
        <translation>hf_…</translation>
    </message>
    <message>
        <source>Tessarine shows %1 when it next starts.</source>
        <comment>%1 is a language</comment>
        <translation>Tessarine erscheint beim nächsten Start auf %1.</translation>
    </message>
    <message>
        <source>A token shorter than 8 characters is not hidden: should a job&apos;s output repeat it, it shows in the console and in the run&apos;s reports.</source>
        <translation>Ein Token mit weniger als 8 Zeichen wird nicht verborgen: Gibt die Ausgabe eines Jobs es wieder, erscheint es in der Konsole und in den Berichten des Laufs.</translation>
    </message>
</context>
<context>
    <name>SidebarSection</name>
    <message>
        <source>Train</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Live Metrics</source>
        <translation>Live-Metriken</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation>Synthetische Daten</translation>
    </message>
    <message>
        <source>Upload to HF</source>
        <translation>Zu HF hochladen</translation>
    </message>
    <message>
        <source>Algorithm Guide</source>
        <translation>Algorithmen-Leitfaden</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>SidebarState</name>
    <message>
        <source>Made by %1</source>
        <translation>Von %1</translation>
    </message>
</context>
<context>
    <name>SpecFields</name>
    <message>
        <source>a text</source>
        <translation>ein Text</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>eines von %1</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>a list of three values</source>
        <translation>eine Liste aus drei Werten</translation>
    </message>
    <message>
        <source>the number %1</source>
        <translation>die Zahl %1</translation>
    </message>
    <message>
        <source>the text &quot;%1&quot;</source>
        <translation>der Text „%1“</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>eine Liste</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; is missing, where %2 is expected.</source>
        <translation>Das Feld „%1“ fehlt; erwartet wird %2.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; holds %2, where %3 is expected.</source>
        <translation>Das Feld „%1“ enthält %2; erwartet wird %3.</translation>
    </message>
    <message>
        <source>The file is too large for a spec file.</source>
        <translation>Die Datei ist zu groß für eine Einstellungsdatei.</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>the file</source>
        <comment>in: the file is ...</comment>
        <translation>die Datei</translation>
    </message>
</context>
<context>
    <name>SpecJson</name>
    <message>
        <source>%1 at offset %2</source>
        <translation>%1 an Position %2</translation>
    </message>
    <message>
        <source>no JSON object or array</source>
        <translation>kein JSON-Objekt oder -Array</translation>
    </message>
</context>
<context>
    <name>SshControlFolder</name>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <comment>%2 is what the system said</comment>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot read the folder %1: %2</source>
        <comment>%2 is what the system said</comment>
        <translation>Der Ordner %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s: remove it, then try again.</source>
        <translation>%1 ist kein Ordner dieses Benutzers: Entfernen Sie ihn und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Cannot close the folder %1 to others: %2</source>
        <comment>%2 is what the system said</comment>
        <translation>Der Ordner %1 kann nicht für andere gesperrt werden: %2</translation>
    </message>
</context>
<context>
    <name>SshFailure</name>
    <message>
        <source>(ssh: %1)</source>
        <translation>(ssh: %1)</translation>
    </message>
    <message>
        <source>The ssh client is not installed on this computer: install openssh-client.</source>
        <translation>Der ssh-Client ist auf diesem Computer nicht installiert: Installieren Sie openssh-client.</translation>
    </message>
    <message>
        <source>ssh does not know the machine &quot;%1&quot;: check its name, or add it to your ssh config.</source>
        <translation>ssh kennt den Rechner „%1“ nicht: Prüfen Sie den Namen oder fügen Sie ihn Ihrer ssh-Konfiguration hinzu.</translation>
    </message>
    <message>
        <source>Cannot reach %1: check that it is on and on the network, and that its name and port are right.</source>
        <translation>%1 ist nicht erreichbar: Prüfen Sie, ob er eingeschaltet und im Netz ist und ob Name und Port stimmen.</translation>
    </message>
    <message>
        <source>%1 refused the login: check the user name, and that your key is in the machine&apos;s authorized_keys or loaded in your ssh agent.</source>
        <translation>%1 hat die Anmeldung abgelehnt: Prüfen Sie den Benutzernamen und ob Ihr Schlüssel in authorized_keys des Rechners steht oder in Ihrem ssh-Agent geladen ist.</translation>
    </message>
    <message>
        <source>The question for the passphrase or password was cancelled, so %1 was not connected.</source>
        <translation>Die Frage nach Passphrase oder Passwort wurde abgebrochen, daher wurde %1 nicht verbunden.</translation>
    </message>
    <message>
        <source>The host key of %1 is not known and your ssh settings do not let ssh ask: connect to it once with ssh in a terminal to accept its key, then check it again.</source>
        <translation>Der Hostschlüssel von %1 ist unbekannt, und Ihre ssh-Einstellungen lassen ssh nicht fragen: Verbinden Sie sich einmal mit ssh im Terminal, um den Schlüssel anzunehmen, und prüfen Sie dann erneut.</translation>
    </message>
    <message>
        <source>The host key of %1 was not accepted, so nothing was sent to it.</source>
        <translation>Der Hostschlüssel von %1 wurde nicht angenommen, daher wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The host key of %1 has changed since you last connected: someone may be intercepting the connection, so Tessarine will not connect. If the machine was reinstalled, remove its old key from known_hosts (ssh-keygen -R with its host name) and check it again.</source>
        <translation>Der Hostschlüssel von %1 hat sich seit der letzten Verbindung geändert: Jemand könnte die Verbindung abfangen, daher verbindet Tessarine nicht. Wurde der Rechner neu installiert, entfernen Sie seinen alten Schlüssel aus known_hosts (ssh-keygen -R mit seinem Hostnamen) und prüfen Sie erneut.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost.</source>
        <translation>Die Verbindung zu %1 ist abgebrochen.</translation>
    </message>
    <message>
        <source>ssh could not connect to %1.</source>
        <translation>ssh konnte keine Verbindung zu %1 herstellen.</translation>
    </message>
</context>
<context>
    <name>SshQuestion</name>
    <message>
        <source>Unknown Host Key</source>
        <translation>Unbekannter Hostschlüssel</translation>
    </message>
    <message>
        <source>%1 key</source>
        <comment>a host key&apos;s type</comment>
        <translation>%1-Schlüssel</translation>
    </message>
    <message>
        <source>This computer has not connected to %1 before. Its host key is:

%2

Connect only if this is the machine&apos;s key (its administrator, or &quot;ssh-keygen -lf&quot; on its host key, can tell you). Once trusted, the key is added to your known_hosts, and a machine that later shows another key is refused.</source>
        <translation>Dieser Computer war noch nie mit %1 verbunden. Sein Hostschlüssel ist:

%2

Verbinden Sie nur, wenn dies der Schlüssel des Rechners ist (sein Administrator oder &quot;ssh-keygen -lf&quot; auf seinem Hostschlüssel kann es Ihnen sagen). Einmal vertraut, wird der Schlüssel in Ihre known_hosts aufgenommen, und ein Rechner, der später einen anderen Schlüssel zeigt, wird abgelehnt.</translation>
    </message>
    <message>
        <source>Trust and Connect</source>
        <translation>Vertrauen und verbinden</translation>
    </message>
    <message>
        <source>Key Passphrase</source>
        <translation>Schlüssel-Passphrase</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Password for %1</source>
        <translation>Passwort für %1</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>ssh asks, to connect to %1:

%2

The answer goes to ssh alone and is not kept.</source>
        <translation>ssh fragt, um sich mit %1 zu verbinden:

%2

Die Antwort geht nur an ssh und wird nicht gespeichert.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
</context>
<context>
    <name>SyntheticBackend</name>
    <message>
        <source>MLX local</source>
        <translation>MLX lokal</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigener</translation>
    </message>
</context>
<context>
    <name>SyntheticDPOGenerationTarget</name>
    <message>
        <source>Chosen + rejected</source>
        <translation>Gewählt + abgelehnt</translation>
    </message>
    <message>
        <source>Chosen only</source>
        <translation>Nur gewählt</translation>
    </message>
    <message>
        <source>Rejected only</source>
        <translation>Nur abgelehnt</translation>
    </message>
</context>
<context>
    <name>SyntheticForm</name>
    <message>
        <source>A continued run keeps the dataset type and backend it was made with. Choose &quot;Start fresh&quot; under &quot;Continue run&quot; to change them.</source>
        <translation>Ein fortgesetzter Lauf behält Datensatztyp und Backend, mit denen er erstellt wurde. Wählen Sie „Neu beginnen“ unter „Lauf fortsetzen“, um sie zu ändern.</translation>
    </message>
    <message>
        <source>Generate Synthetic Dataset</source>
        <translation>Synthetischen Datensatz erzeugen</translation>
    </message>
    <message>
        <source>Continue Synthetic Dataset</source>
        <translation>Synthetischen Datensatz fortsetzen</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Cancel Generation</source>
        <translation>Erzeugung abbrechen</translation>
    </message>
    <message>
        <source>%1 generator</source>
        <extracomment>&quot;%1&quot; is the dataset type: SFT, DPO, GRPO...</extracomment>
        <translation>%1-Generator</translation>
    </message>
    <message>
        <source>In-flight API requests for %1. This is the parallelism knob for every non-MLX backend (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Custom) — Batch below is ignored for all of them and only affects the local MLX backend.</source>
        <translation>Gleichzeitige API-Anfragen an %1. Damit wird die Parallelität für jedes Nicht-MLX-Backend eingestellt (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Eigenes) — „Batch“ unten wird für sie alle ignoriert und wirkt nur auf das lokale MLX-Backend.</translation>
    </message>
    <message>
        <source>Batch is the parallelism knob for the local MLX generator. The Concurrent field in Source is hidden for MLX and only appears for the non-MLX backends below.</source>
        <translation>„Batch“ stellt die Parallelität des lokalen MLX-Generators ein. Das Feld „Gleichzeitig“ unter „Quelle“ ist für MLX ausgeblendet und erscheint nur für die Nicht-MLX-Backends.</translation>
    </message>
    <message>
        <source>Batch is ignored for %1 — and for every other non-MLX backend too (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Custom all use the same OpenAI-compatible path). Batch only affects the local MLX backend. Use the Concurrent field in Source above to control parallelism for this provider.</source>
        <translation>„Batch“ wird für %1 ignoriert — wie für jedes andere Nicht-MLX-Backend (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Eigenes nutzen alle denselben OpenAI-kompatiblen Weg). „Batch“ wirkt nur auf das lokale MLX-Backend. Stellen Sie die Parallelität für diesen Anbieter mit dem Feld „Gleichzeitig“ unter „Quelle“ oben ein.</translation>
    </message>
    <message>
        <source>&lt;start time&gt;</source>
        <translation>&lt;Startzeit&gt;</translation>
    </message>
    <message>
        <source>%1 — empty, no records</source>
        <translation>%1 — leer, keine Einträge</translation>
    </message>
    <message>
        <source>Start fresh</source>
        <translation>Neu beginnen</translation>
    </message>
    <message>
        <source>Custom: %1</source>
        <translation>Eigener: %1</translation>
    </message>
    <message>
        <source>Reading the %1 key from the keyring…</source>
        <translation>Der %1-Schlüssel wird aus dem Schlüsselbund gelesen…</translation>
    </message>
    <message>
        <source>••• %1 key stored in keyring</source>
        <translation>••• %1-Schlüssel im Schlüsselbund gespeichert</translation>
    </message>
    <message>
        <source>No key set — optional for %1</source>
        <translation>Kein Schlüssel gesetzt — für %1 optional</translation>
    </message>
    <message>
        <source>Fetching %1 models…</source>
        <translation>%1-Modelle werden abgerufen…</translation>
    </message>
    <message>
        <source>No models scraped yet — click the refresh button</source>
        <translation>Noch keine Modelle abgerufen — klicken Sie auf „Aktualisieren“</translation>
    </message>
    <message>
        <source>%1 models (%2)</source>
        <extracomment>A menu heading: &quot;%1&quot; is the provider, &quot;%2&quot; how many models it lists.</extracomment>
        <translation>%1-Modelle (%2)</translation>
    </message>
    <message>
        <source>Fetching live model list from %1…</source>
        <translation>Aktuelle Modellliste wird von %1 abgerufen…</translation>
    </message>
    <message>
        <source>Click the refresh button to fetch models from %1</source>
        <translation>Klicken Sie auf „Aktualisieren“, um die Modelle von %1 abzurufen</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is not among the %n model(s) of %2: pick one from the list, or check the id.</source>
        <translation>
            <numerusform>„%1“ ist nicht das %n Modell von %2: Wählen Sie eines aus der Liste oder prüfen Sie die ID.</numerusform>
            <numerusform>„%1“ ist nicht unter den %n Modellen von %2: Wählen Sie eines aus der Liste oder prüfen Sie die ID.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n model(s) scraped from %1</source>
        <translation>
            <numerusform>%n Modell von %1 abgerufen</numerusform>
            <numerusform>%n Modelle von %1 abgerufen</numerusform>
        </translation>
    </message>
    <message>
        <source>Re-scrape %1 for the latest model list</source>
        <translation>Neueste Modellliste erneut von %1 abrufen</translation>
    </message>
</context>
<context>
    <name>SyntheticJob</name>
    <message>
        <source>The run folder %1 holds %2 data made with the %3 backend, so it cannot be continued as %4 data with the %5 backend. Continue it as %2 with %3, or choose &quot;Start fresh&quot; under &quot;Continue run&quot;.</source>
        <translation>Der Laufordner %1 enthält %2-Daten, die mit dem Backend %3 erzeugt wurden; er kann daher nicht als %4-Daten mit dem Backend %5 fortgesetzt werden. Setzen Sie ihn als %2 mit %3 fort oder wählen Sie „Neu beginnen“ unter „Lauf fortsetzen“.</translation>
    </message>
</context>
<context>
    <name>SyntheticProblems</name>
    <message>
        <source>choose a Hugging Face model id or a model folder on this computer.</source>
        <translation>Wählen Sie eine Hugging-Face-Modell-ID oder einen Modellordner auf diesem Computer.</translation>
    </message>
    <message>
        <source>type the id of a model that %1 serves, or pick one from its list.</source>
        <translation>Geben Sie die ID eines Modells ein, das %1 bereitstellt, oder wählen Sie eines aus der Liste.</translation>
    </message>
    <message>
        <source>%1 is empty: %2</source>
        <translation>%1 ist leer: %2</translation>
    </message>
    <message>
        <source>Prompt dataset</source>
        <translation>Prompt-Datensatz</translation>
    </message>
    <message>
        <source>choose a Hugging Face dataset id or a file or folder of prompts on this computer.</source>
        <translation>Wählen Sie eine Hugging-Face-Datensatz-ID oder eine Datei bzw. einen Ordner mit Prompts auf diesem Computer.</translation>
    </message>
    <message>
        <source>Generator model</source>
        <translation>Generatormodell</translation>
    </message>
    <message>
        <source>Base model</source>
        <translation>Basismodell</translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation>Lehrermodell</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Basis-URL</translation>
    </message>
    <message>
        <source>type the address of the server&apos;s OpenAI-compatible interface, such as http://localhost:8000/v1.</source>
        <translation>Geben Sie die Adresse der OpenAI-kompatiblen Schnittstelle des Servers ein, etwa http://localhost:8000/v1.</translation>
    </message>
    <message>
        <source>Concurrent</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Beispiele</translation>
    </message>
    <message>
        <source>Samples must be at most %1; it is %2.</source>
        <translation>Beispiele darf höchstens %1 sein; es ist %2.</translation>
    </message>
    <message>
        <source>The run being continued already holds %1 and Samples is the total to reach: set Samples above %2 to add any; it is %3.</source>
        <translation>Der fortgesetzte Lauf enthält bereits %1, und Beispiele ist die zu erreichende Gesamtzahl: Setzen Sie Beispiele über %2, um welche hinzuzufügen; es ist %3.</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Batch</translation>
    </message>
</context>
<context>
    <name>SystemPromptPickerState</name>
    <message>
        <source>Write a system prompt here, or load one from the dropdown.</source>
        <translation>Schreiben Sie hier einen Systemprompt oder laden Sie einen aus der Liste.</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) · Save or load reusable prompts from the dropdown.</source>
        <translation>
            <numerusform>%n Zeichen · Wiederverwendbare Prompts über die Liste speichern oder laden.</numerusform>
            <numerusform>%n Zeichen · Wiederverwendbare Prompts über die Liste speichern oder laden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved prompts (%1)</source>
        <translation>Gespeicherte Prompts (%1)</translation>
    </message>
</context>
<context>
    <name>TrainMode</name>
    <message>
        <source>Supervised</source>
        <translation>Überwacht</translation>
    </message>
    <message>
        <source>Learns from prompt/completion or chat examples. Best first step for style, domain, and instruction following.</source>
        <translation>Lernt aus Prompt/Completion- oder Chat-Beispielen. Der beste erste Schritt für Stil, Fachgebiet und Befolgen von Anweisungen.</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Präferenz</translation>
    </message>
    <message>
        <source>Optimizes chosen responses over rejected responses using a frozen reference model.</source>
        <translation>Bevorzugt gewählte gegenüber abgelehnten Antworten mit einem eingefrorenen Referenzmodell.</translation>
    </message>
    <message>
        <source>Preference optimization without a separate reference model path in the main loop.</source>
        <translation>Präferenzoptimierung ohne separaten Referenzmodell-Pfad in der Hauptschleife.</translation>
    </message>
    <message>
        <source>Combines supervised learning and preference odds into one efficient preference objective.</source>
        <translation>Verbindet überwachtes Lernen und Präferenz-Odds zu einem effizienten Präferenzziel.</translation>
    </message>
    <message>
        <source>RL / Online</source>
        <translation>RL / Online</translation>
    </message>
    <message>
        <source>Generates groups of completions and improves behavior with reward functions.</source>
        <translation>Erzeugt Gruppen von Completions und verbessert das Verhalten mit Belohnungsfunktionen.</translation>
    </message>
    <message>
        <source>Samples completions during training and uses a judge to create online preferences.</source>
        <translation>Zieht während des Trainings Completions und erzeugt mit einem Richter Online-Präferenzen.</translation>
    </message>
    <message>
        <source>Online preference optimization variant with an alpha control for update strength.</source>
        <translation>Variante der Online-Präferenzoptimierung mit Alpha-Regler für die Update-Stärke.</translation>
    </message>
    <message>
        <source>Policy-gradient style RLHF loop using judge rewards.</source>
        <translation>RLHF-Schleife im Policy-Gradient-Stil mit Belohnungen eines Richters.</translation>
    </message>
    <message>
        <source>Classic clipped policy optimization with reference and judge feedback.</source>
        <translation>Klassische geclippte Policy-Optimierung mit Referenz- und Richter-Feedback.</translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation>Standard: %1</translation>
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
        <translation>VOLL</translation>
    </message>
</context>
<context>
    <name>TrainingForm</name>
    <message>
        <source>%1 using %2</source>
        <extracomment>The training header&apos;s subtitle: &quot;%1&quot; is the mode (SFT, DPO...), &quot;%2&quot; the fine-tune type.</extracomment>
        <translation>%1 mit %2</translation>
    </message>
    <message>
        <source>Trainable text model or HF repo</source>
        <translation>Trainierbares Textmodell oder HF-Repo</translation>
    </message>
    <message>
        <source>Model or Hugging Face repo</source>
        <translation>Modell oder Hugging-Face-Repo</translation>
    </message>
    <message>
        <source>Export full VLM after training</source>
        <translation>Vollständiges VLM nach dem Training exportieren</translation>
    </message>
    <message>
        <source>Fuse merged model after training</source>
        <translation>Zusammengeführtes Modell nach dem Training fusionieren</translation>
    </message>
    <message>
        <source>Scanning local HF cache…</source>
        <translation>Lokaler HF-Cache wird durchsucht…</translation>
    </message>
    <message>
        <source>Local HF cache: %1 · %2</source>
        <extracomment>&quot;%1&quot; is a count of models, &quot;%2&quot; a count of datasets, both already written out.</extracomment>
        <translation>Lokaler HF-Cache: %1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>%n model(s)</source>
        <translation>
            <numerusform>%n Modell</numerusform>
            <numerusform>%n Modelle</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n dataset(s)</source>
        <translation>
            <numerusform>%n Datensatz</numerusform>
            <numerusform>%n Datensätze</numerusform>
        </translation>
    </message>
    <message>
        <source>Resuming from the checkpoint %1</source>
        <translation>Fortsetzung ab dem Checkpoint %1</translation>
    </message>
    <message>
        <source>Undo Reset</source>
        <translation>Zurücksetzen rückgängig</translation>
    </message>
    <message>
        <source>Bring back the settings the form had before the reset</source>
        <translation>Die Einstellungen von vor dem Zurücksetzen wiederherstellen</translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Put every training setting back to its default</source>
        <translation>Alle Trainingseinstellungen auf ihren Standard zurücksetzen</translation>
    </message>
    <message>
        <source>User / human</source>
        <translation>Benutzer / Mensch</translation>
    </message>
    <message>
        <source>Default</source>
        <comment>judge</comment>
        <translation>Standard</translation>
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
        <translation>Standard</translation>
    </message>
    <message>
        <source>Token</source>
        <comment>importance sampling level</comment>
        <translation>Token</translation>
    </message>
    <message>
        <source>Sequence</source>
        <comment>importance sampling level</comment>
        <translation>Sequenz</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>Algorithmus</translation>
    </message>
    <message>
        <source>Model family</source>
        <translation>Modellfamilie</translation>
    </message>
    <message>
        <source>Fine-tune</source>
        <translation>Feinabstimmung</translation>
    </message>
    <message>
        <source>Quantization</source>
        <translation>Quantisierung</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Schichten</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Dropout</source>
        <translation>Dropout</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>Epochs</source>
        <translation>Epochen</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Max Seq</source>
        <translation>Max. Seq.</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Learning Rate</source>
        <translation>Lernrate</translation>
    </message>
    <message>
        <source>Optimizer</source>
        <translation>Optimierer</translation>
    </message>
    <message>
        <source>LR Schedule</source>
        <translation>LR-Verlauf</translation>
    </message>
    <message>
        <source>Warmup</source>
        <translation>Warmup</translation>
    </message>
    <message>
        <source>Warmup Init</source>
        <translation>Warmup-Start</translation>
    </message>
    <message>
        <source>Decay Fraction</source>
        <translation>Abklinganteil</translation>
    </message>
    <message>
        <source>Final LR</source>
        <translation>End-LR</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Eval</source>
        <translation>Eval</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Val Batches</source>
        <translation>Val.-Batches</translation>
    </message>
    <message>
        <source>Gradient checkpointing</source>
        <translation>Gradient Checkpointing</translation>
    </message>
    <message>
        <source>Gradient accumulation steps</source>
        <translation>Gradientenakkumulationsschritte</translation>
    </message>
    <message>
        <source>Efficient long context</source>
        <translation>Effizienter langer Kontext</translation>
    </message>
    <message>
        <source>Sequence step size</source>
        <translation>Sequenzschrittweite</translation>
    </message>
    <message>
        <source>Mask prompt loss</source>
        <translation>Prompt-Loss maskieren</translation>
    </message>
    <message>
        <source>Evaluate test split</source>
        <translation>Test-Split auswerten</translation>
    </message>
    <message>
        <source>Test Batches</source>
        <translation>Test-Batches</translation>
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
        <translation>Belohnungsskala</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Reference model path</source>
        <translation>Pfad des Referenzmodells</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Completion</source>
        <translation>Completion</translation>
    </message>
    <message>
        <source>Temp</source>
        <translation>Temp.</translation>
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
        <translation>Epsilon hoch</translation>
    </message>
    <message>
        <source>Custom reward function names</source>
        <translation>Eigene Belohnungsfunktionen</translation>
    </message>
    <message>
        <source>Reward weights</source>
        <translation>Belohnungsgewichte</translation>
    </message>
    <message>
        <source>Judge model</source>
        <translation>Bewertermodell</translation>
    </message>
    <message>
        <source>Alpha schedule</source>
        <translation>Alpha-Verlauf</translation>
    </message>
    <message>
        <source>Enable QAT projection</source>
        <translation>QAT-Projektion aktivieren</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>LoRA Settings</source>
        <translation>LoRA-Einstellungen</translation>
    </message>
    <message>
        <source>Model And Data</source>
        <translation>Modell und Daten</translation>
    </message>
    <message>
        <source>Training Settings</source>
        <translation>Trainingseinstellungen</translation>
    </message>
    <message>
        <source>Preference And Judge</source>
        <translation>Präferenz und Bewerter</translation>
    </message>
    <message>
        <source>GRPO Generation And Rewards</source>
        <translation>GRPO-Erzeugung und Belohnungen</translation>
    </message>
    <message>
        <source>Online Preference</source>
        <translation>Online-Präferenz</translation>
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
        <translation>%1 muss größer als 0 sein; es ist %2.</translation>
    </message>
    <message>
        <source>Epochs must be 0 (train by iterations) or more; it is %1.</source>
        <translation>Epochen muss 0 (nach Iterationen trainieren) oder mehr sein; es ist %1.</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterationen</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Max Seq</source>
        <translation>Max. Seq.</translation>
    </message>
    <message>
        <source>Learning Rate</source>
        <translation>Lernrate</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Gradient accumulation steps</source>
        <translation>Gradientenakkumulationsschritte</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>%1 must be a Hugging Face id or a file or folder on this computer; %2 does not exist.</source>
        <translation>%1 muss eine Hugging-Face-ID oder eine Datei bzw. ein Ordner auf diesem Computer sein; %2 existiert nicht.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Original VLM</source>
        <translation>Original-VLM</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Datensatz</translation>
    </message>
</context>
<context>
    <name>UnansweredStart</name>
    <message>
        <source>Training</source>
        <comment>at the start of a sentence</comment>
        <translation>Das Training</translation>
    </message>
    <message>
        <source>The synthetic data job</source>
        <translation>Der Job für synthetische Daten</translation>
    </message>
    <message>
        <source>The upload</source>
        <translation>Der Upload</translation>
    </message>
    <message>
        <source>The package job</source>
        <translation>Der Paketjob</translation>
    </message>
    <message>
        <source>Without the token, the upload uses the Hugging Face login of this computer, if there is one.</source>
        <translation>Ohne das Token nutzt der Upload die Hugging-Face-Anmeldung dieses Computers, falls vorhanden.</translation>
    </message>
    <message>
        <source>Without them, a provider that needs a key refuses the requests, and gated and private Hugging Face models and datasets will not load.</source>
        <translation>Ohne sie lehnt ein Anbieter, der einen Schlüssel braucht, die Anfragen ab, und geschützte und private Hugging-Face-Modelle und -Datensätze laden nicht.</translation>
    </message>
    <message>
        <source>Without the token, gated and private Hugging Face models and datasets will not load.</source>
        <translation>Ohne das Token laden geschützte und private Hugging-Face-Modelle und -Datensätze nicht.</translation>
    </message>
    <message>
        <source>The Keyring Does Not Answer</source>
        <translation>Der Schlüsselbund antwortet nicht</translation>
    </message>
    <message>
        <source>%1 waits for the API key and the Hugging Face token, and the keyring has not answered in %2. It may be locked or busy: unlock it and try again, or start now without them.</source>
        <translation>%1 wartet auf den API-Schlüssel und das Hugging-Face-Token, und der Schlüsselbund hat in %2 nicht geantwortet. Er ist vielleicht gesperrt oder beschäftigt: Entsperren Sie ihn und versuchen Sie es erneut, oder starten Sie jetzt ohne sie.</translation>
    </message>
    <message>
        <source>%1 waits for the Hugging Face token, and the keyring has not answered in %2. It may be locked or busy: unlock it and try again, or start now without the token.</source>
        <translation>%1 wartet auf das Hugging-Face-Token, und der Schlüsselbund hat in %2 nicht geantwortet. Er ist vielleicht gesperrt oder beschäftigt: Entsperren Sie ihn und versuchen Sie es erneut, oder starten Sie jetzt ohne das Token.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Start Without Key and Token</source>
        <translation>Ohne Schlüssel und Token starten</translation>
    </message>
    <message>
        <source>Start Without Token</source>
        <translation>Ohne Token starten</translation>
    </message>
</context>
<context>
    <name>UploadFolder</name>
    <message>
        <source>model weights (.safetensors or .bin files)</source>
        <translation>Modellgewichte (.safetensors- oder .bin-Dateien)</translation>
    </message>
    <message>
        <source>config.json and %1 are missing</source>
        <translation>config.json und %1 fehlen</translation>
    </message>
    <message>
        <source>config.json is missing</source>
        <translation>config.json fehlt</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>No merged model in this folder: %1; it holds adapter files only. Choose the run&apos;s fused model folder, or upload Adapters Only.</source>
        <translation>Kein zusammengeführtes Modell in diesem Ordner: %1; er enthält nur Adapterdateien. Wählen Sie den Ordner des fusionierten Modells des Laufs oder laden Sie „Nur Adapter“ hoch.</translation>
    </message>
    <message>
        <source>No merged model in this folder: %1. Choose the run&apos;s fused model folder, or upload Adapters Only.</source>
        <translation>Kein zusammengeführtes Modell in diesem Ordner: %1. Wählen Sie den Ordner des fusionierten Modells des Laufs oder laden Sie „Nur Adapter“ hoch.</translation>
    </message>
    <message>
        <source>No adapters in this folder: adapters.safetensors is missing, here and in its &quot;adapters&quot; folder; it holds a merged model. Choose a training run&apos;s folder or its adapters folder, or upload Merged Weights.</source>
        <translation>Keine Adapter in diesem Ordner: adapters.safetensors fehlt hier und in seinem Ordner „adapters“; er enthält ein zusammengeführtes Modell. Wählen Sie den Ordner eines Trainingslaufs oder dessen Adapterordner, oder laden Sie „Zusammengeführte Gewichte“ hoch.</translation>
    </message>
    <message>
        <source>No adapters in this folder: adapters.safetensors is missing, here and in its &quot;adapters&quot; folder. Choose a training run&apos;s folder or its adapters folder, or upload Merged Weights.</source>
        <translation>Keine Adapter in diesem Ordner: adapters.safetensors fehlt hier und in seinem Ordner „adapters“. Wählen Sie den Ordner eines Trainingslaufs oder dessen Adapterordner, oder laden Sie „Zusammengeführte Gewichte“ hoch.</translation>
    </message>
    <message>
        <source>No records to upload: %1 holds none, so the dataset would be empty. Choose a run with records, or generate data into this one first.</source>
        <translation>Keine Datensätze zum Hochladen: %1 enthält keine, der Datensatz wäre also leer. Wählen Sie einen Lauf mit Datensätzen oder erzeugen Sie zuerst Daten in diesem.</translation>
    </message>
    <message>
        <source>The folder to upload does not exist: %1</source>
        <translation>Der hochzuladende Ordner existiert nicht: %1</translation>
    </message>
    <message>
        <source>The path to upload is not a folder: %1</source>
        <translation>Der hochzuladende Pfad ist kein Ordner: %1</translation>
    </message>
    <message>
        <source>Refusing to upload the whole file system root. Choose the run&apos;s folder, or the model or dataset folder, inside it.</source>
        <translation>Das ganze Wurzelverzeichnis wird nicht hochgeladen. Wählen Sie darin den Ordner des Laufs oder den Modell- oder Datensatzordner.</translation>
    </message>
    <message>
        <source>Refusing to upload the whole home folder: %1. Choose the run&apos;s folder, or the model or dataset folder, inside it.</source>
        <translation>Der ganze Home-Ordner wird nicht hochgeladen: %1. Wählen Sie darin den Ordner des Laufs oder den Modell- oder Datensatzordner.</translation>
    </message>
</context>
<context>
    <name>UploadScreenState</name>
    <message>
        <source>HF token ready</source>
        <translation>HF-Token bereit</translation>
    </message>
    <message>
        <source>Add an HF token in Settings first</source>
        <translation>Fügen Sie zuerst in den Einstellungen ein HF-Token hinzu</translation>
    </message>
    <message>
        <source>Uploads the full selected model folder, including merged model weights, tokenizer/config files, and README.md.</source>
        <translation>Lädt den ganzen gewählten Modellordner hoch, samt zusammengeführten Modellgewichten, Tokenizer-/Konfigurationsdateien und README.md.</translation>
    </message>
    <message>
        <source>Uploads adapter files, adapter config, tokenizer/config metadata when present, and a generated README.md.</source>
        <translation>Lädt die Adapter-Dateien, die Adapter-Konfiguration, vorhandene Tokenizer-/Konfigurationsmetadaten und eine erzeugte README.md hoch.</translation>
    </message>
    <message>
        <source>Models and datasets upload separately</source>
        <translation>Modelle und Datensätze werden getrennt hochgeladen</translation>
    </message>
    <message>
        <source>Last upload: %1</source>
        <translation>Letzter Upload: %1</translation>
    </message>
    <message>
        <source>Custom: %1</source>
        <translation>Eigener: %1</translation>
    </message>
    <message>
        <source>%1 — empty, no records</source>
        <translation>%1 — leer, keine Einträge</translation>
    </message>
    <message>
        <source>This run is on %1: the upload runs there, from the run&apos;s folder, with nothing copied here first.</source>
        <translation>Dieser Lauf liegt auf %1: Der Upload läuft dort aus dem Ordner des Laufs, ohne zuerst etwas hierher zu kopieren.</translation>
    </message>
</context>
<context>
    <name>tessarine::AboutView</name>
    <message>
        <source>Licenses</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Credits, citations, and the reason this app exists.</source>
        <translation>Danksagungen, Zitate und der Grund, warum es diese App gibt.</translation>
    </message>
    <message>
        <source>Citations</source>
        <translation>Zitate</translation>
    </message>
    <message>
        <source>How To Cite This Work</source>
        <translation>So zitieren Sie diese Arbeit</translation>
    </message>
</context>
<context>
    <name>tessarine::AddLocalPathSheet</name>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
</context>
<context>
    <name>tessarine::AddMachineSheet</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add Machine</source>
        <translation>Rechner hinzufügen</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>gpu-box, or user@host</source>
        <translation>gpu-box oder user@host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>From your ssh config, else 22</source>
        <translation>Aus Ihrer ssh-Konfiguration, sonst 22</translation>
    </message>
    <message>
        <source>Output folder there</source>
        <translation>Ausgabeordner dort</translation>
    </message>
    <message>
        <source>Python there</source>
        <translation>Python dort</translation>
    </message>
    <message>
        <source>Chosen after the check, or a path</source>
        <translation>Nach der Prüfung gewählt, oder ein Pfad</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>As you reach it with `ssh`: a name from your ssh config, a host, or user@host. Your own ssh config, keys, agent and known_hosts apply; an unknown host key or a passphrase is asked in a window of Tessarine&apos;s, and nothing typed there is kept. Paths are the machine&apos;s: ~/ is your home folder there.</source>
        <translation>So, wie Sie ihn mit `ssh` erreichen: ein Name aus Ihrer ssh-Konfiguration, ein Host oder user@host. Ihre ssh-Konfiguration, Schlüssel, Agent und known_hosts gelten; nach einem unbekannten Hostschlüssel oder einer Passphrase fragt ein Fenster von Tessarine, und nichts dort Eingegebene wird behalten. Pfade sind die des Rechners: ~/ ist Ihr Home-Ordner dort.</translation>
    </message>
</context>
<context>
    <name>tessarine::AddSystemPromptSheet</name>
    <message>
        <source>You are a helpful assistant...</source>
        <translation>Du bist ein hilfreicher Assistent...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add system prompt</source>
        <translation>Systemprompt hinzufügen</translation>
    </message>
    <message>
        <source>Paste a reusable system prompt. It will be saved locally and loaded into the system prompt field when selected.</source>
        <translation>Fügen Sie einen wiederverwendbaren Systemprompt ein. Er wird lokal gespeichert und bei Auswahl in das Systemprompt-Feld geladen.</translation>
    </message>
</context>
<context>
    <name>tessarine::AssetSheet</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>tessarine::ComparisonChart</name>
    <message>
        <source>No shown run has samples of this metric.</source>
        <translation>Kein angezeigter Lauf hat Werte dieser Metrik.</translation>
    </message>
    <message>
        <source>+%1 more</source>
        <translation>+%1 weitere</translation>
    </message>
</context>
<context>
    <name>tessarine::CoreTrainingSection</name>
    <message>
        <source>Cosine decay uses the learning rate above as the peak, then decays for the selected fraction of total iterations.</source>
        <translation>Der Kosinus-Abfall nimmt die Lernrate oben als Spitze und fällt dann über den gewählten Anteil aller Iterationen ab.</translation>
    </message>
    <message>
        <source>Dequantize merged model</source>
        <translation>Zusammengeführtes Modell dequantisieren</translation>
    </message>
    <message>
        <source>Remove adapters after fuse</source>
        <translation>Adapter nach dem Fusionieren entfernen</translation>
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
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Create Python Environment</source>
        <translation>Python-Umgebung erstellen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Base interpreter</source>
        <translation>Basis-Interpreter</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select base interpreter</source>
        <translation>Basis-Interpreter wählen</translation>
    </message>
</context>
<context>
    <name>tessarine::Credentials</name>
    <message>
        <source>Could not remove the API key: %1</source>
        <translation>Der API-Schlüssel konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>Could not save the API key: %1</source>
        <translation>Der API-Schlüssel konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Could not remove the token: %1</source>
        <translation>Das Token konnte nicht entfernt werden: %1</translation>
    </message>
    <message>
        <source>Could not save the token: %1</source>
        <translation>Das Token konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>tessarine::CustomFolderField</name>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Browse for %1</source>
        <translation>%1 suchen</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
</context>
<context>
    <name>tessarine::DatasetMappingSection</name>
    <message>
        <source>Dataset Columns</source>
        <translation>Datensatzspalten</translation>
    </message>
    <message>
        <source>Prompt</source>
        <comment>dataset column</comment>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Completion</source>
        <comment>dataset column</comment>
        <translation>Completion</translation>
    </message>
    <message>
        <source>Chosen</source>
        <comment>dataset column</comment>
        <translation>Bevorzugt</translation>
    </message>
    <message>
        <source>Rejected</source>
        <comment>dataset column</comment>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Chat</source>
        <comment>dataset column</comment>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Text</source>
        <comment>dataset column</comment>
        <translation>Text</translation>
    </message>
    <message>
        <source>System</source>
        <comment>dataset column</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>Answer</source>
        <comment>dataset column</comment>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>dataset column</comment>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Preference score</source>
        <translation>Präferenzwert</translation>
    </message>
</context>
<context>
    <name>tessarine::ElidedLabel</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>tessarine::GRPOSection</name>
    <message>
        <source>Reward functions Python file</source>
        <translation>Python-Datei mit Belohnungsfunktionen</translation>
    </message>
    <message>
        <source>Python scripts (*.py);;Plain text (*.txt)</source>
        <translation>Python-Skripte (*.py);;Reiner Text (*.txt)</translation>
    </message>
    <message>
        <source>GRPO Loss</source>
        <translation>GRPO-Loss</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Gewichtung</translation>
    </message>
    <message>
        <source>Use All Defaults</source>
        <translation>Alle Standards nutzen</translation>
    </message>
    <message>
        <source>Clear custom selection so GRPO uses the backend default reward set.</source>
        <translation>Eigene Auswahl leeren, damit GRPO die Standard-Belohnungen des Backends nutzt.</translation>
    </message>
    <message>
        <source>Default Reward Functions</source>
        <translation>Standard-Belohnungsfunktionen</translation>
    </message>
    <message>
        <source>Leave the custom list empty to use all defaults. Selecting rows writes the function names that will be passed to the trainer.</source>
        <translation>Lassen Sie die eigene Liste leer, um alle Standards zu nutzen. Ausgewählte Zeilen schreiben die Funktionsnamen, die an den Trainer gehen.</translation>
    </message>
    <message>
        <source>Custom reward function names, comma-separated</source>
        <translation>Eigene Belohnungsfunktionen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Reward weights, e.g. [2.0, 0.5, 0.5, 0.5, 0.5]</source>
        <translation>Belohnungsgewichte, z. B. [2.0, 0.5, 0.5, 0.5, 0.5]</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Custom Python files should register functions with @register_reward_function(), then list their names above.</source>
        <translation>Eigene Python-Dateien registrieren ihre Funktionen mit @register_reward_function(); tragen Sie die Namen dann oben ein.</translation>
    </message>
</context>
<context>
    <name>tessarine::HFAssetPicker</name>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation>%1 wählen</translation>
    </message>
    <message>
        <source>Re-scan cache for %1</source>
        <translation>Cache nach %1 durchsuchen</translation>
    </message>
    <message>
        <source>Nothing downloaded yet</source>
        <translation>Noch nichts heruntergeladen</translation>
    </message>
    <message>
        <source>Add HF repo…</source>
        <translation>HF-Repo hinzufügen…</translation>
    </message>
    <message>
        <source>Add local path…</source>
        <translation>Lokalen Pfad hinzufügen…</translation>
    </message>
    <message>
        <source>Remove from this list</source>
        <translation>Aus dieser Liste entfernen</translation>
    </message>
    <message>
        <source>Use Path</source>
        <translation>Pfad verwenden</translation>
    </message>
    <message>
        <source>Re-scan the local Hugging Face cache</source>
        <translation>Lokalen Hugging-Face-Cache erneut durchsuchen</translation>
    </message>
    <message>
        <source>Re-scan cache</source>
        <translation>Cache neu durchsuchen</translation>
    </message>
</context>
<context>
    <name>tessarine::HFUploadView</name>
    <message>
        <source>Upload to HF</source>
        <translation>Auf HF hochladen</translation>
    </message>
    <message>
        <source>Upload settings</source>
        <translation>Upload-Einstellungen</translation>
    </message>
</context>
<context>
    <name>tessarine::HubSettingsSection</name>
    <message>
        <source>Create repos as private</source>
        <translation>Repos als privat anlegen</translation>
    </message>
    <message>
        <source>Commit message</source>
        <translation>Commit-Nachricht</translation>
    </message>
    <message>
        <source>Hub Settings</source>
        <translation>Hub-Einstellungen</translation>
    </message>
</context>
<context>
    <name>tessarine::HuggingFaceTokenField</name>
    <message>
        <source>Replace Hugging Face token…</source>
        <translation>Hugging-Face-Token ersetzen…</translation>
    </message>
    <message>
        <source>Set Hugging Face token…</source>
        <translation>Hugging-Face-Token festlegen…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Hugging Face token</source>
        <translation>Hugging-Face-Token</translation>
    </message>
    <message>
        <source>Remove the stored token</source>
        <translation>Gespeichertes Token entfernen</translation>
    </message>
    <message>
        <source>Remove token</source>
        <translation>Token entfernen</translation>
    </message>
</context>
<context>
    <name>tessarine::InfoPill</name>
    <message>
        <source>Open in File Manager</source>
        <translation>Im Dateimanager öffnen</translation>
    </message>
</context>
<context>
    <name>tessarine::Jobs</name>
    <message>
        <source>Name the model repository, then press Upload Model: %1 is uploaded from %2, from its folder there.</source>
        <translation>Geben Sie das Modell-Repository an und drücken Sie dann „Modell hochladen“: %1 wird von %2 hochgeladen, aus seinem Ordner dort.</translation>
    </message>
    <message>
        <source>Name the dataset repository, then press Upload Dataset: %1 is uploaded from %2, from its folder there.</source>
        <translation>Geben Sie das Datensatz-Repository an und drücken Sie dann „Datensatz hochladen“: %1 wird von %2 hochgeladen, aus seinem Ordner dort.</translation>
    </message>
    <message>
        <source>No start waits for an answer.</source>
        <translation>Kein Start wartet auf eine Antwort.</translation>
    </message>
    <message>
        <source>The start was cancelled.</source>
        <translation>Der Start wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The resume was cancelled.</source>
        <translation>Das Fortsetzen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 Training</source>
        <comment>a job in the job list; %1 is its mode, such as SFT</comment>
        <translation>%1-Training</translation>
    </message>
    <message>
        <source>Could not start training: %1</source>
        <comment>%1 is why</comment>
        <translation>Training konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>%1 Synthetic Data</source>
        <comment>a job in the job list; %1 is its kind, such as DPO</comment>
        <translation>%1 – synthetische Daten</translation>
    </message>
    <message>
        <source>Could not start synthetic job: %1</source>
        <comment>%1 is why</comment>
        <translation>Job für synthetische Daten konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Could not start HF upload: %1</source>
        <comment>%1 is why</comment>
        <translation>HF-Upload konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The machine %1 that holds the run is no longer set up: add it again in Settings.</source>
        <translation>Der Rechner %1, auf dem der Lauf liegt, ist nicht mehr eingerichtet: Fügen Sie ihn in den Einstellungen erneut hinzu.</translation>
    </message>
    <message>
        <source>%1 HF Upload</source>
        <comment>a job in the job list; %1 is what it uploads, such as Model</comment>
        <translation>%1-HF-Upload</translation>
    </message>
    <message>
        <source>Package Reinstall</source>
        <comment>a job in the job list</comment>
        <translation>Pakete neu installieren</translation>
    </message>
    <message>
        <source>Package Update</source>
        <comment>a job in the job list</comment>
        <translation>Pakete aktualisieren</translation>
    </message>
    <message>
        <source>Could not start package reinstall: %1</source>
        <comment>%1 is why</comment>
        <translation>Neuinstallation der Pakete konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Could not start package update: %1</source>
        <comment>%1 is why</comment>
        <translation>Paketaktualisierung konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <comment>%1 is a file, %2 why</comment>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be used as it stands. %2 Correct the file, or resume another run.</source>
        <comment>%1 is a file, %2 why</comment>
        <translation>%1 kann so nicht verwendet werden. %2 Korrigieren Sie die Datei oder setzen Sie einen anderen Lauf fort.</translation>
    </message>
    <message>
        <source>Could not resume run: %1</source>
        <comment>%1 is why</comment>
        <translation>Lauf konnte nicht fortgesetzt werden: %1</translation>
    </message>
    <message>
        <source>no saved adapter checkpoint was found.</source>
        <comment>the end of: Could not resume run: ...</comment>
        <translation>Es wurde kein gespeicherter Adapter-Checkpoint gefunden.</translation>
    </message>
    <message>
        <source>Preparing resume from %1</source>
        <comment>%1 is a checkpoint file</comment>
        <translation>Fortsetzen ab %1 wird vorbereitet</translation>
    </message>
    <message>
        <source>Getting %1 ready for the job: what it has, and this version of the Python side there…</source>
        <comment>%1 is a machine</comment>
        <translation>%1 wird für den Job vorbereitet: was er bietet, und diese Version der Python-Seite dort…</translation>
    </message>
    <message>
        <source>%1 is no longer set up.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 ist nicht mehr eingerichtet.</translation>
    </message>
    <message>
        <source>the run&apos;s adapters folder %1 is not on %2.</source>
        <comment>the end of: Could not resume run: ...; %2 is a machine</comment>
        <translation>Der Adapter-Ordner %1 des Laufs ist nicht auf %2.</translation>
    </message>
    <message>
        <source>no saved adapter checkpoint was found in %1 on %2.</source>
        <comment>the end of: Could not resume run: ...; %2 is a machine</comment>
        <translation>In %1 auf %2 wurde kein gespeicherter Adapter-Checkpoint gefunden.</translation>
    </message>
    <message>
        <source>Preparing resume on %1 from %2</source>
        <comment>%1 is a machine, %2 a checkpoint file</comment>
        <translation>Fortsetzen auf %1 ab %2 wird vorbereitet</translation>
    </message>
    <message>
        <source>its run_spec.json could not be read.</source>
        <comment>the end of: Could not resume run: ...</comment>
        <translation>Seine run_spec.json konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to resume this run there.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 ist nicht mehr unter den Rechnern in den Einstellungen: Fügen Sie ihn erneut hinzu, um diesen Lauf dort fortzusetzen.</translation>
    </message>
    <message>
        <source>the record of this run does not say where its folder on %1 is.</source>
        <comment>the end of: Could not resume run: ...; %1 is a machine</comment>
        <translation>Der Eintrag dieses Laufs sagt nicht, wo sein Ordner auf %1 liegt.</translation>
    </message>
    <message>
        <source>Resuming %1 on %2, from the latest checkpoint in %3</source>
        <comment>%1 is a run, %2 a machine, %3 a folder there</comment>
        <translation>%1 wird auf %2 fortgesetzt, ab dem neuesten Checkpoint in %3</translation>
    </message>
    <message>
        <source>%1 Training on %2</source>
        <comment>a job in the job list; %1 is its mode, %2 a machine</comment>
        <translation>%1-Training auf %2</translation>
    </message>
    <message>
        <source>%1 Synthetic Data on %2</source>
        <comment>a job in the job list; %1 is its kind, such as DPO, %2 a machine</comment>
        <translation>%1 – synthetische Daten auf %2</translation>
    </message>
    <message>
        <source>The generated data stays on %1, in %2: the machine is no longer set up here.</source>
        <comment>%1 is a machine, %2 a folder there</comment>
        <translation>Die erzeugten Daten bleiben auf %1, in %2: Der Rechner ist hier nicht mehr eingerichtet.</translation>
    </message>
    <message>
        <source>Copying the generated data here from %1…</source>
        <comment>%1 is a machine</comment>
        <translation>Die erzeugten Daten werden von %1 hierher kopiert…</translation>
    </message>
    <message>
        <source>The generated data could not be copied here (%1); it is on %2, in %3</source>
        <comment>%1 is why, %2 a machine, %3 a folder there</comment>
        <translation>Die erzeugten Daten konnten nicht hierher kopiert werden (%1); sie liegen auf %2, in %3</translation>
    </message>
    <message>
        <source>The generated data is here: %1</source>
        <comment>%1 is a folder</comment>
        <translation>Die erzeugten Daten sind hier: %1</translation>
    </message>
    <message>
        <source>%1 HF Upload on %2</source>
        <comment>a job in the job list; %1 is what it uploads, such as Model, %2 a machine</comment>
        <translation>%1-HF-Upload auf %2</translation>
    </message>
    <message>
        <source>Only a training run or a generation of another machine is uploaded there.</source>
        <translation>Dort wird nur ein Trainingslauf oder eine Erzeugung eines anderen Rechners hochgeladen.</translation>
    </message>
    <message>
        <source>No repository is named.</source>
        <translation>Es ist kein Repository angegeben.</translation>
    </message>
    <message>
        <source>Could not follow the job on %1 again: %2</source>
        <comment>%1 is a machine, %2 why</comment>
        <translation>Der Job auf %1 konnte nicht erneut verfolgt werden: %2</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveMemoryCard</name>
    <message>
        <source>Live memory</source>
        <translation>Speicher live</translation>
    </message>
    <message>
        <source>Training estimate</source>
        <translation>Trainingsschätzung</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveMetricsView</name>
    <message>
        <source>Live Metrics</source>
        <translation>Live-Metriken</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Verlust</translation>
    </message>
    <message>
        <source>All Metrics</source>
        <translation>Alle Metriken</translation>
    </message>
    <message>
        <source>Every key the trainer has reported. Validation keys are prefixed with `val_`.</source>
        <translation>Jeder Schlüssel, den der Trainer gemeldet hat. Validierungsschlüssel beginnen mit `val_`.</translation>
    </message>
    <message>
        <source>No metrics yet.</source>
        <translation>Noch keine Metriken.</translation>
    </message>
    <message>
        <source>Recent Reports</source>
        <translation>Letzte Berichte</translation>
    </message>
    <message>
        <source>Last few trainer reports verbatim. Useful when a chart spike needs context.</source>
        <translation>Die letzten Trainerberichte im Wortlaut. Hilfreich, wenn ein Ausschlag im Diagramm Kontext braucht.</translation>
    </message>
    <message>
        <source>No reports yet.</source>
        <translation>Noch keine Berichte.</translation>
    </message>
    <message>
        <source>Waiting for trainer output…</source>
        <translation>Warte auf Ausgabe des Trainers…</translation>
    </message>
    <message>
        <source>Auto-discovered from the active trainer</source>
        <translation>Automatisch vom aktiven Trainer erkannt</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Validierung</translation>
    </message>
    <message>
        <source>Training (solid) and validation (dashed) loss across iterations.</source>
        <translation>Trainings- (durchgezogen) und Validierungsverlust (gestrichelt) über die Iterationen.</translation>
    </message>
    <message>
        <source>Training loss across iterations. The single most-read signal.</source>
        <translation>Trainingsverlust über die Iterationen. Das meistgelesene Signal.</translation>
    </message>
    <message>
        <source>Live metrics</source>
        <translation>Live-Metriken</translation>
    </message>
    <message>
        <source>loss %1</source>
        <translation>Verlust %1</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Iter %1</source>
        <translation>Iter. %1</translation>
    </message>
</context>
<context>
    <name>tessarine::LiveRunPanel</name>
    <message>
        <source>Show Run Console</source>
        <translation>Laufkonsole zeigen</translation>
    </message>
    <message>
        <source>Make the window wider or hide the sidebar to show the Run Console</source>
        <translation>Machen Sie das Fenster breiter oder blenden Sie die Seitenleiste aus, um die Laufkonsole zu zeigen</translation>
    </message>
    <message>
        <source>Hide Run Console</source>
        <translation>Laufkonsole ausblenden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>tessarine::MachinePreparation</name>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>Der Rechner ist nicht mehr eingerichtet.</translation>
    </message>
    <message>
        <source>No interpreter is chosen for %1: choose one in Settings, Machines, after a check of the machine.</source>
        <comment>%1 is a machine</comment>
        <translation>Für %1 ist kein Interpreter gewählt: Wählen Sie nach einer Prüfung des Rechners einen unter Einstellungen, Rechner.</translation>
    </message>
    <message>
        <source>%1 cannot be reached.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>%1 did not say where its home and output folders are.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 hat nicht mitgeteilt, wo sein Home- und sein Ausgabeordner liegen.</translation>
    </message>
    <message>
        <source>The interpreter %1 on %2 does not answer. Check the machine in Settings, Machines, and choose one that it has.</source>
        <comment>%2 is a machine</comment>
        <translation>Der Interpreter %1 auf %2 antwortet nicht. Prüfen Sie den Rechner unter Einstellungen, Rechner, und wählen Sie einen, den er hat.</translation>
    </message>
    <message>
        <source>The output folder %1 on %2 cannot be written. Choose another in Settings, Machines.</source>
        <comment>%2 is a machine</comment>
        <translation>In den Ausgabeordner %1 auf %2 kann nicht geschrieben werden. Wählen Sie unter Einstellungen, Rechner, einen anderen.</translation>
    </message>
</context>
<context>
    <name>tessarine::MachineRow</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Path of the interpreter there</source>
        <translation>Pfad des Interpreters dort</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Check %1</source>
        <translation>%1 prüfen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Python on %1</source>
        <translation>Python auf %1</translation>
    </message>
    <message>
        <source>Path of the interpreter on %1</source>
        <translation>Pfad des Interpreters auf %1</translation>
    </message>
    <message>
        <source>Output folder on %1</source>
        <translation>Ausgabeordner auf %1</translation>
    </message>
</context>
<context>
    <name>tessarine::MachineRuns</name>
    <message>
        <source>This run did not run on another machine.</source>
        <translation>Dieser Lauf lief nicht auf einem anderen Rechner.</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to copy its adapters.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 ist nicht mehr unter den Rechnern in den Einstellungen: Fügen Sie ihn erneut hinzu, um die Adapter des Laufs zu kopieren.</translation>
    </message>
    <message>
        <source>%1 is no longer among the machines in Settings: add it again to delete its folder there.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 ist nicht mehr unter den Rechnern in den Einstellungen: Fügen Sie ihn erneut hinzu, um den Ordner des Laufs dort zu löschen.</translation>
    </message>
    <message>
        <source>The record of this run does not say where its folder on %1 is, so Tessarine cannot copy its adapters.</source>
        <comment>%1 is a machine</comment>
        <translation>Der Eintrag dieses Laufs sagt nicht, wo sein Ordner auf %1 liegt, daher kann Tessarine seine Adapter nicht kopieren.</translation>
    </message>
    <message>
        <source>The record of this run does not say where its folder on %1 is, so Tessarine cannot delete its folder there.</source>
        <comment>%1 is a machine</comment>
        <translation>Der Eintrag dieses Laufs sagt nicht, wo sein Ordner auf %1 liegt, daher kann Tessarine seinen Ordner dort nicht löschen.</translation>
    </message>
    <message>
        <source>Its folder there</source>
        <translation>Sein Ordner dort</translation>
    </message>
</context>
<context>
    <name>tessarine::Machines</name>
    <message>
        <source>No private folder for ssh&apos;s connections could be made.</source>
        <translation>Es konnte kein privater Ordner für die Verbindungen von ssh angelegt werden.</translation>
    </message>
    <message>
        <source>tessarine-askpass is not installed beside the application: ssh cannot ask for a passphrase or a host key here.</source>
        <translation>tessarine-askpass ist nicht neben der Anwendung installiert: ssh kann hier nicht nach Passphrase oder Hostschlüssel fragen.</translation>
    </message>
    <message>
        <source>This machine is already in the list.</source>
        <translation>Dieser Rechner ist bereits in der Liste.</translation>
    </message>
    <message>
        <source>The machine is no longer in the list.</source>
        <translation>Der Rechner ist nicht mehr in der Liste.</translation>
    </message>
</context>
<context>
    <name>tessarine::MachinesSection</name>
    <message>
        <source>Add Machine…</source>
        <translation>Rechner hinzufügen…</translation>
    </message>
    <message>
        <source>No machines yet: jobs run on this computer.</source>
        <translation>Noch keine Rechner: Jobs laufen auf diesem Computer.</translation>
    </message>
    <message>
        <source>Train on a computer you reach with `ssh`: a server, a rented GPU box. Tessarine uses your own ssh config, keys and known_hosts, and never keeps a password.</source>
        <translation>Trainieren Sie auf einem Computer, den Sie mit `ssh` erreichen: einem Server, einer gemieteten GPU-Maschine. Tessarine nutzt Ihre ssh-Konfiguration, Schlüssel und known_hosts und speichert nie ein Passwort.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>tessarine::MenuCommands</name>
    <message>
        <source>Stop Job</source>
        <translation>Auftrag stoppen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
</context>
<context>
    <name>tessarine::MetricChartGrid</name>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Collecting samples…</source>
        <translation>Werte werden gesammelt…</translation>
    </message>
</context>
<context>
    <name>tessarine::MetricTableView</name>
    <message>
        <source>Metrics</source>
        <translation>Metriken</translation>
    </message>
</context>
<context>
    <name>tessarine::ModeStrip</name>
    <message>
        <source>VLM mode fine-tunes the language model only, then exports a complete vision-language model by merging the trained text weights back into the original VLM.</source>
        <translation>Der VLM-Modus trainiert nur das Sprachmodell und exportiert dann ein vollständiges Vision-Language-Modell, indem er die trainierten Textgewichte in das ursprüngliche VLM zurückführt.</translation>
    </message>
</context>
<context>
    <name>tessarine::ModelDataSection</name>
    <message>
        <source>Original VLM</source>
        <translation>Ursprüngliches VLM</translation>
    </message>
    <message>
        <source>Original VLM repo or local folder</source>
        <translation>Repo oder lokaler Ordner des ursprünglichen VLM</translation>
    </message>
    <message>
        <source>The vision tower, processor, and VLM config are preserved from this model.</source>
        <translation>Vision-Tower, Prozessor und VLM-Konfiguration werden aus diesem Modell übernommen.</translation>
    </message>
    <message>
        <source>Use a text model that matches the VLM&apos;s language model. After training, Tessarine writes a full MLX-VLM export.</source>
        <translation>Verwenden Sie ein Textmodell, das zum Sprachmodell des VLM passt. Nach dem Training schreibt Tessarine einen vollständigen MLX-VLM-Export.</translation>
    </message>
    <message>
        <source>Dataset path or local data folder</source>
        <translation>Datensatzpfad oder lokaler Datenordner</translation>
    </message>
    <message>
        <source>LM Studio export name</source>
        <translation>Exportname für LM Studio</translation>
    </message>
</context>
<context>
    <name>tessarine::ModelUploadSection</name>
    <message>
        <source>Upload</source>
        <comment>what kind of model to upload</comment>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Training run</source>
        <translation>Trainingslauf</translation>
    </message>
    <message>
        <source>Choose a training run</source>
        <translation>Trainingslauf wählen</translation>
    </message>
    <message>
        <source>Custom model folder</source>
        <translation>Eigener Modellordner</translation>
    </message>
    <message>
        <source>Target model repo</source>
        <translation>Ziel-Modell-Repo</translation>
    </message>
    <message>
        <source>Target model repo, e.g. username/model-name</source>
        <translation>Ziel-Modell-Repo, z. B. benutzername/modellname</translation>
    </message>
    <message>
        <source>Model Weights</source>
        <translation>Modellgewichte</translation>
    </message>
</context>
<context>
    <name>tessarine::MultiLineChart</name>
    <message>
        <source>Awaiting data.</source>
        <translation>Warte auf Daten.</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
</context>
<context>
    <name>tessarine::OnboardingTourView</name>
    <message>
        <source>Skip tour</source>
        <translation>Rundgang überspringen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close tour</source>
        <translation>Rundgang schließen</translation>
    </message>
</context>
<context>
    <name>tessarine::OnlinePreferenceSection</name>
    <message>
        <source>Judge</source>
        <translation>Bewerter</translation>
    </message>
    <message>
        <source>Judge: %1</source>
        <translation>Bewerter: %1</translation>
    </message>
    <message>
        <source>Judge system prompt</source>
        <translation>Systemprompt des Bewerters</translation>
    </message>
</context>
<context>
    <name>tessarine::OutputSection</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Run folder name</source>
        <translation>Name des Laufordners</translation>
    </message>
    <message>
        <source>Cancel Resume</source>
        <translation>Fortsetzen abbrechen</translation>
    </message>
    <message>
        <source>Don&apos;t resume: the form goes back to your own settings</source>
        <translation>Nicht fortsetzen: Das Formular kehrt zu Ihren eigenen Einstellungen zurück</translation>
    </message>
    <message>
        <source>Weights are saved to the run folder&apos;s adapters directory. Set the parent output folder in Settings.</source>
        <translation>Die Gewichte werden im Ordner „adapters“ des Laufordners gespeichert. Den übergeordneten Ausgabeordner legen Sie in den Einstellungen fest.</translation>
    </message>
    <message>
        <source>Full VLM export folder (optional)</source>
        <translation>Exportordner für das vollständige VLM (optional)</translation>
    </message>
    <message>
        <source>Dequantize text weights for VLM export</source>
        <translation>Textgewichte für den VLM-Export dequantisieren</translation>
    </message>
    <message>
        <source>Leave the export folder empty to save the merged VLM inside the run folder as full-vlm.</source>
        <translation>Lassen Sie den Exportordner leer, um das zusammengeführte VLM im Laufordner als full-vlm zu speichern.</translation>
    </message>
    <message>
        <source>Root: %1</source>
        <translation>Stamm: %1</translation>
    </message>
</context>
<context>
    <name>tessarine::PickMenuButton</name>
    <message>
        <source>Pick</source>
        <translation>Wählen</translation>
    </message>
</context>
<context>
    <name>tessarine::Preferences</name>
    <message>
        <source>Job completion notifications are off.</source>
        <translation>Benachrichtigungen über beendete Jobs sind aus.</translation>
    </message>
    <message>
        <source>Notifications are only available when a desktop notification service is running.</source>
        <translation>Benachrichtigungen gibt es nur, wenn ein Benachrichtigungsdienst des Desktops läuft.</translation>
    </message>
    <message>
        <source>Requesting notification permission...</source>
        <translation>Frage Erlaubnis für Benachrichtigungen an...</translation>
    </message>
    <message>
        <source>Job completion notifications are on.</source>
        <translation>Benachrichtigungen über beendete Jobs sind an.</translation>
    </message>
    <message>
        <source>The desktop did not grant notification permission. Enable notifications for Tessarine in the desktop&apos;s notification settings, then try again.</source>
        <translation>Der Desktop hat keine Erlaubnis für Benachrichtigungen erteilt. Aktivieren Sie Benachrichtigungen für Tessarine in den Benachrichtigungseinstellungen des Desktops und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Waiting for administrator approval...</source>
        <translation>Warte auf Freigabe durch den Administrator...</translation>
    </message>
    <message>
        <source>Could not apply iogpu.wired_limit_mb: %1</source>
        <translation>iogpu.wired_limit_mb konnte nicht angewendet werden: %1</translation>
    </message>
    <message>
        <source>Applied iogpu.wired_limit_mb=%1.</source>
        <translation>iogpu.wired_limit_mb=%1 angewendet.</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonJobRunner</name>
    <message>
        <source>Could not pause the job: %1</source>
        <translation>Der Job konnte nicht pausiert werden: %1</translation>
    </message>
    <message>
        <source>Job paused.</source>
        <translation>Job pausiert.</translation>
    </message>
    <message>
        <source>Could not resume the job: %1</source>
        <translation>Der Job konnte nicht fortgesetzt werden: %1</translation>
    </message>
    <message>
        <source>Job resumed.</source>
        <translation>Job fortgesetzt.</translation>
    </message>
    <message>
        <source>Terminal cleared.</source>
        <translation>Terminal geleert.</translation>
    </message>
    <message numerus="yes">
        <source>(%1 more character(s) not shown)</source>
        <translation>
            <numerusform>(%1 weiteres Zeichen nicht gezeigt)</numerusform>
            <numerusform>(%1 weitere Zeichen nicht gezeigt)</numerusform>
        </translation>
    </message>
    <message>
        <source>No record was written, so the run folder was removed: %1</source>
        <translation>Es wurde kein Datensatz geschrieben, daher wurde der Laufordner entfernt: %1</translation>
    </message>
    <message>
        <source>Tessarine on the computer %1 (process %2) follows the job on %3 already: it is not followed here as well, so that no sample is counted twice. If it no longer runs there, remove %4 and open Tessarine again.</source>
        <translation>Tessarine auf dem Computer %1 (Prozess %2) verfolgt den Job auf %3 bereits: Er wird hier nicht zusätzlich verfolgt, damit kein Messwert doppelt gezählt wird. Läuft es dort nicht mehr, entfernen Sie %4 und öffnen Sie Tessarine erneut.</translation>
    </message>
    <message>
        <source>Another Tessarine (process %1) follows the job on %2 already: it is not followed here as well, so that no sample is counted twice.</source>
        <translation>Ein anderes Tessarine (Prozess %1) verfolgt den Job auf %2 bereits: Er wird hier nicht zusätzlich verfolgt, damit kein Messwert doppelt gezählt wird.</translation>
    </message>
    <message>
        <source>The folder here of the job on %1 cannot be marked as followed: check that it can be written.</source>
        <translation>Der hiesige Ordner des Jobs auf %1 kann nicht als verfolgt markiert werden: Prüfen Sie, ob er beschreibbar ist.</translation>
    </message>
    <message>
        <source>Following the job on %1 again.</source>
        <comment>%1 is a machine</comment>
        <translation>Der Job auf %1 wird wieder verfolgt.</translation>
    </message>
    <message>
        <source>Job stopped.</source>
        <translation>Job gestoppt.</translation>
    </message>
    <message>
        <source>No job of this runner runs on another machine.</source>
        <translation>Kein Job dieser Art läuft auf einem anderen Rechner.</translation>
    </message>
    <message>
        <source>The job goes on running on %1; Tessarine follows it again at its next launch.</source>
        <comment>%1 is a machine</comment>
        <translation>Der Job läuft auf %1 weiter; Tessarine verfolgt ihn beim nächsten Start wieder.</translation>
    </message>
    <message>
        <source>%1 holds no record of a run on another machine.</source>
        <comment>%1 is a folder</comment>
        <translation>%1 enthält keinen Eintrag eines Laufs auf einem anderen Rechner.</translation>
    </message>
    <message>
        <source>Synthetic data on %1</source>
        <comment>%1 is a machine</comment>
        <translation>Synthetische Daten auf %1</translation>
    </message>
    <message>
        <source>HF upload on %1</source>
        <comment>%1 is a machine</comment>
        <translation>HF-Upload auf %1</translation>
    </message>
    <message>
        <source>Training on %1</source>
        <comment>%1 is a machine</comment>
        <translation>Training auf %1</translation>
    </message>
    <message>
        <source>Following the job on %1 again from byte %2 of its log: %3</source>
        <comment>%1 is a machine, %3 a folder there</comment>
        <translation>Der Job auf %1 wird ab Byte %2 seines Protokolls wieder verfolgt: %3</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <comment>%1 is a command</comment>
        <translation>Start: %1</translation>
    </message>
    <message>
        <source>The machine %1 is no longer set up.</source>
        <translation>Der Rechner %1 ist nicht mehr eingerichtet.</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonPickerSection</name>
    <message>
        <source>Create new environment…</source>
        <translation>Neue Umgebung erstellen…</translation>
    </message>
    <message>
        <source>Interpreter path</source>
        <translation>Interpreter-Pfad</translation>
    </message>
    <message>
        <source>No executable file at this path; the interpreter in use is unchanged.</source>
        <translation>Unter diesem Pfad liegt keine ausführbare Datei; der verwendete Interpreter bleibt unverändert.</translation>
    </message>
    <message>
        <source>Interpreter</source>
        <translation>Interpreter</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>⚠ velotune not installed</source>
        <translation>⚠ velotune nicht installiert</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonSetup</name>
    <message>
        <source>Could not create environment: %1</source>
        <translation>Umgebung konnte nicht erstellt werden: %1</translation>
    </message>
</context>
<context>
    <name>tessarine::PythonSideDeploy</name>
    <message>
        <source>The Python side (Backend and vendor/velotune) cannot be read in %1.</source>
        <translation>Die Python-Seite (Backend und vendor/velotune) kann in %1 nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>Der Rechner ist nicht mehr eingerichtet.</translation>
    </message>
    <message>
        <source>The machine cannot be reached.</source>
        <translation>Der Rechner ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The machine&apos;s shell gave an answer that does not read: %1</source>
        <translation>Die Shell des Rechners gab eine unverständliche Antwort: %1</translation>
    </message>
    <message>
        <source>The machine&apos;s disk is full where the Python side goes (%1): free some space there.</source>
        <translation>Der Datenträger des Rechners ist dort voll, wo die Python-Seite hingehört (%1): Schaffen Sie dort Platz.</translation>
    </message>
    <message>
        <source>The machine has no tar: install it there.</source>
        <translation>Der Rechner hat kein tar: Installieren Sie es dort.</translation>
    </message>
    <message>
        <source>The Python side could not be packed here: %1</source>
        <translation>Die Python-Seite konnte hier nicht gepackt werden: %1</translation>
    </message>
    <message>
        <source>The Python side could not be copied to the machine: %1</source>
        <translation>Die Python-Seite konnte nicht auf den Rechner kopiert werden: %1</translation>
    </message>
</context>
<context>
    <name>tessarine::RemoteJob</name>
    <message>
        <source>The job has already been started.</source>
        <translation>Der Job wurde bereits gestartet.</translation>
    </message>
    <message>
        <source>The machine is no longer set up.</source>
        <translation>Der Rechner ist nicht mehr eingerichtet.</translation>
    </message>
    <message>
        <source>The job is followed already.</source>
        <translation>Der Job wird bereits verfolgt.</translation>
    </message>
    <message>
        <source>The run folder</source>
        <translation>Der Laufordner</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <comment>%1 is a machine</comment>
        <translation>Verbindung mit %1 wird hergestellt…</translation>
    </message>
    <message>
        <source>The connection to %1 is lost; connecting again… The job goes on there.</source>
        <comment>%1 is a machine</comment>
        <translation>Die Verbindung zu %1 ist verloren; sie wird neu hergestellt… Der Job läuft dort weiter.</translation>
    </message>
    <message>
        <source>%1 The job goes on there; connect again once that is mended.</source>
        <comment>%1 is why the connection failed</comment>
        <translation>%1 Der Job läuft dort weiter; verbinden Sie sich erneut, sobald das behoben ist.</translation>
    </message>
    <message>
        <source>The job goes on there; connect again once that is mended.</source>
        <translation>Der Job läuft dort weiter; verbinden Sie sich erneut, sobald das behoben ist.</translation>
    </message>
    <message>
        <source>%1 was restarted while the job ran: the job ended with it, and how it ended was not recorded.</source>
        <comment>%1 is a machine</comment>
        <translation>%1 wurde neu gestartet, während der Job lief: Der Job endete damit, und wie er endete, wurde nicht festgehalten.</translation>
    </message>
    <message>
        <source>The job is gone from %1 without a record of its end: it may have been killed there, or its disk may be full.</source>
        <comment>%1 is a machine</comment>
        <translation>Der Job ist ohne einen Eintrag seines Endes von %1 verschwunden: Er wurde dort vielleicht beendet, oder sein Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost while the job was starting, and it did not start.</source>
        <comment>%1 is a machine</comment>
        <translation>Die Verbindung zu %1 ging verloren, während der Job startete, und er ist nicht gestartet.</translation>
    </message>
    <message>
        <source>The run folder %1 on %2 holds no job.</source>
        <comment>%2 is a machine</comment>
        <translation>Der Laufordner %1 auf %2 enthält keinen Job.</translation>
    </message>
    <message>
        <source>The run folder %1 is no longer on %2.</source>
        <comment>%2 is a machine</comment>
        <translation>Der Laufordner %1 ist nicht mehr auf %2.</translation>
    </message>
    <message>
        <source>The job has already ended.</source>
        <translation>Der Job ist bereits beendet.</translation>
    </message>
    <message>
        <source>The job has not started on the machine yet.</source>
        <translation>Der Job ist auf dem Rechner noch nicht gestartet.</translation>
    </message>
    <message>
        <source>The connection to the machine is lost: the job cannot be paused until it is back.</source>
        <translation>Die Verbindung zum Rechner ist verloren: Der Job kann erst pausiert werden, wenn sie wieder besteht.</translation>
    </message>
    <message>
        <source>The connection to the machine is lost: the job cannot be resumed until it is back.</source>
        <translation>Die Verbindung zum Rechner ist verloren: Der Job kann erst fortgesetzt werden, wenn sie wieder besteht.</translation>
    </message>
    <message>
        <source>The machine did not deliver SIG%1 to the job: %2</source>
        <comment>%1 is a signal&apos;s name, such as STOP; %2 what it said</comment>
        <translation>Der Rechner hat SIG%1 nicht an den Job zugestellt: %2</translation>
    </message>
</context>
<context>
    <name>tessarine::RunCardView</name>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Choose for Comparison</source>
        <translation>Für Vergleich wählen</translation>
    </message>
    <message>
        <source>Open Details</source>
        <translation>Details öffnen</translation>
    </message>
    <message>
        <source>Resume Training</source>
        <translation>Training fortsetzen</translation>
    </message>
    <message>
        <source>Delete Run</source>
        <translation>Lauf löschen</translation>
    </message>
</context>
<context>
    <name>tessarine::RunComparison</name>
    <message>
        <source>it has no metrics.json</source>
        <translation>er hat keine metrics.json</translation>
    </message>
    <message>
        <source>its metrics.json may not be read: check its permissions</source>
        <translation>seine metrics.json darf nicht gelesen werden: Prüfen Sie die Berechtigungen</translation>
    </message>
    <message>
        <source>the read was stopped</source>
        <translation>das Lesen wurde abgebrochen</translation>
    </message>
    <message>
        <source>its metrics.json is damaged</source>
        <translation>seine metrics.json ist beschädigt</translation>
    </message>
    <message>
        <source>Could not read the samples of %1 (%2); the other runs are compared.</source>
        <translation>Die Werte von %1 konnten nicht gelesen werden (%2); die anderen Läufe werden verglichen.</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Verlust</translation>
    </message>
    <message>
        <source>Train loss</source>
        <translation>Trainingsverlust</translation>
    </message>
    <message>
        <source>Validation loss</source>
        <translation>Validierungsverlust</translation>
    </message>
    <message>
        <source>Other Metrics</source>
        <translation>Weitere Metriken</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>at step %1</source>
        <translation>bei Schritt %1</translation>
    </message>
    <message>
        <source>last %1</source>
        <translation>zuletzt %1</translation>
    </message>
    <message>
        <source>best %1</source>
        <translation>am besten %1</translation>
    </message>
    <message>
        <source>lowest %1, highest %2</source>
        <translation>niedrigster %1, höchster %2</translation>
    </message>
    <message>
        <source>%1: no shown run has samples of it.</source>
        <translation>%1: Kein angezeigter Lauf hat Werte davon.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n run(s).</source>
        <translation>
            <numerusform>%1 von %n Lauf.</numerusform>
            <numerusform>%1 von %n Läufen.</numerusform>
        </translation>
    </message>
    <message>
        <source>its metrics.json is not a regular file, so it is not read</source>
        <translation>seine metrics.json ist keine normale Datei und wird daher nicht gelesen</translation>
    </message>
</context>
<context>
    <name>tessarine::RunComparisonSheet</name>
    <message>
        <source>Compare Runs</source>
        <translation>Läufe vergleichen</translation>
    </message>
    <message>
        <source>Save Image…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message>
        <source>As PNG…</source>
        <translation>Als PNG…</translation>
    </message>
    <message>
        <source>As SVG…</source>
        <translation>Als SVG…</translation>
    </message>
    <message>
        <source>Copy Image</source>
        <translation>Bild kopieren</translation>
    </message>
    <message>
        <source>Save Data as CSV…</source>
        <translation>Daten als CSV speichern…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X-Achse</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Time since start</source>
        <translation>Zeit seit Start</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>Show All Steps</source>
        <translation>Alle Schritte zeigen</translation>
    </message>
    <message>
        <source>Ctrl and the wheel, or + and -, zoom every chart; a drag or the arrow keys move them; a double click shows everything.</source>
        <translation>Strg und Mausrad oder + und - zoomen alle Diagramme; Ziehen oder die Pfeiltasten verschieben sie; ein Doppelklick zeigt alles.</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Alle zeigen</translation>
    </message>
    <message>
        <source>Hide All</source>
        <translation>Alle ausblenden</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>What Differs</source>
        <translation>Was sich unterscheidet</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Metriken</translation>
    </message>
    <message>
        <source>Save Table as CSV…</source>
        <translation>Tabelle als CSV speichern…</translation>
    </message>
    <message>
        <source>What differs between the runs</source>
        <translation>Was sich zwischen den Läufen unterscheidet</translation>
    </message>
    <message>
        <source>Time since each run&apos;s start, from the iterations per second its trainer reported.</source>
        <translation>Zeit seit dem Start jedes Laufs, aus den vom Trainer gemeldeten Iterationen pro Sekunde.</translation>
    </message>
    <message>
        <source>Show identical settings (%1)</source>
        <translation>Gleiche Einstellungen zeigen (%1)</translation>
    </message>
    <message>
        <source>The settings that are the same in every run, folded away</source>
        <translation>Die Einstellungen, die in allen Läufen gleich sind, eingeklappt</translation>
    </message>
    <message numerus="yes">
        <source>Compare %n Run(s)</source>
        <translation>
            <numerusform>%n Lauf vergleichen</numerusform>
            <numerusform>%n Läufe vergleichen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reading the samples of %1 of %n run(s)…</source>
        <translation>
            <numerusform>Werte von %1 von %n Lauf werden gelesen…</numerusform>
            <numerusform>Werte von %1 von %n Läufen werden gelesen…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n run(s), </source>
        <translation>
            <numerusform>%n Lauf, </numerusform>
            <numerusform>%n Läufe, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n metric(s).</source>
        <translation>
            <numerusform>%n Metrik.</numerusform>
            <numerusform>%n Metriken.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarine::RunConsole</name>
    <message>
        <source>Run console output</source>
        <translation>Ausgabe der Laufkonsole</translation>
    </message>
</context>
<context>
    <name>tessarine::RunDetailSheet</name>
    <message>
        <source>Compare With…</source>
        <translation>Vergleichen mit…</translation>
    </message>
    <message>
        <source>Choose the runs to compare this one with</source>
        <translation>Wählen Sie die Läufe, mit denen dieser verglichen wird</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>Im Dateimanager öffnen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Run details</source>
        <translation>Laufdetails</translation>
    </message>
    <message>
        <source>Reading the run&apos;s samples…</source>
        <translation>Werte des Laufs werden gelesen…</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>Verlust</translation>
    </message>
    <message>
        <source>Auto-Discovered Metrics</source>
        <translation>Automatisch erkannte Metriken</translation>
    </message>
    <message>
        <source>All Metrics</source>
        <translation>Alle Metriken</translation>
    </message>
    <message>
        <source>Training Settings</source>
        <translation>Trainingseinstellungen</translation>
    </message>
    <message>
        <source>Recent Reports</source>
        <translation>Letzte Berichte</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Metriken</translation>
    </message>
    <message>
        <source>Copy of the adapters</source>
        <translation>Kopie der Adapter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop the copy: what has arrived stays, and the next copy goes on from there</source>
        <translation>Kopie stoppen: Was angekommen ist, bleibt, und die nächste Kopie macht dort weiter</translation>
    </message>
    <message>
        <source>Upload to Hub</source>
        <translation>Auf den Hub hochladen</translation>
    </message>
</context>
<context>
    <name>tessarine::RunFilesKeeper</name>
    <message numerus="yes">
        <source>The latest values of the %1 sample(s) of the run in %2 are not in its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>
            <numerusform>Die neuesten Werte des %1 Messwerts des Laufs in %2 stehen nicht in seiner %3 (%4).</numerusform>
            <numerusform>Die neuesten Werte der %1 Messwerte des Laufs in %2 stehen nicht in seiner %3 (%4).</numerusform>
        </translation>
    </message>
    <message>
        <source>The one sample of the run in %1 is not in its %2 (%3).</source>
        <comment>%2 is a file, %3 what the file system said</comment>
        <translation>Der einzige Messwert des Laufs in %1 steht nicht in seiner %2 (%3).</translation>
    </message>
    <message>
        <source>The %1 samples of the run in %2 are not in its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>Die %1 Messwerte des Laufs in %2 stehen nicht in seiner %3 (%4).</translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %2 samples of the run in %3 are not in its %4 (%5).</source>
        <comment>%1 counts the samples missing; %4 is a file, %5 what the file system said</comment>
        <translation>
            <numerusform>%1 der %2 Messwerte des Laufs in %3 steht nicht in seiner %4 (%5).</numerusform>
            <numerusform>%1 der %2 Messwerte des Laufs in %3 stehen nicht in seiner %4 (%5).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The latest values of the %1 sample(s) of the run in %2 could still not be written to its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>
            <numerusform>Die neuesten Werte des %1 Messwerts des Laufs in %2 konnten immer noch nicht in seine %3 geschrieben werden (%4).</numerusform>
            <numerusform>Die neuesten Werte der %1 Messwerte des Laufs in %2 konnten immer noch nicht in seine %3 geschrieben werden (%4).</numerusform>
        </translation>
    </message>
    <message>
        <source>The one sample of the run in %1 could still not be written to its %2 (%3).</source>
        <comment>%2 is a file, %3 what the file system said</comment>
        <translation>Der einzige Messwert des Laufs in %1 konnte immer noch nicht in seine %2 geschrieben werden (%3).</translation>
    </message>
    <message>
        <source>The %1 samples of the run in %2 could still not be written to its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>Die %1 Messwerte des Laufs in %2 konnten immer noch nicht in seine %3 geschrieben werden (%4).</translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %2 samples of the run in %3 could still not be written to its %4 (%5).</source>
        <comment>%1 counts the samples missing; %4 is a file, %5 what the file system said</comment>
        <translation>
            <numerusform>%1 der %2 Messwerte des Laufs in %3 konnte immer noch nicht in seine %4 geschrieben werden (%5).</numerusform>
            <numerusform>%1 der %2 Messwerte des Laufs in %3 konnten immer noch nicht in seine %4 geschrieben werden (%5).</numerusform>
        </translation>
    </message>
    <message>
        <source>The samples of the earlier run in %1 that were not written are given up: a new job writes its %2 there now.</source>
        <comment>%2 is a file</comment>
        <translation>Die nicht geschriebenen Messwerte des früheren Laufs in %1 werden aufgegeben: Ein neuer Job schreibt dort jetzt seine %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is incomplete: it holds none of the run&apos;s %2 sample(s) (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>
            <numerusform>%1 ist unvollständig: Sie enthält den %2 Messwert des Laufs nicht (in %3). Tessarine behält die Messwerte und versucht es erneut, solange es geöffnet ist: Schaffen Sie Platz auf diesem Datenträger oder erlauben Sie dort das Schreiben, und lassen Sie Tessarine geöffnet, bis diese Konsole meldet, dass %1 wieder geschrieben ist.</numerusform>
            <numerusform>%1 ist unvollständig: Sie enthält keinen der %2 Messwerte des Laufs (in %3). Tessarine behält die Messwerte und versucht es erneut, solange es geöffnet ist: Schaffen Sie Platz auf diesem Datenträger oder erlauben Sie dort das Schreiben, und lassen Sie Tessarine geöffnet, bis diese Konsole meldet, dass %1 wieder geschrieben ist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is incomplete: it lacks the latest values of the run&apos;s %2 sample(s) (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>
            <numerusform>%1 ist unvollständig: Ihr fehlen die neuesten Werte des %2 Messwerts des Laufs (in %3). Tessarine behält die Messwerte und versucht es erneut, solange es geöffnet ist: Schaffen Sie Platz auf diesem Datenträger oder erlauben Sie dort das Schreiben, und lassen Sie Tessarine geöffnet, bis diese Konsole meldet, dass %1 wieder geschrieben ist.</numerusform>
            <numerusform>%1 ist unvollständig: Ihr fehlen die neuesten Werte der %2 Messwerte des Laufs (in %3). Tessarine behält die Messwerte und versucht es erneut, solange es geöffnet ist: Schaffen Sie Platz auf diesem Datenträger oder erlauben Sie dort das Schreiben, und lassen Sie Tessarine geöffnet, bis diese Konsole meldet, dass %1 wieder geschrieben ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is incomplete: it holds %2 of the run&apos;s %3 samples (in %4). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %4 a folder</comment>
        <translation>%1 ist unvollständig: Sie enthält %2 der %3 Messwerte des Laufs (in %4). Tessarine behält die Messwerte und versucht es erneut, solange es geöffnet ist: Schaffen Sie Platz auf diesem Datenträger oder erlauben Sie dort das Schreiben, und lassen Sie Tessarine geöffnet, bis diese Konsole meldet, dass %1 wieder geschrieben ist.</translation>
    </message>
    <message>
        <source>The samples are kept and written once that is mended.</source>
        <translation>Die Messwerte werden behalten und geschrieben, sobald das behoben ist.</translation>
    </message>
    <message>
        <source>%1 is written again.</source>
        <comment>%1 is a file</comment>
        <translation>%1 ist wieder geschrieben.</translation>
    </message>
    <message>
        <source>%1 is written again: the one sample of the run in %2 is on the disk now.</source>
        <comment>%1 is a file, %2 a folder</comment>
        <translation>%1 ist wieder geschrieben: Der einzige Messwert des Laufs in %2 ist jetzt auf dem Datenträger.</translation>
    </message>
    <message>
        <source>%1 is written again: all %2 samples of the run in %3 are on the disk now.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>%1 ist wieder geschrieben: Alle %2 Messwerte des Laufs in %3 sind jetzt auf dem Datenträger.</translation>
    </message>
    <message>
        <source>The run history cannot tell how this run went.</source>
        <translation>Der Laufverlauf kann nicht sagen, wie dieser Lauf ausging.</translation>
    </message>
    <message>
        <source>Could not write %1: %2 (in %3). %4</source>
        <comment>%1 is a file, %2 what the file system said, %3 a folder, %4 what follows</comment>
        <translation>%1 konnte nicht geschrieben werden: %2 (in %3). %4</translation>
    </message>
</context>
<context>
    <name>tessarine::RunHistory</name>
    <message>
        <source>Could not load previous synthetic settings: %1</source>
        <comment>%1 is a file</comment>
        <translation>Frühere Einstellungen für synthetische Daten konnten nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Loaded synthetic settings from %1 — backend: %2, fallback model: %3</source>
        <comment>%1 is a file</comment>
        <translation>Einstellungen für synthetische Daten aus %1 geladen – Backend: %2, Ersatzmodell: %3</translation>
    </message>
    <message>
        <source>Loaded synthetic settings from %1 — backend: %2, model: %3</source>
        <comment>%1 is a file</comment>
        <translation>Einstellungen für synthetische Daten aus %1 geladen – Backend: %2, Modell: %3</translation>
    </message>
</context>
<context>
    <name>tessarine::RunOnPicker</name>
    <message>
        <source>Run on:</source>
        <translation>Ausführen auf:</translation>
    </message>
</context>
<context>
    <name>tessarine::RunProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>tessarine::RunsView</name>
    <message>
        <source>Select All Shown</source>
        <translation>Alle angezeigten wählen</translation>
    </message>
    <message>
        <source>Choose every run shown, to compare them</source>
        <translation>Alle angezeigten Läufe wählen, um sie zu vergleichen</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>1 run selected. Choose the runs to compare it with: the check on a card, Ctrl-click or Shift-click.</source>
        <translation>1 Lauf ausgewählt. Wählen Sie die Läufe, mit denen er verglichen wird: mit dem Häkchen auf einer Karte, Strg-Klick oder Umschalt-Klick.</translation>
    </message>
    <message>
        <source>Compare the chosen runs</source>
        <translation>Die gewählten Läufe vergleichen</translation>
    </message>
    <message>
        <source>Choose two runs or more to compare</source>
        <translation>Wählen Sie zwei oder mehr Läufe zum Vergleich</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Active / Recent Jobs</source>
        <translation>Aktive / letzte Jobs</translation>
    </message>
    <message>
        <source>In-memory jobs launched this session.</source>
        <translation>In dieser Sitzung gestartete Jobs.</translation>
    </message>
    <message>
        <source>Previous Runs</source>
        <translation>Frühere Läufe</translation>
    </message>
    <message>
        <source>Discovered from the output folder. Click a card to inspect its metrics and settings.</source>
        <translation>Aus dem Ausgabeordner gelesen. Klicken Sie auf eine Karte, um ihre Metriken und Einstellungen anzusehen.</translation>
    </message>
    <message>
        <source>Delete Run?</source>
        <translation>Lauf löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Could Not Delete Run</source>
        <translation>Lauf konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Delete There Too</source>
        <translation>Dort auch löschen</translation>
    </message>
    <message>
        <source>Keep It There</source>
        <translation>Dort behalten</translation>
    </message>
    <message>
        <source>Deleted on the Machine</source>
        <translation>Auf dem Rechner gelöscht</translation>
    </message>
    <message>
        <source>Not Deleted on the Machine</source>
        <translation>Auf dem Rechner nicht gelöscht</translation>
    </message>
</context>
<context>
    <name>tessarine::SettingsView</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>velotune package path</source>
        <translation>Paketpfad von velotune</translation>
    </message>
    <message>
        <source>Working directory</source>
        <translation>Arbeitsverzeichnis</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Run output folder</source>
        <translation>Ausgabeordner der Läufe</translation>
    </message>
    <message>
        <source>Each job creates its own folder here. The default is ~/.tessarine/runs, and you can enter any custom folder. Leave the per-run folder name blank in Train or Synthetic Data to generate one automatically.</source>
        <translation>Jeder Auftrag legt hier seinen eigenen Ordner an. Der Standard ist ~/.tessarine/runs; Sie können jeden anderen Ordner angeben. Lassen Sie den Ordnernamen des Laufs unter Training oder Synthetische Daten leer, um ihn automatisch erzeugen zu lassen.</translation>
    </message>
    <message>
        <source>Hugging Face</source>
        <translation>Hugging Face</translation>
    </message>
    <message>
        <source>Saved to the keyring. The token is injected as `HF_TOKEN` and `HUGGING_FACE_HUB_TOKEN` into every Python job the runner launches, so gated or private repos load the same way they would from a `huggingface-cli login` session.</source>
        <translation>Im Schlüsselbund gespeichert. Das Token wird jedem Python-Auftrag als `HF_TOKEN` und `HUGGING_FACE_HUB_TOKEN` mitgegeben, sodass geschützte oder private Repositorys genauso laden wie nach `huggingface-cli login`.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Background animations</source>
        <translation>Hintergrundanimationen</translation>
    </message>
    <message>
        <source>Turn this off during heavy training runs to stop the decorative canvas animation and leave more GPU headroom for MLX.</source>
        <translation>Schalten Sie dies bei schweren Trainingsläufen aus, um die dekorative Animation anzuhalten und MLX mehr GPU-Reserve zu lassen.</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Mitteilungen</translation>
    </message>
    <message>
        <source>Notify when jobs finish</source>
        <translation>Benachrichtigen, wenn Aufträge enden</translation>
    </message>
    <message>
        <source>Shows a desktop notification when training, synthetic data generation, or Hugging Face upload finishes. The desktop may ask for notification permission the first time you turn this on.</source>
        <translation>Zeigt eine Desktop-Mitteilung, wenn Training, Erzeugung synthetischer Daten oder Hochladen zu Hugging Face endet. Beim ersten Einschalten fragt der Desktop eventuell nach der Erlaubnis.</translation>
    </message>
    <message>
        <source>Resource Guard</source>
        <translation>Ressourcenschutz</translation>
    </message>
    <message>
        <source>Memory limit</source>
        <translation>Speichergrenze</translation>
    </message>
    <message>
        <source>iGPU wired limit</source>
        <translation>iGPU-Wired-Grenze</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Onboarding</source>
        <translation>Einführung</translation>
    </message>
    <message>
        <source>Product tour</source>
        <translation>Produktrundgang</translation>
    </message>
    <message>
        <source>Show the first-run UI tour again.</source>
        <translation>Den Rundgang vom ersten Start erneut zeigen.</translation>
    </message>
    <message>
        <source>Replay Tour</source>
        <translation>Rundgang zeigen</translation>
    </message>
    <message>
        <source>Package Updates</source>
        <translation>Paketaktualisierungen</translation>
    </message>
    <message>
        <source>Python backends</source>
        <translation>Python-Backends</translation>
    </message>
    <message>
        <source>Updates or reinstalls MLX runtime packages, then pulls and installs the local velotune checkout with its requirements, including OpenAI-compatible API support.</source>
        <translation>Aktualisiert oder installiert die MLX-Laufzeitpakete neu, holt dann den lokalen velotune-Checkout und installiert ihn samt Abhängigkeiten, einschließlich der Unterstützung OpenAI-kompatibler APIs.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Force-reinstall MLX runtime packages and the local velotune package requirements in the selected Python environment.</source>
        <translation>Installiert die MLX-Laufzeitpakete und die Abhängigkeiten des lokalen velotune-Pakets in der gewählten Python-Umgebung zwingend neu.</translation>
    </message>
    <message>
        <source>Package update log</source>
        <translation>Protokoll der Paketaktualisierung</translation>
    </message>
    <message>
        <source>Current Command</source>
        <translation>Aktueller Befehl</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>%1 erhöhen</translation>
    </message>
    <message>
        <source>Decrease %1</source>
        <translation>%1 verringern</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Rechner</translation>
    </message>
</context>
<context>
    <name>tessarine::SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>tessarine::SidebarView</name>
    <message>
        <source>Sections</source>
        <translation>Bereiche</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticDataView</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>samples/s</source>
        <translation>Beispiele/s</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Synthetic Data</source>
        <translation>Synthetische Daten</translation>
    </message>
    <message>
        <source>Synthetic data settings</source>
        <translation>Einstellungen für synthetische Daten</translation>
    </message>
    <message>
        <source>Dataset Type</source>
        <translation>Datensatztyp</translation>
    </message>
    <message>
        <source>Dataset type</source>
        <translation>Datensatztyp</translation>
    </message>
    <message>
        <source>Waiting for the keyring: press to call the start off</source>
        <translation>Warten auf den Schlüsselbund: Drücken, um den Start abzubrechen</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticDatasetUploadSection</name>
    <message>
        <source>Synthetic run</source>
        <translation>Synthetischer Lauf</translation>
    </message>
    <message>
        <source>Choose a synthetic data run</source>
        <translation>Lauf für synthetische Daten wählen</translation>
    </message>
    <message>
        <source>Custom dataset folder</source>
        <translation>Eigener Datensatzordner</translation>
    </message>
    <message>
        <source>Target dataset repo</source>
        <translation>Ziel-Datensatz-Repo</translation>
    </message>
    <message>
        <source>Target dataset repo, e.g. username/dataset-name</source>
        <translation>Ziel-Datensatz-Repo, z. B. benutzername/datensatzname</translation>
    </message>
    <message>
        <source>Synthetic Dataset</source>
        <translation>Synthetischer Datensatz</translation>
    </message>
    <message>
        <source>Creates or updates a Hugging Face dataset repo and writes a dataset README.md.</source>
        <translation>Legt ein Hugging-Face-Datensatz-Repo an oder aktualisiert es und schreibt eine README.md für den Datensatz.</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticOutputSection</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Run folder name</source>
        <translation>Name des Laufordners</translation>
    </message>
    <message>
        <source>Continue run</source>
        <translation>Lauf fortsetzen</translation>
    </message>
    <message>
        <source>Refresh runs</source>
        <translation>Läufe aktualisieren</translation>
    </message>
    <message>
        <source>Refresh synthetic runs</source>
        <translation>Synthetische Läufe aktualisieren</translation>
    </message>
    <message>
        <source>No generated-data folders found under the output root yet.</source>
        <translation>Unter dem Ausgabestamm gibt es noch keine Ordner mit erzeugten Daten.</translation>
    </message>
    <message>
        <source>Generated datasets are saved under the run folder&apos;s generated-data directory. To continue a partial run, select the existing run here and keep Samples set to the desired final total.</source>
        <translation>Erzeugte Datensätze werden im Ordner „generated-data“ des Laufordners gespeichert. Um einen unvollständigen Lauf fortzusetzen, wählen Sie ihn hier und lassen „Beispiele“ auf der gewünschten Gesamtzahl.</translation>
    </message>
    <message>
        <source>Last run:</source>
        <translation>Letzter Lauf:</translation>
    </message>
    <message>
        <source>Root: %1</source>
        <translation>Stamm: %1</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticProviderKeyField</name>
    <message>
        <source>API key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove API key</source>
        <translation>API-Schlüssel entfernen</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ersetzen…</translation>
    </message>
    <message>
        <source>Set…</source>
        <translation>Festlegen…</translation>
    </message>
    <message>
        <source>Replace API key…</source>
        <translation>API-Schlüssel ersetzen…</translation>
    </message>
    <message>
        <source>Set API key…</source>
        <translation>API-Schlüssel festlegen…</translation>
    </message>
    <message>
        <source>Remove the stored key for %1</source>
        <translation>Gespeicherten Schlüssel für %1 entfernen</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticProviderModelPicker</name>
    <message>
        <source>Generator model</source>
        <translation>Generatormodell</translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation>Lehrermodell</translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation>%1 wählen</translation>
    </message>
    <message>
        <source>Refresh models for %1</source>
        <translation>Modelle von %1 aktualisieren</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSamplingSection</name>
    <message>
        <source>Sampling</source>
        <translation>Sampling</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Beispiele</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Use custom generation settings</source>
        <translation>Eigene Erzeugungseinstellungen verwenden</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>Tokens</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>sampling temperature</comment>
        <translation>Temp.</translation>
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
        <translation>Min. behalten</translation>
    </message>
    <message>
        <source>XTC Prob</source>
        <translation>XTC-Wahrsch.</translation>
    </message>
    <message>
        <source>XTC Threshold</source>
        <translation>XTC-Schwelle</translation>
    </message>
    <message>
        <source>API requests will omit generation settings and let the provider or local server choose its defaults.</source>
        <translation>API-Anfragen lassen die Erzeugungseinstellungen weg, sodass der Anbieter oder lokale Server seine Standards wählt.</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSourceSection</name>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Prompt dataset</source>
        <translation>Prompt-Datensatz</translation>
    </message>
    <message>
        <source>Backend</source>
        <translation>Backend</translation>
    </message>
    <message>
        <source>Generator model</source>
        <translation>Generatormodell</translation>
    </message>
    <message>
        <source>Include system prompt in final records</source>
        <translation>Systemprompt in die fertigen Einträge aufnehmen</translation>
    </message>
    <message>
        <source>Use ground-truth section as generation context</source>
        <translation>Ground-Truth-Abschnitt als Erzeugungskontext verwenden</translation>
    </message>
    <message>
        <source>Generate</source>
        <comment>which answers to generate</comment>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Base model — writes the rejected answers</source>
        <translation>Basismodell — schreibt die abgelehnten Antworten</translation>
    </message>
    <message>
        <source>Base model</source>
        <translation>Basismodell</translation>
    </message>
    <message>
        <source>Teacher model — writes the chosen answers</source>
        <translation>Lehrermodell — schreibt die bevorzugten Antworten</translation>
    </message>
    <message>
        <source>Teacher model</source>
        <translation>Lehrermodell</translation>
    </message>
    <message>
        <source>Base URL</source>
        <translation>Basis-URL</translation>
    </message>
    <message>
        <source>Generate multi-turn conversations</source>
        <translation>Mehrstufige Gespräche erzeugen</translation>
    </message>
    <message>
        <source>Turns</source>
        <translation>Runden</translation>
    </message>
    <message>
        <source>Concurrent</source>
        <translation>Gleichzeitig</translation>
    </message>
    <message>
        <source>Multi-turn %</source>
        <translation>Mehrstufig %</translation>
    </message>
    <message>
        <source>Human-role model (optional)</source>
        <translation>Modell für die Menschenrolle (optional)</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSplitSection</name>
    <message>
        <source>Splits</source>
        <translation>Splits</translation>
    </message>
    <message>
        <source>Validation split</source>
        <translation>Validierungs-Split</translation>
    </message>
    <message>
        <source>Test split</source>
        <translation>Test-Split</translation>
    </message>
    <message>
        <source>Leave split fields empty to write all generated examples to the train parquet.</source>
        <translation>Lassen Sie die Split-Felder leer, um alle erzeugten Beispiele in das Trainings-Parquet zu schreiben.</translation>
    </message>
</context>
<context>
    <name>tessarine::SyntheticSystemPromptSection</name>
    <message>
        <source>System prompt text or file</source>
        <translation>Systemprompt als Text oder Datei</translation>
    </message>
    <message>
        <source>System Prompt</source>
        <translation>Systemprompt</translation>
    </message>
</context>
<context>
    <name>tessarine::SystemPromptPicker</name>
    <message>
        <source>System prompt</source>
        <translation>Systemprompt</translation>
    </message>
    <message>
        <source>Pick system prompt</source>
        <translation>Systemprompt wählen</translation>
    </message>
    <message>
        <source>No saved prompts yet</source>
        <translation>Noch keine gespeicherten Prompts</translation>
    </message>
    <message>
        <source>Save current prompt</source>
        <translation>Aktuellen Prompt speichern</translation>
    </message>
    <message>
        <source>Add custom prompt...</source>
        <translation>Eigenen Prompt hinzufügen...</translation>
    </message>
    <message>
        <source>Remove saved prompt</source>
        <translation>Gespeicherten Prompt entfernen</translation>
    </message>
</context>
<context>
    <name>tessarine::TessarineApp</name>
    <message>
        <source>Quit Tessarine?</source>
        <translation>Tessarine beenden?</translation>
    </message>
    <message>
        <source>Samples Not Written</source>
        <translation>Messwerte nicht geschrieben</translation>
    </message>
    <message>
        <source>Keep Open</source>
        <translation>Geöffnet lassen</translation>
    </message>
</context>
<context>
    <name>tessarine::TrainingView</name>
    <message>
        <source>Train</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Training settings</source>
        <translation>Trainingseinstellungen</translation>
    </message>
</context>
<context>
    <name>tessarine::UploadActionStrip</name>
    <message>
        <source>Upload Model</source>
        <translation>Modell hochladen</translation>
    </message>
    <message>
        <source>Upload Dataset</source>
        <translation>Datensatz hochladen</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>Upload abbrechen</translation>
    </message>
</context>
<context>
    <name>tessarine::WindowToolbar</name>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
</context>
</TS>
