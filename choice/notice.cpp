/*
 * Sends messages to one replaceable handler shared by the whole program, or to a warning box while
 * none is set.
 */
#include "choice/notice.h"

#include <QMessageBox>
#include <QWidget>

namespace choice
{

namespace
{
Notice &current()
{
    static Notice notice;
    return notice;
}
} // namespace

void tell(QWidget *window, const QString &text)
{
    if (current()) {
        current()(window, text);
        return;
    }
    QMessageBox::warning(window, window ? window->windowTitle() : QString(), text);
}

// Setting an empty notice brings the message box back.
void setNotice(Notice notice)
{
    current() = std::move(notice);
}

} // namespace choice
