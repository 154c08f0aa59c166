// SPDX-License-Identifier: GPL-3.0-or-later
#include "choice/choicetexts.h"

#include <array>
#include <utility>

namespace choice
{

namespace
{
// The fixed pieces that stand between the line and the two numbers, and after them.
constexpr char16_t AfterLine[] = u" - ";
constexpr char16_t AfterScore[] = u"б. - ";
constexpr char16_t AfterTime[] = u"с.";

using storage::NameProblem;
// The size must match the entries: with fewer, the rest would be pairs with a null text.
// NameProblem::None has no entry, which is how refusalText() comes to give an empty string for it.
constexpr std::array<std::pair<NameProblem, const char16_t *>, 8> Refusals{{
    {NameProblem::ForbiddenCharacter, u"В имени не должно быть знаков \\ / : * ? \" < > |."},
    {NameProblem::ControlCharacter, u"В имени не должно быть управляющих символов."},
    {NameProblem::Comma, u"В имени не должно быть запятой."},
    {NameProblem::SurroundingBlanks, u"Имя не должно начинаться или кончаться пробелом."},
    {NameProblem::NotEncodable, u"В имени есть знаки, которые нельзя сохранить в файле."},
    {NameProblem::TooLong, u"Имя слишком длинное."},
    {NameProblem::DataFileName, u"Это имя совпадает с именем файла программы."},
    {NameProblem::DeviceName, u"Это имя занято системой."},
}};
} // namespace

QString topicEntry(const QString &topicLine, qint16 score, qint32 time)
{
    // QString::number writes plain digits with a leading minus: no blank, no grouping.
    QString entry = topicLine;
    entry.append(QStringView(AfterLine))
        .append(QString::number(score))
        .append(QStringView(AfterScore))
        .append(QString::number(time))
        .append(QStringView(AfterTime));
    return entry;
}

QString refusalText(storage::NameProblem problem)
{
    for (const auto &[which, text] : Refusals) {
        if (which == problem)
            return QString::fromUtf16(text);
    }
    return {};
}

} // namespace choice
