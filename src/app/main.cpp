// The program: for now a window that says what it is while the main dialog is being built.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Brevolium"));
    label.setWindowTitle(QStringLiteral("Brevolium"));
    label.resize(320, 120);
    label.show();
    return app.exec();
}
