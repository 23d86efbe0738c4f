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

bool isJsonDigit(char16_t unit)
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
    mAt = reinterpret_cast<const char16_t*>(mString.constData());
    mEnd = mAt + mString.size();
    mDepth = 1;
    if (string.isEmpty())
        return {};
    return readValue();
}

void WNJSONDeserialization::skipWhitespace()
{
    while (!atEnd() && isWhitespace(peek()))
        ++mAt;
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
    if (unit == u'-' || isJsonDigit(unit))
        return readNumber();
    if (unit == u't' || unit == u'f' || unit == u'n')
        return readWord();
    return {};
}

QVariant WNJSONDeserialization::readObject()
{
    ++mAt;
    skipWhitespace();
    QVariantMap object;
    if (!atEnd() && peek() == u'}') {
        ++mAt;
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
        ++mAt;
        skipWhitespace();
        QVariant value = readNestedValue();
        if (!value.isValid())
            return {};
        object.insert(key, value);
        skipWhitespace();
        if (atEnd())
            return {};
        if (peek() == u'}') {
            ++mAt;
            return object;
        }
        if (peek() != u',')
            return {};
        ++mAt;
        skipWhitespace();
    }
}

QVariant WNJSONDeserialization::readArray()
{
    ++mAt;
    skipWhitespace();
    QVariantList array;
    if (!atEnd() && peek() == u']') {
        ++mAt;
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
            ++mAt;
            return array;
        }
        if (peek() != u',')
            return {};
        ++mAt;
        skipWhitespace();
    }
}

QString WNJSONDeserialization::sharedString(QStringView text)
{
    if (text.size() > kSharedLength)
        return text.toString();
    QString& slot = mSharedStrings[qHash(text) % mSharedStrings.size()];
    if (slot != text)
        slot = text.toString();
    return slot;
}

QVariant WNJSONDeserialization::readString()
{
    ++mAt;
    // The common case: no escape before the closing quote.
    const char16_t* start = mAt;
    while (!atEnd() && peek() != u'"' && peek() != u'\\')
        ++mAt;
    if (atEnd())
        return {};
    if (peek() == u'"') {
        ++mAt;
        return sharedString(QStringView(start, mAt - 1 - start));
    }
    QString text(reinterpret_cast<const QChar*>(start), mAt - start);
    while (!atEnd()) {
        const char16_t unit = peek();
        ++mAt;
        if (unit == u'"')
            return text;
        if (unit != u'\\') {
            text.append(QChar(unit));
            continue;
        }
        if (atEnd())
            return {};
        const char16_t escape = peek();
        ++mAt;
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
                ++mAt;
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
    const char16_t* start = mAt;
    auto skipDigits = [this] {
        while (!atEnd() && isJsonDigit(peek()))
            ++mAt;
    };
    if (peek() == u'-')
        ++mAt;
    skipDigits();
    if (!atEnd() && peek() == u'.') {
        ++mAt;
        skipDigits();
    }
    if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
        ++mAt;
        if (!atEnd() && (peek() == u'+' || peek() == u'-'))
            ++mAt;
        skipDigits();
    }
    return QVariant::fromValue(WNDecimal::fromString(QStringView(start, mAt - start)));
}

QVariant WNJSONDeserialization::readWord()
{
    const QStringView rest(mAt, mEnd - mAt);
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
            mAt += entry.word.size();
            return entry.value;
        }
    }
    return {};
}
