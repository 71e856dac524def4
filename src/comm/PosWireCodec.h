#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The wire form of every POS message, both directions. The plain text becomes
// its UTF-16 code units in decimal joined by "|" (the decimal text); each
// character of that is written as one symbol of a 5 x 12 table whose column
// is its meaning (digit 0-9, 10 the separator, 11 the end marker) and whose
// row is drawn at random; a separator, an end marker and 9 to 98 random filler
// symbols close the message.
//
// The table is a scramble, not protection: it is fixed, shared with the
// server and keyless. Nothing relies on it for secrecy.
class PosWireCodec {
public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 12;
    static constexpr int kSeparatorColumn = 10;
    static constexpr int kEndColumn = 11;

    // The 60 symbols, row by row (position = row * 12 + column).
    static QByteArray symbolTable();
    // Column of a byte in the table, or -1 for a byte that is not a symbol.
    static int columnOf(char byte);

    // The steps one by one.
    static QString codingToUnicode(const QString& plain);
    static QString coding(const QString& decimal);
    // Decimal text up to the first end marker; characters outside the table are skipped.
    static QString decode(const QString& scrambled);
    // Numbers 1..65535 become their code unit; empty pieces, 0 and larger numbers add nothing.
    static QString decodeToUnicode(const QString& decimal);
    static QString getChineseChar(int unit);
    // min + (r mod (max - min)) for a uniform 32-bit r; min when the range is empty.
    static int randIntWithMinVale(int min, int max);

    // Both steps at once, as the link sends and reads: the same results as
    // coding(codingToUnicode(plain)) and decodeToUnicode(decode(bytes)).
    static QByteArray encode(const QString& plain);
    static QString decodeWire(QByteArrayView wire);
    // Index of the first end-marker symbol, or -1.
    static qsizetype endMarkerIndex(QByteArrayView wire);
};
