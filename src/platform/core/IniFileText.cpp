#include "platform/core/IniFileText.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

// Qt's reader undoes exactly these escapes, so every rule below is one its
// writer applies: a value that looked different here would come back as a
// different value.
namespace {

bool isHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool keepsItsForm(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
           c == '.';
}

char upperHexDigit(uint value) { return "0123456789ABCDEF"[value & 0xF]; }

// Letters, digits and "_-." stay, '/' becomes '\', everything else is %XX
// or %UXXXX of its UTF-16 unit.
void appendKey(const QString& key, QByteArray& out) {
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if (keepsItsForm(c)) {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += upperHexDigit(c >> 4);
            out += upperHexDigit(c);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += upperHexDigit(c >> shift);
        }
    }
}

void appendHexEscape(char16_t c, QByteArray& out) {
    out += "\\x";
    out += QByteArray::number(uint(c), 16);
}

char shortEscape(char16_t c) {
    switch (c) {
    case '\a': return 'a';
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    case '\v': return 'v';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
    }
}

// Control characters, the quote and the backslash escaped; text in UTF-8,
// except in the binary forms (@ByteArray, @Variant, @DateTime), whose
// Latin-1 bytes above 0x7E are hex escapes. A hex escape runs on while hex
// digits follow, so a hex digit right after one is escaped too. Quoted where
// ',', ';' or '=' or a space at either end would read differently.
void appendText(const QString& text, QByteArray& out) {
    const bool binary = text.startsWith(QLatin1String("@ByteArray(")) ||
                        text.startsWith(QLatin1String("@Variant(")) ||
                        text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool afterHexEscape = false;
    QString run;  // plain characters waiting to be written as UTF-8, so surrogate pairs stay whole
    auto flushRun = [&] {
        if (!run.isEmpty()) {
            out += run.toUtf8();
            run.clear();
        }
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (afterHexEscape && isHexDigit(c)) {
            appendHexEscape(c, out);
            continue;
        }
        afterHexEscape = false;
        if (c == 0) {
            flushRun();
            out += "\\0";
            afterHexEscape = true;
        } else if (const char letter = shortEscape(c)) {
            flushRun();
            out += '\\';
            out += letter;
        } else if (c <= 0x1F || (binary && c >= 0x7F)) {
            flushRun();
            appendHexEscape(c, out);
            afterHexEscape = true;
        } else if (binary) {
            out += char(c);
        } else {
            run += qc;
        }
    }
    flushRun();
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString latin1Bytes(const QByteArray& bytes) { return QString::fromLatin1(bytes.constData(), bytes.size()); }

// A value as the text Qt stores for it: plain text for strings, numbers and
// Booleans (a leading '@' doubled, so it is not read as a type), a typed
// form for everything else.
QString valueText(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: return QLatin1String("@ByteArray(") + latin1Bytes(value.toByteArray()) + QLatin1Char(')');
    case QMetaType::QKeySequence:
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        const bool dateTime = value.metaType().id() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + latin1Bytes(bytes) + QLatin1Char(')');
    }
    }
}

bool isList(const QVariant& value) {
    const int type = value.metaType().id();
    // A one-item variant list is stored whole, as a variant; a string list of
    // one is its one string.
    return type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1);
}

void appendValue(const QVariant& value, QByteArray& out) {
    if (!isList(value)) {
        appendText(valueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) {
        out += "@Invalid()";  // how Qt tells an empty list from a list of one empty string
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i != 0)
            out += ", ";
        appendText(valueText(items.at(i)), out);
    }
}

QByteArray sectionLine(const QString& section) {
    QByteArray name;
    appendKey(section, name);
    if (name.isEmpty())
        return QByteArrayLiteral("[General]");
    // A real section of that name must not be read as the keys without one.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("[%General]");
    return '[' + name + ']';
}

} // namespace

QByteArray iniFileText(const QMap<QString, QVariant>& values) {
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()].insert(key, it.value());
        else
            sections[key.left(slash)].insert(key.mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        if (section != sections.constBegin())
            out += '\n';
        out += sectionLine(section.key());
        out += '\n';
        for (auto it = section->constBegin(); it != section->constEnd(); ++it) {
            appendKey(it.key(), out);
            out += '=';
            appendValue(it.value(), out);
            out += '\n';
        }
    }
    return out;
}
