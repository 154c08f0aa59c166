// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QUrl>

// Local time of day in seconds since midnight, with a fraction.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual float now() = 0;
};

// Reseeded from a number before a draw; yields 0 <= r < 1.
class RandomGenerator
{
public:
    virtual ~RandomGenerator() = default;
    virtual void reseed(float seed) = 0;
    virtual double next() = 0;
};

// Opens an address with whatever the desktop has registered for it.
class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    virtual bool open(const QUrl &address) = 0;
};

// Takes the local time once and then runs on a monotonic clock, so a test is
// timed steadily across midnight and across daylight-saving changes.
class SystemClock final : public Clock
{
public:
    SystemClock();
    float now() override;

private:
    double m_startSeconds;
    QElapsedTimer m_elapsed;
};

class SystemRandom final : public RandomGenerator
{
public:
    void reseed(float seed) override;
    double next() override;

private:
    quint64 m_state = 0x9E3779B97F4A7C15ull;
};

class DesktopAddressOpener final : public AddressOpener
{
public:
    bool open(const QUrl &address) override;
};
