#include "support/doubles.h"
