#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Deckhaven"));
    QApplication::setOrganizationDomain(QStringLiteral("deckhaven.org"));
    QLabel label(QStringLiteral("Deckhaven"));
    label.resize(320, 200);
    label.show();
    return app.exec();
}
