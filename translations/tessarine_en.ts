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
</TS>
