#include "cli/CsvTable.h"

#include <csv.h>

#include "common/FileText.h"

namespace CsvTable {
namespace {
// The line breaks in `bytes`, a CR LF pair counting once.
int lineBreaks(const char* bytes, size_t size) {
    int breaks = 0;
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\n') {
            ++breaks;
        } else if (bytes[i] == '\r') {
            ++breaks;
            if (i + 1 < size && bytes[i + 1] == '\n') ++i;
        }
    }
    return breaks;
}

// Collects libcsv's fields and rows and keeps the line count: libcsv is told
// to report every line end outside a quoted field (CSV_REPALL_NL), so blank
// lines and the LF of a CR LF arrive as rows without fields.
struct Collector {
    bool utf8 = true;
    QList<Row> rows;
    QList<QByteArray> fields;
    int line = 1;         // where the row being read starts
    int fieldBreaks = 0;  // line breaks inside the row's quoted fields
    bool lastEndedByCr = false;

    void field(const char* bytes, size_t size) {
        fields.append(QByteArray(bytes, qsizetype(size)));
        fieldBreaks += lineBreaks(bytes, size);
    }
    void rowEnd(int terminator) {
        if (!fields.isEmpty()) {
            Row row;
            row.line = line;
            for (const QByteArray& f : fields)
                row.fields << (utf8 ? QString::fromUtf8(f) : QString::fromLatin1(f));
            rows.append(row);
            line += fieldBreaks;
        }
        const bool lfOfCrLf = fields.isEmpty() && terminator == '\n' && lastEndedByCr;
        if ((terminator == '\n' || terminator == '\r') && !lfOfCrLf) ++line;
        lastEndedByCr = terminator == '\r';
        fields.clear();
        fieldBreaks = 0;
    }
};

void onField(void* bytes, size_t size, void* data) {
    static_cast<Collector*>(data)->field(static_cast<const char*>(bytes), size);
}
void onRowEnd(int terminator, void* data) {
    static_cast<Collector*>(data)->rowEnd(terminator);
}

int noSpace(unsigned char) {
    return 0;
}

class Parser {
public:
    Parser() {
        m_ok = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) == 0;
        // Blanks belong to the field, as RFC 4180 has it (libcsv drops them
        // around unquoted fields by default).
        if (m_ok) csv_set_space_func(&m_parser, noSpace);
    }
    ~Parser() {
        if (m_ok) csv_free(&m_parser);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    bool ok() const { return m_ok; }
    csv_parser* get() { return &m_parser; }

private:
    csv_parser m_parser{};
    bool m_ok = false;
};
}  // namespace

Table Parse(const QByteArray& input) {
    Table table;
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    Collector collector;
    table.legacyLines = FileText::Decode(bytes).legacyLines;
    collector.utf8 = table.legacyLines.isEmpty();
    Parser parser;
    if (!parser.ok()) {
        table.error = QStringLiteral("out of memory");
        return table;
    }
    const size_t size = size_t(bytes.size());
    const size_t used =
        csv_parse(parser.get(), bytes.constData(), size, onField, onRowEnd, &collector);
    if (used != size || csv_fini(parser.get(), onField, onRowEnd, &collector) != 0) {
        const bool unclosed = used == size;
        table.errorLine = 1 + lineBreaks(bytes.constData(), used);
        table.error = unclosed ? QStringLiteral("a quoted field is not closed")
                               : QStringLiteral(
                                     "a quote inside a field that is not quoted, or "
                                     "text after a field's closing quote");
        if (unclosed) table.errorLine = collector.line;
        return table;
    }
    table.rows = collector.rows;
    return table;
}
}  // namespace CsvTable
