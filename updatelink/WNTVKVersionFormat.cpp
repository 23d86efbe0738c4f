/*
 * Cuts a version text into the components a format describes. The format is split into components
 * and these into pieces; each piece is parsed, cut from the version and joined to its component's
 * text.
 */
#include "WNTVKVersionFormat.h"

#include <optional>

namespace WNTVKVersionFormat {

namespace {

struct Piece
{
    // Counted from 0; without a length the piece runs to the end of the version.
    qsizetype start = 0;
    std::optional<qsizetype> length;
};

std::optional<qsizetype> plainNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toLongLong alone would also accept a sign, so the digits are checked first; a number too
    // large for it gives none.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qsizetype value = text.toLongLong(&ok);
    return ok ? std::optional<qsizetype>(value) : std::nullopt;
}

std::optional<Piece> parsePiece(const QString& text)
{
    if (text.size() < 3 || !text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        return std::nullopt;
    const QStringList numbers = text.mid(1, text.size() - 2).split(QLatin1Char(','));
    if (numbers.size() > 2)
        return std::nullopt;
    const std::optional<qsizetype> start = plainNumber(numbers.at(0));
    if (!start)
        return std::nullopt;
    Piece piece{*start, std::nullopt};
    if (numbers.size() == 2) {
        piece.length = plainNumber(numbers.at(1));
        if (!piece.length)
            return std::nullopt;
    }
    return piece;
}

QString cut(const QString& version, const Piece& piece)
{
    if (piece.start >= version.size())
        return {};
    return piece.length ? version.mid(piece.start, *piece.length) : version.mid(piece.start);
}

}  // namespace

QStringList components(const QString& version, const QString& format)
{
    QString compact = format;
    compact.remove(QLatin1Char(' '));
    if (compact.isEmpty())
        return {};
    QStringList result;
    // Splitting at ",$" rather than "," keeps the commas inside the parentheses:
    // "$(0,5),$(10,1)+$(11,1)" gives "$(0,5)" and "(10,1)+$(11,1)".
    for (QString component : compact.split(QStringLiteral(",$"))) {
        component.remove(QLatin1Char('$'));
        QString text;
        for (const QString& pieceText : component.split(QLatin1Char('+'))) {
            const std::optional<Piece> piece = parsePiece(pieceText);
            // One malformed piece voids the whole format, so callers do not compare partly cut
            // versions.
            if (!piece)
                return {};
            text += cut(version, *piece);
        }
        result.append(text);
    }
    return result;
}

}  // namespace WNTVKVersionFormat
