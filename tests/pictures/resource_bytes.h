// Reading the compiled-in pictures and little/big-endian fields out of their bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

inline QByteArray resourceBytes(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline std::uint32_t byteAt(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<std::uint8_t>(bytes.at(offset));
}

inline std::uint32_t littleEndian16(const QByteArray& bytes, qsizetype offset)
{
    return byteAt(bytes, offset) | byteAt(bytes, offset + 1) << 8;
}

inline std::uint32_t littleEndian32(const QByteArray& bytes, qsizetype offset)
{
    return littleEndian16(bytes, offset) | littleEndian16(bytes, offset + 2) << 16;
}

inline std::uint32_t bigEndian16(const QByteArray& bytes, qsizetype offset)
{
    return byteAt(bytes, offset) << 8 | byteAt(bytes, offset + 1);
}
