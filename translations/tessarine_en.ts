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
</TS>
