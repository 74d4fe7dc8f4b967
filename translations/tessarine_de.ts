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
        <source>Tessarine shows %1 when it next starts.</source>
        <translation>Tessarine zeigt %1 beim nächsten Start.</translation>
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
