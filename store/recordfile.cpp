/*
 * Reads, writes, checks and signs the fixed-layout record files, converting between text and
 * Windows-1251 bytes through tables built on first use. Reading goes bytes, parse, lines; writing
 * goes lines, serialize, bytes, and writeLines saves atomically. checkLayout, checkLines and sign
 * all work on those lines, and sums feeds both the check and signLines. The field helpers keep
 * every value at a fixed width, so the fields after it never move.
 */
#include "recordfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "savefile.h"

namespace chess {

namespace {

// The Windows-1251 code page as two tables built once from Qt's decoder, so that encoding and
// decoding agree byte for byte and an unknown character always becomes "?".
struct CodePage {
    // Indexed by byte, one character per byte, so decoding keeps a line's length.
    std::array<char16_t, 256> toUnicode{};
    // Maps a character to its byte; when two bytes decode to the same character, the lower byte is
    // kept.
    QHash<char16_t, char> fromUnicode;
};

const CodePage& codePage() {
    // The tables are built on the first call only; a function-local static is initialised once
    // even with several threads.
    static const CodePage page = [] {
        CodePage p;
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, char(b));
            QString s;
            if (decoder.isValid()) {
                // Each byte is decoded on its own, with no state left from the byte before.
                decoder.resetState();
                s = decoder.decode(one);
            }
            // Without a usable decoder keep the byte's Latin-1 meaning rather than lose it.
            const char16_t c = s.size() == 1 ? s.at(0).unicode() : char16_t(b);
            p.toUnicode[b] = c;
            if (!p.fromUnicode.contains(c)) p.fromUnicode.insert(c, char(b));
        }
        return p;
    }();
    return page;
}

}  // namespace

QByteArray RecordFile::encode(QStringView text) {
    const CodePage& page = codePage();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character outside the code page: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        // Text without surrogate pairs gives one byte per character, which keeps the widths of
        // fixed fields.
        out.append(page.fromUnicode.value(c.unicode(), '?'));
    }
    return out;
}

QString RecordFile::decode(QByteArrayView bytes) {
    const CodePage& page = codePage();
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(QChar(page.toUnicode[static_cast<unsigned char>(b)]));
    return out;
}

namespace {
constexpr int kSumModulus = 1000000;  // sums wrap so that each fits its six digits
}  // namespace

QString RecordFile::fileName(RecordKind kind) {
    switch (kind) {
        case RecordKind::Club:
            return QStringLiteral("Chess.clb");
        case RecordKind::Network:
            return QStringLiteral("Chess.net");
        case RecordKind::Engine:
            return QStringLiteral("Chess.uci");
    }
    return {};
}

QString RecordFile::kindTag(RecordKind kind) {
    switch (kind) {
        case RecordKind::Club:
            return QStringLiteral("clb");
        case RecordKind::Network:
            return QStringLiteral("net");
        case RecordKind::Engine:
            return QStringLiteral("uci");
    }
    return {};
}

int RecordFile::lineCount(RecordKind kind) {
    return kind == RecordKind::Club ? 17 : 12;
}

int RecordFile::minimumLength(RecordKind kind, int index) {
    const int count = lineCount(kind);
    // For Network (12 lines), index 11 needs 28 characters, index 10 needs 17, and indexes 0-9
    // need 51.
    if (index == count - 1) return kSumLineLength;
    if (index == count - 2) return kSignatureMinLength;
    switch (kind) {
        case RecordKind::Club:
            return index < 5 ? 70 : 17;
        case RecordKind::Network:
            return 51;
        case RecordKind::Engine:
            return 63;
    }
    return 0;
}

std::optional<RecordKind> RecordFile::kindFromFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (RecordKind kind : {RecordKind::Club, RecordKind::Network, RecordKind::Engine}) {
        if (suffix == kindTag(kind)) return kind;
    }
    return std::nullopt;
}

std::optional<RecordKind> RecordFile::kindFromSignature(const QString& line) {
    // Five characters are the least: the mark, "s" and the three-letter tag at positions 3-5.
    if (line.size() < 5 || line.at(0).unicode() != kSignatureMark || line.at(1) != u's') {
        return std::nullopt;
    }
    const QString tag = line.mid(2, 3);
    for (RecordKind kind : {RecordKind::Club, RecordKind::Network, RecordKind::Engine}) {
        if (tag == kindTag(kind)) return kind;
    }
    return std::nullopt;
}

QString RecordFile::signatureLine(RecordKind kind) {
    // The mark, "s", a three-letter tag and the twelve-character rest make 17 characters, exactly
    // kSignatureMinLength.
    return QString(QChar(kSignatureMark)) + u's' + kindTag(kind) + QStringLiteral(" record file");
}

QStringList RecordFile::parse(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    // Empty input gives no lines, and a line end at the very end adds no empty last line.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool terminated = end >= 0;
        if (!terminated) end = bytes.size();
        qsizetype stop = end;
        // A carriage return is dropped only before a newline; one at the end of an unterminated
        // last line stays in the text.
        if (terminated && stop > start && bytes.at(stop - 1) == '\r') --stop;
        lines.append(decode(QByteArrayView(bytes).sliced(start, stop - start)));
        start = end + 1;
    }
    return lines;
}

QByteArray RecordFile::serialize(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out.append(encode(line));
        // The last line is terminated too, so parse reads back the same number of lines.
        out.append("\r\n");
    }
    return out;
}

std::optional<QStringList> RecordFile::readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error after opening counts as a file that cannot be opened.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return parse(bytes);
}

bool RecordFile::writeLines(const QString& path, const QStringList& lines) {
    return saveFileAtomically(path, serialize(lines));
}

RecordValidity RecordFile::checkLayout(RecordKind kind, const QStringList& lines) {
    const int count = lineCount(kind);
    if (lines.size() < count) return RecordValidity::LineTooShort;
    for (int i = 0; i < count; ++i) {
        if (lines.at(i).size() < minimumLength(kind, i)) return RecordValidity::LineTooShort;
    }
    return RecordValidity::Valid;
}

RecordValidity RecordFile::checkLines(RecordKind kind, const QStringList& lines) {
    if (const RecordValidity layout = checkLayout(kind, lines); layout != RecordValidity::Valid) {
        return layout;
    }
    const int count = lineCount(kind);
    // The signature is tested before the sums, so a file with both wrong reports
    // SignatureMismatch.
    if (kindFromSignature(lines.at(count - 2)) != kind) return RecordValidity::SignatureMismatch;
    // Only positions 11-28 of the sum line are compared; anything after position 28 is ignored.
    if (lines.at(count - 1).mid(kSumPrefixLength, 18) != sums(kind, lines)) {
        return RecordValidity::SumDiffers;
    }
    return RecordValidity::Valid;
}

QString RecordFile::sums(RecordKind kind, const QStringList& lines) {
    long long a = 0, b = 0, c = 0;
    // Every line before the sum line is summed, the signature line included; a shorter list is
    // summed as far as it goes.
    const int signedLines = std::min<int>(lineCount(kind) - 1, lines.size());
    for (int i = 0; i < signedLines; ++i) {
        const QString& line = lines.at(i);
        for (qsizetype k = 0; k < line.size(); ++k) {
            const long long code = line.at(k).unicode();
            // Positions restart at 1 on each line. For the single line "AB" (codes 65, 66), A is
            // 131, B is 66 and C is 0, giving 000131000066000000.
            const qsizetype position = k + 1;
            a += code;
            if (position % 2 == 0) b += code;
            if (position % 3 == 0) c += code;
        }
    }
    auto six = [](long long sum) {
        // A sum of 1234567 keeps its last six digits, "234567"; 42 becomes "000042".
        return QString::number(sum % kSumModulus).rightJustified(6, u'0');
    };
    return six(a) + six(b) + six(c);
}

void RecordFile::signLines(RecordKind kind, QStringList& lines) {
    const int count = lineCount(kind);
    while (lines.size() < count) lines.append(QString());
    QString& sumLine = lines[count - 1];
    sumLine =
        sumLine.left(kSumPrefixLength).leftJustified(kSumPrefixLength, u' ') + sums(kind, lines);
}

RecordValidity RecordFile::check(const QString& path, RecordKind kind) {
    const std::optional<QStringList> lines = readLines(path);
    if (!lines) return RecordValidity::CannotOpen;
    return checkLines(kind, *lines);
}

RecordValidity RecordFile::sign(const QString& path, RecordKind kind) {
    std::optional<QStringList> lines = readLines(path);
    if (!lines) return RecordValidity::CannotOpen;
    const int count = lineCount(kind);
    if (lines->size() < count) return RecordValidity::LineTooShort;
    // The sum line is rebuilt whatever its length; every line before it must be complete.
    for (int i = 0; i < count - 1; ++i) {
        if (lines->at(i).size() < minimumLength(kind, i)) return RecordValidity::LineTooShort;
    }
    signLines(kind, *lines);
    // A failed write is reported as CannotOpen.
    return writeLines(path, *lines) ? RecordValidity::Valid : RecordValidity::CannotOpen;
}

QString RecordFile::toFileText(QStringView text) {
    return decode(encode(text));
}

QString RecordFile::field(const QString& line, int position, int width) {
    // Positions are 1-based; a field running past the line's end comes back shorter or empty.
    return line.mid(position - 1, width);
}

QString RecordFile::textField(QStringView text, int width) {
    QString out = toFileText(text);
    for (QChar& c : out) {
        // A tab or line end inside a name would break the line's layout, so it becomes a blank.
        if (c.unicode() < 0x20) c = u' ';
    }
    return out.left(width).leftJustified(width, u' ');
}

QString RecordFile::trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    return text.left(end);
}

QString RecordFile::numberField(long long value, int width) {
    long long largest = 1;
    for (int i = 0; i < width; ++i) largest *= 10;
    largest -= 1;
    // One place goes to the minus sign: width 7 holds -999999 to 9999999, width 2 holds -9 to 99,
    // and width 1 holds 0 to 9.
    const long long smallest = width > 1 ? -(largest / 10) : 0;
    const long long held = std::clamp(value, smallest, largest);
    // A value of 12345678 in a seven-wide field is written as 9999999.
    return QString::number(held).rightJustified(width, u' ');
}

int RecordFile::number(const QString& line, int position, int width) {
    bool ok = false;
    // The blanks padding the field are trimmed before toInt, so "     12" reads as 12 and a field
    // of "#" reads as 0.
    const int value = field(line, position, width).trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace chess
