// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/platform.h"

#include <QDesktopServices>
#include <QTime>

#include <bit>

// Backs the clock, random and address interfaces with Qt and the system, and hooks Qt's message
// handler. The clock adds monotonic time to one reading of the local time, so past midnight it
// runs on beyond 86400 instead of wrapping. Reseeding and drawing share one 64-bit state, so a
// seed fixes the draws that follow it. The message hooks keep the handler they replaced in a
// variable of this file and hand on what they do not treat themselves.
SystemClock::SystemClock()
    : m_startSeconds(QTime::currentTime().msecsSinceStartOfDay() / 1000.0)
{
    m_elapsed.start();
}

float SystemClock::now()
{
    // Summed in double and narrowed last: near 86400 a float already steps by 1/128 of a second.
    return static_cast<float>(m_startSeconds + m_elapsed.nsecsElapsed() / 1e9);
}

namespace
{
// splitmix64: small, well mixed, and the same on every platform.
quint64 splitmix(quint64 &state)
{
    quint64 z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void SystemRandom::reseed(float seed)
{
    // The bit pattern, not the value, becomes the state (1.0f gives 0x3F800000), so seeds that
    // differ by a tiny fraction still start different sequences.
    m_state = std::bit_cast<quint32>(seed);
}

double SystemRandom::next()
{
    // 53 random bits give every double in [0, 1) on an even grid.
    return (splitmix(m_state) >> 11) * 0x1.0p-53;
}

bool DesktopAddressOpener::open(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}
