/*
 * Tests the modStrings helpers one behaviour at a time, mostly with tables of input and expected
 * output. They cover splitting text by its own line end, choosing a path separator, cutting the
 * folder from a path, stripping quotes and reading yes-or-no values. They also cover removing
 * shell start-up errors, cutting text to a UTF-8 byte width and flattening it to one line.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/modStrings.h"
#include "support/TestFiles.h"

using namespace modStrings;

TEST(LoadStringContentsIntoArray, SplitsAtTheLineEndTheTextUses) {
    // Text with CR LF is split at CR LF; the empty third line is kept, and the final CR LF is
    // trimmed away so no empty last element appears.
    EXPECT_EQ(LoadStringContentsIntoArray("a\r\nb\r\n\r\nc\r\n"), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(LoadStringContentsIntoArray("whole text"), QStringList{"whole text"});
    // Once CR LF is present a lone LF is not a separator, so "x\ny" stays one element.
    EXPECT_EQ(LoadStringContentsIntoArray("x\ny\r\nz"), (QStringList{"x\ny", "z"}));
}

TEST(LoadStringContentsIntoArray, TrimsTheWholeTextButNotItsLines) {
    // With LF lines, the whitespace around the whole text goes while each line keeps its own
    // indentation and trailing blanks.
    EXPECT_EQ(LoadStringContentsIntoArray("\n\t a \n  b\t\n\n"), (QStringList{"a ", "  b"}));
    EXPECT_EQ(LoadStringContentsIntoArray("one\rtwo\r\rthree"),
              (QStringList{"one", "two", "", "three"}));
    // Whitespace alone gives an empty list, not one empty line.
    EXPECT_TRUE(LoadStringContentsIntoArray(" \r\n\t").isEmpty());
}

// Any CR LF wins; failing that, any LF; CR is the fallback even when the text has no line end at
// all, the empty text included.
TEST(GetFileEndOfLineString, CrLfBeatsLfBeatsCr) {
    const struct {
        const char* text;
        QString expected;
    } cases[] = {
        {"a\nb\r\nc", kCrLf}, {"a\nb", kLf},  {"a\rb\nc", kLf},
        {"a\rb", kCr},        {"plain", kCr}, {"", kCr},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileEndOfLineString(c.text), c.expected) << c.text;
}

TEST(LoadFileContentsIntoArray, AcceptsEveryLineEndAndMixedOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.txt");
    // A lone LF after CR LF lines would stay inside a line if the text were
    // split as it is; the file reader makes all line ends alike first.
    TestFiles::WriteBytes(path, "a\r\nb\nc\rd\r\n");
    EXPECT_EQ(LoadFileContentsIntoArray(FileItem(path)), (QStringList{"a", "b", "c", "d"}));
}

TEST(LoadFileContentsIntoArray, NullMissingOrFolderGivesNoLines) {
    QTemporaryDir dir;
    EXPECT_TRUE(LoadFileContentsIntoArray(FileItem()).isEmpty());
    EXPECT_TRUE(LoadFileContentsIntoArray(FileItem(dir.filePath("missing.txt"))).isEmpty());
    EXPECT_TRUE(LoadFileContentsIntoArray(FileItem(dir.path())).isEmpty());
}

TEST(FixShellInitErrors, RemovesStartupErrorLinesInAnyCase) {
    const QString error = "shell-init: error retrieving current directory: getcwd: No such file";
    EXPECT_EQ(FixShellInitErrors(error + "\n10.6.8"), "10.6.8");
    // Matching ignores case, and the removed line's CR LF goes with it.
    EXPECT_EQ(FixShellInitErrors("SHELL-INIT: Error x\r\nalice bob\r\n"), "alice bob");
    // The cleaned text drops empty lines and always uses LF.
    EXPECT_EQ(FixShellInitErrors("a\r\n\r\n" + error + "\r\nb\r\nc"), "a\nb\nc");
}

TEST(FixShellInitErrors, LeavesCleanOutputByteForByte) {
    const QString clean = "line one\n\n  line two\r\n\n";
    // Without an error line the text comes back exactly as given, empty lines and CR LF included;
    // the LF-only rewrite happens only when a line was removed.
    EXPECT_EQ(FixShellInitErrors(clean), clean);
}

// A scheme prefix in any case means slash even with colons after it; otherwise a colon means
// colon, a drive letter included. A leading double backslash or no separator at all means
// backslash, and a plain leading slash means slash.
TEST(GetSepChar, ChoosesTheSeparatorByTheTextsForm) {
    const struct {
        const char* path;
        const char* sep;
    } cases[] = {
        {"http://server:8080/a/b", "/"},
        {"HTTPS://server:443/x", "/"},
        {"Macintosh HD:Users:a", ":"},
        {"C:\\Users\\a", ":"},
        {"\\\\server\\share", "\\"},
        {"/Users/a/file.txt", "/"},
        {"word", "\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSepChar(c.path), c.sep) << c.path;
}

// The cut falls at the last separator of the form the text uses. A trailing separator just goes, a
// lone leading one leaves an empty folder, and with none at all the text comes back whole.
TEST(stnGetFolderName, CutsAtTheLastSeparator) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/Users/a/file.txt", "/Users/a"},
        {"file.txt", "file.txt"},
        {"/a/b/", "/a/b"},
        {"/file", ""},
        {"Disk:Folder:file", "Disk:Folder"},
        {"dir\\sub\\file", "dir\\sub"},
        {"http://host:80/a/b.txt", "http://host:80/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(stnGetFolderName(c.path), c.folder) << c.path;
}

// Blanks are trimmed first, then each end loses at most one quote on its own. An inner quote
// stays, and a lone quote becomes empty.
TEST(StripQuotes, RemovesOneQuoteAtEachEndIndependently) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  \"word\"  ", "word"}, {"\"word", "word"}, {"word\"", "word"},
        {"a\"b", "a\"b"},         {"\"", ""},         {"\"\"x\"\"", "\"x\""},
        {" plain ", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripQuotes(c.in), c.out) << c.in;
}

// Only 1, true and yes count, in any case and with surrounding whitespace; other numbers, other
// words, single letters and longer phrases do not.
TEST(stnGetBinaryValue, AcceptsOneTrueAndYesOnly) {
    for (const char* yes : {"1", "true", " True ", "TRUE", "yes", "\tYeS\n"})
        EXPECT_TRUE(stnGetBinaryValue(yes)) << yes;
    for (const char* no : {"", "0", "2", "false", "no", "on", "Y", "T", "yes please", "11"})
        EXPECT_FALSE(stnGetBinaryValue(no)) << no;
}

TEST(CutToBytes, NeverCutsInsideACharacter) {
    // "é" and "ü" are two bytes each, "€" three, "😀" four.
    const QString text = QString::fromUtf8("aé€😀b");  // 1 + 2 + 3 + 4 + 1 = 11 bytes
    // Characters are kept while they fit the byte width. At width 7, for example, "aé€" fills 6
    // bytes and the four-byte character would make 10, so the cut ends after the euro sign.
    const struct {
        int width;
        const char* expected;
    } cases[] = {
        {11, "aé€😀b"}, {10, "aé€😀"}, {9, "aé€"}, {7, "aé€"}, {6, "aé€"},
        {5, "aé"},     {3, "aé"},    {2, "a"},   {1, "a"},   {0, ""},
    };
    for (const auto& c : cases) {
        const QString cut = CutToBytes(text, c.width);
        EXPECT_EQ(cut, QString::fromUtf8(c.expected)) << c.width;
        // The result's UTF-8 size stays within the width in every case.
        EXPECT_LE(cut.toUtf8().size(), c.width);
    }
    // A text that already fits comes back unchanged.
    EXPECT_EQ(CutToBytes("short", 20), "short");
}

TEST(ToSingleLine, EveryLineBreakAndNulBecomesABlank) {
    // CR, LF, the two Unicode line and paragraph separators and NUL each become one blank, so a CR
    // LF pair becomes two blanks.
    const QString breaks[] = {"\r", "\n", QString(QChar(0x2028)), QString(QChar(0x2029)),
                              QString(QChar(u'\0'))};
    for (const QString& b : breaks)
        EXPECT_EQ(ToSingleLine("a" + b + "b" + b), "a b ") << b.toUtf8().toHex().toStdString();
    EXPECT_EQ(ToSingleLine("bob\r\nSilent=False"), "bob  Silent=False");
    // A tab, non-ASCII letters, a character outside the Basic Multilingual Plane and U+0085 all
    // pass through unchanged.
    const QString kept = QStringLiteral(u"tab\there \u00e9\u20ac\U0001F600 \u0085");
    EXPECT_EQ(ToSingleLine(kept), kept);
}
