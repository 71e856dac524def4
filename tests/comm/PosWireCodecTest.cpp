/*
 * Checks the wire format and the receive buffer from both ends. Text becomes decimal UTF-16 code
 * units, each digit, separator and end marker becomes a symbol of the right column, and random
 * filler follows. The codec tests run each message through the one-step and the stepwise path and
 * expect equal results. The buffer tests then feed such bytes in pieces: a buffer must be armed
 * with expectMessage before it takes a message, and again before the next one. The last test
 * covers request texts and their masked log form.
 */
#include "comm/PosWireCodec.h"
#include "comm/PosReceiveBuffer.h"
#include "comm/PosRequest.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// A symbol of the given column, in the given row.
char symbol(int row, int column) {
    // The table is read as rows of 12 columns, and the column alone carries the meaning. symbol(1,
    // 4) is entry 16 and stands for the digit 4, as does entry 4 in row 0.
    return PosWireCodec::symbolTable().at(row * 12 + column);
}

// The wire form of a decimal text written with fixed rows, closed by a separator and an end marker.
QByteArray wireOf(const QString& decimal, int row = 0) {
    // With one fixed row the bytes are the same on each run, unlike those of encode. "72|73"
    // becomes the columns 7, 2, 10, 7, 3, 10, 11, which is seven bytes with no filler.
    QByteArray wire;
    for (const QChar ch : decimal)
        wire += symbol(row, ch == '|' ? 10 : ch.unicode() - '0');
    return wire + symbol(row, 10) + symbol(row, 11);
}

QString decodedTwoWays(const QByteArray& wire) {
    const QString fused = PosWireCodec::decodeWire(wire);
    // fromLatin1 maps each byte to one character, so the stepwise path sees the same sequence as
    // the fused one, even for bytes that are no symbols.
    const QString stepwise = PosWireCodec::decodeToUnicode(PosWireCodec::decode(QString::fromLatin1(wire)));
    EXPECT_EQ(fused, stepwise) << wire.toStdString();
    return fused;
}

// The list includes the empty text and texts holding '|', '^' and a control character. They must
// survive because only their code numbers travel: a '|' in the text is sent as 124, not as a
// separator.
const QString kTexts[] = {
    "HI",
    "一",
    "开",
    "退",
    "©",
    QString::fromUtf8("😀"), // outside the Basic Multilingual Plane: two code units
    "",
    "tid|0|DL|1|张三",
    QString::fromUtf8("A|宫保鸡丁^B|€ 12.50|\u0001"),
};

} // namespace

TEST(PosWireCodec, TableHoldsSixtyDistinctLettersAndDigits) {
    const QByteArray table = PosWireCodec::symbolTable();
    // This must stop the test when it fails, since the loop reads 60 entries by index.
    ASSERT_EQ(table.size(), 60);
    QSet<char> seen;
    for (int pos = 0; pos < 60; ++pos) {
        const char c = table.at(pos);
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
        seen.insert(c);
        EXPECT_EQ(PosWireCodec::columnOf(c), pos % 12);
    }
    EXPECT_EQ(seen.size(), 60);
    EXPECT_EQ(PosWireCodec::columnOf('|'), -1);
    // Where char is signed this byte is negative, so the lookup has to cope with more than the
    // ASCII range.
    EXPECT_EQ(PosWireCodec::columnOf(char(0xE4)), -1);
}

TEST(PosWireCodec, DecimalTextListsTheCodeUnits) {
    EXPECT_EQ(PosWireCodec::codingToUnicode("HI"), "72|73");
    EXPECT_EQ(PosWireCodec::codingToUnicode("一"), "19968");
    // The character U+1F600 is split into the surrogates 0xD83D and 0xDE00, which are 55357 and
    // 56832 in decimal.
    EXPECT_EQ(PosWireCodec::codingToUnicode(QString::fromUtf8("😀")), "55357|56832");
    EXPECT_EQ(PosWireCodec::codingToUnicode(""), "");
    EXPECT_EQ(PosWireCodec::decodeToUnicode("72|73|"), "HI");
    // decode drops the end marker but keeps the closing separator, so its result has one '|' more
    // than codingToUnicode gives. The line above shows that decodeToUnicode accepts that form.
    EXPECT_EQ(PosWireCodec::decode(QString::fromLatin1(wireOf("72|73"))), "72|73|");
    EXPECT_EQ(PosWireCodec::getChineseChar(19968), "一");
    EXPECT_EQ(PosWireCodec::getChineseChar(169), "©");
    // Zero and numbers above 65535 give an empty text, so a bad number adds no character at all.
    EXPECT_EQ(PosWireCodec::getChineseChar(0), "");
    EXPECT_EQ(PosWireCodec::getChineseChar(65536), "");
}

TEST(PosWireCodec, EveryTextComesBackUnchangedBothWays) {
    // Two encoders and two decoders make four paths for each text. A mismatch between the one-step
    // and the stepwise code shows up here, whichever side it is on.
    for (const QString& text : kTexts) {
        const QByteArray fused = PosWireCodec::encode(text);
        const QString stepwise = PosWireCodec::coding(PosWireCodec::codingToUnicode(text));
        EXPECT_EQ(decodedTwoWays(fused), text) << text.toStdString();
        EXPECT_EQ(decodedTwoWays(stepwise.toLatin1()), text) << text.toStdString();
    }
}

TEST(PosWireCodec, EncodingsDifferButDecodeAlikeAndKeepTheirShape) {
    const QString text = "tid|030|DL|001|1234|1.1";
    // Eight of the 23 characters have three-digit codes and 15 have two, which with 22 separators
    // makes 76. The closing separator is then at index 76 and the end marker at 77.
    const qsizetype decimalLength = PosWireCodec::codingToUnicode(text).size();
    QSet<QByteArray> encodings;
    // The start values lie outside the allowed filler range of 9 to 98, so the first round
    // replaces both.
    int shortestFiller = 1000, longestFiller = 0;
    for (int i = 0; i < 400; ++i) {
        const QByteArray wire = i % 2 ? PosWireCodec::encode(text)
                                      : PosWireCodec::coding(PosWireCodec::codingToUnicode(text)).toLatin1();
        encodings.insert(wire);
        EXPECT_EQ(PosWireCodec::decodeWire(wire), text);
        // The decimal text, then a separator and the end marker, then the filler.
        const qsizetype end = PosWireCodec::endMarkerIndex(wire);
        ASSERT_EQ(end, decimalLength + 1);
        EXPECT_EQ(PosWireCodec::columnOf(wire.at(end - 1)), 10);
        const int filler = int(wire.size() - end - 1);
        shortestFiller = qMin(shortestFiller, filler);
        longestFiller = qMax(longestFiller, filler);
    }
    // The rows and the filler are random, so a few equal encodings among the 400 are tolerated.
    EXPECT_GT(encodings.size(), 390);
    EXPECT_GE(shortestFiller, 9);
    EXPECT_LE(longestFiller, 98);
    EXPECT_LT(shortestFiller, 20); // the filler length really varies
    EXPECT_GT(longestFiller, 85);
}

TEST(PosWireCodec, NothingAfterTheFirstEndMarkerIsRead) {
    // Filler holding digits, separators and further end markers.
    QByteArray filler;
    for (int row = 0; row < 5; ++row)
        filler += QByteArray() + symbol(row, 7) + symbol(row, 10) + symbol(row, 11) + symbol(row, 3);
    // The filler's digits would add characters if decoding went on, and its further end markers
    // would move the end if the last one were taken instead of the first.
    EXPECT_EQ(decodedTwoWays(wireOf("72|73") + filler), "HI");
    // The empty piece after the closing separator adds nothing.
    EXPECT_EQ(decodedTwoWays(wireOf("72")), "H");
}

TEST(PosWireCodec, BadInputIsSkippedNotFatal) {
    // A bad piece is dropped alone and its neighbours stay. Bytes outside the table do not even
    // split a number: a raw '|' between 7 and 2 is no separator symbol, so the digits still join
    // to 72, which is "H".
    const struct {
        QByteArray wire;
        QString text;
    } cases[] = {
        {wireOf("72|65536|73"), "HI"},                // above 65535: skipped
        {wireOf("72|99999999999999999999|73"), "HI"}, // no overflow into a small number
        {wireOf("72|0|73"), "HI"},                    // zero adds nothing
        {wireOf("72||73"), "HI"},                     // empty piece adds nothing
        {wireOf("7").left(1) + "|\xE4\xB8\x80 -" + wireOf("2|73"),
         "HI"},                          // bytes outside the table between digits
        {wireOf("72|73").left(5), "HI"}, // no end marker: decoded to its end
        {QByteArray(), ""},
        {QByteArray("\xFF\xFE\x00!", 4), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodedTwoWays(c.wire), c.text) << c.wire.toStdString();
}

TEST(PosWireCodec, RandomRangeStaysInsideItsBounds) {
    // The upper bound is exclusive. With equal bounds the range is empty, and the lower bound
    // comes back.
    for (int i = 0; i < 500; ++i) {
        const int v = PosWireCodec::randIntWithMinVale(10, 100);
        EXPECT_GE(v, 10);
        EXPECT_LT(v, 100);
    }
    EXPECT_EQ(PosWireCodec::randIntWithMinVale(4, 4), 4);
}

TEST(PosReceiveBuffer, AMessageSplitAnywhereIsReadWholeOnce) {
    const QString text = "tid|0|DL|1|张三";
    const QByteArray wire = PosWireCodec::encode(text);
    for (qsizetype at = 0; at <= wire.size(); ++at) {
        PosReceiveBuffer buffer;
        buffer.expectMessage();
        const auto first = buffer.append(QByteArrayView(wire).first(at));
        const auto second = buffer.append(QByteArrayView(wire).sliced(at));
        const qsizetype end = PosWireCodec::endMarkerIndex(wire);
        // The end marker sits at index end, so the first part contains it only from at == end + 1
        // on. With at == end the message still waits for one byte.
        const auto& complete = at > end ? first : second;
        const auto& other = at > end ? second : first;
        EXPECT_EQ(complete.status, PosReceiveBuffer::Status::Complete) << at;
        EXPECT_EQ(complete.message, text) << at;
        // Before completion the buffer waits; after it the filler is dropped.
        EXPECT_EQ(other.status,
                  at > end ? PosReceiveBuffer::Status::Ignored : PosReceiveBuffer::Status::Waiting)
            << at;
    }
}

TEST(PosReceiveBuffer, OnlyTheFirstOfTwoMessagesCountsUntilTheNextRequest) {
    PosReceiveBuffer buffer;
    // A buffer that was not armed ignores even a whole message.
    EXPECT_EQ(buffer.append(PosWireCodec::encode("early")).status, PosReceiveBuffer::Status::Ignored);
    buffer.expectMessage();
    // The second message is dropped, not queued: after the next expectMessage the answer is
    // "fourth".
    const auto r = buffer.append(QByteArray(PosWireCodec::encode("first") + PosWireCodec::encode("second")));
    EXPECT_EQ(r.message, "first");
    EXPECT_EQ(buffer.append(PosWireCodec::encode("third")).status, PosReceiveBuffer::Status::Ignored);
    buffer.expectMessage();
    EXPECT_EQ(buffer.append(PosWireCodec::encode("fourth")).message, "fourth");
}

TEST(PosReceiveBuffer, TooManyBytesWithoutEndMarkerOverflow) {
    // Whether collected or skipped in front of the reply, the bytes count alike.
    for (const QString timeId : {QString(), QString("T1")}) {
        PosReceiveBuffer buffer;
        buffer.expectMessage(timeId);
        const QByteArray digits(64 * 1024, symbol(1, 4));
        PosReceiveBuffer::Status status = PosReceiveBuffer::Status::Waiting;
        int chunks = 0;
        // The limit of 100 chunks keeps the loop finite should the overflow never be reported.
        while (status == PosReceiveBuffer::Status::Waiting && chunks < 100) {
            status = buffer.append(digits).status;
            ++chunks;
        }
        EXPECT_EQ(status, PosReceiveBuffer::Status::Overflow);
        EXPECT_EQ(chunks, 17); // 16 chunks make exactly 1 MiB, still allowed
        // An overflow frees the collected bytes and disarms the buffer, so the message that
        // follows is ignored.
        EXPECT_EQ(buffer.pendingBytes(), 0);
        EXPECT_EQ(buffer.append(PosWireCodec::encode("x")).status, PosReceiveBuffer::Status::Ignored);
    }
}

TEST(PosReceiveBuffer, TheReplyIsFoundByItsTimeIdBehindAnything) {
    // Digits, separators and end markers that never begin "T1": nothing of them is kept.
    constexpr int kJunkColumns[] = {0, 3, 11, 10, 7};
    // "T1" travels as 84|49. The junk has no digit 8, so no byte of it can start a match and none
    // has to be kept.
    QByteArray junk;
    for (int i = 0; i < 40000; ++i)
        junk += symbol(i % 5, kJunkColumns[i % 5]);
    // A message may be the time id alone or carry further fields.
    for (const QString reply : {"T1", "T1|", "T1|0|DL|1|张三"}) {
        PosReceiveBuffer buffer;
        buffer.expectMessage("T1");
        EXPECT_EQ(buffer.append(junk).status, PosReceiveBuffer::Status::Waiting);
        EXPECT_EQ(buffer.pendingBytes(), 0);
        // What may still begin the reply is kept, and only that.
        const QByteArray wire = PosWireCodec::encode(reply);
        // The first three bytes are 8, 4 and a separator, which may still become 84|49, so they
        // stay pending until more arrives.
        EXPECT_EQ(buffer.append(QByteArrayView(wire).first(3)).status, PosReceiveBuffer::Status::Waiting);
        EXPECT_EQ(buffer.pendingBytes(), 3);
        const auto r = buffer.append(QByteArrayView(wire).sliced(3));
        EXPECT_EQ(r.status, PosReceiveBuffer::Status::Complete) << reply.toStdString();
        EXPECT_EQ(r.message, reply);
        EXPECT_EQ(r.skipped, junk.size());
    }
}

TEST(PosRequest, FormsAndMaskedLogLines) {
    // The number is padded to three digits and the device number follows: 10 and "7" give 0107, 30
    // and "12" give 03012. In withParameters the separator after the code stays even when the
    // parameters are empty.
    EXPECT_EQ(PosRequest::plain("T", 10, "7", "HI"), "T|0107|HI");
    EXPECT_EQ(PosRequest::withParameters("T", 30, "", "TBMC", ""), "T|030|TBMC|");
    EXPECT_EQ(PosRequest::withParameters("T", 30, "12", "BFZT_", "|1|9"), "T|03012|BFZT_||1|9");

    // What is masked depends on the code and, for DC and TC, also on the field after it: with 0
    // there are fields to hide, with 1 the request is logged unchanged. A request too short to
    // reach the hidden field also stays as it is, and a closing '^' is kept.
    const std::pair<QString, QString> cases[] = {
        {"T|0307|DL|001|secret|1.1", "T|0307|DL|001|***|1.1"},
        {"T|0307|SET|secret|1.1", "T|0307|SET|***|1.1"},
        {"T|0307|XGMM|new1|new1", "T|0307|XGMM|***|***"},
        {"T|0307|DC|0|0|A1|4|remark|001|secret|01:02:03|0|auth^",
         "T|0307|DC|0|0|A1|4|remark|001|***|01:02:03|0|***^"},
        {"T|0307|DC|1|2^f1|1|1|||||||0|^f2|1|1|||||||0|^^",
         "T|0307|DC|1|2^f1|1|1|||||||0|^f2|1|1|||||||0|^^"},
        {"T|0307|TC|0|0|A1|auth|0101:01:02:03^", "T|0307|TC|0|0|A1|***|0101:01:02:03^"},
        {"T|0307|TC|1|3^a|1|1|r^", "T|0307|TC|1|3^a|1|1|r^"},
        {"T|0307|DL|001", "T|0307|DL|001"},
        {"T|0307|KT|A1|4|001|002", "T|0307|KT|A1|4|001|002"},
    };
    for (const auto& [request, logged] : cases)
        EXPECT_EQ(PosRequest::maskedForLog(request), logged);
}
