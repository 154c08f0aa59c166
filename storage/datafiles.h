// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every format of the folder at once, for the callers not yet including the one they use.
#include "storage/filenames.h"
#include "storage/safefile.h"
#include "storage/scorefile.h"
#include "storage/textfile.h"
#include "storage/topiclist.h"
#include "storage/userlist.h"
#include "storage/wordfile.h"
