// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/newyeardialog.h"

#include "base/notice.h"
#include "storage/classfolder.h"
#include "storage/newyear.h"
#include "teacher/teachermessages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace teacher
{

namespace
{
// The trainer's own folder of this account, which the launcher looks for under its name.
bool isLearnersFolder(const QString &folder)
{
    // canonicalFilePath() resolves symbolic links and '..' steps, so the same folder reached by
    // another path still matches. Comparing the two strings as given would miss that.
    return QFileInfo(storage::learnerFolder()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
}
} // namespace

// The constructor decides what is possible before the teacher touches anything: storage is asked
// whether the class folder may be renamed, and the controls are shut to match. After that start()
// alone begins the year, and it reads the choices straight from the widgets.
NewYearDialog::NewYearDialog(const QString &classFolder, QWidget *parent)
    : QDialog(parent)
    , m_folder(classFolder)
    , m_clearResults(
          new QRadioButton(tr("Clear the results: the pupils stay on the list, every topic not done again"), this))
    , m_clearPupils(new QRadioButton(
          tr("Clear the list of pupils: every pupil goes to the deleted pupils, where each can be restored from"),
          this))
    , m_rename(new QCheckBox(tr("Rename the class:"), this))
    , m_newName(new QLineEdit(this))
    , m_start(new QPushButton(tr("Start the new year"), this))
{
    setObjectName(u"newYearDialog"_qs);
    setWindowTitle(tr("New school year"));
    m_clearResults->setObjectName(u"clearResultsRadio"_qs);
    m_clearPupils->setObjectName(u"clearPupilsRadio"_qs);
    m_rename->setObjectName(u"renameClassCheck"_qs);
    m_newName->setObjectName(u"newClassNameEdit"_qs);
    m_start->setObjectName(u"startYearButton"_qs);

    // The last part of the path is the class's name: '/school/5a' gives '5a'. A path ending in a
    // slash would give an empty name.
    const QString name = QFileInfo(classFolder).fileName();
    // Worked out for the text below only. It does not go into the request, and started() passes on
    // the copy that startNewYear() reports.
    const QString copy = storage::yearCopyName(name, QDate::currentDate());
    auto *layout = new QVBoxLayout(this);
    // Both values go into one arg() call, which fills the places in a single pass, so a '%2'
    // inside a class name is left as it is.
    auto *intro = new QLabel(tr("The whole past year of class '%1' (the pupils, their results, the topics and the "
                                "accepted words) is kept beside the class folder as '%2', read-only. The topics and "
                                "the accepted words stay in the new year too. What is to be cleared?")
                                 .arg(name, copy),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(m_clearResults);
    layout->addWidget(m_clearPupils);
    // Radio buttons with the same parent exclude each other, so with one set here exactly one
    // stays set. That is why start() needs to look at m_clearPupils alone.
    m_clearResults->setChecked(true);
    auto *renameRow = new QHBoxLayout;
    renameRow->addWidget(m_rename);
    renameRow->addWidget(m_newName, 1);
    layout->addLayout(renameRow);
    m_newName->setText(name);
    m_newName->setEnabled(false);
    // Asked first because it shuts more: without a writable parent folder neither the rename nor
    // the copy has a place, so the start button goes too. The learner's folder below loses only
    // the rename.
    if (!storage::mayRenameFolder(classFolder)) {
        m_rename->setEnabled(false);
        auto *why = new QLabel(tr("The class cannot be renamed from here: the folder that holds the class folder is "
                                  "closed to changes. Nor can a new year be started: there is nowhere to keep the copy "
                                  "of the past year. Ask the administrator."),
                               this);
        why->setWordWrap(true);
        layout->addWidget(why);
        m_start->setEnabled(false);
    } else if (isLearnersFolder(classFolder)) {
        // Renamed, it would be lost to the trainer, which would start an empty one.
        m_rename->setEnabled(false);
        m_rename->setToolTip(tr("The trainer's folder on this computer cannot be renamed."));
    }
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_start, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    layout->addWidget(buttons);

    connect(m_rename, &QCheckBox::toggled, m_newName, &QLineEdit::setEnabled);
    // The accepted() signal of the button box is left unconnected, so a click on start does not
    // close the dialog by itself. start() closes it once the year has begun.
    connect(m_start, &QPushButton::clicked, this, &NewYearDialog::start);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void NewYearDialog::start()
{
    storage::NewYearRequest request;
    request.clear = m_clearPupils->isChecked() ? storage::YearClear::Pupils : storage::YearClear::Results;
    // With the box unticked newName stays empty, whatever the disabled field still shows.
    if (m_rename->isChecked())
        request.newName = m_newName->text().trimmed();
    const storage::NewYear year = storage::startNewYear(m_folder, request);
    // An empty refusal means that all went through. Any other outcome than RenameFailed returns
    // with the dialog still open and nothing emitted, so the teacher can change the choices or
    // cancel.
    if (const QString refusal = messages::newYearRefusal(year, request.newName); !refusal.isEmpty()) {
        notice::tell(this, refusal);
        // The year is new all the same, only the class keeps its name.
        if (year.outcome != storage::YearOutcome::RenameFailed)
            return;
    } else if (year.folder != m_folder) {
        notice::tell(this, messages::classRenamed(year.folder));
    }
    // Sent after a failed rename as well, since the year has begun by then. Listeners must take
    // the folder from the signal, because a rename changes the path they knew.
    emit started(year.folder, year.copy);
    accept();
}

} // namespace teacher
