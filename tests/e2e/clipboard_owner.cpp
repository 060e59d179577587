// Holds a long text ("Haus Haus …", as many characters as the first argument says) on the
// clipboard until stopped, for scenarios that paste: the private X server has no other owner.
// Prints "ready" once the text is there.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const qsizetype length = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += QStringLiteral("Haus ");
    text.truncate(length);
    QGuiApplication::clipboard()->setText(text);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
