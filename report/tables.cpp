// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/tables.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace report
{

namespace
{
// Turns a ClassTable into an aligned text table for a terminal and into rows of cells that become
// CSV. Both outputs take their count and mean rows from topicTotals and their mean scores from
// meanScoreText, so the figures agree. The text path works in two passes: it measures the cells
// first and pads them afterwards, since a column's width is known only once its widest cell has
// been seen. The CSV path builds plain cells in tableRows and leaves quoting and separators to
// csvTable.
const QString Gap = QStringLiteral("  ");

QString topicHeading(const Topic &topic)
{
    return topic.title.isEmpty() ? topic.code : topic.code + u' ' + topic.title;
}

// Width is counted by displayWidth, not by size(), so a surrogate pair takes one column. Text
// wider than the column is returned whole and pushes the rest of its line to the right.
QString padLeft(const QString &text, int width)
{
    return QString(qMax(0, width - displayWidth(text)), u' ') + text;
}

QString padRight(const QString &text, int width)
{
    return text + QString(qMax(0, width - displayWidth(text)), u' ');
}

// A column of result cells: the score and the time each aligned to the right,
// so that the numbers of a column line up.
struct ResultColumn
{
    QString heading;
    // Both widths stay 0 until a result is measured, so a column without results is as wide as its
    // heading and totals need.
    int scoreWidth = 0;
    int timeWidth = 0;
    int width = 0;

    // The width comes from the widest score and the widest time, which may belong to different
    // learners. "3б. 40с." and "12б. 5с." are 8 wide each, but aligned together they need 4 + 1 +
    // 4 = 9.
    void measureResult(qint64 score, qint64 time)
    {
        scoreWidth = qMax(scoreWidth, displayWidth(scoreText(score)));
        timeWidth = qMax(timeWidth, displayWidth(timeText(time)));
        width = qMax(width, scoreWidth + 1 + timeWidth);
    }
    void measure(const Cell &cell)
    {
        if (cell.state == CellState::Taken)
            measureResult(cell.score, cell.time);
        else if (cell.state == CellState::Damaged)
            width = qMax(width, displayWidth(QString::fromUtf16(DamagedMark)));
    }
    // The inner padding lines up scores and times; the outer one moves the pair to the right edge
    // when a heading or the damaged mark made the column wider. Each result must have gone through
    // measureResult before the first one is printed.
    QString resultText(qint64 score, qint64 time) const
    {
        return padLeft(padLeft(scoreText(score), scoreWidth) + u' ' + padLeft(timeText(time), timeWidth), width);
    }
    QString text(const Cell &cell) const
    {
        switch (cell.state) {
        case CellState::Taken:
            return resultText(cell.score, cell.time);
        case CellState::Damaged:
            return padLeft(QString::fromUtf16(DamagedMark), width);
        // Both states print as blanks of the full column width, since an empty string would shift
        // the columns after it.
        case CellState::NoRecord:
        case CellState::NotTaken:
            break;
        }
        return QString(width, u' ');
    }
};

// With numeric set, a plain number keeps its leading minus: "-3,5" stays as it is, while the same
// text in a name column becomes "'-3,5".
QString csvField(const QString &text, bool numeric = false)
{
    QString field = text;
    // A negative score or mean in a result column is a number, which a spreadsheet should read as one.
    static const QRegularExpression number(u"^-?[0-9]+(,[0-9]+)?$"_qs);
    if (!(numeric && number.match(text).hasMatch()) && !field.isEmpty()
        && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    // Checked after the quote mark is put in front, so both rules can apply to one text: =a;b ends
    // up as "'=a;b" with the double quotes around it.
    const bool quoted = field.contains(u';') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n')
        || field.startsWith(u' ') || field.endsWith(u' ');
    if (!quoted)
        return field;
    field.replace(u"\""_qs, u"\"\""_qs);
    return u'"' + field + u'"';
}
} // namespace

// Each control character is replaced by exactly one character, so the length is kept, and a line
// break inside a name cannot split a table row.
QString printable(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

int displayWidth(const QString &text)
{
    int width = 0;
    // Only the low half of a surrogate pair is skipped, so the pair counts once through its high
    // half.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isLowSurrogate())
            ++width;
    }
    return width;
}

QString scoreText(qint64 score)
{
    return QString::number(score) + u"б."_qs;
}

QString timeText(qint64 seconds)
{
    return QString::number(seconds) + u"с."_qs;
}

QString shortTitle(const QString &title, int length)
{
    const QString simple = title.simplified();
    if (displayWidth(simple) <= length)
        return simple;
    // One place is kept for the "…" added at the end.
    QString cut = simple.left(length - 1);
    if (cut.back().isLowSurrogate() || cut.back().isHighSurrogate())
        cut.chop(1);
    // At a word where one ends late enough, so that the rest reads as a word.
    if (const qsizetype blank = cut.lastIndexOf(u' '); blank >= length / 2)
        cut.truncate(blank);
    while (cut.endsWith(u' ') || cut.endsWith(u',') || cut.endsWith(u':'))
        cut.chop(1);
    return cut + u'…';
}

// The Russian locale is fixed, so the decimal comma does not depend on the system's settings: a
// total of 7 over 2 learners gives "3,5".
QString meanScoreText(const TopicTotal &total)
{
    if (total.done == 0)
        return {};
    return QLocale(QLocale::Russian, QLocale::Russia).toString(double(total.totalScore) / total.done, 'f', 1);
}

QString textTable(const ClassTable &table)
{
    const QList<TopicTotal> totals = topicTotals(table);
    const QString doneRow = QString::fromUtf16(DoneRow);
    const QString meanRow = QString::fromUtf16(MeanRow);
    int nameWidth = qMax(displayWidth(QString::fromUtf16(LearnerHeading)), displayWidth(doneRow));
    nameWidth = qMax(nameWidth, displayWidth(meanRow));
    for (const Learner &learner : table.learners)
        nameWidth = qMax(nameWidth, displayWidth(printable(learner.name)));

    // One column per topic, and the last one for the learner's total.
    QList<ResultColumn> columns(table.topics.size() + 1);
    for (qsizetype t = 0; t < table.topics.size(); ++t) {
        columns[t].heading = printable(table.topics[t].code);
        // The heading, the count and the mean share the column with the results, so their widest
        // is the starting width, which measuring can only increase.
        columns[t].width = std::max({displayWidth(columns[t].heading), displayWidth(QString::number(totals[t].done)),
                                     displayWidth(meanScoreText(totals[t]))});
    }
    columns.back().heading = QString::fromUtf16(TotalHeading);
    columns.back().width = displayWidth(columns.back().heading);
    int doneWidth = displayWidth(QString::fromUtf16(DoneHeading));
    for (const Learner &learner : table.learners) {
        for (qsizetype t = 0; t < learner.cells.size() && t < table.topics.size(); ++t)
            columns[t].measure(learner.cells[t]);
        // The same condition decides below whether a total is printed, so a total left blank does
        // not widen the column.
        if (learner.taken > 0)
            columns.back().measureResult(learner.totalScore, learner.totalTime);
        doneWidth = qMax(doneWidth, displayWidth(QString::number(learner.taken)));
    }

    // Joins the cells and drops trailing blanks, so a row with an empty note does not end in
    // padding.
    auto line = [](QStringList cells) {
        QString text = cells.join(Gap);
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };

    QString out;
    QStringList heading{padRight(QString::fromUtf16(LearnerHeading), nameWidth)};
    for (qsizetype t = 0; t < table.topics.size(); ++t)
        heading.append(padLeft(columns[t].heading, columns[t].width));
    heading.append(padLeft(QString::fromUtf16(DoneHeading), doneWidth));
    heading.append(padLeft(columns.back().heading, columns.back().width));
    heading.append(QString::fromUtf16(NoteHeading));
    out += line(heading);

    for (const Learner &learner : table.learners) {
        QStringList row{padRight(printable(learner.name), nameWidth)};
        // value() gives a default cell where a learner has fewer cells than there are topics.
        for (qsizetype t = 0; t < table.topics.size(); ++t)
            row.append(columns[t].text(learner.cells.value(t)));
        row.append(padLeft(QString::number(learner.taken), doneWidth));
        const ResultColumn &total = columns.back();
        row.append(learner.taken > 0 ? total.resultText(learner.totalScore, learner.totalTime)
                                     : QString(total.width, u' '));
        row.append(fileNote(learner));
        out += line(row);
    }
    if (!table.topics.isEmpty()) {
        QStringList done{padRight(doneRow, nameWidth)};
        QStringList mean{padRight(meanRow, nameWidth)};
        for (qsizetype t = 0; t < table.topics.size(); ++t) {
            done.append(padLeft(QString::number(totals[t].done), columns[t].width));
            mean.append(padLeft(meanScoreText(totals[t]), columns[t].width));
        }
        out += line(done);
        out += line(mean);
    }

    if (!table.topics.isEmpty()) {
        out += u'\n';
        for (const Topic &topic : table.topics)
            out += line({printable(topic.code), printable(topic.title)});
    }
    return out;
}

// Every row has as many cells as the heading: name, two per topic, topics done, total score, total
// time and note, so 9 for two topics.
QList<QStringList> tableRows(const ClassTable &table)
{
    const QString score = u": баллы"_qs;
    const QString time = u": время, с"_qs;
    QStringList heading{QString::fromUtf16(LearnerHeading)};
    for (const Topic &topic : table.topics) {
        heading.append(topicHeading(topic) + score);
        heading.append(topicHeading(topic) + time);
    }
    heading.append(QString::fromUtf16(TotalHeading) + u": тем пройдено"_qs);
    heading.append(QString::fromUtf16(TotalHeading) + score);
    heading.append(QString::fromUtf16(TotalHeading) + time);
    heading.append(QString::fromUtf16(NoteHeading));

    QList<QStringList> rows{heading};
    for (const Learner &learner : table.learners) {
        QStringList row{learner.name};
        for (qsizetype t = 0; t < table.topics.size(); ++t) {
            const Cell cell = learner.cells.value(t);
            switch (cell.state) {
            case CellState::Taken:
                row << QString::number(cell.score) << QString::number(cell.time);
                break;
            case CellState::Damaged:
                // The mark stands in the score column and the time is left blank, which keeps two
                // cells per topic.
                row << QString::fromUtf16(DamagedMark) << QString();
                break;
            case CellState::NoRecord:
            case CellState::NotTaken:
                row << QString() << QString();
                break;
            }
        }
        row << QString::number(learner.taken);
        // Blank totals tell a learner who took nothing from one who took topics and scored 0.
        if (learner.taken > 0)
            row << QString::number(learner.totalScore) << QString::number(learner.totalTime);
        else
            row << QString() << QString();
        row << fileNote(learner);
        rows.append(row);
    }

    QStringList done{QString::fromUtf16(DoneRow)};
    QStringList mean{QString::fromUtf16(MeanRow)};
    for (const TopicTotal &total : topicTotals(table)) {
        done << QString::number(total.done) << QString();
        mean << meanScoreText(total) << QString();
    }
    // Blanks fill the places of the learner's totals and note. Both rows are added even without
    // topics, as TopicTotalRows counts on two.
    for (QStringList *row : {&done, &mean}) {
        while (row->size() < heading.size())
            row->append(QString());
        rows.append(*row);
    }
    return rows;
}

QByteArray csvTable(const ClassTable &table, const QString &className, const QDate &date)
{
    QString out = csvField(u"Класс"_qs) + u';' + csvField(className) + u"\r\n"_qs;
    out += csvField(u"Дата"_qs) + u';' + date.toString(u"dd.MM.yyyy"_qs) + u"\r\n"_qs;
    for (const QStringList &row : tableRows(table)) {
        QStringList fields;
        // Only the learner's name and the note are text of the data files.
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(csvField(row[i], i > 0 && i < row.size() - 1));
        out += fields.join(u';') + u"\r\n"_qs;
    }
    // The byte-order mark tells a spreadsheet that the text is UTF-8.
    return "\xEF\xBB\xBF" + out.toUtf8();
}

} // namespace report
