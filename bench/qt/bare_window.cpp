// The yardstick for start-up: a bare Qt window with namelist's controls,
// made the plainest way the toolkit offers and nothing more.

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(192, 149, 928, 480);
    int top = 40;
    for (const char* caption : {"Read", "Display", "AtoZ"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(56, top, 75, 25);
        top += 40;
    }
    auto* pane = new QTextEdit(&window);
    pane->setGeometry(192, 48, 185, 313);
    window.show();
    return QApplication::exec();
}
