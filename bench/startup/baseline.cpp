#include <QApplication>
#include <QWidget>

// One empty window of the user selection window's size, and nothing else.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.resize(312, 213);
    window.show();
    return app.exec();
}
