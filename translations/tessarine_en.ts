<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ByteCountFormatter</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JobLaunch</name>
    <message numerus="yes">
        <source>Continuing synthetic progress from %n existing record(s).</source>
        <translation>
            <numerusform>Continuing synthetic progress from %n existing record.</numerusform>
            <numerusform>Continuing synthetic progress from %n existing records.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PythonPickerState</name>
    <message numerus="yes">
        <source>Use only the letters A to Z, digits, &quot;.&quot;, &quot;_&quot; and &quot;-&quot; in the name: %1 is none of them.</source>
        <translation>
            <numerusform>Use only the letters A to Z, digits, &quot;.&quot;, &quot;_&quot; and &quot;-&quot; in the name: %1 is none of them.</numerusform>
            <numerusform>Use only the letters A to Z, digits, &quot;.&quot;, &quot;_&quot; and &quot;-&quot; in the name: %1 are none of them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunContent</name>
    <message numerus="yes">
        <source>Choose “All Runs” above to see the other %n run(s).</source>
        <translation>
            <numerusform>Choose “All Runs” above to see the other %n run.</numerusform>
            <numerusform>Choose “All Runs” above to see the other %n runs.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunProgressBar</name>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunSelection</name>
    <message numerus="yes">
        <source>%n run(s) selected</source>
        <translation>
            <numerusform>%n run selected</numerusform>
            <numerusform>%n runs selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunText</name>
    <message numerus="yes">
        <source>%Ln record(s)</source>
        <translation>
            <numerusform>%Ln record</numerusform>
            <numerusform>%Ln records</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SecretWait</name>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyntheticForm</name>
    <message numerus="yes">
        <source>“%1” is not among the %n model(s) of %2: pick one from the list, or check the id.</source>
        <translation>
            <numerusform>“%1” is not among the %n model of %2: pick one from the list, or check the id.</numerusform>
            <numerusform>“%1” is not among the %n models of %2: pick one from the list, or check the id.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n model(s) scraped from %1</source>
        <translation>
            <numerusform>%n model scraped from %1</numerusform>
            <numerusform>%n models scraped from %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemPromptPickerState</name>
    <message numerus="yes">
        <source>%n character(s) · Save or load reusable prompts from the dropdown.</source>
        <translation>
            <numerusform>%n character · Save or load reusable prompts from the dropdown.</numerusform>
            <numerusform>%n characters · Save or load reusable prompts from the dropdown.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrainingForm</name>
    <message numerus="yes">
        <source>%n model(s)</source>
        <translation>
            <numerusform>%n model</numerusform>
            <numerusform>%n models</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n dataset(s)</source>
        <translation>
            <numerusform>%n dataset</numerusform>
            <numerusform>%n datasets</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarine::PythonJobRunner</name>
    <message numerus="yes">
        <source>(%1 more character(s) not shown)</source>
        <translation>
            <numerusform>(%1 more characters not shown)</numerusform>
            <numerusform>(%1 more characters not shown)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarine::RunComparison</name>
    <message numerus="yes">
        <source>%1 of %n run(s).</source>
        <translation>
            <numerusform>%1 of %n run.</numerusform>
            <numerusform>%1 of %n runs.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarine::RunComparisonSheet</name>
    <message numerus="yes">
        <source>Compare %n Run(s)</source>
        <translation>
            <numerusform>Compare %n Run</numerusform>
            <numerusform>Compare %n Runs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reading the samples of %1 of %n run(s)…</source>
        <translation>
            <numerusform>Reading the samples of %1 of %n run…</numerusform>
            <numerusform>Reading the samples of %1 of %n runs…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n run(s), </source>
        <translation>
            <numerusform>%n run, </numerusform>
            <numerusform>%n runs, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n metric(s).</source>
        <translation>
            <numerusform>%n metric.</numerusform>
            <numerusform>%n metrics.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarine::RunFilesKeeper</name>
    <message numerus="yes">
        <source>The latest values of the %1 sample(s) of the run in %2 are not in its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>
            <numerusform>The latest values of the %1 sample of the run in %2 are not in its %3 (%4).</numerusform>
            <numerusform>The latest values of the %1 samples of the run in %2 are not in its %3 (%4).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %2 samples of the run in %3 are not in its %4 (%5).</source>
        <comment>%1 counts the samples missing; %4 is a file, %5 what the file system said</comment>
        <translation>
            <numerusform>%1 of the %2 samples of the run in %3 is not in its %4 (%5).</numerusform>
            <numerusform>%1 of the %2 samples of the run in %3 are not in its %4 (%5).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The latest values of the %1 sample(s) of the run in %2 could still not be written to its %3 (%4).</source>
        <comment>%3 is a file, %4 what the file system said</comment>
        <translation>
            <numerusform>The latest values of the %1 sample of the run in %2 could still not be written to its %3 (%4).</numerusform>
            <numerusform>The latest values of the %1 samples of the run in %2 could still not be written to its %3 (%4).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %2 samples of the run in %3 could still not be written to its %4 (%5).</source>
        <comment>%1 counts the samples missing; %4 is a file, %5 what the file system said</comment>
        <translation>
            <numerusform>%1 of the %2 samples of the run in %3 could still not be written to its %4 (%5).</numerusform>
            <numerusform>%1 of the %2 samples of the run in %3 could still not be written to its %4 (%5).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is incomplete: it holds none of the run&apos;s %2 sample(s) (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>
            <numerusform>%1 is incomplete: it holds none of the run&apos;s %2 sample (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</numerusform>
            <numerusform>%1 is incomplete: it holds none of the run&apos;s %2 samples (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 is incomplete: it lacks the latest values of the run&apos;s %2 sample(s) (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</source>
        <comment>%1 is a file, %3 a folder</comment>
        <translation>
            <numerusform>%1 is incomplete: it lacks the latest values of the run&apos;s %2 sample (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</numerusform>
            <numerusform>%1 is incomplete: it lacks the latest values of the run&apos;s %2 samples (in %3). Tessarine keeps the samples and tries again while it is open: free space on that disk, or allow writing there, and keep Tessarine open until this console says %1 is written again.</numerusform>
        </translation>
    </message>
</context>
</TS>
