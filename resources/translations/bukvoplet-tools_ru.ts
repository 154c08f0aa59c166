<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CheckContent</name>
    <message>
        <source>usage: bukvoplet-checkcontent FOLDER
       bukvoplet-checkcontent --import FILE --title TITLE [--rule RULE] [--code CODE] FOLDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks the topics of FOLDER (its test.dat and their word files) as the trainer reads them;
with --import, adds the word list FILE to FOLDER as a new topic once all of it passes.

  --import FILE   the word list: word,group,button per line, UTF-8 or Windows-1251
  --title TITLE   the new topic&apos;s title
  --rule RULE     the rule it drills, one of those of the shipped rules.txt
  --code CODE     its four-character code; by default the next free number
  --help          print this help and exit
  --version       print the version and exit

Exit status: 0 when all is well, 1 when something is wrong or the list is refused,
2 when the program cannot run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (install hunspell-ru)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (install espeak-ng-data)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 word written to %1; line %2 of %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n words written to %1; line %2 of %3: %4</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContentCheck</name>
    <message>
        <source>no dictionary file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown dictionary character set %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 passed, %2 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin letter &apos;%1&apos; in &apos;%2&apos;; only Cyrillic letters belong in a word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character %1 in &apos;%2&apos; is neither a Russian letter nor a hyphen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line ends with CR alone, not CR LF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line ends with LF alone, not CR LF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last line does not end with CR LF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>byte 0x%1 is no printable Windows-1251 character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no topic list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file is UTF-8, not Windows-1251</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blank line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shorter than a four-character code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the code must be followed by a blank and the topic&apos;s title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; does not make a plain file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; names a file that is not a word file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; is already used on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; declares no rule in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>word file %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; is no line of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than three fields (quote a word that holds a comma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fewer than three fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the trainer cannot read the file from here on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the trainer reads %1 records, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is already on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group &apos;%1&apos; is not a number from 1 to 11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>button &apos;%1&apos; is not a number from 1 to 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>button 3 cannot be pressed in group %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no gap &apos;..&apos; in &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than one gap in &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stray full stop in &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the word is only a gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; (button %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ambiguous: &apos;%1&apos; (button %2) is a word, and so is %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong button: &apos;%1&apos; (button %2) is no word, but %3 is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not in the dictionary (nor in %2)%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; it holds no hyphenated words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is &apos;%2&apos;, a word of its own: the gap is ё, not е (if the е is meant, put &apos;! %1&apos; in %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (rule %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group %1 is not one the rule drills (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing stands before the gap in &apos;%1&apos;, which must follow %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap in &apos;%1&apos; follows &apos;%2&apos;, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing follows the gap in &apos;%1&apos;, which must come before %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap in &apos;%1&apos; comes before &apos;%2&apos;, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; in &apos;%2&apos; is none of the prefixes %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; before the gap in &apos;%2&apos; is none of the prefixes %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds none of the roots %2 around the gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; holds &apos;%2&apos;, not a vowel, in a rule about unstressed vowels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; holds &apos;%2&apos;, not a vowel, in a rule about stressed vowels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng reads &apos;%1&apos; as [%2], whose stress cannot be matched to the letters: mark it in %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; is its stressed vowel, which the learner hears</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; is not its stressed vowel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file is not UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; has no reason after &apos;#&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a word of Russian letters and hyphens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the dictionary already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; must carry one acute (U+0301), right after the stressed vowel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stress of &apos;%1&apos; is already on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng stresses &apos;%1&apos; so already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds no е</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;! %1&apos; is already on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is used by no record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stress of &apos;%1&apos; is asked by no record of a stress rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;! %1&apos;: no record fills its е where an ё-word is made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>%1 has no %2: import into the trainer&apos;s folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is UTF-8, not Windows-1251: the trainer could not read the new line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 topics, the most the trainer takes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 declares the rule of every topic: name this one&apos;s with --rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no %1 to take rule &apos;%2&apos; from, neither in %3 nor beside the installed topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 declares no rule &apos;%2&apos;; it declares %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the title is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the title holds a line break or another control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the title holds %1, which Windows-1251 has no code for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; is not four characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; holds a blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; is taken by line %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; names the score file of the user &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; names %2, which is there already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code &apos;%1&apos; cannot name a word file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no four-digit code is free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line 1: the file is UTF-16; save it as UTF-8 or Windows-1251</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: Windows-1251, but the file begins with UTF-8&apos;s byte-order mark; save the whole file in one encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2, but line %3 is %4; save the whole file in one encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 words; the trainer takes %3 at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2 has no Windows-1251 code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than three fields (word,group,button)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fewer than three fields (word,group,button)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>no users.dat in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read users.dat in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no test.dat in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read test.dat in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>test.dat in %1 has more than 32767 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: bukvoplet-report [--csv | --pdf FILE] [DIR]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the best results of every learner in DIR, by default the folder the trainer keeps
them in: a row per learner, a column per topic. DIR is only read.

  --csv        a table for a spreadsheet (UTF-8, CR LF)
  --pdf FILE   pages to print, written to FILE
  --help       print this help and exit
  --version    print the version and exit

Exit status: 0 when the table is written, 1 when it could not be written,
2 when the program cannot run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in the class folder, which the report only reads; write it elsewhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot enter %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing %1 failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>writing the table failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>&apos;%1&apos; is neither &apos;rule NAME&apos; nor &apos;topic CODE NAME&apos; (properties are indented)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; names rule &apos;%2&apos;, which is not declared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; is used by no topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a rule line is &apos;rule NAME&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule name &apos;%1&apos; is not lower-case Latin words joined by hyphens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; is already declared on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a topic line is &apos;topic CODE NAME&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic code &apos;%1&apos; is not four characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; is already declared on line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>property &apos;%1&apos; stands under no rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; has &apos;%2&apos; already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes no values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; cannot be &apos;stressed&apos; and &apos;unstressed&apos; at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs at least one value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>group &apos;%1&apos; is not a number from 1 to 11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is none of groups, unstressed, stressed, before, after, prefixes, follows, roots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; of &apos;%2&apos; is not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one Russian letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string of Russian letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file is not UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Stress</name>
    <message>
        <source>espeak-ng is already in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng cannot start: no espeak-ng-data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng has no Russian voice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
