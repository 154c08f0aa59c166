// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/tables.h"

#include <QStringList>

#include <algorithm>

namespace report
{

namespace
{
// Turns a class table into text: textTable() gives aligned columns for a fixed-width display, and
// tableRows() gives plain rows of strings, which csvTable() then quotes and joins. textTable()
// goes over the learners twice, first to measure the columns and then to write them, since the
// padding depends on the widest entry. The helpers for widths, control characters and units are
// shared by measuring and writing, so the two agree. Gap stands between the columns of the aligned
// text.
const QString Gap = QStringLiteral("  ");

QString topicHeading(const Topic &topic)
{
    return topic.title.isEmpty() ? topic.code : topic.code + u' ' + topic.title;
}

// Text already wider than the column is left whole, as the count of spaces stops at 0; the row
// then grows rather than losing characters.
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
    int scoreWidth = 0;
    int timeWidth = 0;
    int width = 0;

    // The parts are widened separately, so the widest score and the widest time may come from
    // different learners. "5б. 40с." and "120б. 7с." give 5 for the score, 4 for the time and 5 +
    // 1 + 4 = 10 in all.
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
    // Call it once the whole column is measured. In a column measured as 5 and 4, "5б." and "40с."
    // become "  5б. 40с."; the outer padding matters where the heading or the damaged mark is
    // wider than the results.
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
        case CellState::NoRecord:
        case CellState::NotTaken:
            break;
        }
        // Spaces to the full width, so the columns to the right stay in line.
        return QString(width, u' ');
    }
};

// Makes one CSV field. Text starting with a character that a spreadsheet may take for a formula
// gets an apostrophe in front, so "=A1" becomes "'=A1". With numeric set, whatever reads as a
// whole number is spared: a score of -5 stays as it is, while a learner called "-5" gets the
// apostrophe.
QString csvField(const QString &text, bool numeric = false)
{
    QString field = text;
    // A negative score in a result column is a number, which a spreadsheet should read as one.
    bool number = false;
    if (numeric)
        text.toLongLong(&number);
    if (!number && !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(u'\'');
    // Commas, quotes and line breaks would split the field, and some readers trim outer spaces.
    // This looks at the field after the apostrophe is added, so the apostrophe ends up inside the
    // quotes.
    const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n')
        || field.startsWith(u' ') || field.endsWith(u' ');
    if (!quoted)
        return field;
    // A quote inside a quoted field is written twice: a"b becomes "a""b".
    field.replace(u"\""_qs, u"\"\""_qs);
    return u'"' + field + u'"';
}
} // namespace

// Swaps each control character for the replacement character, one for one, so a line break or tab
// in a name cannot break a row or shift its columns.
QString printable(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

// Counts a surrogate pair as one column by skipping its second half: a letter followed by an emoji
// outside the basic plane has a size of 3 but a width of 2.
int displayWidth(const QString &text)
{
    int width = 0;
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

QString textTable(const ClassTable &table)
{
    int nameWidth = displayWidth(QString::fromUtf16(LearnerHeading));
    for (const Learner &learner : table.learners)
        nameWidth = qMax(nameWidth, displayWidth(printable(learner.name)));

    // One column per topic and a last one for the total, which is why columns.back() is used for
    // it throughout.
    QList<ResultColumn> columns(table.topics.size() + 1);
    for (qsizetype t = 0; t < table.topics.size(); ++t)
        columns[t].heading = printable(table.topics[t].code);
    columns.back().heading = QString::fromUtf16(TotalHeading);
    for (ResultColumn &column : columns)
        column.width = displayWidth(column.heading);
    for (const Learner &learner : table.learners) {
        // Both limits are needed: a learner may have fewer cells than there are topics, and cells
        // beyond the topics have no column to widen.
        for (qsizetype t = 0; t < learner.cells.size() && t < table.topics.size(); ++t)
            columns[t].measure(learner.cells[t]);
        if (learner.taken > 0)
            columns.back().measureResult(learner.totalScore, learner.totalTime);
    }

    // Drops the spaces at the end, which would otherwise trail after a learner without a note.
    auto line = [](QStringList cells) {
        QString text = cells.join(Gap);
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };

    QString out;
    QStringList heading{padRight(QString::fromUtf16(LearnerHeading), nameWidth)};
    for (const ResultColumn &column : columns)
        heading.append(padLeft(column.heading, column.width));
    heading.append(QString::fromUtf16(NoteHeading));
    out += line(heading);

    for (const Learner &learner : table.learners) {
        QStringList row{padRight(printable(learner.name), nameWidth)};
        for (qsizetype t = 0; t < table.topics.size(); ++t)
            row.append(columns[t].text(learner.cells.value(t)));
        const ResultColumn &total = columns.back();
        // An empty total is still padded to its width, so that the note after it starts in the
        // same place on every row.
        row.append(learner.taken > 0 ? total.resultText(learner.totalScore, learner.totalTime)
                                     : QString(total.width, u' '));
        row.append(fileNote(learner));
        out += line(row);
    }

    if (!table.topics.isEmpty()) {
        out += u'\n';
        for (const Topic &topic : table.topics)
            out += line({printable(topic.code), printable(topic.title)});
    }
    return out;
}

// Every row has the same number of fields: the name, two per topic, two for the total and the
// note, so 3 topics make 10. Names and titles are passed on as they are, without printable().
QList<QStringList> tableRows(const ClassTable &table)
{
    QStringList heading{QString::fromUtf16(LearnerHeading)};
    for (const Topic &topic : table.topics) {
        heading.append(topicHeading(topic) + u": баллы"_qs);
        heading.append(topicHeading(topic) + u": время, с"_qs);
    }
    heading.append(QString::fromUtf16(TotalHeading) + u": баллы"_qs);
    heading.append(QString::fromUtf16(TotalHeading) + u": время, с"_qs);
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
                // The mark takes the place of the score and the time stays empty, which keeps two
                // fields per topic.
                row << QString::fromUtf16(DamagedMark) << QString();
                break;
            case CellState::NoRecord:
            case CellState::NotTaken:
                row << QString() << QString();
                break;
            }
        }
        if (learner.taken > 0)
            row << QString::number(learner.totalScore) << QString::number(learner.totalTime);
        else
            row << QString() << QString();
        row << fileNote(learner);
        rows.append(row);
    }
    return rows;
}

// The headings go through the same quoting as the learners. Rows end in a carriage return and a
// line feed, the last one included.
QByteArray csvTable(const ClassTable &table)
{
    QString out;
    for (const QStringList &row : tableRows(table)) {
        QStringList fields;
        // Only the learner's name and the note are text of the data files.
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(csvField(row[i], i > 0 && i < row.size() - 1));
        out += fields.join(u',') + u"\r\n"_qs;
    }
    // The byte-order mark tells a spreadsheet that the text is UTF-8.
    return "\xEF\xBB\xBF" + out.toUtf8();
}

} // namespace report
