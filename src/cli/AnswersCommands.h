#pragma once
// The commands of cryva-answers, each on the same core units as the editor:
// the answer-file reader and writer, the answer-file check, the group list
// and the enrollment line. Results go to `out`, messages to `err`.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

class LocalGroups;

namespace AnswersCommands {
// Exit statuses.
inline constexpr int kAllWell = 0;
inline constexpr int kProblemsFound = 1;
inline constexpr int kUsageOrUnreadable = 2;

struct CheckOptions {
    QString groupFile;  // "" for no group check
    bool json = false;
};
int Check(const QStringList& files, const CheckOptions& options, QTextStream& out,
          QTextStream& err);
// `terminal`: standard output is a terminal, where control characters in
// values are shown as escapes; elsewhere the text is written exactly.
int Show(const QString& file, bool terminal, QTextStream& out, QTextStream& err);

struct NewOptions {
    QStringList pairs;
    QString output;
    QString base;  // --from: "" to start from a new answer file's values
    bool force = false;
};
int New(const NewOptions& options, QTextStream& err);
// `at` empty: the clock's current time.
int EnrollmentLine(const QString& file, const std::optional<QDateTime>& at, bool terminal,
                   QTextStream& out, QTextStream& err);

// Loads a group file for a command; false with the message written.
bool LoadGroups(const QString& path, LocalGroups& groups, QTextStream& err);
}  // namespace AnswersCommands
