// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/form.h"
#include "storage/scorefile.h"

class QLabel;
class QListWidget;
class QPushButton;

// Topic selection: the topics with the chosen user's best results.
class MainForm final : public Form
{
    Q_OBJECT

public:
    explicit MainForm(Forms &forms);

    void onActivate() override;

private:
    void Command1_Click();
    // The list shows an entry for each topic line with its record, in file order, and nothing else.
    void fillList(const QStringList &lines, const QList<storage::ScoreRecord> &records);
    // Names the topics whose records could not be read, once for each set of them.
    void tellUnreadableRecords(const QString &scoreFile, const QStringList &topicLines,
                               const storage::KeptRecords &unreadable);

    QLabel *Label1;
    QListWidget *List1;
    QPushButton *Command1;
    class EntryDelegate;
    EntryDelegate *m_entryDelegate;
    QString m_toldUnreadable; // the score file and topics last named
};
