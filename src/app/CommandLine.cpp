/*
 * Parses the program's arguments into a Request and acts on it in two passes. HandleEarly runs
 * before the application object exists and handles only --help and --version. HandleRest runs
 * after the application object has taken its own options out of argv. It prints help or the
 * version, reports an unknown option, or hands back the named files. Parse scans twice: first for
 * --help and --version ahead of any "--", then to collect files and reject unknown options.
 */
#include "app/CommandLine.h"

#include <cstdio>

#include "BuildConfig.h"

namespace {
QString Usage() {
    return QStringLiteral(
        "Usage: cryva-answer-editor [FILE]\n"
        "Opens the CRYVA Answer File Editor, with FILE (an answer file) when one is named.\n"
        "\n"
        "  --help     print this help and exit\n"
        "  --version  print the version and exit\n");
}

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program name; each argument is decoded from the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // Flushed so the text appears even if the process ends straight after.
    std::fflush(stream);
}
}  // namespace

namespace CommandLine {
Request Parse(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // Past "--" nothing counts as an option, so {"--", "--help"} gives the file "--help", not
        // help text.
        if (argument == QLatin1String("--")) break;
        // Help wins wherever it stands among the options: {"-x", "--help"} prints help rather than
        // failing on "-x".
        if (argument == QLatin1String("--help")) return {Request::Action::Print, Usage(), {}};
        if (argument == QLatin1String("--version"))
            return {Request::Action::Print,
                    QString::fromUtf8(BuildConfig::kAppName) + u' ' +
                        QString::fromUtf8(BuildConfig::kVersion) + u'\n',
                    {}};
    }
    Request request;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(u'-')) {
            return {
                Request::Action::Fail,
                QStringLiteral("cryva-answer-editor: unknown option %1\n").arg(argument) + Usage(),
                {}};
        } else if (!argument.isEmpty()) {
            request.files << argument;
        }
    }
    return request;
}

int HandleEarly(int argc, char** argv) {
    const Request request = Parse(Arguments(argc, argv));
    // Fail is not reported here, because argv may still hold the application object's own options.
    if (request.action != Request::Action::Print) return -1;
    Print(stdout, request.text);
    return 0;
}

int HandleRest(int argc, char** argv, QStringList& files) {
    const Request request = Parse(Arguments(argc, argv));
    switch (request.action) {
        case Request::Action::Print:
            Print(stdout, request.text);
            return 0;
        case Request::Action::Fail:
            Print(stderr, request.text);
            // 2 is the exit status for a usage error.
            return 2;
        case Request::Action::Run:
            break;
    }
    files = request.files;
    return -1;
}

QString NotOpenedText(const QStringList& rest) {
    return QStringLiteral("Only one answer file is edited at a time; these were not opened:\n\n") +
           rest.join(u'\n');
}
}  // namespace CommandLine
