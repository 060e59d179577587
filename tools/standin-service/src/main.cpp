// orvane-standin: serves the stand-in service on 127.0.0.1 until it is stopped.

#include "standin_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The application object must exist before the parser processes its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvane-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the dictionary's JSON service."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data set to serve instead of the built-in one."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption certOption(QStringLiteral("tls-cert"), QStringLiteral("Serve HTTPS with this PEM certificate."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption keyOption(QStringLiteral("tls-key"), QStringLiteral("PEM private key of the certificate."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption accessOption(QStringLiteral("access-token-ms"), QStringLiteral("Lifetime of access tokens."),
                                          QStringLiteral("MS"), QStringLiteral("7200000"));
    const QCommandLineOption refreshOption(QStringLiteral("refresh-token-ms"), QStringLiteral("Lifetime of refresh tokens."),
                                           QStringLiteral("MS"), QStringLiteral("2592000000"));
    parser.addOptions({portOption, dataOption, certOption, keyOption, accessOption, refreshOption});
    // process() handles --help itself and ends the program on an unknown option.
    parser.process(app);

    bool portOk = false;
    // A negative or non-numeric value sets portOk to false. The upper bound is checked before the
    // cast to quint16 below.
    const uint port = parser.value(portOption).toUInt(&portOk);
    bool accessOk = false;
    bool refreshOk = false;
    const qint64 accessMs = parser.value(accessOption).toLongLong(&accessOk);
    const qint64 refreshMs = parser.value(refreshOption).toLongLong(&refreshOk);
    // The defaults, 7200000 ms and 2592000000 ms, are 2 hours and 30 days. They match the
    // lifetimes Accounts starts with.
    if (!portOk || port > 65535 || !accessOk || !refreshOk || accessMs <= 0 || refreshMs <= 0) {
        std::fprintf(stderr, "orvane-standin: --port, --access-token-ms and --refresh-token-ms take numbers\n");
        return 2;
    }

    standin::StandinService service;
    QString error;
    // Exit code 2 marks bad arguments, data or certificates. A listening failure exits with 1.
    if (parser.isSet(dataOption) && !service.loadDataSetFile(parser.value(dataOption), &error)) {
        std::fprintf(stderr, "orvane-standin: %s\n", qPrintable(error));
        return 2;
    }
    // The certificate and key are accepted only together, and this pairing is checked only after
    // any --data file has loaded.
    if (parser.isSet(certOption) != parser.isSet(keyOption)) {
        std::fprintf(stderr, "orvane-standin: --tls-cert and --tls-key go together\n");
        return 2;
    }
    if (parser.isSet(certOption) && !service.enableTls(parser.value(certOption), parser.value(keyOption), &error)) {
        std::fprintf(stderr, "orvane-standin: %s\n", qPrintable(error));
        return 2;
    }
    // Lifetimes are set before listening, so no token is issued with the built-in lifetimes.
    service.setTokenLifetimes(accessMs, refreshMs);
    // A zero result means listening failed. With --port 0, the chosen port appears in the URL
    // printed below.
    if (service.listen(quint16(port)) == 0) {
        std::fprintf(stderr, "orvane-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("listening on %s\n", qPrintable(service.url()));
    // Flushing here lets a process reading stdout through a pipe see the URL at once, since piped
    // stdout is otherwise fully buffered.
    std::fflush(stdout);
    // The event loop serves requests until the application is told to quit.
    return app.exec();
}
