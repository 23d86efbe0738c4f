#include "WNJSONDeserialization.h"

#include "WNDecimal.h"

namespace {

int hexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

}  // namespace

bool WNJSONDeserialization::isWhitespace(char16_t unit)
{
    return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x0085 || unit == 0x00A0 || unit == 0x1680
        || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F
        || unit == 0x3000;
}

QVariant WNJSONDeserialization::objectWithJSONString(const QString& string)
{
    QVariant value = readFirstValue(string);
    if (!value.isValid())
        return {};
    skipWhitespace();
    return atEnd() ? value : QVariant();
}

QVariant WNJSONDeserialization::dictionaryWithJSONString(const QString& string)
{
    QVariant value = readFirstValue(string);
    return value.typeId() == QMetaType::QVariantMap ? value : QVariant();
}

QVariant WNJSONDeserialization::arrayWithJSONString(const QString& string)
{
    QVariant value = readFirstValue(string);
    return value.typeId() == QMetaType::QVariantList ? value : QVariant();
}

QVariant WNJSONDeserialization::readFirstValue(const QString& string)
{
    mString = string;
    mStartLocation = 0;
    mEndLocation = quint64(string.size()) - 1;
    mDepth = 1;
    if (string.isEmpty())
        return {};
    return readValue();
}

void WNJSONDeserialization::skipWhitespace()
{
    while (!atEnd() && isWhitespace(peek()))
        ++mStartLocation;
}

QVariant WNJSONDeserialization::readNestedValue()
{
    ++mDepth;
    QVariant value = readValue();
    --mDepth;
    return value;
}

QVariant WNJSONDeserialization::readValue()
{
    if (mDepth > kMaxDepth)
        return {};
    skipWhitespace();
    if (atEnd())
        return {};
    const char16_t unit = peek();
    if (unit == u'{')
        return readObject();
    if (unit == u'[')
        return readArray();
    if (unit == u'"')
        return readString();
    if (unit == u'-' || isDigit(unit))
        return readNumber();
    if (unit == u't' || unit == u'f' || unit == u'n')
        return readWord();
    return {};
}

QVariant WNJSONDeserialization::readObject()
{
    ++mStartLocation;
    skipWhitespace();
    QVariantMap object;
    if (!atEnd() && peek() == u'}') {
        ++mStartLocation;
        return object;
    }
    for (;;) {
        if (atEnd() || peek() != u'"')
            return {};
        const QString key = readString().toString();
        if (key.isEmpty())
            return {};
        skipWhitespace();
        if (atEnd() || peek() != u':')
            return {};
        ++mStartLocation;
        skipWhitespace();
        QVariant value = readNestedValue();
        if (!value.isValid())
            return {};
        object.insert(key, value);
        skipWhitespace();
        if (atEnd())
            return {};
        if (peek() == u'}') {
            ++mStartLocation;
            return object;
        }
        if (peek() != u',')
            return {};
        ++mStartLocation;
        skipWhitespace();
    }
}

QVariant WNJSONDeserialization::readArray()
{
    ++mStartLocation;
    skipWhitespace();
    QVariantList array;
    if (!atEnd() && peek() == u']') {
        ++mStartLocation;
        return array;
    }
    for (;;) {
        QVariant value = readNestedValue();
        if (!value.isValid())
            return {};
        array.append(value);
        skipWhitespace();
        if (atEnd())
            return {};
        if (peek() == u']') {
            ++mStartLocation;
            return array;
        }
        if (peek() != u',')
            return {};
        ++mStartLocation;
        skipWhitespace();
    }
}

QVariant WNJSONDeserialization::readString()
{
    ++mStartLocation;
    QString text;
    while (!atEnd()) {
        const char16_t unit = peek();
        ++mStartLocation;
        if (unit == u'"')
            return text;
        if (unit != u'\\') {
            text.append(QChar(unit));
            continue;
        }
        if (atEnd())
            return {};
        const char16_t escape = peek();
        ++mStartLocation;
        switch (escape) {
        case u'"': text.append(u'"'); break;
        case u'\\': text.append(u'\\'); break;
        case u'/': text.append(u'/'); break;
        case u'b': text.append(QChar(0x0008)); break;
        case u'f': text.append(QChar(0x000C)); break;
        case u'n': text.append(QChar(0x000A)); break;
        case u'r': text.append(QChar(0x000D)); break;
        case u't': text.append(QChar(0x0009)); break;
        case u'u': {
            char16_t value = 0;
            for (int digits = 0; digits < 4 && !atEnd() && hexValue(peek()) >= 0; ++digits) {
                value = char16_t(value * 16 + hexValue(peek()));
                ++mStartLocation;
            }
            text.append(QChar(value));
            break;
        }
        default: return {};
        }
    }
    return {};
}

QVariant WNJSONDeserialization::readNumber()
{
    const quint64 start = mStartLocation;
    auto skipDigits = [this] {
        while (!atEnd() && isDigit(peek()))
            ++mStartLocation;
    };
    if (peek() == u'-')
        ++mStartLocation;
    skipDigits();
    if (!atEnd() && peek() == u'.') {
        ++mStartLocation;
        skipDigits();
    }
    if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
        ++mStartLocation;
        if (!atEnd() && (peek() == u'+' || peek() == u'-'))
            ++mStartLocation;
        skipDigits();
    }
    const QStringView text = QStringView(mString).mid(qsizetype(start), qsizetype(mStartLocation - start));
    return QVariant::fromValue(WNDecimal::fromString(text));
}

QVariant WNJSONDeserialization::readWord()
{
    const QStringView rest = QStringView(mString).mid(qsizetype(mStartLocation));
    static const struct
    {
        QStringView word;
        QVariant value;
    } words[] = {
        {u"true", QVariant(true)},
        {u"false", QVariant(false)},
        {u"null", QVariant::fromValue(nullptr)},
    };
    for (const auto& entry : words) {
        if (rest.startsWith(entry.word)) {
            mStartLocation += quint64(entry.word.size());
            return entry.value;
        }
    }
    return {};
}
