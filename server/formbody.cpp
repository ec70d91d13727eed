/*
 * Decodes the service's form bodies. parseForm splits a body into key/value pairs,
 * percent-decoding each key at once but storing each value as sent. Form's readers turn a value
 * into text only when asked: percent-decoded and read as UTF-8 when valid if percentEncoded is
 * set, otherwise the raw bytes read as Windows-1251. number and decimal parse that text, and
 * toCp1251 converts text back to Windows-1251 bytes.
 */
#include "server/formbody.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>

namespace chess::service {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A non-hex character gives -1, so percentDecode keeps the '%' and what follows as literal
    // characters.
    return -1;
}
}  // namespace

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(dec.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
    return !dec.hasError();
}

QString bytesToText(std::string_view bytes, bool preferUtf8) {
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    if (preferUtf8 && isValidUtf8(bytes)) return QString::fromUtf8(view);
    QStringDecoder dec("windows-1251");
    return dec.decode(view);
}

std::string toCp1251(const QString& text) {
    QStringEncoder enc("windows-1251");
    std::string out;
    out.reserve(size_t(text.size()));
    // Each character is encoded on its own, so one the code page lacks becomes exactly one "?",
    // and resetState clears the error before the next one.
    for (QChar c : text) {
        const QByteArray b = enc.encode(QStringView(&c, 1));
        out += (enc.hasError() || b.size() != 1) ? std::string("?") : b.toStdString();
        enc.resetState();
    }
    return out;
}

Form parseForm(std::string_view body) {
    Form form;
    size_t pos = 0;
    // Empty parts, as between "&&", are skipped and not counted against MaxFields: "a=1&&b" gives
    // two fields, b with an empty value.
    while (pos <= body.size() && form.fields.size() < MaxFields) {
        size_t end = body.find('&', pos);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view part = body.substr(pos, end - pos);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            const std::string_view key = eq == std::string_view::npos ? part : part.substr(0, eq);
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
            form.fields.emplace_back(percentDecode(key), std::string(value));
        }
        if (end == body.size()) break;
        pos = end + 1;
    }
    return form;
}

bool Form::has(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return true;
    return false;
}

QString Form::text(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key)
            return percentEncoded ? bytesToText(percentDecode(v), true) : bytesToText(v, false);
    return {};
}

int Form::number(std::string_view key, int fallback) const {
    bool ok = false;
    const int v = text(key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

double Form::decimal(std::string_view key, double fallback) const {
    QString t = text(key).trimmed();
    // A comma is taken as the decimal point, so "1,5" reads as 1.5; a non-finite result gives
    // fallback.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

}  // namespace chess::service
