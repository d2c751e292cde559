#pragma once
// A table in CSV as spreadsheets write it (RFC 4180: quoted fields, commas,
// quotes and line breaks inside quotes, CR LF or LF line ends, an optional
// UTF-8 byte-order mark). Parsed with libcsv in strict mode, so a stray quote
// is an error rather than a guess.
#include <QList>
#include <QString>
#include <QStringList>

namespace CsvTable {
struct Row {
    int line = 0;        // the line of the table the row starts on (1-based)
    QStringList fields;  // as written, quotes removed
};

struct Table {
    QList<Row> rows;         // every row with at least one field, blank lines skipped
    QList<int> legacyLines;  // lines read as Latin-1 because the table is not UTF-8
    QString error;           // "" when the whole table was read
    int errorLine = 0;       // the line of the error, 0 when it concerns the file
};

// Reads the CSV bytes. A table that is not UTF-8 is read as Latin-1 (as
// answer files are), its lines holding such bytes listed.
Table Parse(const QByteArray& bytes);
}  // namespace CsvTable
