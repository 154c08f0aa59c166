// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The newsletter's two addresses are build settings (see docs/developing.md); nothing is
// read at run time.
namespace results
{

// The subscription page: http://HOST/catalog/IDENTIFIER/
QString subscriptionAddress();
// The contact address shown under the answer log.
QString contactEmail();

} // namespace results
