#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace chess {

// The three signed record files beside the executable.
enum class RecordKind { Club, Network, Engine };

// Result of checking a record file. The numbers are the codes the program reports.
enum class RecordValidity : int {
    Valid = 0,
    CannotOpen = 1,
    LineTooShort = 2,
    SumDiffers = 3,
    SignatureMismatch = 4,
};

// Layout, signing and checking of the record files, plus the fixed-width field helpers that the
// club and history tables use. The files are Windows-1251 text with CRLF line ends; every line is
// addressed by 1-based character positions.
//
// A record file ends with two lines: the signature line (code 127, "s", the kind "clb", "net" or
// "uci") and the sum line, whose positions 11-28 hold three six-digit sums over every line before
// it. Positions 1-10 of the sum line are carried over untouched when a file is signed.
class RecordFile {
  public:
    static constexpr int kSignatureMinLength = 17;
    static constexpr int kSumLineLength = 28;
    static constexpr int kSumPrefixLength = 10;
    static constexpr char16_t kSignatureMark = 127;

    static QString fileName(RecordKind kind);
    static QString kindTag(RecordKind kind);
    // Number of lines of a file of this kind, signature and sum line included.
    static int lineCount(RecordKind kind);
    // Minimum length of line `index` (0-based) of a file of this kind.
    static int minimumLength(RecordKind kind, int index);
    // The kind named by a file name's extension (".clb", ".net", ".uci"), if any.
    static std::optional<RecordKind> kindFromFileName(const QString& path);
    // The kind named by a signature line, if it carries the mark and a known tag.
    static std::optional<RecordKind> kindFromSignature(const QString& line);

    // A fresh signature line for this kind: the mark, "s", the tag and a free rest.
    static QString signatureLine(RecordKind kind);

    // Text to code-page bytes and back; a character outside the code page becomes "?".
    static QByteArray encode(QStringView text);
    static QString decode(QByteArrayView bytes);

    // Bytes to lines and back. Line ends are LF or CRLF when read and CRLF when written.
    static QStringList parse(const QByteArray& bytes);
    static QByteArray serialize(const QStringList& lines);

    // The file's lines, or nothing when it cannot be opened.
    static std::optional<QStringList> readLines(const QString& path);
    // Writes the lines atomically; on failure the old file stays as it was.
    static bool writeLines(const QString& path, const QStringList& lines);

    // Line count and line lengths only.
    static RecordValidity checkLayout(RecordKind kind, const QStringList& lines);
    // Layout, signature and sums.
    static RecordValidity checkLines(RecordKind kind, const QStringList& lines);
    // The three sums of the lines before the sum line, as eighteen digits (sum A, B, C).
    static QString sums(RecordKind kind, const QStringList& lines);
    // Rebuilds the sum line from its first ten characters and the sums. The lines must hold at
    // least lineCount(kind) lines.
    static void signLines(RecordKind kind, QStringList& lines);

    // Checks the file on disk (validity codes 0 to 4).
    static RecordValidity check(const QString& path, RecordKind kind);
    // Recomputes the sum line and rewrites the file. A file that cannot be read or written gives
    // CannotOpen and one whose lines are missing or short gives LineTooShort; the file is then
    // left untouched. The signature line is not repaired: a wrong one still fails the check.
    static RecordValidity sign(const QString& path, RecordKind kind);

    // Text as it will read back from the file: characters the code page cannot hold become "?",
    // so sums computed in memory agree with the file.
    static QString toFileText(QStringView text);

    // Fixed-width fields.
    static QString field(const QString& line, int position, int width);
    // Left-aligned text padded with blanks; cut to the width; control characters become blanks.
    static QString textField(QStringView text, int width);
    // Right-aligned decimal number padded with blanks. A value too wide for the field is held at
    // the widest value that fits, so the fields after it never shift.
    static QString numberField(long long value, int width);
    // A number field read back: blanks around it are ignored; anything unreadable reads as 0.
    static int number(const QString& line, int position, int width);
    // A field's text without the blanks that pad it on the right.
    static QString trimmedRight(const QString& text);
    static QString freeLine(int length) { return QString(length, u'#'); }
};

}  // namespace chess
