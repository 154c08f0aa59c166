// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// One window of the user selection window's size, and nothing else; built a
// second time with a line of text, to show what the first use of a font costs,
// and a third time with a text box, which lays out its text as it is made and so
// loads the fonts before its window is mapped.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.resize(312, 213);
#ifdef BASELINE_WITH_TEXT
    auto *label = new QLabel(QStringLiteral("Выберите пользователя"), &window);
    label->setGeometry(8, 8, 289, 25);
#endif
#ifdef BASELINE_WITH_TEXT_BOX
    auto *box = new QLineEdit(&window);
    box->setGeometry(8, 176, 201, 25);
#endif
    window.show();
    return app.exec();
}
