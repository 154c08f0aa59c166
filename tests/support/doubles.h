// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/platform.h"

#include <QList>
#include <QUrl>

// A clock the test sets and advances by hand.
class FakeClock final : public Clock
{
public:
    float now() override { return m_now; }
    void set(float seconds) { m_now = seconds; }
    void advance(float seconds) { m_now += seconds; }

private:
    float m_now = 36000.25f;
};

// Draws from a list the test gives, then repeats the last one; 0 when empty.
class FakeRandom final : public RandomGenerator
{
public:
    void reseed(float seed) override { seeds.append(seed); }
    double next() override
    {
        if (draws.isEmpty())
            return 0.0;
        return draws.size() > 1 ? draws.takeFirst() : draws.first();
    }

    QList<double> draws;
    QList<float> seeds;
};

class FakeOpener final : public AddressOpener
{
public:
    bool open(const QUrl &address) override
    {
        opened.append(address);
        return succeeds;
    }

    QList<QUrl> opened;
    bool succeeds = true;
};
