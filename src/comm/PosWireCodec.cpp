/*
 * Converts text to table symbols and back, once as separate steps over QString and once in a
 * single pass over raw bytes (encode and decodeWire). Writing picks a symbol from kTable by row
 * and column; reading uses the inverse, kColumnOf, and ignores the row. The single-pass pair must
 * change together with the separate steps. decodeWire also relies on the column order: digits
 * below the separator, the separator below the end marker.
 */
#include "comm/PosWireCodec.h"

#include <QRandomGenerator>
#include <array>

namespace {

// 60 distinct ASCII letters and digits, 5 rows of 12. The POS server holds the same table.
constexpr char kTable[] = "4CrspLkFOc5z"
                          "QyeGiIEBKYN8"
                          "gHnPD3Jaum7U"
                          "lfV1wAdh9tRS"
                          "ob62WTxjZqvX";
// 60 symbols and the terminating zero of the literal.
static_assert(sizeof(kTable) == 61);

constexpr std::array<signed char, 256> makeColumns() {
    std::array<signed char, 256> columns{};
    // Zero would mean the digit 0, so bytes outside the table need a value of their own.
    for (auto& c : columns)
        c = -1;
    // Position 14, the letter e, is row 1, column 2, so that byte reads as the digit 2.
    for (int pos = 0; pos < 60; ++pos)
        columns[static_cast<unsigned char>(kTable[pos])] = static_cast<signed char>(pos % 12);
    return columns;
}
constexpr std::array<signed char, 256> kColumnOf = makeColumns();

// Filler: n drawn from 10..99, n - 1 symbols.
constexpr int kMinFiller = 9;
// below(90) gives 0 to 89, so the filler has 9 to 98 symbols; the 98 in the buffer sizes below is
// this maximum.
constexpr int kFillerSpan = 90;

// Rows and filler positions need no strong randomness, only many draws: one
// seed from the system generator per message, then a fast generator.
class Draws {
public:
    Draws() : m_state(QRandomGenerator::global()->generate64()) {}
    // Uniform enough in [0, span) for span <= 90.
    int below(int span) {
        // One 64-bit draw serves four calls, 16 bits each.
        if (m_left == 0) {
            m_bits = next();
            m_left = 4;
        }
        const quint32 chunk = quint32(m_bits & 0xFFFF);
        m_bits >>= 16;
        --m_left;
        // Scales the chunk without a division: 40000 with span 12 gives 480000 >> 16 = 7. The
        // result stays below span because the chunk is below 65536.
        return int((chunk * quint32(span)) >> 16);
    }

private:
    quint64 next() { // splitmix64
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    quint64 m_state;
    quint64 m_bits = 0;
    int m_left = 0;
};

// A decimal piece, capped just above the largest code unit so that long digit
// runs cannot overflow.
inline quint32 addDigit(quint32 value, int digit) {
    // The value coming in is at most 65536, so the product fits easily, and once capped it stays
    // capped until the caller resets it.
    value = value * 10 + quint32(digit);
    return value > 65535 ? 65536 : value;
}

// 0 also stands for an empty piece, so a closing separator adds no character; a zero code unit in
// the plain text is therefore lost on decoding.
inline bool isCodeUnit(quint32 value) {
    return value >= 1 && value <= 65535;
}

} // namespace

QByteArray PosWireCodec::symbolTable() {
    return QByteArray(kTable, 60);
}

int PosWireCodec::columnOf(char byte) {
    return kColumnOf[static_cast<unsigned char>(byte)];
}

QString PosWireCodec::codingToUnicode(const QString& plain) {
    QString decimal;
    decimal.reserve(plain.size() * 6);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0)
            decimal += QLatin1Char('|');
        decimal += QString::number(plain.at(i).unicode());
    }
    return decimal;
}

QString PosWireCodec::coding(const QString& decimal) {
    QString out;
    out.reserve(decimal.size() + 2 + 98);
    auto put = [&out](int column) {
        out += QLatin1Char(kTable[randIntWithMinVale(0, kRows) * kColumns + column]);
    };
    for (const QChar ch : decimal) {
        if (ch == QLatin1Char('|'))
            put(kSeparatorColumn);
        else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            put(ch.unicode() - '0');
    }
    put(kSeparatorColumn);
    put(kEndColumn);
    const int n = randIntWithMinVale(10, 100);
    for (int i = 0; i < n - 1; ++i)
        out += QLatin1Char(kTable[randIntWithMinVale(0, 60)]);
    return out;
}

QString PosWireCodec::decode(const QString& scrambled) {
    QString decimal;
    decimal.reserve(scrambled.size());
    for (const QChar ch : scrambled) {
        // Must come before the lookup: the table has 256 entries, while a QChar can be far larger.
        if (ch.unicode() > 127)
            continue;
        const int column = kColumnOf[ch.unicode()];
        if (column < 0)
            continue;
        if (column == kEndColumn)
            break;
        decimal += column == kSeparatorColumn ? QLatin1Char('|') : QLatin1Char(char('0' + column));
    }
    return decimal;
}

QString PosWireCodec::decodeToUnicode(const QString& decimal) {
    QString plain;
    quint32 value = 0;
    for (const QChar ch : decimal) {
        if (ch == QLatin1Char('|')) {
            plain += getChineseChar(int(value));
            value = 0;
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            value = addDigit(value, ch.unicode() - '0');
        }
    }
    // The last piece has no separator behind it. For "72|105|" the loop has already added "Hi",
    // and the empty last piece adds nothing.
    plain += getChineseChar(int(value));
    return plain;
}

QString PosWireCodec::getChineseChar(int unit) {
    // A lone surrogate is kept: the pair's two numbers arrive one after the other.
    return isCodeUnit(quint32(unit)) ? QString(QChar(char16_t(unit))) : QString("");
}

int PosWireCodec::randIntWithMinVale(int min, int max) {
    if (max <= min)
        return min;
    // With min 10 and max 100, a draw of 12345 gives 10 + 12345 % 90 = 25; max itself is not
    // reached.
    return min + int(QRandomGenerator::global()->generate() % quint32(max - min));
}

QByteArray PosWireCodec::encode(const QString& plain) {
    QByteArray out;
    // At most five digits and one separator per code unit.
    out.resize(plain.size() * 6 + 2 + 98);
    // Writing through p has no bounds check, so the size above must cover the longest possible
    // output. The pointer is taken after the resize, which may move the data.
    char* p = out.data();
    Draws draws;
    auto put = [&](int column) {
        *p++ = kTable[draws.below(kRows) * kColumns + column];
    };
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0)
            put(kSeparatorColumn);
        quint32 unit = plain[i].unicode();
        char digits[5];
        int count = 0;
        // Digits come out lowest first and are written in reverse: 105 is stored as 5, 0, 1. The
        // test at the end lets a zero code unit still write one digit.
        do {
            digits[count++] = char(unit % 10);
            unit /= 10;
        } while (unit != 0);
        while (count > 0)
            put(digits[--count]);
    }
    put(kSeparatorColumn);
    put(kEndColumn);
    const int filler = kMinFiller + draws.below(kFillerSpan);
    for (int i = 0; i < filler; ++i)
        *p++ = kTable[draws.below(60)];
    // Cuts the worst-case size down to the symbols really written.
    out.resize(p - out.constData());
    return out;
}

QString PosWireCodec::decodeWire(QByteArrayView wire) {
    // Every code unit needs a digit and a separator after it, but the last.
    QString plain(wire.size() / 2 + 1, Qt::Uninitialized);
    // The string starts uninitialized and is filled in place, so the resize at the end must cut it
    // to the units written. Five bytes such as the symbols for 7|8|9 need 5 / 2 + 1 = 3 units.
    char16_t* const start = reinterpret_cast<char16_t*>(plain.data());
    char16_t* out = start;
    quint32 value = 0;
    for (const char byte : wire) {
        const int column = kColumnOf[static_cast<unsigned char>(byte)];
        // One comparison separates the frequent case, digits and bytes outside the table (-1),
        // from the two markers.
        if (column < kSeparatorColumn) {
            if (column >= 0)
                value = addDigit(value, column);
            continue;
        }
        if (column == kEndColumn)
            break;
        if (isCodeUnit(value))
            *out++ = char16_t(value);
        value = 0;
    }
    // Adds a piece ended by the end marker or by the end of the data; after a closing separator
    // the value is 0 and nothing is added.
    if (isCodeUnit(value))
        *out++ = char16_t(value);
    plain.resize(out - start);
    return plain;
}

// The index counts every byte, symbols or not, so callers can use it directly to cut the wire
// data.
qsizetype PosWireCodec::endMarkerIndex(QByteArrayView wire) {
    for (qsizetype i = 0; i < wire.size(); ++i) {
        if (kColumnOf[static_cast<unsigned char>(wire[i])] == kEndColumn)
            return i;
    }
    return -1;
}
