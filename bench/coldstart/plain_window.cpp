// For scale: the smallest Qt Widgets program with a window, started the same way as haremori5.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("plain window"));
    w.resize(400, 300);
    w.show();
    return QApplication::exec();
}
