// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/settings.h"

namespace results
{

// Both addresses are compiled in from macros, which must expand to plain string literals.
QString subscriptionAddress()
{
    return QStringLiteral(BUKVOPLET_SUBSCRIPTION_ADDRESS);
}

QString contactEmail()
{
    return QStringLiteral(BUKVOPLET_CONTACT_EMAIL);
}

} // namespace results
