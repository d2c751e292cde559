// cryva-answers: checks, shows, makes and compares answer files from the
// command line, with the editor's own rules. Results on standard output,
// messages on standard error; exit status 0 all well, 1 problems found, 2
// usage error or unreadable file.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

#include "BuildConfig.h"
#include "cli/AnswersCommands.h"
#include "cli/BatchCommand.h"
#include "cli/DiffCommand.h"
#include "cli/Usage.h"

namespace {
using namespace AnswersCommands;

// Prints the message, then the command's usage line when the command is known, then a pointer to
// its help. With command "show" the last line reads "Try 'cryva-answers show --help' for more
// information." The return value is always the usage-error status.
int usageError(QTextStream& err, const QString& message, const QString& command = {}) {
    err << "cryva-answers: " << message << Qt::endl;
    if (!Usage::Line(command).isEmpty()) err << "Usage: " << Usage::Line(command) << Qt::endl;
    err << "Try 'cryva-answers " << (command.isEmpty() ? QString() : command + u' ')
        << "--help' for more information." << Qt::endl;
    return kUsageOrUnreadable;
}

// An option as it is typed: "-o", "--json".
QString typed(const QString& name) {
    // One-letter names take one dash and longer ones two: "o" gives "-o" and "dry-run" gives
    // "--dry-run".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The options that a command accepts; any other given option is a usage error.
bool onlyOptions(const QCommandLineParser& parser, const QStringList& allowed, QString& wrong) {
    // optionNames lists the options found on the command line. h and help are let through for
    // every command, because help is handled before any command's options are checked.
    for (const QString& name : parser.optionNames()) {
        if (!allowed.contains(name) && name != u"h" && name != u"help") {
            wrong = typed(name);
            return false;
        }
    }
    return true;
}

QCommandLineOption option(const char* name, const char* value = nullptr) {
    // Options get no description because Qt's help is never printed. A value name makes the option
    // take a value, as in --groups FILE.
    return value ? QCommandLineOption(QString::fromLatin1(name), QString(),
                                      QString::fromLatin1(value))
                 : QCommandLineOption(QString::fromLatin1(name), QString());
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cryva-answers"));
    // The version is the three build numbers joined by dots.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(BuildConfig::kVersionMajor)
                                .arg(BuildConfig::kVersionMinor)
                                .arg(BuildConfig::kVersionBugFix);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Qt's own help options (--help-all and the rest) are not offered: the
    // program has its own help, per command.
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{"h", "help"}, QString());
    const QCommandLineOption versionOption(QStringLiteral("version"), QString());
    const QCommandLineOption groups = option("groups", "FILE");
    const QCommandLineOption json = option("json");
    const QCommandLineOption output = option("o", "FILE");
    const QCommandLineOption at = option("at", "TIME");
    const QCommandLineOption from = option("from", "BASE");
    const QCommandLineOption force = option("force");
    const QCommandLineOption dryRun = option("dry-run");
    const QCommandLineOption keepGoing = option("keep-going");
    const QCommandLineOption defaults = option("defaults");
    parser.addOptions(
        {help, versionOption, groups, json, output, at, from, force, dryRun, keepGoing, defaults});

    // A parse error, such as an unknown option or a missing value, is reported without a command
    // because none is known yet.
    if (!parser.parse(QCoreApplication::arguments())) return usageError(err, parser.errorText());
    QStringList args = parser.positionalArguments();
    // The first positional argument is the command and the rest are its arguments.
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    // Help comes before everything else, including --version and the per-command option checks.
    // "frob --help" is still refused as an unknown command.
    if (parser.isSet(help)) {
        if (command.isEmpty()) {
            out << Usage::Program();
            return kAllWell;
        }
        if (Usage::Command(command).isEmpty())
            return usageError(err, "unknown command: " + command);
        out << Usage::Command(command);
        return kAllWell;
    }
    if (parser.isSet(versionOption)) {
        out << "cryva-answers " << version << Qt::endl;
        return kAllWell;
    }
    if (command.isEmpty()) return usageError(err, QStringLiteral("no command given"));
    // A command counts as known exactly when Usage has a usage line for it.
    if (Usage::Line(command).isEmpty()) return usageError(err, "unknown command: " + command);
    QString wrong;
    // refuse adds the command's usage line to every message that follows.
    const auto refuse = [&](const QString& message) { return usageError(err, message, command); };

    if (command == u"check") {
        if (!onlyOptions(parser, {"groups", "json"}, wrong))
            return refuse("check does not take " + wrong);
        if (args.isEmpty()) return refuse(QStringLiteral("check needs at least one file"));
        CheckOptions options;
        options.groupFile = parser.value(groups);
        options.json = parser.isSet(json);
        return Check(args, options, out, err);
    }
    if (command == u"show") {
        if (!onlyOptions(parser, {}, wrong)) return refuse("show does not take " + wrong);
        if (args.size() != 1) return refuse(QStringLiteral("show needs one file"));
        // Show is told whether standard output is a terminal.
        return Show(args.constFirst(), isatty(STDOUT_FILENO) == 1, out, err);
    }
    if (command == u"new") {
        if (!onlyOptions(parser, {"o", "from", "force"}, wrong))
            return refuse("new does not take " + wrong);
        // -o must be given and not empty, so -o "" is refused.
        if (!parser.isSet(output) || parser.value(output).isEmpty())
            return refuse(QStringLiteral("new needs -o FILE"));
        // An empty --from is refused, while a missing one leaves base empty.
        if (parser.isSet(from) && parser.value(from).isEmpty())
            return refuse(QStringLiteral("--from needs a file"));
        NewOptions options;
        options.pairs = args;
        options.output = parser.value(output);
        options.base = parser.value(from);
        options.force = parser.isSet(force);
        return New(options, err);
    }
    if (command == u"batch") {
        if (!onlyOptions(parser, {"o", "from", "groups", "dry-run", "keep-going", "force"}, wrong))
            return refuse("batch does not take " + wrong);
        if (args.size() != 1) return refuse(QStringLiteral("batch needs one table"));
        if (!parser.isSet(output) || parser.value(output).isEmpty())
            return refuse(QStringLiteral("batch needs -o DIR"));
        BatchCommand::Options options;
        options.table = args.constFirst();
        options.base = parser.value(from);
        options.groupFile = parser.value(groups);
        options.outputDir = parser.value(output);
        options.dryRun = parser.isSet(dryRun);
        options.keepGoing = parser.isSet(keepGoing);
        options.force = parser.isSet(force);
        return BatchCommand::Run(options, out, err);
    }
    if (command == u"diff") {
        if (!onlyOptions(parser, {"json", "defaults"}, wrong))
            return refuse("diff does not take " + wrong);
        DiffCommand::Options options;
        options.defaults = parser.isSet(defaults);
        options.json = parser.isSet(json);
        // With --defaults the one file goes into b and a stays empty.
        if (options.defaults) {
            if (args.size() != 1) return refuse(QStringLiteral("diff --defaults needs one file"));
            options.b = args.constFirst();
        } else {
            if (args.size() != 2) return refuse(QStringLiteral("diff needs two files"));
            options.a = args.constFirst();
            options.b = args.constLast();
        }
        return DiffCommand::Run(options, out, err);
    }
    // enrollment-line
    if (!onlyOptions(parser, {"at"}, wrong))
        return refuse("enrollment-line does not take " + wrong);
    // Only enrollment-line reaches this point, since the command is known and every other command
    // has returned above.
    if (args.size() != 1) return refuse(QStringLiteral("enrollment-line needs one file"));
    std::optional<QDateTime> stamp;
    if (parser.isSet(at)) {
        // Qt::ISODate parsing gives an invalid QDateTime for unreadable text, which is refused.
        // Without --at the stamp stays empty.
        stamp = QDateTime::fromString(parser.value(at), Qt::ISODate);
        if (!stamp->isValid())
            return refuse("not a date and time: " + parser.value(at) +
                          " (use e.g. 2026-03-07T09:05:03)");
    }
    return EnrollmentLine(args.constFirst(), stamp, isatty(STDOUT_FILENO) == 1, out, err);
}
