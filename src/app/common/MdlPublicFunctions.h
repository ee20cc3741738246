#pragma once

// The shared text and number helpers in one include.
#include "app/common/Currency.h"
#include "app/common/Dates.h"
#include "app/common/Format.h"
#include "app/common/Keys.h"
#include "app/common/Rounding.h"
#include "app/common/Text.h"
