// cryva-answers: checks, shows and makes answer files from the command line,
// with the editor's own rules. Results on standard output, messages on
// standard error; exit status 0 all well, 1 problems found, 2 usage error or
// unreadable file.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include <unistd.h>

#include "BuildConfig.h"
#include "cli/AnswersCommands.h"

namespace {
using namespace AnswersCommands;

const char* const kDescription =
    "Checks, shows and makes CRYVA answer files with the editor's own rules.\n"
    "\n"
    "Commands:\n"
    "  check [--groups FILE] [--json] FILE...\n"
    "      Every problem the editor would find: lines a save would not keep,\n"
    "      values not understood and, with --groups, a group or subgroup not in\n"
    "      that group file. One \"file:line: message\" line per problem, or JSON.\n"
    "  show FILE\n"
    "      The text the editor would save for FILE.\n"
    "  new [KEY=VALUE...] -o FILE\n"
    "      A new answer file with the values of a new answer file, changed by the\n"
    "      pairs (keys as written in an answer file, e.g. RARarID=ab123).\n"
    "  enrollment-line [--at TIME] FILE\n"
    "      The enrollment line the editor would generate for FILE; TIME is a local\n"
    "      date and time such as 2026-03-07T09:05:03 (default: now).\n"
    "\n"
    "Exit status: 0 all well, 1 problems found, 2 usage error or unreadable file.";

int usageError(QTextStream& err, const QString& message) {
    err << "cryva-answers: " << message << Qt::endl
        << "Try 'cryva-answers --help' for more information." << Qt::endl;
    return kUsageOrUnreadable;
}

// The options that a command accepts; any other given option is a usage error.
bool onlyOptions(const QCommandLineParser& parser, const QStringList& allowed, QString& wrong) {
    for (const QString& name : parser.optionNames()) {
        if (!allowed.contains(name)) {
            wrong = name;
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cryva-answers"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(BuildConfig::kVersionMajor)
                                                .arg(BuildConfig::kVersionMinor)
                                                .arg(BuildConfig::kVersionBugFix));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption groups(
        QStringLiteral("groups"), QStringLiteral("check: the group file to check groups against."),
        QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("check: report as JSON."));
    const QCommandLineOption output(QStringLiteral("o"), QStringLiteral("new: the file to write."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption at(QStringLiteral("at"),
                                QStringLiteral("enrollment-line: the time to stamp."),
                                QStringLiteral("TIME"));
    parser.addOptions({groups, json, output, at});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("check, show, new or enrollment-line."));
    parser.addPositionalArgument(QStringLiteral("arguments"),
                                 QStringLiteral("The command's files or KEY=VALUE pairs."),
                                 QStringLiteral("[arguments...]"));

    if (!parser.parse(QCoreApplication::arguments())) return usageError(err, parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText();
        return kAllWell;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << Qt::endl;
        return kAllWell;
    }
    QStringList args = parser.positionalArguments();
    if (args.isEmpty()) return usageError(err, QStringLiteral("no command given"));
    const QString command = args.takeFirst();
    QString wrong;

    if (command == u"check") {
        if (!onlyOptions(parser, {"groups", "json"}, wrong))
            return usageError(err, "check does not take --" + wrong);
        if (args.isEmpty()) return usageError(err, QStringLiteral("check needs at least one file"));
        CheckOptions options;
        options.groupFile = parser.value(groups);
        options.json = parser.isSet(json);
        return Check(args, options, out, err);
    }
    if (command == u"show") {
        if (!onlyOptions(parser, {}, wrong))
            return usageError(err, "show does not take --" + wrong);
        if (args.size() != 1) return usageError(err, QStringLiteral("show needs one file"));
        return Show(args.constFirst(), isatty(STDOUT_FILENO) == 1, out, err);
    }
    if (command == u"new") {
        if (!onlyOptions(parser, {"o"}, wrong))
            return usageError(err, "new does not take -" + wrong);
        if (!parser.isSet(output) || parser.value(output).isEmpty())
            return usageError(err, QStringLiteral("new needs -o FILE"));
        return New(args, parser.value(output), err);
    }
    if (command == u"enrollment-line") {
        if (!onlyOptions(parser, {"at"}, wrong))
            return usageError(err, "enrollment-line does not take --" + wrong);
        if (args.size() != 1)
            return usageError(err, QStringLiteral("enrollment-line needs one file"));
        std::optional<QDateTime> stamp;
        if (parser.isSet(at)) {
            stamp = QDateTime::fromString(parser.value(at), Qt::ISODate);
            if (!stamp->isValid())
                return usageError(err, "not a date and time: " + parser.value(at) +
                                           " (use e.g. 2026-03-07T09:05:03)");
        }
        return EnrollmentLine(args.constFirst(), stamp, isatty(STDOUT_FILENO) == 1, out, err);
    }
    return usageError(err, "unknown command: " + command);
}
