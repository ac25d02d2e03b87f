#pragma once
// The numeric core: number text both ways, the decimal mark, extended arithmetic with the
// error kinds it throws, and the texts of the error box.

#include "numeric/arithmetic.h"
#include "numeric/decimal_mark.h"
#include "numeric/environment.h"
#include "numeric/error_text.h"
#include "numeric/errors.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "numeric/scale.h"
