#pragma once

// x rounded to n places (0 to 9) after the point, halves upwards. The integer part is read from
// x * 10^n + 0.5 written with 15 significant digits, so a double a hair below an exact half
// (1.005, 2.675) still rounds up. A negative x rounds as its magnitude does: -0.125 gives -0.13.
double RoundHalfUp(double x, int n);

// The same rounding, giving the whole number of 10^-n units (RoundHalfUp(x, n) * 10^n) as an
// exact integer-valued double; money conversions build on it.
double RoundHalfUpScaled(double x, int n);

// x rounded to n places (0 to 9), a half going to the even neighbour (banker's rounding), read
// through the same 15 significant digits, so 0.125 and 0.12500000000000001 are both halves and
// give 0.12. Used where an amount or a count is taken to money or to a whole number "to even".
double RoundHalfEven(double x, int n);
