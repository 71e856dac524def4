/*
 * Reads a property list by recursive descent over a stream reader. read() checks the plist root
 * and hands its first child to readValue(), which converts simple elements itself and calls
 * readDict() or readArray() for nested ones. Each reader stops at its element's end tag, which is
 * what lets the caller's loop find the next sibling.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

namespace platform {

namespace {

QVariant readValue(QXmlStreamReader& xml);

QVariant readDict(QXmlStreamReader& xml) {
    QVariantMap map;
    QString key;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"key") {
            key = xml.readElementText();
        } else {
            // The key waits here for the element after it; a repeated key replaces the earlier
            // value.
            map.insert(key, readValue(xml));
            key.clear();
        }
    }
    return map;
}

QVariant readArray(QXmlStreamReader& xml) {
    QVariantList list;
    while (xml.readNextStartElement())
        list.append(readValue(xml));
    return list;
}

// Reads the element the reader stands on, leaving it at its end tag.
QVariant readValue(QXmlStreamReader& xml) {
    const auto name = xml.name();
    if (name == u"dict")
        return readDict(xml);
    if (name == u"array")
        return readArray(xml);
    if (name == u"true" || name == u"false") {
        const bool value = name == u"true";
        xml.skipCurrentElement();
        return value;
    }
    // A child element inside a simple value raises a reader error, which makes read() return an
    // invalid value.
    const QString text = xml.readElementText();
    // Text that is no number gives 0, here and for real.
    if (name == u"integer")
        return text.trimmed().toLongLong();
    if (name == u"real")
        return text.trimmed().toDouble();
    if (name == u"date")
        return QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (name == u"data")
        return QByteArray::fromBase64(text.toLatin1());
    return text;
}

} // namespace

QVariant PropertyList::read(const QByteArray& data) {
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != u"plist")
        return {};
    if (!xml.readNextStartElement())
        return {};
    QVariant value = readValue(xml);
    if (xml.hasError())
        return {};
    return value;
}

QVariant PropertyList::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file.readAll());
}

} // namespace platform
