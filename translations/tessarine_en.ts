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
</TS>
