// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiztexts.h"

namespace quiz
{

// Turns a test's results into the strings its window shows: the statistics panel, the answer log
// lines and the refusals for a word file. The functions keep no state and only build text, so they
// can be called in any order. An empty refusal means that the word file can be used.
QString statisticsText(const rules::Statistics &statistics)
{
    // Same order as StatisticsHeadings from index 1 on; the loop pairs numbers[i] with heading i +
    // 1, as heading 0 has no number.
    const std::array<qint32, 5> numbers{statistics.elapsedSeconds, statistics.score, statistics.rightCount,
                                        statistics.wrongCount, statistics.missedCount};
    QString text = QString::fromUtf16(StatisticsHeadings[0]);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += QStringLiteral("\r\n") + QString::fromUtf16(StatisticsHeadings[i + 1]) + QString::number(numbers[i]);
    return text;
}

QString rightAnswerLine(const QString &word, const QString &chosenLetter)
{
    return QStringLiteral("\r\n") + word + QStringLiteral(" - ") + chosenLetter;
}

QString wrongAnswerLine(const QString &word, const QString &chosenLetter)
{
    // Built on the right answer's line, so both kinds begin with the same line break.
    return rightAnswerLine(word, chosenLetter) + QStringLiteral(" неверно!");
}

QString wordFileRefusal(const QString &fileName, const storage::WordFile &file)
{
    using storage::FileStatus;
    switch (file.status) {
    case FileStatus::Ok:
        return {};
    case FileStatus::Missing:
        return QStringLiteral("Нет файла со словами «%1».").arg(fileName);
    case FileStatus::OutOfRange:
        return QStringLiteral("В файле «%1» больше %2 слов.").arg(fileName).arg(storage::MaxCount);
    case FileStatus::PastEnd:
        return QStringLiteral("Файл «%1» обрывается в строке %2: у слова нет группы или кнопки.")
            .arg(fileName)
            .arg(file.line);
    case FileStatus::Unreadable:
        // Without a line number above 0 there is no place to name, so the general sentence below
        // is used.
        if (file.line > 0)
            return QStringLiteral("В файле «%1» в строке %2 группа или кнопка — не число.")
                .arg(fileName)
                .arg(file.line);
        break;
    // These two have no sentence of their own and share the general one.
    case FileStatus::Unencodable:
    case FileStatus::WriteFailed:
        break;
    }
    return QStringLiteral("Не удаётся прочитать файл «%1».").arg(fileName);
}

QString wordFileNameRefusal(const QString &fileName)
{
    return QStringLiteral("Тема не может взять слова из «%1»: это не имя файла.").arg(fileName);
}

} // namespace quiz
