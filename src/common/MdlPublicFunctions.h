#pragma once

// The shared text and number helpers in one include.
#include "common/Currency.h"
#include "common/Dates.h"
#include "common/Format.h"
#include "common/Keys.h"
#include "common/Rounding.h"
#include "common/Text.h"
