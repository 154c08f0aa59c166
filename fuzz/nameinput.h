// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/textfile.h"

#include <QByteArray>
#include <QString>

// The user name a fuzz input stands for: its first byte says how the rest
// becomes a name, so that every code point can turn up. Shared by the fuzz
// target and the test that keeps its findings.
inline QString nameFromFuzzInput(const QByteArray &input)
{
    if (input.isEmpty())
        return {};
    const QByteArray rest = input.mid(1);
    switch (quint8(input.at(0)) % 3) {
    case 0:
        return storage::decode(rest);
    case 1:
        return QString::fromUtf8(rest);
    default:
        return QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2);
    }
}
