#include <QApplication>
#include <QLabel>
#include <QWidget>

// One window of the user selection window's size, and nothing else; built a
// second time with a line of text, to show what the first use of a font costs.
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
    window.show();
    return app.exec();
}
