/*
 * Turns a CSV table into one answer file per data row. The first row is the header, whose columns
 * must be the `file` column plus answer keys. Each later row is checked and built into a record
 * before anything is written. Batch runs its steps in a fixed order: read the table, parse the
 * header, prepare the starting record, load groups, check the output folder, plan every row, then
 * finish. Planning only collects jobs and refusals. Finish writes nothing when a row is refused
 * unless keepGoing is set, and with dryRun it only lists the paths.
 */
#include "cli/BatchCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <optional>

#include "answers/modRuntimeDetails.h"
#include "cli/AnswersCommands.h"
#include "cli/CliText.h"
#include "cli/CsvTable.h"
#include "cli/OpenedFile.h"
#include "cli/OutputFile.h"
#include "cli/RecordBuilder.h"
#include "common/FileItem.h"
#include "common/PlainText.h"
#include "groups/LocalGroups.h"

namespace BatchCommand {
namespace {
using AnswersCommands::kAllWell;
using AnswersCommands::kProblemsFound;
using AnswersCommands::kUsageOrUnreadable;
using CliText::kProgram;
using CliText::Quoted;

// Far above any lab's table (5,000 rows take about a megabyte).
constexpr qint64 kTableBound = qint64(64) << 20;
// Matched case-insensitively after trimming, so ` File ` and `FILE` both name the file column.
const QString kFileColumn = QStringLiteral("file");

// The header: the `file` column and the answer key of every other column.
struct Header {
    // Stays -1 until the header shows the file column; readHeader rejects a header that leaves it
    // -1.
    int fileColumn = -1;
    // Each key keeps its trailing '=', so plan builds a pair by appending the cell: column
    // `Silent` with cell `1` gives `Silent=1`.
    QStringList keys;  // by column, "" for the file column
};

// Scans the columns left to right and stops at the first fault: a second file column, a name that
// is no answer key, or a key given twice. A header without any file column fails only after the
// whole scan. On failure `problem` holds the reason and nullopt is returned.
std::optional<Header> readHeader(const CsvTable::Row& row, QString& problem) {
    Header header;
    QHash<int, int> seen;  // key position -> column
    for (qsizetype column = 0; column < row.fields.size(); ++column) {
        const QString name = row.fields.at(column).trimmed();
        if (name.compare(kFileColumn, Qt::CaseInsensitive) == 0) {
            if (header.fileColumn >= 0) {
                problem = QStringLiteral("two columns named \"file\"");
                return std::nullopt;
            }
            header.fileColumn = int(column);
            header.keys << QString();
            continue;
        }
        // An equals sign is added when the cell lacks one, so `Silent` and `Silent=` resolve to
        // the same key.
        const int key = modRuntimeDetails::FindAnswerKey(name.endsWith(u'=') ? name : name + u'=');
        if (key < 0) {
            problem = QStringLiteral("column ") + Quoted(name) +
                      QStringLiteral(" is not an answer key (nor \"file\")");
            // A lone header field holding a semicolon means the whole header arrived as one
            // column, which is what a table saved with semicolon separators gives.
            if (row.fields.size() == 1 && name.contains(u';'))
                problem += QStringLiteral(
                    ": the columns are separated by semicolons; save the "
                    "table as CSV with commas");
            else
                problem += QStringLiteral(": remove the column or name it after an answer key");
            return std::nullopt;
        }
        // Only membership is read from `seen`, to catch two columns resolving to one key even when
        // written differently, such as `Silent` and `Silent=`.
        if (seen.contains(key)) {
            problem = QStringLiteral("two columns for ") + modRuntimeDetails::AnswerKey(key);
            return std::nullopt;
        }
        seen.insert(key, int(column));
        // The key's canonical text is stored rather than the header cell, so every pair uses the
        // key as an answer file writes it.
        header.keys << modRuntimeDetails::AnswerKey(key);
    }
    if (header.fileColumn < 0) {
        problem = QStringLiteral("no column named \"file\" for the name of each file");
        return std::nullopt;
    }
    return header;
}

// Why `name` cannot be a file inside `dir`; "" when it can.
QString unsafeName(const QString& dir, const QString& name) {
    if (name.isEmpty()) return QStringLiteral("no file name");
    if (QDir::isAbsolutePath(name))
        return QStringLiteral("an absolute path: each file goes into the output folder");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("the name holds a control character");
    // Only '/' separates parts here, so `a/../b` is refused for its `..` part.
    const QStringList parts = name.split(u'/');
    for (const QString& part : parts)
        if (part == u"..") return QStringLiteral("\"..\" would leave the output folder");
    QString path = dir;
    for (const QString& part : parts) {
        // Empty and `.` parts, as in `a//b` or `./a`, add nothing to the path and are skipped.
        if (part.isEmpty() || part == u".") continue;
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return QStringLiteral("a symbolic link could lead out of the output folder");
        if (!info.exists()) break;
    }
    return {};
}

// One row accepted by plan: its line for messages, the record built from it, and the path finish
// writes that record to.
struct Job {
    int line = 0;
    QString name;  // the file column as written
    QString path;  // the output folder as given joined with the name
    RuntimeDetailsStruct record;
};

class Batch {
public:
    Batch(const Options& options, QTextStream& out, QTextStream& err)
        : m_options(options), m_out(out), m_err(err) {}

    // Faults found before planning return the unreadable code at once. Row problems only collect
    // in m_refused, so every row is checked and all refusals are reported together.
    int run() {
        const std::optional<CsvTable::Table> table = readTable();
        if (!table) return kUsageOrUnreadable;
        if (table->rows.isEmpty())
            return fail(m_options.table + QStringLiteral(": the table is empty"));
        QString problem;
        const std::optional<Header> header = readHeader(table->rows.constFirst(), problem);
        if (!header) return fail(at(table->rows.constFirst().line) + problem);
        // Header faults are reported before --from or --groups are opened. m_start, m_groups and
        // m_dir must all be set before plan reads them.
        if (!prepareStart() || !prepareGroups() || !checkOutputDir()) return kUsageOrUnreadable;
        // Index 0 is the header, so data rows start at 1.
        for (qsizetype i = 1; i < table->rows.size(); ++i) plan(*header, table->rows.at(i));
        return finish();
    }

private:
    int fail(const QString& message) {
        m_err << kProgram << message << Qt::endl;
        return kUsageOrUnreadable;
    }
    // The prefix placing a message at a table line, such as `table.csv:4: `.
    QString at(int line) const {
        return m_options.table + u':' + QString::number(line) + QStringLiteral(": ");
    }

    std::optional<CsvTable::Table> readTable() {
        const QFileInfo info(m_options.table);
        if (!info.exists()) {
            fail(m_options.table + QStringLiteral(": no such file"));
            return std::nullopt;
        }
        QString why;
        const std::optional<QByteArray> bytes =
            FileItem(info.absoluteFilePath()).readAll(kTableBound, &why);
        if (!bytes) {
            fail(m_options.table + QStringLiteral(": cannot read the table (") + why + u')');
            return std::nullopt;
        }
        CsvTable::Table table = CsvTable::Parse(*bytes);
        if (!table.error.isEmpty()) {
            // An errorLine of 0 means the fault concerns the whole file, so the message carries no
            // line number.
            fail((table.errorLine > 0 ? at(table.errorLine)
                                      : m_options.table + QStringLiteral(": ")) +
                 QStringLiteral("not CSV as spreadsheets write it: ") + table.error);
            return std::nullopt;
        }
        // Latin-1 lines only warn; the table is still used as decoded.
        if (!table.legacyLines.isEmpty()) {
            QStringList numbers;
            for (const int line : table.legacyLines) numbers << QString::number(line);
            m_err << kProgram << m_options.table
                  << ": not UTF-8 text: read as Latin-1 (ISO 8859-1); check the values of "
                  << (numbers.size() == 1 ? "line " : "lines ")
                  << numbers.join(QStringLiteral(", ")) << Qt::endl;
        }
        return table;
    }

    // Without --from, each row starts from RecordBuilder's defaults. With it, the base must open
    // as the editor opens it, or the run stops. The lines a save would not keep are then printed
    // to the error stream before the rows are built on its record.
    bool prepareStart() {
        if (m_options.base.isEmpty()) {
            m_start = RecordBuilder::Defaults();
            return true;
        }
        OpenedFile::Opened base;
        int status = kAllWell;
        if (!OpenedFile::OpenForCommand(m_options.base, base, status, m_err)) return false;
        OpenedFile::PrintPlain(m_options.base, OpenedFile::NotKept(base), m_err);
        m_err.flush();
        m_start = RecordBuilder::FromBase(base.reading.record, m_options.base);
        return true;
    }

    bool prepareGroups() {
        if (m_options.groupFile.isEmpty()) return true;
        // m_groups is filled only when --groups was given, so plan passes a group list to Build
        // only then; a load failure stops the run.
        m_groups.emplace();
        return AnswersCommands::LoadGroups(m_options.groupFile, *m_groups, m_err);
    }

    bool checkOutputDir() {
        const QFileInfo dir(m_options.outputDir);
        // A folder that does not exist yet is accepted, and finish creates it when writing.
        if (dir.exists() && !dir.isDir()) {
            fail(m_options.outputDir + QStringLiteral(": not a folder"));
            return false;
        }
        // cleanPath normalizes the folder, so `out/./x/` becomes `out/x` in every path and
        // message.
        m_dir = QDir::cleanPath(m_options.outputDir);
        return true;
    }

    // An empty name is shown as `(no file name)` so the refusal still reads clearly.
    void refuse(int line, const QString& name, const QString& problem) {
        m_refused << at(line) + (name.isEmpty() ? QStringLiteral("(no file name)") : name) +
                         QStringLiteral(": ") + problem;
    }

    void plan(const Header& header, const CsvTable::Row& row) {
        bool blank = true;
        // A row is blank only when every field trims to empty; such rows are skipped without a
        // refusal.
        for (const QString& field : row.fields) blank = blank && field.trimmed().isEmpty();
        if (blank) return;  // a spreadsheet's empty rows
        // The name is read before the field-count check so a refusal can still name the file; a
        // short row may lack the file column altogether.
        const QString name =
            header.fileColumn < row.fields.size() ? row.fields.at(header.fileColumn) : QString();
        if (row.fields.size() != header.keys.size())
            return refuse(row.line, name,
                          QStringLiteral("%1 fields where the header has %2")
                              .arg(row.fields.size())
                              .arg(header.keys.size()));
        const QString unsafe = unsafeName(m_dir, name);
        if (!unsafe.isEmpty()) return refuse(row.line, name, unsafe);
        // Duplicates are caught on the cleaned, case-folded name, so `A.txt`, `./a.txt` and
        // `a.TXT` count as one file. The first row to claim a name keeps it.
        const QString same = QDir::cleanPath(name).toCaseFolded();
        if (const auto it = m_names.constFind(same); it != m_names.constEnd())
            return refuse(row.line, name,
                          QStringLiteral("the same file as line ") + QString::number(*it));
        // The name is recorded before the later checks, so a row that MayWrite or Build refuses
        // still claims it against later rows.
        m_names.insert(same, row.line);
        const QString path = QDir::cleanPath(m_dir + u'/' + name);
        OutputFile::Options output;
        // force is passed as replace both here and to Write in finish.
        output.replace = m_options.force;
        QString why;
        if (!OutputFile::MayWrite(path, output, why)) return refuse(row.line, name, why);
        // Every column but the file column becomes one `key=value` pair, in header order.
        QStringList pairs;
        for (qsizetype column = 0; column < header.keys.size(); ++column)
            if (column != header.fileColumn)
                pairs << header.keys.at(column) + row.fields.at(column);
        // Groups are passed only when --groups loaded them, and null otherwise.
        const RecordBuilder::Built built =
            RecordBuilder::Build(m_start, pairs, m_groups ? &*m_groups : nullptr);
        if (built.status != kAllWell) return refuse(row.line, name, built.problem);
        m_jobs.append({row.line, name, path, built.record});
    }

    // Refusals are printed first, in the row order in which plan appended them.
    int finish() {
        for (const QString& refusal : m_refused) m_err << refusal << '\n';
        m_err.flush();
        const int refused = int(m_refused.size());
        const QString rows = refused == 1 ? QStringLiteral("1 row")
                                          : QString::number(refused) + QStringLiteral(" rows");
        // Without --keep-going, any refusal means nothing is written and the problems code is
        // returned.
        if (refused > 0 && !m_options.keepGoing) {
            m_err << kProgram << rows
                  << " refused: nothing written (--keep-going writes the others)" << Qt::endl;
            return kProblemsFound;
        }
        // A dry run lists only accepted jobs, and still returns the problems code when rows were
        // refused under --keep-going.
        if (m_options.dryRun) {
            for (const Job& job : m_jobs)
                m_out << "would write " << PlainText::QuoteName(job.path) << '\n';
            m_out << m_jobs.size() << (m_jobs.size() == 1 ? " file" : " files")
                  << " would be written; nothing written (--dry-run)\n";
            m_out.flush();
            return refused > 0 ? kProblemsFound : kAllWell;
        }
        // Starts at the problems code when rows were refused, and is raised to the unreadable code
        // by any failed write.
        int status = refused > 0 ? kProblemsFound : kAllWell;
        int written = 0;
        OutputFile::Options output;
        output.replace = m_options.force;
        output.ownerOnlyAlways = true;
        for (const Job& job : m_jobs) {
            QString error;
            // mkpath creates the output folder and any subfolder a name such as `lab/a.txt` needs.
            // A failure skips only that job.
            if (!QDir().mkpath(QFileInfo(job.path).absolutePath())) {
                error = job.path + QStringLiteral(": cannot create its folder");
            } else if (OutputFile::Write(job.path, job.record, output, m_err, error)) {
                ++written;
                continue;
            }
            m_err << kProgram << error << Qt::endl;
            // A failed job does not stop the loop; later jobs are still attempted.
            status = kUsageOrUnreadable;
        }
        // The count covers only files actually written, not the jobs planned.
        m_out << written << (written == 1 ? " file" : " files") << " written to " << m_dir;
        if (refused > 0) m_out << "; " << rows << " refused";
        m_out << '\n';
        m_out.flush();
        return status;
    }

    const Options& m_options;
    QTextStream& m_out;
    QTextStream& m_err;
    RecordBuilder::Start m_start;
    std::optional<LocalGroups> m_groups;
    QString m_dir;
    QHash<QString, int> m_names;  // case-folded clean name -> line
    QStringList m_refused;
    QList<Job> m_jobs;
};
}  // namespace

// Each call builds a fresh Batch, so no state carries over between runs.
int Run(const Options& options, QTextStream& out, QTextStream& err) {
    return Batch(options, out, err).run();
}
}  // namespace BatchCommand
