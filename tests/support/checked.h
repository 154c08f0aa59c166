// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

// A failed QVERIFY or QCOMPARE returns from the function it is in: inside a
// helper, or a lambda run by one, the test itself would go on. A helper's call
// written CHECKED(call); ends the calling function too once a check has
// failed. A declaration may be the call: CHECKED(const auto x = helper());
#define CHECKED(...)                                                                                                   \
    __VA_ARGS__;                                                                                                       \
    if (QTest::currentTestFailed())                                                                                    \
    return
