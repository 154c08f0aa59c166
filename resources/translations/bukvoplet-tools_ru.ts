<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Brackets</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>more than one pair of brackets in &apos;%1&apos;: put only the missing letters in brackets</source>
        <translation>в «%1» больше одной пары скобок: в скобки берутся только пропущенные буквы</translation>
    </message>
    <message>
        <source>a bracket of &apos;%1&apos; is not closed: write the missing letters in brackets, as in к(о)рова</source>
        <translation>в «%1» скобка не закрыта: пропущенные буквы пишутся в скобках, например к(о)рова</translation>
    </message>
    <message>
        <source>empty brackets</source>
        <translation>пустые скобки</translation>
    </message>
    <message>
        <source>no group of buttons offers %1 in &apos;%2&apos;</source>
        <translation>в «%2» %1 нет ни на одной кнопке тренажёра</translation>
    </message>
    <message>
        <source>the rule&apos;s buttons are %1: none of them gives %2 in &apos;%3&apos;</source>
        <translation>у правила кнопки %1: ни одна не даёт %2 в «%3»</translation>
    </message>
    <message>
        <source>%1 in &apos;%2&apos; is offered by several groups of buttons, %3: choose the rule, or the group for this word</source>
        <translation>%1 в «%2» есть на кнопках нескольких групп: %3. Выберите правило темы или группу для этого слова</translation>
    </message>
</context>
<context>
    <name>CheckContent</name>
    <message>
        <source>usage: bukvoplet-checkcontent FOLDER
       bukvoplet-checkcontent --import FILE --title TITLE [--rule RULE] [--code CODE] FOLDER</source>
        <translation>использование: bukvoplet-checkcontent ПАПКА
               bukvoplet-checkcontent --import ФАЙЛ --title НАЗВАНИЕ [--rule ПРАВИЛО] [--code КОД] ПАПКА</translation>
    </message>
    <message>
        <source>Checks the topics of FOLDER (its topic list and their word files) as the trainer reads them;
with --import, adds the word list FILE to FOLDER as a new topic once all of it passes.

  --import FILE   the word list, a word per line with the missing letters in brackets,
                  as к(о)рова, or as word,group,button; UTF-8 or Windows-1251
  --title TITLE   the new topic&apos;s title
  --rule RULE     the rule it drills, by its name as the topic list shows it or by its code
  --code CODE     its four-character code; by default the next free number
  --help          print this help and exit
  --version       print the version and exit

Exit status: 0 when all is well, 1 when something is wrong or the list is refused,
2 when the program cannot run.</source>
        <translation>Проверяет темы папки ПАПКА (её список тем и файлы слов тем) так, как их читает тренажёр;
с --import добавляет в папку список слов ФАЙЛ новой темой, если весь список проходит проверку.

  --import ФАЙЛ      список слов: по слову в строке, пропущенные буквы в скобках,
                     например к(о)рова, или в виде слово,группа,кнопка; UTF-8 или Windows-1251
  --title НАЗВАНИЕ   название новой темы
  --rule ПРАВИЛО     правило темы: его название, как в списке тем, или его код
  --code КОД         код темы из четырёх знаков; по умолчанию следующий свободный номер
  --help             показать эту справку и выйти
  --version          показать версию и выйти

Код возврата: 0, если всё в порядке; 1, если найдена ошибка или список не принят;
2, если программа не может работать.</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; the options are --import, --title, --rule, --code, --help and --version</source>
        <translation>неизвестный ключ «%1»; есть ключи --import, --title, --rule, --code, --help и --version</translation>
    </message>
    <message>
        <source>the Russian dictionary for checking words is not installed (%1): ask the administrator to install it</source>
        <translation>не установлен русский словарь для проверки слов (%1): попросите администратора его установить</translation>
    </message>
    <message>
        <source>the dictionary of stress is not installed (%1): ask the administrator to install it</source>
        <translation>не установлен словарь ударений (%1): попросите администратора его установить</translation>
    </message>
    <message>
        <source>1 word written: topic %1 «%2», line %3 of the topic list</source>
        <translation>записано 1 слово: тема %1 «%2», строка %3 списка тем</translation>
    </message>
    <message numerus="yes">
        <source>%n words written: topic %1 «%2», line %3 of the topic list</source>
        <translation>
            <numerusform>записано %n слово: тема %1 «%2», строка %3 списка тем</numerusform>
            <numerusform>записано %n слова: тема %1 «%2», строка %3 списка тем</numerusform>
            <numerusform>записано %n слов: тема %1 «%2», строка %3 списка тем</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ClassSettings</name>
    <message>
        <source>The class folder could not be found: the computer&apos;s setting %1 cannot be read. Tell the teacher or the administrator.</source>
        <translation>Папку класса не удалось найти: настройку компьютера %1 нельзя прочитать. Сообщите учителю или администратору.</translation>
    </message>
    <message>
        <source>The class folder could not be found: line %1 of the setting %2 (&quot;%3&quot;) names no folder. Tell the teacher or the administrator.</source>
        <translation>Папку класса не удалось найти: в строке %1 настройки %2 («%3») не указана папка. Сообщите учителю или администратору.</translation>
    </message>
    <message>
        <source>The class folder could not be found: in line %1 of the setting %2 the folder &quot;%3&quot; is not given from the root (it does not begin with &quot;/&quot;). Tell the teacher or the administrator.</source>
        <translation>Папку класса не удалось найти: в строке %1 настройки %2 папка «%3» указана не от корня (не с «/»). Сообщите учителю или администратору.</translation>
    </message>
    <message>
        <source>The class folder could not be found: line %1 of the setting %2 is not understood: &quot;%3&quot;. Tell the teacher or the administrator.</source>
        <translation>Папку класса не удалось найти: строка %1 настройки %2 непонятна: «%3». Сообщите учителю или администратору.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option %1 needs a value after it</source>
        <translation>после ключа %1 нужно значение</translation>
    </message>
    <message>
        <source>no folder %1</source>
        <translation>нет папки %1</translation>
    </message>
    <message>
        <source>one folder only, not also %1</source>
        <translation>папка может быть только одна, лишняя: %1</translation>
    </message>
</context>
<context>
    <name>ContentCheck</name>
    <message>
        <source>no dictionary file %1</source>
        <translation>нет файла словаря %1</translation>
    </message>
    <message>
        <source>unknown dictionary character set %1</source>
        <translation>неизвестная кодировка словаря %1</translation>
    </message>
    <message>
        <source>%1 passed, %2 failed</source>
        <translation>прошли проверку: %1, не прошли: %2</translation>
    </message>
    <message>
        <source>Latin letter &apos;%1&apos; in &apos;%2&apos;; only Cyrillic letters belong in a word</source>
        <translation>латинская буква «%1» в «%2»: в слове бывают только буквы кириллицы</translation>
    </message>
    <message>
        <source>character %1 in &apos;%2&apos; is neither a Russian letter nor a hyphen</source>
        <translation>знак %1 в «%2» — не русская буква и не дефис</translation>
    </message>
    <message>
        <source>line ends with CR alone, not CR LF</source>
        <translation>строка кончается одним CR, а не CR LF</translation>
    </message>
    <message>
        <source>line ends with LF alone, not CR LF</source>
        <translation>строка кончается одним LF, а не CR LF</translation>
    </message>
    <message>
        <source>last line does not end with CR LF</source>
        <translation>последняя строка не кончается на CR LF</translation>
    </message>
    <message>
        <source>byte 0x%1 is no printable Windows-1251 character</source>
        <translation>байт 0x%1 — не печатный знак Windows-1251</translation>
    </message>
    <message>
        <source>no topic list</source>
        <translation>нет списка тем</translation>
    </message>
    <message>
        <source>file is UTF-8, not Windows-1251</source>
        <translation>файл в UTF-8, а не в Windows-1251</translation>
    </message>
    <message>
        <source>no topics</source>
        <translation>нет ни одной темы</translation>
    </message>
    <message>
        <source>blank line</source>
        <translation>пустая строка</translation>
    </message>
    <message>
        <source>shorter than a four-character code</source>
        <translation>строка короче кода из четырёх знаков</translation>
    </message>
    <message>
        <source>the code must be followed by a blank and the topic&apos;s title</source>
        <translation>после кода должны идти пробел и название темы</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; does not make a plain file name</source>
        <translation>код «%1» не даёт простого имени файла</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; names a file that is not a word file</source>
        <translation>код «%1» называет файл, который не может быть файлом слов</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; is already used on line %2</source>
        <translation>код «%1» уже занят в строке %2</translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; declares no rule in %2</source>
        <translation>для темы «%1» в %2 не указано правило</translation>
    </message>
    <message>
        <source>word file %1 is missing</source>
        <translation>нет файла слов %1</translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; is no line of %2</source>
        <translation>темы «%1» нет среди строк %2</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>файл не читается</translation>
    </message>
    <message>
        <source>no words</source>
        <translation>нет ни одного слова</translation>
    </message>
    <message>
        <source>more than three fields (quote a word that holds a comma)</source>
        <translation>больше трёх полей (слово с запятой возьмите в кавычки)</translation>
    </message>
    <message>
        <source>fewer than three fields</source>
        <translation>меньше трёх полей</translation>
    </message>
    <message>
        <source>the trainer cannot read the file from here on</source>
        <translation>тренажёр не может прочесть файл с этого места</translation>
    </message>
    <message>
        <source>the trainer reads %1 records, not %2</source>
        <translation>тренажёр читает записей: %1, а не %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is already on line %2</source>
        <translation>«%1» уже есть в строке %2</translation>
    </message>
    <message>
        <source>group &apos;%1&apos; is not a number from 1 to 11</source>
        <translation>группа «%1» — не число от 1 до 11</translation>
    </message>
    <message>
        <source>button &apos;%1&apos; is not a number from 1 to 3</source>
        <translation>кнопка «%1» — не число от 1 до 3</translation>
    </message>
    <message>
        <source>button 3 cannot be pressed in group %1</source>
        <translation>в группе %1 нет кнопки 3</translation>
    </message>
    <message>
        <source>no gap &apos;..&apos; in &apos;%1&apos;</source>
        <translation>в «%1» нет пропуска «..»</translation>
    </message>
    <message>
        <source>more than one gap in &apos;%1&apos;</source>
        <translation>в «%1» больше одного пропуска</translation>
    </message>
    <message>
        <source>stray full stop in &apos;%1&apos;</source>
        <translation>лишняя точка в «%1»</translation>
    </message>
    <message>
        <source>the word is only a gap</source>
        <translation>слово состоит из одного пропуска</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (button %2)</source>
        <translation>«%1» (кнопка %2)</translation>
    </message>
    <message>
        <source>ambiguous: &apos;%1&apos; (button %2) is a word, and so is %3</source>
        <translation>неоднозначно: «%1» (кнопка %2) — слово, но слово и %3</translation>
    </message>
    <message>
        <source>wrong button: &apos;%1&apos; (button %2) is no word, but %3 is</source>
        <translation>не та кнопка: «%1» (кнопка %2) — не слово, а %3 — слово</translation>
    </message>
    <message>
        <source>; it holds no hyphenated words</source>
        <translation>; слов через дефис в словаре нет</translation>
    </message>
    <message>
        <source>nothing stands before the gap in &apos;%1&apos;, which must follow %2</source>
        <translation>в «%1» перед пропуском ничего нет, а он должен стоять после %2</translation>
    </message>
    <message>
        <source>the gap in &apos;%1&apos; follows &apos;%2&apos;, not %3</source>
        <translation>пропуск в «%1» стоит после «%2», а не после %3</translation>
    </message>
    <message>
        <source>nothing follows the gap in &apos;%1&apos;, which must come before %2</source>
        <translation>в «%1» после пропуска ничего нет, а он должен стоять перед %2</translation>
    </message>
    <message>
        <source>the gap in &apos;%1&apos; comes before &apos;%2&apos;, not %3</source>
        <translation>пропуск в «%1» стоит перед «%2», а не перед %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in &apos;%2&apos; is none of the prefixes %3</source>
        <translation>«%1» в «%2» — ни одна из приставок %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; before the gap in &apos;%2&apos; is none of the prefixes %3</source>
        <translation>«%1» перед пропуском в «%2» — ни одна из приставок %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds none of the roots %2 around the gap</source>
        <translation>в «%1» вокруг пропуска нет ни одного из корней %2</translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; holds &apos;%2&apos;, not a vowel, in a rule about unstressed vowels</source>
        <translation>в пропуске «%1» стоит «%2», не гласная, а правило — о безударных гласных</translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; holds &apos;%2&apos;, not a vowel, in a rule about stressed vowels</source>
        <translation>в пропуске «%1» стоит «%2», не гласная, а правило — об ударных гласных</translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; is not its stressed vowel</source>
        <translation>в пропуске «%1» не ударная гласная</translation>
    </message>
    <message>
        <source>file is not UTF-8</source>
        <translation>файл не в UTF-8</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has no reason after &apos;#&apos;</source>
        <translation>у «%1» нет причины после «#»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a word of Russian letters and hyphens</source>
        <translation>«%1» — не слово из русских букв и дефисов</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the dictionary already</source>
        <translation>«%1» в словаре уже есть</translation>
    </message>
    <message>
        <source>&apos;%1&apos; must carry one acute (U+0301), right after the stressed vowel</source>
        <translation>в «%1» нужен ровно один знак ударения (U+0301), сразу после ударной гласной</translation>
    </message>
    <message>
        <source>the stress of &apos;%1&apos; is already on line %2</source>
        <translation>ударение «%1» уже указано в строке %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds no е</source>
        <translation>в «%1» нет е</translation>
    </message>
    <message>
        <source>&apos;! %1&apos; is already on line %2</source>
        <translation>«! %1» уже есть в строке %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is used by no record</source>
        <translation>«%1» не нужно ни одной записи</translation>
    </message>
    <message>
        <source>the stress of &apos;%1&apos; is asked by no record of a stress rule</source>
        <translation>ударение «%1» не нужно ни одной записи правила об ударении</translation>
    </message>
    <message>
        <source>&apos;! %1&apos;: no record fills its е where an ё-word is made</source>
        <translation>«! %1»: ни одна запись не ставит это е туда, где с ё вышло бы слово</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (%2)</source>
        <translation>«%1» (%2)</translation>
    </message>
    <message>
        <source>leave the word out: the learner could not tell the letters apart</source>
        <translation>уберите слово: ученик не сможет выбрать между буквами</translation>
    </message>
    <message>
        <source>check the word and its button</source>
        <translation>проверьте слово и номер его кнопки</translation>
    </message>
    <message>
        <source>leave the word out, or choose the rule it drills</source>
        <translation>уберите слово или выберите правило, которое оно отрабатывает</translation>
    </message>
    <message>
        <source>no real choice: button %1 is right in every record, so pressing it alone scores full marks</source>
        <translation>нет настоящего выбора: кнопка %1 верна в каждой записи, и, нажимая только её, можно набрать все баллы</translation>
    </message>
    <message>
        <source>no real choice: button %1 is right in %2 of %3 records, more than %4%</source>
        <translation>нет настоящего выбора: кнопка %1 верна в записях: %2 из %3, это больше %4%</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ends at the gap, which none of the endings %2 does</source>
        <translation>«%1» кончается пропуском, а ни одно из окончаний %2 так не кончается</translation>
    </message>
    <message>
        <source>&apos;%1&apos; after the gap in &apos;%2&apos; is none of the endings %3</source>
        <translation>«%1» после пропуска в «%2» — ни одно из окончаний %3</translation>
    </message>
    <message>
        <source>title too long: the topic list cannot show &apos;%1&apos; without scrolling</source>
        <translation>название слишком длинное: в списке тем строка «%1» не видна без прокрутки</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not in the dictionary%2</source>
        <translation>слова «%1» нет в словаре%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is &apos;%2&apos;, a word of its own: the gap is ё, not е</source>
        <translation>«%1» пишется через ё: «%2»; в пропуске ё, а не е</translation>
    </message>
    <message>
        <source>group %1 (%2) is not the rule&apos;s (%3)</source>
        <translation>кнопки группы %1 (%2) не те, что у правила (%3)</translation>
    </message>
    <message>
        <source>the stress of &apos;%1&apos; cannot be told</source>
        <translation>не удалось определить ударение в слове «%1»</translation>
    </message>
    <message>
        <source>the gap of &apos;%1&apos; is its stressed vowel: the learner hears it, there is nothing to check</source>
        <translation>пропущенная гласная в «%1» ударная — её слышно, проверять не нужно</translation>
    </message>
    <message>
        <source>the stress of &apos;%1&apos; is read so already</source>
        <translation>ударение «%1» и так определяется верно</translation>
    </message>
    <message>
        <source>if &apos;%1&apos; is a real word, accept it</source>
        <translation>если «%1» — настоящее слово, примите его</translation>
    </message>
    <message>
        <source>write the word with ё, or leave it out if е is meant</source>
        <translation>напишите слово через ё или, если задумано е, уберите его</translation>
    </message>
    <message>
        <source>contrast word &apos;%1&apos; of rule &apos;%2&apos; is made by no record of its topics</source>
        <translation>слово для сравнения «%1» правила «%2» не получается ни в одной записи его тем</translation>
    </message>
    <message>
        <source>if the stress is read wrong, accept the word with its right stress</source>
        <translation>если ударение определено неверно, примите слово с верным ударением</translation>
    </message>
</context>
<context>
    <name>Decision</name>
    <message>
        <source>no real decision: the letter just before the gap gives the answer of %1 of %2 records, more than %3%</source>
        <translation>нет настоящего решения: буква перед пропуском подсказывает ответ в записях: %1 из %2, это больше %3%</translation>
    </message>
    <message>
        <source>no real decision: where button %1 is right, in %2 of %3 records every wrong choice makes letters no Russian word has (such as &apos;%4&apos;), more than %5%</source>
        <translation>нет настоящего решения: там, где верна кнопка %1, в записях: %2 из %3 каждый неверный ответ даёт сочетание букв, какого нет ни в одном русском слове (например, «%4»), это больше %5%</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>the title is empty</source>
        <translation>название пустое</translation>
    </message>
    <message>
        <source>the title holds a line break or another control character</source>
        <translation>в названии перевод строки или другой управляющий знак</translation>
    </message>
    <message>
        <source>the title holds %1, which Windows-1251 has no code for</source>
        <translation>в названии знак %1, которого нет в Windows-1251</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; is not four characters</source>
        <translation>код «%1» не из четырёх знаков</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; holds a blank</source>
        <translation>в коде «%1» есть пробел</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; names the score file of the user &apos;%2&apos;</source>
        <translation>код «%1» называет файл результатов ученика «%2»</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; cannot name a word file</source>
        <translation>код «%1» не годится в имя файла слов</translation>
    </message>
    <message>
        <source>no four-digit code is free</source>
        <translation>свободного кода из четырёх цифр нет</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>не удаётся прочесть %1</translation>
    </message>
    <message>
        <source>%1 holds no words</source>
        <translation>в %1 нет ни одного слова</translation>
    </message>
    <message>
        <source>%1 holds %2 words; the trainer takes %3 at most</source>
        <translation>в %1 слов: %2, а тренажёр принимает не больше %3</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>more than three fields (word,group,button)</source>
        <translation>больше трёх полей (слово,группа,кнопка)</translation>
    </message>
    <message>
        <source>fewer than three fields (word,group,button)</source>
        <translation>меньше трёх полей (слово,группа,кнопка)</translation>
    </message>
    <message>
        <source>the file is UTF-16; save it as UTF-8 or Windows-1251</source>
        <translation>файл в UTF-16; сохраните его в UTF-8 или Windows-1251</translation>
    </message>
    <message>
        <source>Windows-1251, but the file begins with UTF-8&apos;s byte-order mark; save the whole file in one encoding</source>
        <translation>Windows-1251, а файл начинается с метки порядка байтов UTF-8; сохраните весь файл в одной кодировке</translation>
    </message>
    <message>
        <source>%1, but line %2 is %3; save the whole file in one encoding</source>
        <translation>%1, а строка %2 — %3; сохраните весь файл в одной кодировке</translation>
    </message>
    <message>
        <source>%1 has no Windows-1251 code</source>
        <translation>знака %1 нет в Windows-1251</translation>
    </message>
    <message>
        <source>%1 is being changed by another program, perhaps on another machine, and was not let go: nothing written</source>
        <translation>папку %1 сейчас меняет другая программа, возможно, на другом компьютере, и она не освободилась: ничего не записано</translation>
    </message>
    <message>
        <source>there is no rule &apos;%1&apos;; the rules are %2</source>
        <translation>нет правила «%1»; есть правила: %2</translation>
    </message>
    <message>
        <source>no letters in brackets in &apos;%1&apos;: write the missing letters in brackets, as in к(о)рова</source>
        <translation>в «%1» нет букв в скобках: пропущенные буквы пишутся в скобках, например к(о)рова</translation>
    </message>
    <message>
        <source>cannot lock %1 for the change: nothing written</source>
        <translation>папку %1 не удаётся занять для изменения: ничего не записано</translation>
    </message>
    <message>
        <source>%1 has no topic list: import into the trainer&apos;s folder</source>
        <translation>в папке %1 нет списка тем: добавляйте тему в папку тренажёра</translation>
    </message>
    <message>
        <source>the topic list of %1 is UTF-8, not Windows-1251: the trainer could not read the new line</source>
        <translation>список тем в %1 записан в UTF-8, а не в Windows-1251: тренажёр не прочёл бы новую строку</translation>
    </message>
    <message>
        <source>the topic list of %1 holds %2 topics, the most the trainer takes</source>
        <translation>в списке тем папки %1 уже %2 тем, больше тренажёр не принимает</translation>
    </message>
    <message>
        <source>the topic list of %1 cannot be read</source>
        <translation>список тем папки %1 не читается</translation>
    </message>
    <message>
        <source>the accepted words of %1 cannot be read</source>
        <translation>список принятых слов папки %1 не читается</translation>
    </message>
    <message>
        <source>%1 declares the rule of every topic: name this one&apos;s</source>
        <translation>в папке %1 у каждой темы указано правило: выберите правило и для этой</translation>
    </message>
    <message>
        <source>no rules to take rule &apos;%1&apos; from, neither in %2 nor beside the installed topics</source>
        <translation>правило «%1» взять неоткуда: правил нет ни в %2, ни рядом с установленными темами</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; is taken by line %2 of the topic list</source>
        <translation>код «%1» уже занят строкой %2 списка тем</translation>
    </message>
    <message>
        <source>code &apos;%1&apos; names a file that is in the folder already</source>
        <translation>файл с кодом «%1» в папке уже есть</translation>
    </message>
    <message>
        <source>cannot write into %1</source>
        <translation>не удаётся записать в папку %1</translation>
    </message>
    <message>
        <source>%1; %2: add the line &apos;%3 # why&apos; to %4</source>
        <translation>%1; %2: допишите строку «%3 # почему» в %4</translation>
    </message>
    <message>
        <source>choose the group of buttons in this word&apos;s line of the list above, or the rule</source>
        <translation>выберите группу кнопок в строке этого слова в таблице выше или правило темы</translation>
    </message>
    <message>
        <source>write the title in one line of letters, figures and marks</source>
        <translation>напишите название одной строкой из букв, цифр и знаков препинания</translation>
    </message>
    <message numerus="yes">
        <source>shorten the title by %n letters</source>
        <translation>
            <numerusform>сократите название на %n букву</numerusform>
            <numerusform>сократите название на %n буквы</numerusform>
            <numerusform>сократите название на %n букв</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 cannot be locked: its lock %2 is no file but a link, a folder or a pipe; remove it and try again: nothing written</source>
        <translation>папку %1 нельзя запереть: на месте её замка %2 стоит не файл, а ссылка, папка или канал; удалите его и попробуйте ещё раз: ничего не записано</translation>
    </message>
    <message>
        <source>this machine stopped so long that another took over the lock of %1: the change was not made; make it again</source>
        <translation>этот компьютер так долго не отвечал, что замок папки %1 перешёл к другому: изменение не сделано; повторите его</translation>
    </message>
</context>
<context>
    <name>PupilView</name>
    <message>
        <source>The right button</source>
        <translation>Верная кнопка</translation>
    </message>
    <message>
        <source>A pupil cannot press this button</source>
        <translation>Эту кнопку ученик нажать не может</translation>
    </message>
    <message>
        <source>Button 1</source>
        <translation>Кнопка 1</translation>
    </message>
    <message>
        <source>Button 2</source>
        <translation>Кнопка 2</translation>
    </message>
    <message>
        <source>Button 3</source>
        <translation>Кнопка 3</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>no users.dat in %1</source>
        <translation>в папке %1 нет списка учеников</translation>
    </message>
    <message>
        <source>cannot read users.dat in %1</source>
        <translation>не удаётся прочесть список учеников в папке %1</translation>
    </message>
    <message>
        <source>no test.dat in %1</source>
        <translation>в папке %1 нет списка тем</translation>
    </message>
    <message>
        <source>cannot read test.dat in %1</source>
        <translation>не удаётся прочесть список тем в папке %1</translation>
    </message>
    <message>
        <source>test.dat in %1 has more than 32767 lines</source>
        <translation>в списке тем папки %1 больше 32767 строк</translation>
    </message>
    <message>
        <source>%1 is in the class folder, which the report only reads; write it elsewhere</source>
        <translation>%1 лежит в папке класса, а её отчёт только читает; запишите его в другое место</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>writing %1 failed: %2</source>
        <translation>запись %1 не удалась: %2</translation>
    </message>
    <message>
        <source>writing the table failed</source>
        <translation>не удалось вывести таблицу</translation>
    </message>
    <message>
        <source>usage: bukvoplet-report [--csv | --pdf FILE] [--title NAME] [DIR]</source>
        <translation>использование: bukvoplet-report [--csv | --pdf ФАЙЛ] [--title НАЗВАНИЕ] [ПАПКА]</translation>
    </message>
    <message>
        <source>Prints the best results of every learner in DIR, by default the folder the trainer keeps
them in: a row per learner, a column per topic. DIR is only read.

  --csv         a table for a spreadsheet (UTF-8, CR LF)
  --pdf FILE    pages to print, written to FILE
  --title NAME  the class&apos;s name that heads the pages (by default the folder&apos;s name)
  --help        print this help and exit
  --version     print the version and exit

Exit status: 0 when the table is written, 1 when it could not be written,
2 when the program cannot run.</source>
        <translation>Печатает лучшие результаты каждого ученика папки ПАПКА (по умолчанию той, где их хранит
тренажёр): строка на ученика, столбец на тему. ПАПКА только читается.

  --csv             таблица для электронной таблицы (UTF-8, CR LF)
  --pdf ФАЙЛ        страницы для печати, в файл ФАЙЛ
  --title НАЗВАНИЕ  название класса в заголовке страниц (по умолчанию имя папки)
  --help            показать эту справку и выйти
  --version         показать версию и выйти

Код возврата: 0, если таблица записана; 1, если её не удалось записать;
2, если программа не может работать.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; the report writes no file through one</source>
        <translation>%1 — символическая ссылка; отчёт не пишет файлы через ссылки</translation>
    </message>
    <message>
        <source>unknown option %1; the options are --csv, --pdf FILE, --title NAME, --help and --version</source>
        <translation>неизвестный ключ %1; есть ключи --csv, --pdf ФАЙЛ, --title НАЗВАНИЕ, --help и --version</translation>
    </message>
    <message>
        <source>option %1 is given twice</source>
        <translation>ключ %1 указан дважды</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>&apos;%1&apos; is neither &apos;rule NAME&apos; nor &apos;topic CODE NAME&apos; (properties are indented)</source>
        <translation>«%1» — ни «rule ИМЯ», ни «topic КОД ИМЯ» (свойства пишутся с отступом)</translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; names rule &apos;%2&apos;, which is not declared</source>
        <translation>тема «%1» называет правило «%2», а оно не объявлено</translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; is used by no topic</source>
        <translation>правило «%1» не нужно ни одной теме</translation>
    </message>
    <message>
        <source>a rule line is &apos;rule NAME&apos;</source>
        <translation>строка правила пишется «rule ИМЯ»</translation>
    </message>
    <message>
        <source>rule name &apos;%1&apos; is not lower-case Latin words joined by hyphens</source>
        <translation>имя правила «%1» — не строчные латинские слова через дефис</translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; is already declared on line %2</source>
        <translation>правило «%1» уже объявлено в строке %2</translation>
    </message>
    <message>
        <source>a topic line is &apos;topic CODE NAME&apos;</source>
        <translation>строка темы пишется «topic КОД ИМЯ»</translation>
    </message>
    <message>
        <source>topic code &apos;%1&apos; is not four characters</source>
        <translation>код темы «%1» не из четырёх знаков</translation>
    </message>
    <message>
        <source>topic &apos;%1&apos; is already declared on line %2</source>
        <translation>тема «%1» уже объявлена в строке %2</translation>
    </message>
    <message>
        <source>property &apos;%1&apos; stands under no rule</source>
        <translation>свойство «%1» не стоит ни под одним правилом</translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; has &apos;%2&apos; already</source>
        <translation>у правила «%1» уже есть «%2»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes no values</source>
        <translation>«%1» пишется без значений</translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; cannot be &apos;stressed&apos; and &apos;unstressed&apos; at once</source>
        <translation>правило «%1» не может быть сразу «stressed» и «unstressed»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs at least one value</source>
        <translation>«%1» требует хотя бы одного значения</translation>
    </message>
    <message>
        <source>&apos;%1&apos; of &apos;%2&apos; is not %3</source>
        <translation>«%1» в «%2» — не %3</translation>
    </message>
    <message>
        <source>one Russian letter</source>
        <translation>одна русская буква</translation>
    </message>
    <message>
        <source>a string of Russian letters</source>
        <translation>русские буквы</translation>
    </message>
    <message>
        <source>a string of Russian letters or &apos;-&apos;</source>
        <translation>русские буквы или «-»</translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; has &apos;contrast&apos; but is not &apos;unstressed&apos;</source>
        <translation>у правила «%1» есть «contrast», но нет «unstressed»</translation>
    </message>
    <message>
        <source>rule &apos;%1&apos; keeps %2 stressed words as contrast, more than %3</source>
        <translation>правило «%1» оставляет для сравнения ударных слов: %2, это больше %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is none of groups, unstressed, stressed, before, after, prefixes, follows, roots, endings, contrast, by-letter-before</source>
        <translation>«%1» — ни одно из «groups», «unstressed», «stressed», «before», «after», «prefixes», «follows», «roots», «endings», «contrast», «by-letter-before»</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>usage: bukvoplet [--folder DIR] [--update-only] [--help | --version]</source>
        <translation>использование: bukvoplet [--folder ПАПКА] [--update-only] [--help | --version]</translation>
    </message>
    <message>
        <source>unknown option %1; the options are --folder DIR, --update-only, --help and --version</source>
        <translation>неизвестный ключ %1; есть ключи --folder ПАПКА, --update-only, --help и --version</translation>
    </message>
    <message>
        <source>no argument is taken: %1</source>
        <translation>лишний аргумент: %1</translation>
    </message>
    <message>
        <source>Starts Буквоплёт, a trainer for Russian orthography, in the folder DIR.

Options:
  --folder DIR        work in the learner&apos;s folder DIR, made if missing
  --class-folder DIR  work in the class folder DIR, which must be there
  --settings FILE     without --class-folder, take the class folder FILE names for the
                      account&apos;s groups
  --content DIR       bring the shipped topics of DIR up to date there first
  --earlier FILE      checksums of earlier shipped topic files
  --update-only       only bring the folder up to date, print it, and end
  -h, --help          print the options and exit
  -v, --version       print the version and exit</source>
        <translation>Запускает Буквоплёт, тренажёр русской орфографии, в папке ПАПКА.

Ключи:
  --folder ПАПКА        работать в папке ученика ПАПКА, создав её, если нет
  --class-folder ПАПКА  работать в папке класса ПАПКА, которая должна существовать
  --settings ФАЙЛ       без --class-folder взять папку класса, которую ФАЙЛ называет
                        для групп учётной записи
  --content ПАПКА       сначала обновить в папке поставляемые темы из ПАПКИ
  --earlier ФАЙЛ        контрольные суммы прежних поставляемых файлов тем
  --update-only         только обновить папку, напечатать её и закончить
  -h, --help            показать ключи и выйти
  -v, --version         показать версию и выйти</translation>
    </message>
</context>
<context>
    <name>Stress</name>
    <message>
        <source>the dictionary of stress is in use already</source>
        <translation>словарь ударений уже занят</translation>
    </message>
    <message>
        <source>the dictionary of stress cannot start</source>
        <translation>словарь ударений не запускается</translation>
    </message>
    <message>
        <source>the dictionary of stress has no Russian</source>
        <translation>в словаре ударений нет русского языка</translation>
    </message>
</context>
<context>
    <name>Teacher</name>
    <message>
        <source>usage: bukvoplet-teacher [FOLDER]</source>
        <translation>использование: bukvoplet-teacher [ПАПКА]</translation>
    </message>
    <message>
        <source>Opens the teacher&apos;s window, in Russian, on the class folder FOLDER, by default the one
chosen last or the folder the trainer keeps its files in: its topics, adding a topic
from a word list, and the class report.

  --help       print this help and exit
  --version    print the version and exit</source>
        <translation>Открывает окно учителя на русском языке для папки класса ПАПКА, а без неё — для папки,
выбранной в прошлый раз, или папки, в которой тренажёр хранит свои файлы: её темы,
добавление темы из списка слов и отчёт по классу.

  --help       показать эту справку и выйти
  --version    показать версию и выйти</translation>
    </message>
    <message>
        <source>unknown option %1; the options are --help and --version</source>
        <translation>неизвестный ключ %1; есть ключи --help и --version</translation>
    </message>
</context>
<context>
    <name>TeacherMessages</name>
    <message>
        <source>Another computer is changing the data folder and has not let it go. Try again.</source>
        <translation>Папку с данными сейчас меняет другой компьютер, и она не освободилась. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>This computer did not answer for too long, and another computer changed the data folder meanwhile. Try again.</source>
        <translation>Компьютер слишком долго не отвечал, и папку с данными тем временем изменил другой компьютер. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The class folder cannot be changed: its lock is broken (a link, a folder or a pipe stands in its place, not a file). Ask the administrator to remove this lock from the class folder.</source>
        <translation>Папку класса нельзя изменить: её замок испорчен (на его месте ссылка, папка или канал, а не файл). Попросите администратора удалить этот замок из папки класса.</translation>
    </message>
    <message>
        <source>A name must not hold the signs \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>В имени не должно быть знаков \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>A name must not hold control characters.</source>
        <translation>В имени не должно быть управляющих символов.</translation>
    </message>
    <message>
        <source>A name must not hold a comma.</source>
        <translation>В имени не должно быть запятой.</translation>
    </message>
    <message>
        <source>A name must not begin or end with a blank.</source>
        <translation>Имя не должно начинаться или кончаться пробелом.</translation>
    </message>
    <message>
        <source>The name holds signs that a file cannot keep.</source>
        <translation>В имени есть знаки, которые нельзя сохранить в файле.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Имя слишком длинное.</translation>
    </message>
    <message>
        <source>This is the name of a file of the program.</source>
        <translation>Это имя совпадает с именем файла программы.</translation>
    </message>
    <message>
        <source>This name is the system&apos;s.</source>
        <translation>Это имя занято системой.</translation>
    </message>
    <message>
        <source>The list of pupils cannot be read.</source>
        <translation>Список учеников не читается.</translation>
    </message>
    <message>
        <source>The class&apos;s topic list cannot be read.</source>
        <translation>Список тем класса не читается.</translation>
    </message>
    <message>
        <source>The topic list cannot be read.</source>
        <translation>Список тем не читается.</translation>
    </message>
    <message>
        <source>The folder has no list of pupils.</source>
        <translation>В папке нет списка учеников.</translation>
    </message>
    <message>
        <source>The folder has no topic list.</source>
        <translation>В папке нет списка тем.</translation>
    </message>
    <message>
        <source>The topic list has more lines than the trainer takes.</source>
        <translation>В списке тем больше строк, чем берёт тренажёр.</translation>
    </message>
    <message>
        <source>The class folder has no list of pupils.</source>
        <translation>В папке класса нет списка учеников.</translation>
    </message>
    <message>
        <source>The class&apos;s topic list cannot be read: without it, the topics done cannot be counted.</source>
        <translation>Список тем класса не читается: без него не видно, сколько тем пройдено.</translation>
    </message>
    <message>
        <source>The class&apos;s topic list cannot be read, and without it the name cannot be checked.</source>
        <translation>Список тем класса не читается, а без него нельзя проверить имя.</translation>
    </message>
    <message>
        <source>This pupil is no longer on the list: deleted on another computer.</source>
        <translation>Этого ученика уже нет в списке: его удалили на другом компьютере.</translation>
    </message>
    <message>
        <source>This name is taken.</source>
        <translation>Это имя уже занято.</translation>
    </message>
    <message>
        <source>The class folder could not be changed: everything in it is as it was.</source>
        <translation>Папку класса не удалось изменить: в ней всё осталось как было.</translation>
    </message>
    <message>
        <source>This pupil was restored on another computer already.</source>
        <translation>Этого ученика уже восстановили на другом компьютере.</translation>
    </message>
    <message>
        <source>The topic&apos;s file cannot be read.</source>
        <translation>Файл темы не читается.</translation>
    </message>
    <message>
        <source>The topic was changed on another computer just now. Look at it again.</source>
        <translation>Тему только что изменили на другом компьютере. Посмотрите её ещё раз.</translation>
    </message>
    <message>
        <source>The class folder could not be changed: the topic is as it was.</source>
        <translation>Папку класса не удалось изменить: тема осталась как была.</translation>
    </message>
    <message>
        <source>The new year is not started: everything in the class folder is as it was.</source>
        <translation>Новый год не начат: в папке класса всё осталось как было.</translation>
    </message>
    <message>
        <source>Nothing can be kept beside the class folder.</source>
        <translation>Рядом с папкой класса нельзя ничего сохранить.</translation>
    </message>
    <message>
        <source>This class name cannot name a folder: it must not be empty, begin with a dot or a blank, or hold the signs \ / : * ? &quot; &lt; &gt; |.</source>
        <translation>Такое название класса не годится для папки: оно не должно быть пустым, начинаться с точки или пробела, в нём не должно быть знаков \ / : * ? &quot; &lt; &gt; |.</translation>
    </message>
    <message>
        <source>There is a folder &apos;%1&apos; beside it already.</source>
        <translation>Рядом уже есть папка «%1».</translation>
    </message>
    <message>
        <source>The copy of the past year could not be kept (perhaps the disk is full).</source>
        <translation>Копию прошлого года не удалось сохранить (возможно, нет места на диске).</translation>
    </message>
    <message>
        <source>The past year is kept in the folder &apos;%1&apos;, but the class could not be cleared: everything in it is as it was. Try again.</source>
        <translation>Прошлый год сохранён в папке «%1», но очистить класс не удалось: в нём всё осталось как было. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The past year is kept in the folder &apos;%1&apos;, but the new year is not started: everything in the class is as it was.</source>
        <translation>Прошлый год сохранён в папке «%1», но новый год не начат: в классе всё осталось как было.</translation>
    </message>
    <message>
        <source>The new year is started and the past one kept in the folder &apos;%1&apos;, but the class could not be renamed: perhaps another computer has the folder open.</source>
        <translation>Новый год начат, прошлый сохранён в папке «%1», но переименовать класс не удалось: возможно, папку открыл другой компьютер.</translation>
    </message>
    <message>
        <source>The class folder is called &apos;%1&apos; now. If the class&apos;s computers open it by the administrator&apos;s setting, tell the administrator the new name.</source>
        <translation>Папка класса теперь называется «%1». Если компьютеры класса открывают её по настройке администратора, сообщите ему новое название.</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Сохранено: %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>The pupil is not renamed.</source>
        <translation>Ученик не переименован.</translation>
    </message>
    <message>
        <source>The pupil is not deleted.</source>
        <translation>Ученик не удалён.</translation>
    </message>
    <message>
        <source>The pupil is not restored.</source>
        <translation>Ученик не восстановлен.</translation>
    </message>
</context>
<context>
    <name>teacher::AcceptedWords</name>
    <message>
        <source>%1: written with е, not ё</source>
        <translation>%1: пишется через е, не ё</translation>
    </message>
    <message>
        <source>Remove from the accepted words</source>
        <translation>Убрать из принятых</translation>
    </message>
    <message>
        <source>The words you accepted when checking word lists: words the dictionary does not know, and stresses found wrongly. A word removed here brings its finding back at the next check.</source>
        <translation>Слова, которые вы приняли при проверке списков: слова, которых нет в словаре, и ударения, определённые неверно. Убранное слово при следующей проверке снова вызовет замечание.</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>Accepted by</source>
        <translation>Кто принял</translation>
    </message>
    <message>
        <source>Could not remove the word from the accepted words: %1</source>
        <translation>Не удалось убрать слово из принятых: %1</translation>
    </message>
</context>
<context>
    <name>teacher::FindingsModel</name>
    <message>
        <source>If &apos;%1&apos; is a real word, press &apos;Accept&apos;: it goes into the class&apos;s accepted words</source>
        <translation>Если «%1» — настоящее слово, нажмите «Принять»: оно попадёт в принятые слова класса</translation>
    </message>
    <message>
        <source>If the stress was found wrongly, press &apos;Accept&apos; and give the right one: the word goes into the class&apos;s accepted words</source>
        <translation>Если ударение определено неверно, нажмите «Принять» и укажите верное: слово попадёт в принятые слова класса</translation>
    </message>
    <message>
        <source>Remove this entry on the &apos;Accepted words&apos; tab</source>
        <translation>Уберите эту запись на вкладке «Принятые слова»</translation>
    </message>
    <message>
        <source>Correct this line in the word file</source>
        <translation>Исправьте эту строку в файле со словами</translation>
    </message>
    <message>
        <source>Correct the word file</source>
        <translation>Исправьте файл со словами</translation>
    </message>
    <message>
        <source>Accepted by the teacher: check the list again</source>
        <translation>Принято учителем: проверьте список ещё раз</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>What is wrong</source>
        <translation>Что не так</translation>
    </message>
    <message>
        <source>What to do</source>
        <translation>Что делать</translation>
    </message>
</context>
<context>
    <name>teacher::GuideWindow</name>
    <message>
        <source>Teacher&apos;s guide</source>
        <translation>Руководство учителя</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>teacher::ImportDialog</name>
    <message>
        <source>Choose…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Add the topic</source>
        <translation>Добавить тему</translation>
    </message>
    <message>
        <source>Add a topic from a file</source>
        <translation>Добавить тему из файла</translation>
    </message>
    <message>
        <source>no rule: the dictionary check only</source>
        <translation>без правила: только проверка по словарю</translation>
    </message>
    <message>
        <source>Word file:</source>
        <translation>Файл со словами:</translation>
    </message>
    <message>
        <source>Topic title:</source>
        <translation>Название темы:</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Правило:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Choose a file, name the topic and press &apos;Check&apos;: nothing is written until every word passes the check.</source>
        <translation>Выберите файл, назовите тему и нажмите «Проверить»: ничего не запишется, пока все слова не пройдут проверку.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Word file</source>
        <translation>Файл со словами</translation>
    </message>
    <message>
        <source>letters that still fit: %1</source>
        <translation>поместится ещё букв: %1</translation>
    </message>
    <message>
        <source>too long for the topic list: remove letters: %1</source>
        <translation>длинно для списка тем: уберите букв: %1</translation>
    </message>
    <message>
        <source>Choose a word file.</source>
        <translation>Выберите файл со словами.</translation>
    </message>
    <message>
        <source>The list is not taken, nothing is written. Findings: %1. Correct the file, or accept the words only the dictionary or the stress doubts, and check again.</source>
        <translation>Список не принят, ничего не записано. Замечаний: %1. Исправьте файл или примите слова, в которых сомневается только словарь или ударение, и проверьте ещё раз.</translation>
    </message>
    <message>
        <source>Every word passed the check. This is how a pupil sees them; the right button is marked. &apos;Add the topic&apos; writes topic %1 into the class folder.</source>
        <translation>Все слова прошли проверку. Так их увидит ученик; верная кнопка отмечена. «Добавить тему» запишет тему %1 в папку класса.</translation>
    </message>
    <message>
        <source>The list is not taken, nothing is written: the file or the folder changed after the check. Findings: %1.</source>
        <translation>Список не принят, ничего не записано: файл или папка изменились после проверки. Замечаний: %1.</translation>
    </message>
    <message>
        <source>Topic %1 &apos;%2&apos; added: %3 words.</source>
        <translation>Тема %1 «%2» добавлена: слов %3.</translation>
    </message>
    <message>
        <source>choose a group</source>
        <translation>выберите группу</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
    <message>
        <source>Write the word into the class&apos;s accepted words</source>
        <translation>Записать слово в принятые слова класса</translation>
    </message>
    <message>
        <source>Stress</source>
        <translation>Ударение</translation>
    </message>
    <message>
        <source>Where is the stress in &apos;%1&apos;? The stressed vowel in capitals.</source>
        <translation>Где ударение в слове «%1»? Ударная гласная — заглавная.</translation>
    </message>
    <message>
        <source>Could not write the word into the class&apos;s accepted words: %1</source>
        <translation>Не удалось записать слово в принятые слова класса: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is among the class&apos;s accepted words now. Check the list again.</source>
        <translation>«%1» — в принятых словах класса. Проверьте список ещё раз.</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Кнопки</translation>
    </message>
    <message>
        <source>One word a line, the missing letters in brackets, as on the blackboard: к(о)рова, ка(сс)а, под(ъ)езд; empty brackets for no sign: ключ(). The topic&apos;s rule gives the buttons. Numbers may be written too: к..рова,1,2 is the word with the gap &apos;..&apos;, the group of buttons and the number of the right button (counted from the top). UTF-8 or Windows-1251 will do.</source>
        <translation>По слову в строке, пропущенные буквы — в скобках, как на доске: к(о)рова, ка(сс)а, под(ъ)езд; пустые скобки — знака нет: ключ(). Кнопки даёт правило темы. Можно писать и с номерами: к..рова,1,2 — слово с пропуском «..», группа кнопок и номер верной кнопки (считая сверху). Подойдёт UTF-8 или Windows-1251.</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Текстовые файлы</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
</context>
<context>
    <name>teacher::NewYearDialog</name>
    <message>
        <source>Clear the results: the pupils stay on the list, every topic not done again</source>
        <translation>Очистить результаты: ученики остаются в списке, все темы у них снова не пройдены</translation>
    </message>
    <message>
        <source>Clear the list of pupils: every pupil goes to the deleted pupils, where each can be restored from</source>
        <translation>Очистить список учеников: все ученики уходят к удалённым ученикам, откуда их можно восстановить</translation>
    </message>
    <message>
        <source>Rename the class:</source>
        <translation>Переименовать класс:</translation>
    </message>
    <message>
        <source>Start the new year</source>
        <translation>Начать новый год</translation>
    </message>
    <message>
        <source>New school year</source>
        <translation>Новый учебный год</translation>
    </message>
    <message>
        <source>The whole past year of class &apos;%1&apos; (the pupils, their results, the topics and the accepted words) is kept beside the class folder as &apos;%2&apos;, read-only. The topics and the accepted words stay in the new year too. What is to be cleared?</source>
        <translation>Весь прошедший год класса «%1» — ученики, их результаты, темы и принятые слова — сохранится рядом с папкой класса как «%2», только для чтения. Темы и принятые слова остаются и в новом году. Что очистить?</translation>
    </message>
    <message>
        <source>The class cannot be renamed from here: the folder that holds the class folder is closed to changes. Nor can a new year be started: there is nowhere to keep the copy of the past year. Ask the administrator.</source>
        <translation>Класс нельзя переименовать отсюда: папка, в которой лежит папка класса, закрыта для изменений. Начать новый год тоже не получится — копию прошлого года негде сохранить. Обратитесь к администратору.</translation>
    </message>
    <message>
        <source>The trainer&apos;s folder on this computer cannot be renamed.</source>
        <translation>Папку тренажёра на этом компьютере переименовать нельзя.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>teacher::PupilsPage</name>
    <message>
        <source>Rename…</source>
        <translation>Переименовать…</translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation>Удалить…</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Восстановить…</translation>
    </message>
    <message>
        <source>Deleted pupils (their results are kept):</source>
        <translation>Удалённые ученики (их результаты сохранены):</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Ученик</translation>
    </message>
    <message>
        <source>Topics done</source>
        <translation>Пройдено тем</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Замечания</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Удалён</translation>
    </message>
    <message>
        <source>Rename a pupil</source>
        <translation>Переименовать ученика</translation>
    </message>
    <message>
        <source>New name of pupil &apos;%1&apos;:</source>
        <translation>Новое имя ученика «%1»:</translation>
    </message>
    <message>
        <source>Delete a pupil</source>
        <translation>Удалить ученика</translation>
    </message>
    <message>
        <source>Delete pupil &apos;%1&apos; from the class list? The results are kept among the deleted pupils, and the pupil can be restored.</source>
        <translation>Удалить ученика «%1» из списка класса? Его результаты сохранятся среди удалённых учеников, и его можно будет восстановить.</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; is taken.</source>
        <translation>Имя «%1» уже занято.</translation>
    </message>
    <message>
        <source>Restore a pupil</source>
        <translation>Восстановить ученика</translation>
    </message>
    <message>
        <source>Under which name is the pupil to be restored?</source>
        <translation>Под каким именем восстановить ученика?</translation>
    </message>
</context>
<context>
    <name>teacher::TeacherWindow</name>
    <message>
        <source>Report %1 %2</source>
        <translation>Отчёт %1 %2</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>Сохранить PDF…</translation>
    </message>
    <message>
        <source>Save CSV…</source>
        <translation>Сохранить CSV…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Буквоплёт: for teachers</source>
        <translation>Буквоплёт: учителю</translation>
    </message>
    <message>
        <source>Open a class folder…</source>
        <translation>Открыть папку класса…</translation>
    </message>
    <message>
        <source>Add a topic from a file…</source>
        <translation>Добавить тему из файла…</translation>
    </message>
    <message>
        <source>Words of the topic…</source>
        <translation>Слова темы…</translation>
    </message>
    <message>
        <source>Class report</source>
        <translation>Отчёт по классу</translation>
    </message>
    <message>
        <source>New school year…</source>
        <translation>Новый учебный год…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Class</source>
        <translation>&amp;Класс</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Действия</translation>
    </message>
    <message>
        <source>by the folder&apos;s name</source>
        <translation>по имени папки</translation>
    </message>
    <message>
        <source>Class name:</source>
        <translation>Название класса:</translation>
    </message>
    <message>
        <source>A cell holds the best result: the score and the time in seconds. An empty cell: the topic is not done yet; &apos;ошибка&apos;: the record in the score file is damaged.</source>
        <translation>В клетке — лучший результат: баллы и время в секундах. Пустая клетка — тема ещё не пройдена; «ошибка» — запись в файле результатов повреждена.</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Темы</translation>
    </message>
    <message>
        <source>Pupils</source>
        <translation>Ученики</translation>
    </message>
    <message>
        <source>Accepted words</source>
        <translation>Принятые слова</translation>
    </message>
    <message>
        <source>Class folder</source>
        <translation>Папка класса</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Слов</translation>
    </message>
    <message>
        <source>Class folder: %1</source>
        <translation>Папка класса: %1</translation>
    </message>
    <message>
        <source>There is no such folder: perhaps the class was renamed, or the network drive is not connected. Open the class folder again.</source>
        <translation>Такой папки нет: возможно, класс переименовали или сетевой диск не подключён. Откройте папку класса заново.</translation>
    </message>
    <message>
        <source>It has no topic list: open the folder in which the trainer keeps the topics and the pupils&apos; results.</source>
        <translation>В ней нет списка тем: откройте папку, в которой тренажёр хранит темы и результаты учеников.</translation>
    </message>
    <message>
        <source>no file</source>
        <translation>нет файла</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>не читается</translation>
    </message>
    <message>
        <source>The Russian dictionary that checks the words is not installed: ask the administrator to install it.</source>
        <translation>Не установлен русский словарь для проверки слов: попросите администратора его установить.</translation>
    </message>
    <message>
        <source>The stress dictionary is not installed: ask the administrator to install it.</source>
        <translation>Не установлен словарь ударений: попросите администратора его установить.</translation>
    </message>
    <message>
        <source>The folder %1 has no topic list: open the class folder.</source>
        <translation>В папке %1 нет списка тем: откройте папку класса.</translation>
    </message>
    <message>
        <source>Added topic %1 &apos;%2&apos;: %3 words</source>
        <translation>Добавлена тема %1 «%2»: слов %3</translation>
    </message>
    <message>
        <source>A new school year is started. The past one is kept in the folder %1</source>
        <translation>Начат новый учебный год. Прошлый сохранён в папке %1</translation>
    </message>
    <message>
        <source>A report is not saved in the class folder, which holds the trainer&apos;s files alone. Choose another folder.</source>
        <translation>Отчёт не сохраняется в папке класса: там только файлы тренажёра. Выберите другую папку.</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Сохранить PDF</translation>
    </message>
    <message>
        <source>Save CSV</source>
        <translation>Сохранить CSV</translation>
    </message>
    <message>
        <source>Could not print the report.</source>
        <translation>Не удалось напечатать отчёт.</translation>
    </message>
    <message>
        <source>The teacher&apos;s guide is not installed.</source>
        <translation>Руководство учителя не установлено.</translation>
    </message>
</context>
<context>
    <name>teacher::TopicDialog</name>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>Add a word</source>
        <translation>Добавить слово</translation>
    </message>
    <message>
        <source>Delete the word…</source>
        <translation>Удалить слово…</translation>
    </message>
    <message>
        <source>Accept the word</source>
        <translation>Принять слово</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>the gap is two dots: к..рова</source>
        <translation>пропуск — две точки: к..рова</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Слово:</translation>
    </message>
    <message>
        <source>Buttons:</source>
        <translation>Кнопки:</translation>
    </message>
    <message>
        <source>Right button:</source>
        <translation>Верная кнопка:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>Topic %1</source>
        <translation>Тема %1</translation>
    </message>
    <message>
        <source>The topic has no word file.</source>
        <translation>У темы нет файла слов.</translation>
    </message>
    <message>
        <source>The topic&apos;s word file cannot be read.</source>
        <translation>Файл слов темы не читается.</translation>
    </message>
    <message>
        <source>Write the word.</source>
        <translation>Напишите слово.</translation>
    </message>
    <message>
        <source>A word may hold only Russian letters, the hyphen and the gap &apos;..&apos;.</source>
        <translation>В слове могут быть только русские буквы, дефис и пропуск «..».</translation>
    </message>
    <message>
        <source>The word is not written.</source>
        <translation>Слово не записано.</translation>
    </message>
    <message>
        <source>The topic has as many words as the trainer takes already.</source>
        <translation>В теме уже столько слов, сколько берёт тренажёр.</translation>
    </message>
    <message>
        <source>This is the topic&apos;s last word: a topic without words will not do.</source>
        <translation>Это последнее слово темы: тема без слов не годится.</translation>
    </message>
    <message>
        <source>Delete a word</source>
        <translation>Удалить слово</translation>
    </message>
    <message>
        <source>Delete the word &apos;%1&apos; from the topic?</source>
        <translation>Удалить из темы слово «%1»?</translation>
    </message>
    <message>
        <source>Stress</source>
        <translation>Ударение</translation>
    </message>
    <message>
        <source>Where is the stress in &apos;%1&apos;?</source>
        <translation>Где ударение в слове «%1»?</translation>
    </message>
    <message>
        <source>Could not write the class&apos;s list of accepted words: %1</source>
        <translation>Не удалось записать список принятых слов класса: %1</translation>
    </message>
    <message>
        <source>The word is accepted. Press &apos;Correct&apos; or &apos;Add a word&apos; again.</source>
        <translation>Слово принято. Нажмите «Исправить» или «Добавить слово» ещё раз.</translation>
    </message>
    <message>
        <source>The title is not written.</source>
        <translation>Название не записано.</translation>
    </message>
</context>
</TS>
